#pragma once

// Processes that tests start: the program itself, a tool, or a copy of the test that does one thing.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A child process that ends with the object: whatever still runs when the test is over, passed or failed, is killed
// and reaped. It also ends when the thread that started it ends, even when the test program crashes.
class ChildProcess {
public:
    enum class Output { Inherited, Captured, CapturedWithErrors };

    // Runs a program, looked for on the search path unless the name holds a slash. A captured output is read through
    // ReadOutput; with errors, what the program writes to its standard error goes there too.
    explicit ChildProcess(const std::vector<std::string>& arguments, Output output = Output::Inherited);
    // Runs the body in a copy of this process; what it answers is the copy's exit code.
    explicit ChildProcess(const std::function<int()>& body);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t Id() const { return m_id; }
    // The captured output up to its end, or up to the end of the first line.
    std::string ReadOutput(bool firstLineOnly = false);
    // Waits for the end; the answer is the status that waitpid reports.
    int Wait();
    // Waits for the end no longer than the limit; nothing when it still runs.
    std::optional<int> WaitFor(std::chrono::milliseconds limit);
    // Sends a signal unless the child has already been reaped.
    void Signal(int signal) const;

private:
    pid_t m_id = -1;
    int m_output = -1;
    std::optional<int> m_status;
};
