/*
 * Starts the real executable as a child process and judges it from outside, by its exit code, its
 * output and the files it leaves.
 */
#include "tests/formdefs/support/testproduct.h"
#include "tests/support/childprocess.h"

#include <gmock/gmock.h>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Runs a copy of the executable, because the program writes its caches beside itself.
class Program : public testing::Test {
protected:
    Program() { fs::copy_file(ShippedDirectory() / "taldor97", m_program.Path() / "taldor97"); }

    // Gives the exit code, or -1 when the program did not exit normally, for example after a
    // signal.
    int Start(const std::vector<std::string>& arguments = {}) {
        std::vector<std::string> command{(m_program.Path() / "taldor97").string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        ChildProcess program(command, ChildProcess::Output::CapturedWithErrors);
        // Read before waiting: a child that fills the pipe would otherwise block and never end.
        m_output = program.ReadOutput();
        const int result = program.Wait();
        return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    }

    TestProgram m_program;
    std::string m_output;
};

TEST_F(Program, BuildCacheRebuildsTheCachesAndEndsWithoutAWindow) {
    m_program.Install(R"(set DEMO { title "Probe" }
                         form MAIN main { title "Übersicht"; outline 1 })");
    EXPECT_EQ(Start({"/BUILDCACHE"}), 0) << m_output;
    EXPECT_TRUE(fs::exists(m_program.Path() / "ficache"));
    // The second run finds the caches of the first in place and must succeed too.
    EXPECT_EQ(Start({"/BUILDCACHE"}), 0) << m_output;
}

} // namespace
