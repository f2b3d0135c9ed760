// The error alert and the error list in the real program: the executable under Xvfb with the SDL2 backend, driven
// by xdotool. A birth date after 1996 breaks a check rule of the main form; the alert shows once, the error list
// lists it, a double click goes back to the field, and a right date takes the error away.

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>

#include "platform/kernel/module.h"
#include "tests/formdefs/support/testproduct.h"
#include "tests/platform/win/support/xserver.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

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
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            char* argv[] = {path.data(), argument ? option.data() : nullptr, nullptr};
            execv(argv[0], argv);
            _exit(127);
        }
        return child;
    }

    TestProgram m_program;
    pid_t m_child = -1;
};

// Where the first line of the error list stands.
constexpr RECT kListLine{240, 342, 680, 357};

POINT CenterOf(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class ErrorListRoad : public testing::Test {
protected:
    std::string WaitForWindow(const std::string& pattern) {
        const std::string found = m_server.Run({"timeout", "30", "xdotool", "search", "--sync", "--name", pattern});
        return found.substr(0, found.find('\n'));
    }
    std::string FindWindow(const std::string& pattern) {
        const std::string found = m_server.Run({"xdotool", "search", "--name", pattern});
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
    void Shot(const std::string& name) {
        if (const char* directory = std::getenv("TALDOR_SHOTS"))
            m_server.Screenshot().SavePng((fs::path(directory) / (name + ".png")).string());
    }
    // The window's place on the screen.
    POINT Origin(const std::string& window) {
        std::istringstream shell(m_server.Run({"xdotool", "getwindowgeometry", "--shell", window}));
        POINT origin{0, 0};
        for (std::string line; std::getline(shell, line);) {
            if (line.starts_with("X="))
                origin.x = std::stoi(line.substr(2));
            if (line.starts_with("Y="))
                origin.y = std::stoi(line.substr(2));
        }
        return origin;
    }
    // The screen once `seen` holds for it, or as it is after 30 seconds: the program is a process of its own, so the
    // test looks again until it has answered, however loaded the machine is.
    Surface WaitForScreen(const std::function<bool(const Surface&)>& seen) {
        Surface screen = m_server.Screenshot();
        for (int look = 0; look < 150 && !seen(screen); ++look) {
            m_server.Run({"xdotool", "sleep", "0.2"});
            screen = m_server.Screenshot();
        }
        return screen;
    }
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

TEST_F(ErrorListRoad, ABrokenRuleAlertsIsListedJumpedToAndGoesWhenCorrected) {
    ASSERT_TRUE(m_installed.BuildCaches());
    m_installed.Start();
    const std::string main = WaitForWindow("^Fiscalon");
    ASSERT_FALSE(main.empty());
    m_server.Run({"xdotool", "windowfocus", "--sync", main});
    m_server.Run({"xdotool", "sleep", "1.5"});

    // Steuernummer, Finanzamt, Name, Vorname, then a birth date in 1997.
    Type("12/345/67890");
    Keys({"Tab", "Tab"});
    Type("Mustermann");
    Keys({"Tab"});
    Type("Erika");
    Keys({"Tab"});
    Type("150497");
    const Surface typed = m_server.Screenshot();
    Keys({"Tab"});
    // The alert stands over the middle of the screen.
    const RECT middle{330, 330, 690, 450};
    const Surface alert = WaitForScreen([&](const Surface& now) { return Differing(typed, now, middle) > 2000; });
    Shot("errorlist-road-1-alert");
    EXPECT_GT(Differing(typed, alert, middle), 2000) << "the broken rule alerts";
    Keys({"Return"});
    const Surface closed = WaitForScreen([&](const Surface& now) { return Differing(typed, now, middle) < 200; });
    EXPECT_LT(Differing(typed, closed, middle), 200) << "the alert shows once";

    Keys({"ctrl+e"});
    const Surface listed = WaitForScreen([&](const Surface& now) { return Differing(typed, now, kListLine) > 500; });
    Shot("errorlist-road-2-listed");
    EXPECT_GT(Differing(typed, listed, kListLine), 500) << "the error list shows a line";

    // A double click on the first line goes back to the date: the list's caption turns inactive.
    const RECT caption{240, 270, 800, 286};
    const POINT line = CenterOf(kListLine);
    m_server.Run({"xdotool", "mousemove", std::to_string(line.x), std::to_string(line.y), "click", "--repeat", "2",
                  "--delay", "20", "1"});
    const Surface jumped = WaitForScreen([&](const Surface& now) { return Differing(listed, now, caption) > 1000; });
    Shot("errorlist-road-3-jumped");
    ASSERT_GT(Differing(listed, jumped, caption), 1000) << "the double click leaves the list for the field";
    Type("150460");
    Keys({"Tab"});
    const Surface corrected =
        WaitForScreen([&](const Surface& now) { return Differing(listed, now, kListLine) > 300; });
    Shot("errorlist-road-4-corrected");
    // An alert would stand over the empty part of the list.
    EXPECT_LT(Differing(listed, corrected, RECT{240, 365, 675, 485}), 50) << "a right date gives no alert";
    EXPECT_GT(Differing(listed, corrected, kListLine), 300) << "the line went";
}

} // namespace
