#include "platform/kernel/process.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"
#include "platform/kernel/module.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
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

// The children that WinExec started, by the number it answered. Each has a thread of its own that reaps it the moment
// it ends, so that no ended child stays a zombie while the program runs on; signals go through the pid descriptor,
// which cannot name another process once the pid is reused. Program-wide for the life of the process: the threads
// are detached and may outlive every other object, so the table is never destroyed.
struct StartedChildren {
    std::mutex lock;
    std::condition_variable ended;
    struct Child {
        pid_t pid = 0;
        int descriptor = -1; // the pid descriptor, closed when the child is reaped
    };
    std::map<UINT, Child> children;
    UINT lastNumber = kExecStarted;
};

StartedChildren& s_started = *new StartedChildren;

void Reap(UINT number, pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::lock_guard hold(s_started.lock);
    if (const int descriptor = s_started.children[number].descriptor; descriptor >= 0)
        close(descriptor);
    s_started.children.erase(number);
    s_started.ended.notify_all();
}

UINT NoteStarted(pid_t pid) {
    const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    UINT number = 0;
    {
        const std::lock_guard hold(s_started.lock);
        number = ++s_started.lastNumber;
        s_started.children[number] = {pid, descriptor};
    }
    std::thread(Reap, number, pid).detach();
    return number;
}

// Called with the table locked, so the child has not been reaped yet and its pid is still its own.
void SignalChild(const StartedChildren::Child& child, int signal) {
    if (child.descriptor < 0 || syscall(SYS_pidfd_send_signal, child.descriptor, signal, nullptr, 0) != 0)
        kill(child.pid, signal);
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
    if (arguments.empty())
        return kExecFileNotFound;
    std::vector<std::string> native = {LocateProgram(arguments.front())};
    std::transform(arguments.begin() + 1, arguments.end(), std::back_inserter(native), AnsiToFileName);

    const std::filesystem::path program(native.front());
    std::error_code error;
    if (program.has_parent_path() && !is_directory(program.parent_path(), error))
        return kExecPathNotFound;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (program.has_parent_path())
        posix_spawn_file_actions_addchdir_np(&actions, program.parent_path().c_str());
    // The directory changes before the program is looked up, so a relative path is made whole first.
    const std::string located =
        program.has_parent_path() ? std::filesystem::absolute(program, error).string() : native.front();
    pid_t child = 0;
    const int failed = posix_spawnp(&child, located.c_str(), &actions, nullptr, NullTerminated(native).data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return ExecResult(failed, located);
    return NoteStarted(child);
}

bool EndProgram(UINT number, std::chrono::milliseconds grace) {
    std::unique_lock hold(s_started.lock);
    const auto hasEnded = [&] { return !s_started.children.contains(number); };
    if (hasEnded())
        return false;
    SignalChild(s_started.children[number], SIGTERM);
    if (!s_started.ended.wait_for(hold, grace, hasEnded)) {
        SignalChild(s_started.children[number], SIGKILL);
        s_started.ended.wait(hold, hasEnded);
    }
    return true;
}

bool IsProgramRunning(UINT number) {
    const std::lock_guard hold(s_started.lock);
    return s_started.children.contains(number);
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
