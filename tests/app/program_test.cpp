#include "tests/formdefs/support/testproduct.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdlib>

namespace fs = std::filesystem;
using testing::HasSubstr;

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

TEST_F(Program, StartsOnTheShippedSetAndListsItsForms) {
    fs::copy(ShippedDirectory() / "forms", m_program.FormsPath());

    ASSERT_EQ(Start(), 0) << m_output;
    EXPECT_THAT(m_output, HasSubstr("(EST96)\n"));
    EXPECT_THAT(m_output, HasSubstr("(EST1A)\n"));
    EXPECT_THAT(m_output, HasSubstr("Die Fensteroberfläche ist noch nicht gebaut."));
}

TEST_F(Program, FindsNewDefinitionsOnlyAfterBuildingTheCaches) {
    m_program.Install(R"(set DEMO { title "Probe" }
                         form MAIN main { title "Übersicht"; outline 1 }
                         form SHEET associated of MAIN { title "Blatt"; outline 2 })");

    EXPECT_EQ(Start("/buildcache"), 1);
    EXPECT_THAT(m_output, HasSubstr("Fehler 214"));
    EXPECT_EQ(Start("/BUILDCACHE"), 0);
    EXPECT_EQ(m_output, "");
    EXPECT_EQ(Start(), 0);
    EXPECT_THAT(m_output, testing::StartsWith("Probe (DEMO)\n  Übersicht (MAIN)\n    Blatt (SHEET)\n"));
}

} // namespace
