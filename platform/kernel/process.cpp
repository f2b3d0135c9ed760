#include "platform/kernel/process.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"
#include "platform/kernel/module.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string LocateProgram(const std::string& name) {
    if (name.find_first_of("/\\") != std::string::npos)
        return NativePath(name);
    const std::string beside = NativePath(ProgramDirectory() + '/' + name);
    std::error_code error;
    return std::filesystem::is_regular_file(beside, error) ? beside : AnsiToFileName(name);
}

UINT ExecResult(int error, const std::filesystem::path& program) {
    std::error_code ignored;
    switch (error) {
    case ENOENT:
        return is_directory(program.parent_path() / ".", ignored) ? kExecFileNotFound : kExecPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return kExecPathNotFound;
    case EACCES:
    case EPERM:
    case ETXTBSY:
        return kExecAccessDenied;
    case ENOMEM:
        return kExecOutOfMemory;
    case ENOEXEC:
        return kExecBadFormat;
    default:
        return kExecOutOfResources;
    }
}

std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
    std::vector<char*> pointers(texts.size() + 1);
    std::ranges::transform(texts, pointers.begin(), [](std::string& text) { return text.data(); });
    return pointers;
}

std::vector<std::string> UntranslatedEnvironment() {
    std::vector<std::string> environment{"LC_ALL=C.UTF-8"};
    for (char** variable = environ; *variable; ++variable) {
        if (!std::string_view(*variable).starts_with("LC_"))
            environment.emplace_back(*variable);
    }
    return environment;
}

std::optional<pid_t> StartRedirected(std::vector<std::string> arguments, const Descriptor& input, Descriptor output) {
    std::vector<std::string> environment = UntranslatedEnvironment();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.Get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments.front().c_str(), &actions, nullptr,
                                   NullTerminated(arguments).data(), NullTerminated(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? std::optional(child) : std::nullopt;
}

using Deadline = std::chrono::steady_clock::time_point;

std::chrono::milliseconds TimeLeft(Deadline deadline) {
    using namespace std::chrono;
    return std::max(ceil<milliseconds>(deadline - steady_clock::now()), 0ms);
}

CommandOutcome ReadToEnd(const Descriptor& pipe, Deadline deadline, std::string& text) {
    using namespace std::chrono;
    for (milliseconds timeLimit = TimeLeft(deadline); timeLimit > 0ms; timeLimit = TimeLeft(deadline)) {
        if (text.size() > kLongestCommandOutput)
            return CommandOutcome::TooMuchOutput;
        pollfd wait{pipe.Get(), POLLIN, 0};
        char buffer[4096];
        const int ready = poll(&wait, 1, static_cast<int>(timeLimit.count()));
        const ssize_t count = ready > 0 ? read(pipe.Get(), buffer, sizeof buffer) : -1;
        if (count == 0)
            return CommandOutcome::Succeeded;
        if (count > 0)
            text.append(buffer, count);
        else if (ready != 0 && errno != EINTR)
            return CommandOutcome::Failed;
    }
    return CommandOutcome::TimedOut;
}

// Waits for the child to end, until the deadline. The pid descriptor lets poll wait for that without a busy loop.
bool AwaitExit(pid_t child, Deadline deadline, int& status) {
    const Descriptor exited(static_cast<int>(syscall(SYS_pidfd_open, child, 0)));
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return true;
        if (ended < 0 && errno != EINTR)
            return false;
        const std::chrono::milliseconds timeLimit = TimeLeft(deadline);
        if (timeLimit.count() == 0)
            return false;
        pollfd wait{exited.Get(), POLLIN, 0};
        // Without a pid descriptor (an old kernel) the loop looks again every millisecond.
        poll(exited ? &wait : nullptr, exited ? 1 : 0, exited ? static_cast<int>(timeLimit.count()) : 1);
    }
}

} // namespace

ArgumentList SplitCommandLine(std::string_view commandLine) {
    ArgumentList arguments;
    bool quoted = false;
    bool between = true;
    for (char c : commandLine) {
        if (!quoted && (c == ' ' || c == '\t')) {
            between = true;
            continue;
        }
        if (between)
            arguments.emplace_back();
        between = false;
        if (c == '"')
            quoted = !quoted;
        else
            arguments.back() += c;
    }
    return arguments;
}

ArgumentList FillCommandLine(std::string_view commandLine, std::string_view placeholder, std::string_view value) {
    ArgumentList arguments = SplitCommandLine(commandLine);
    for (std::string& argument : arguments) {
        for (size_t at = 0; (at = argument.find(placeholder, at)) != std::string::npos; at += value.size())
            argument.replace(at, placeholder.size(), value);
    }
    return arguments;
}

UINT WinExec(const ArgumentList& arguments, UINT) {
    // Programs that have ended since the last start are collected here, so that they do not pile up.
    static std::vector<pid_t> s_children;
    std::erase_if(s_children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });

    if (arguments.empty())
        return kExecFileNotFound;
    std::vector<std::string> native = {LocateProgram(arguments.front())};
    std::transform(arguments.begin() + 1, arguments.end(), std::back_inserter(native), AnsiToFileName);

    pid_t child = 0;
    if (const int error =
            posix_spawnp(&child, native.front().c_str(), nullptr, nullptr, NullTerminated(native).data(), environ))
        return ExecResult(error, native.front());
    s_children.push_back(child);
    return kExecStarted;
}

UINT WinExec(LPCSTR commandLine, UINT show) {
    return WinExec(SplitCommandLine(commandLine), show);
}

std::optional<std::string> RunCommand(std::vector<std::string> arguments, std::string_view input,
                                      std::chrono::milliseconds timeLimit, CommandOutcome* outcome) {
    CommandOutcome ignored;
    CommandOutcome& end = outcome ? *outcome : ignored;
    end = CommandOutcome::Failed;
    const Deadline deadline = std::chrono::steady_clock::now() + timeLimit;
    // A file in memory: unlike a pipe it neither blocks nor raises a signal when the command stops reading.
    const Descriptor inputFile(memfd_create("input", MFD_CLOEXEC));
    if (arguments.empty() || !inputFile || !inputFile.Write(AsBytes(input)) || lseek(inputFile.Get(), 0, SEEK_SET) != 0)
        return std::nullopt;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    const Descriptor reading(ends[0]);
    const std::optional<pid_t> child = StartRedirected(std::move(arguments), inputFile, Descriptor(ends[1]));
    if (!child)
        return std::nullopt;
    std::string output;
    end = ReadToEnd(reading, deadline, output);
    int status = -1;
    if (end == CommandOutcome::Succeeded && !AwaitExit(*child, deadline, status))
        end = CommandOutcome::TimedOut;
    if (end != CommandOutcome::Succeeded) {
        kill(*child, SIGKILL);
        while (waitpid(*child, &status, 0) < 0 && errno == EINTR) {
        }
        return std::nullopt;
    }
    if (status != 0) {
        end = CommandOutcome::Failed;
        return std::nullopt;
    }
    return output;
}
