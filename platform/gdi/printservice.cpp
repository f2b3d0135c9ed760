#include "platform/gdi/printservice.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <sstream>

#include "platform/kernel/files.h"

namespace gdi {
namespace {

// A print server that does not answer must not freeze the program for good.
constexpr int kQueryTimeoutMs = 5'000;
constexpr int kSubmitTimeoutMs = 60'000;

// A file in memory: unlike a pipe it neither blocks nor raises a signal when the command stops reading.
Descriptor InputFile(std::string_view contents) {
    Descriptor file(memfd_create("print job", MFD_CLOEXEC));
    for (size_t done = 0; file && done < contents.size();) {
        const ssize_t written = pwrite(file.Get(), &contents[done], contents.size() - done, static_cast<off_t>(done));
        if (written < 0 && errno != EINTR)
            return {};
        done += std::max<ssize_t>(written, 0);
    }
    return file;
}

std::optional<pid_t> Start(std::vector<std::string> arguments, int input, int output) {
    std::vector<char*> argumentList;
    for (std::string& argument : arguments)
        argumentList.push_back(argument.data());
    argumentList.push_back(nullptr);

    // The answers are parsed, so they must not be translated.
    std::string untranslated = "LC_ALL=C.UTF-8";
    std::vector<char*> environment{untranslated.data()};
    for (char** variable = environ; *variable; ++variable) {
        if (!std::string_view(*variable).starts_with("LC_"))
            environment.push_back(*variable);
    }
    environment.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t process = 0;
    const int error =
        posix_spawnp(&process, argumentList[0], &actions, nullptr, argumentList.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? std::optional(process) : std::nullopt;
}

std::optional<std::string> ReadToEnd(int descriptor, int timeoutMs) {
    std::string text;
    for (;;) {
        pollfd wait{descriptor, POLLIN, 0};
        char buffer[4096];
        const int ready = poll(&wait, 1, timeoutMs);
        const ssize_t count = ready > 0 ? read(descriptor, buffer, sizeof buffer) : -1;
        if (count == 0)
            return text;
        if (count > 0)
            text.append(buffer, count);
        else if (ready == 0 || errno != EINTR)
            return std::nullopt;
    }
}

// The output of a command that succeeded. No shell is involved.
std::optional<std::string> Run(std::vector<std::string> arguments, std::string_view input, int timeoutMs) {
    const Descriptor inputFile = InputFile(input);
    int ends[2];
    if (!inputFile || pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    const Descriptor reading(ends[0]);
    const std::optional<pid_t> process = Start(std::move(arguments), inputFile.Get(), Descriptor(ends[1]).Get());
    if (!process)
        return std::nullopt;
    const std::optional<std::string> output = ReadToEnd(reading.Get(), timeoutMs);
    if (!output)
        kill(*process, SIGKILL);
    int status = -1;
    while (waitpid(*process, &status, 0) < 0 && errno == EINTR) {
    }
    return status == 0 ? output : std::nullopt;
}

} // namespace

std::vector<std::string> PrintQueues() {
    std::istringstream answer(Run({"lpstat", "-e"}, {}, kQueryTimeoutMs).value_or(""));
    std::vector<std::string> queues;
    for (std::string queue; answer >> queue;)
        queues.push_back(queue);
    return queues;
}

std::string DefaultPrintQueue() {
    // "system default destination: NAME", or a sentence without a colon.
    std::istringstream answer(Run({"lpstat", "-d"}, {}, kQueryTimeoutMs).value_or(""));
    std::string label;
    std::string queue;
    std::getline(answer, label, ':') >> queue;
    return queue;
}

bool SubmitPrintJob(const std::string& queue, const std::string& title, int copies, std::string_view pdf) {
    // The pages have their margins already and forms must keep their size.
    return Run({"lp", "-d", queue, "-t", title, "-n", std::to_string(copies), "-o", "print-scaling=none"}, pdf,
               kSubmitTimeoutMs)
        .has_value();
}

} // namespace gdi
