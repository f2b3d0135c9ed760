#pragma once

// A print scheduler of the system's print service, started for one test as the test user with its own configuration
// in a temporary directory, and one queue whose device is a file. The program reaches it through CUPS_SERVER.

#include "tests/support/files.h"

#include <chrono>
#include <string>
#include <sys/types.h>

class PrivateScheduler {
public:
    static constexpr char kQueue[] = "Taldor";

    PrivateScheduler();
    PrivateScheduler(const PrivateScheduler&) = delete;
    PrivateScheduler& operator=(const PrivateScheduler&) = delete;
    ~PrivateScheduler();

    // Empty while the scheduler runs; else why it does not.
    const std::string& Failure() const { return m_failure; }
    std::string OutputFile() const { return m_directory.File("out/job.pdf"); }
    // The title and the number of copies of the last job, each followed by "|".
    std::string ArgumentsFile() const { return m_directory.File("out/arguments"); }
    // Ends the scheduler: jobs are refused from now on.
    void Stop();
    // Waits for the device to close a complete file; false at the deadline.
    bool WaitForOutput(std::chrono::seconds patience) const;
    // The errors the scheduler logged.
    std::string Errors() const;

private:
    void WriteConfiguration();
    bool WaitForSocket(std::chrono::seconds patience);

    TempDirectory m_directory;
    pid_t m_scheduler = -1;
    std::string m_failure;
};
