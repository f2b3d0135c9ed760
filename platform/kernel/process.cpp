#include "platform/kernel/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"
#include "platform/kernel/module.h"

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
    static std::vector<pid_t> children;
    std::erase_if(children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });

    if (arguments.empty())
        return kExecFileNotFound;
    std::vector<std::string> native = {LocateProgram(arguments.front())};
    std::transform(arguments.begin() + 1, arguments.end(), std::back_inserter(native), AnsiToFileName);
    std::vector<char*> argv(native.size() + 1);
    std::transform(native.begin(), native.end(), argv.begin(), [](std::string& argument) { return argument.data(); });

    pid_t child = 0;
    if (const int error = posix_spawnp(&child, argv.front(), nullptr, nullptr, argv.data(), environ))
        return ExecResult(error, native.front());
    children.push_back(child);
    return kExecStarted;
}

UINT WinExec(LPCSTR commandLine, UINT show) {
    return WinExec(SplitCommandLine(commandLine), show);
}
