#include "tests/formdefs/support/testproduct.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// Runs a copy of the executable, because the program writes its caches beside itself.
class Program : public testing::Test {
protected:
    Program() { fs::copy_file(ShippedDirectory() / "taldor97", m_program.Path() / "taldor97"); }

    int Start(const std::string& arguments = {}) {
        const fs::path log = m_program.Path() / "output";
        const std::string command =
            "'" + (m_program.Path() / "taldor97").string() + "' " + arguments + " >'" + log.string() + "' 2>&1";
        const int result = std::system(command.c_str());
        m_output = ReadWholeFile(log);
        return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    }

    TestProgram m_program;
    std::string m_output;
};

TEST_F(Program, BuildCacheRebuildsTheCachesAndEndsWithoutAWindow) {
    m_program.Install(R"(set DEMO { title "Probe" }
                         form MAIN main { title "Übersicht"; outline 1 })");
    EXPECT_EQ(Start("/BUILDCACHE"), 0) << m_output;
    EXPECT_TRUE(fs::exists(m_program.Path() / "ficache"));
    EXPECT_EQ(Start("/BUILDCACHE"), 0) << m_output;
}

} // namespace
