// The main road in the real program: the executable under Xvfb with the SDL2 backend, driven by xdotool as a user
// would drive it. A new 1996 return opens on its main form; the keys move from field to field; a wrong date gives the
// field's message and stays in the field; a right one is taken.

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/kernel/module.h"
#include "tests/formdefs/support/testproduct.h"
#include "tests/platform/win/support/xserver.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

void KeepShot(const XServer& server, const std::string& name) {
    if (const char* directory = std::getenv("TALDOR_SHOTS"))
        server.Screenshot().SavePng((fs::path(directory) / (name + ".png")).string());
}

// The program with its media and the shipped definitions, in a directory of its own.
class InstalledProgram {
public:
    InstalledProgram() {
        m_program.InstallShipped();
        for (const char* file : {"taldor97", "MEDIA"})
            fs::copy(ShippedDirectory() / file, m_program.Path() / file, fs::copy_options::recursive);
    }
    ~InstalledProgram() {
        if (m_child > 0) {
            kill(m_child, SIGKILL);
            waitpid(m_child, nullptr, 0);
        }
    }

    // The definition caches are built first, as the installation does.
    bool BuildCaches() {
        const pid_t child = Run("/BUILDCACHE");
        int status = 0;
        return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    void Start() { m_child = Run(nullptr); }

private:
    pid_t Run(const char* argument) {
        std::string path = (m_program.Path() / "taldor97").string();
        std::string option = argument ? argument : "";
        const pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM); // the program ends with a test that fails or is stopped
            char* argv[] = {path.data(), argument ? option.data() : nullptr, nullptr};
            execv(argv[0], argv);
            _exit(127);
        }
        return child;
    }

    TestProgram m_program;
    pid_t m_child = -1;
};

class MainRoad : public testing::Test {
protected:
    // The id of the first window whose name matches, waiting for it.
    std::string WaitForWindow(const std::string& pattern) {
        const std::string found = m_server.Run({"timeout", "30", "xdotool", "search", "--sync", "--name", pattern});
        return found.substr(0, found.find('\n'));
    }
    void Keys(std::initializer_list<std::string> keys) {
        std::vector<std::string> command{"xdotool", "key", "--delay", "150"};
        command.insert(command.end(), keys);
        m_server.Run(command);
        m_server.Run({"xdotool", "sleep", "0.5"});
    }
    void Type(const std::string& text) {
        m_server.Run({"xdotool", "type", "--delay", "120", text});
        m_server.Run({"xdotool", "sleep", "0.3"});
    }
    // Pixels that differ between two pictures of the screen inside the rectangle.
    static int Differing(const Surface& a, const Surface& b, RECT area) {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += a.Pixel(x, y) != b.Pixel(x, y);
        return count;
    }

    XServer m_server;
    InstalledProgram m_installed;
};

TEST_F(MainRoad, ANewReturnOpensOnItsMainFormAndAWrongDateStaysInItsField) {
    ASSERT_TRUE(m_installed.BuildCaches());
    m_installed.Start();
    const std::string main = WaitForWindow("^Fiscalon");
    ASSERT_FALSE(main.empty());
    m_server.Run({"xdotool", "windowfocus", "--sync", main});
    m_server.Run({"xdotool", "sleep", "1.5"});
    KeepShot(m_server, "mainroad-1-new-return");

    // Steuernummer, Finanzamt, Name, Vorname, then Geburtsdatum.
    Type("12/345/67890");
    Keys({"Tab", "Tab"});
    Type("Mustermann");
    Keys({"Tab"});
    Type("Erika");
    Keys({"Tab"});
    Type("310296");
    const Surface typed = m_server.Screenshot();
    KeepShot(m_server, "mainroad-2-typed-date");
    Keys({"Tab"});
    const Surface message = m_server.Screenshot();
    KeepShot(m_server, "mainroad-3-wrong-date");
    // The message box stands over the middle of the screen.
    const RECT middle{440, 320, 750, 430};
    EXPECT_GT(Differing(typed, message, middle), 2000) << "the field's message shows";
    Keys({"Return"});
    const Surface answered = m_server.Screenshot();
    EXPECT_LT(Differing(typed, answered, middle), 200) << "the message was answered and the form is as it was";

    // The editor stayed on the date with the typed text selected: a right date replaces it. Had the cursor moved
    // on, the digits would stand in the next box, Religion.
    const RECT religion{322, 346, 408, 356};
    Type("150460");
    Keys({"Tab"});
    const Surface taken = m_server.Screenshot();
    KeepShot(m_server, "mainroad-4-date-taken");
    EXPECT_LT(Differing(typed, taken, religion), 20) << "nothing went into the next field";
    EXPECT_GT(Differing(typed, taken, RECT{234, 346, 310, 356}), 20) << "the date field shows the new date";
    EXPECT_LT(Differing(typed, taken, middle), 200) << "a right date gives no message";
}

} // namespace
