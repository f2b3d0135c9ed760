#include "tests/support/childprocess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In the new child: it ends with the thread that made it, even one that has already gone.
void EndWithParent(pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(EXIT_FAILURE);
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, Output output) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int ends[2] = {-1, -1};
    if (output != Output::Inherited && pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot start " + arguments.at(0));
    const pid_t parent = getpid();
    m_id = fork();
    if (m_id == 0) {
        EndWithParent(parent);
        if (output != Output::Inherited)
            dup2(ends[1], STDOUT_FILENO);
        if (output == Output::CapturedWithErrors)
            dup2(ends[1], STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (output != Output::Inherited)
        close(ends[1]);
    m_output = ends[0];
    if (m_id < 0) {
        if (m_output >= 0)
            close(m_output);
        throw std::runtime_error("cannot start " + arguments.at(0));
    }
}

ChildProcess::ChildProcess(const std::function<int()>& body) {
    const pid_t parent = getpid();
    m_id = fork();
    if (m_id == 0) {
        EndWithParent(parent);
        _exit(body());
    }
    if (m_id < 0)
        throw std::runtime_error("cannot fork");
}

ChildProcess::~ChildProcess() {
    if (m_output >= 0)
        close(m_output);
    if (!m_status) {
        Signal(SIGKILL);
        Wait();
    }
}

std::string ChildProcess::ReadOutput(bool firstLineOnly) {
    std::string text;
    char buffer[65536];
    for (ssize_t size; m_output >= 0 && !(firstLineOnly && text.ends_with('\n')) &&
                       (size = read(m_output, buffer, firstLineOnly ? 1 : sizeof buffer)) != 0;) {
        if (size > 0)
            text.append(buffer, size);
        else if (errno != EINTR)
            break;
    }
    return text;
}

int ChildProcess::Wait() {
    while (!m_status) {
        int status = 0;
        if (const pid_t reaped = waitpid(m_id, &status, 0); reaped == m_id)
            m_status = status;
        else if (reaped < 0 && errno != EINTR)
            m_status = -1;
    }
    return *m_status;
}

std::optional<int> ChildProcess::WaitFor(std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, m_id, 0));
    while (!m_status) {
        int status = 0;
        if (const pid_t reaped = waitpid(m_id, &status, WNOHANG); reaped == m_id)
            m_status = status;
        else if (reaped < 0 && errno != EINTR)
            m_status = -1;
        else if (const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
                 left.count() <= 0)
            break;
        else if (pollfd ready{handle, POLLIN, 0}; handle >= 0)
            poll(&ready, 1, static_cast<int>(left.count()));
        else
            poll(nullptr, 0, static_cast<int>(std::min<long>(left.count(), 10))); // no process handles here
    }
    if (handle >= 0)
        close(handle);
    return m_status;
}

void ChildProcess::Signal(int signal) const {
    if (!m_status && m_id > 0)
        kill(m_id, signal);
}
