#pragma once

// The real executable in a directory of its own, with its media and definitions, for the tests that start it under
// Xvfb; and what those tests share: waiting for its end, and keeping a picture of the screen.

#include "tests/formdefs/support/testproduct.h"
#include "tests/platform/win/support/xserver.h"
#include "tests/support/childprocess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <vector>

class InstalledProgram {
public:
    // The shipped definition set.
    InstalledProgram() {
        m_program.InstallShipped();
        CopyProgram();
    }
    // Definitions of the test's own, in the form-definition language.
    explicit InstalledProgram(std::string_view definitions) : m_program(definitions) { CopyProgram(); }

    // Starts it; it ends at the latest with the object the answer is.
    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments = {}) const {
        std::vector<std::string> command{(m_program.Path() / "taldor97").string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return std::make_unique<ChildProcess>(command);
    }
    // The definition caches are built first, as the installation does.
    bool BuildCaches() const;

    const TestProgram& Program() const { return m_program; }

private:
    void CopyProgram();

    TestProgram m_program;
};

// The program's exit code, -1 when a signal ended it, -2 when it had to be killed after 30 seconds.
inline int WaitForExit(ChildProcess& program) {
    const std::optional<int> status = program.WaitFor(std::chrono::seconds(30));
    if (!status)
        return -2;
    return WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

inline bool InstalledProgram::BuildCaches() const {
    return WaitForExit(*Start({"/BUILDCACHE"})) == 0;
}

inline void InstalledProgram::CopyProgram() {
    for (const char* file : {"taldor97", "MEDIA", "Version.dat", "BRIEFE", "WENDAR97.DLL", "TALDOR97.HLP", "EST96.INX",
                             "TALDOR97.MAP", "MVIEWER2.EXE"})
        std::filesystem::copy(ShippedDirectory() / file, m_program.Path() / file,
                              std::filesystem::copy_options::recursive);
}

// With TALDOR_SHOTS naming a directory, the screen is kept there as <name>.png.
inline void KeepShot(const XServer& server, const std::string& name) {
    if (const char* directory = std::getenv("TALDOR_SHOTS"))
        server.Screenshot().SavePng((std::filesystem::path(directory) / (name + ".png")).string());
}

// A test of the shipped program under its own Xvfb: starts it, types and looks at the screen as a user would.
class RealProgram : public testing::Test {
protected:
    RealProgram() = default;
    // With definitions of the test's own in place of the shipped set.
    explicit RealProgram(std::string_view definitions) : m_installed(definitions) {}

    // Builds the caches and starts the program; false when either fails.
    bool StartProgram() {
        if (!m_installed.BuildCaches())
            return false;
        m_program = m_installed.Start();
        return true;
    }
    // Starts the program on a new return and waits until its start form is there: its page, right of the subtitle,
    // painted white over the grey client area. A kind of return that opens in the navigator is taken there first, and
    // left as a user leaves it, through "Gehe zu Formulare" of the Wegmarin menu. The screen then, or nothing when the
    // program's window did not come.
    std::optional<Surface> StartOnTheStartForm() {
        if (!StartProgram())
            return std::nullopt;
        const std::string main = WaitForWindow("^Fiscalon");
        if (main.empty())
            return std::nullopt;
        m_server.Run({"xdotool", "windowfocus", "--sync", main});
        return WaitForTheStartForm();
    }
    // Waits for the start form of a new return, leaving the navigator first when the return opened in it.
    Surface WaitForTheStartForm() {
        const auto formShown = [](const Surface& now) { return (now.Pixel(600, 150) & 0xFFFFFF) == 0xFFFFFF; };
        const Surface first =
            WaitForScreen([&](const Surface& now) { return formShown(now) || IsNavigatorShown(now); });
        if (!IsNavigatorShown(first))
            return first;
        Keys({"alt+w", "f"});
        return WaitForScreen([&](const Surface& now) { return formShown(now) && !IsNavigatorShown(now); });
    }
    // Beenden of the Datei menu, answered "Nein" when it asks whether to save. A return that was left for its forms
    // through the navigator counts as changed, since the return keeps where its navigator stands.
    void EndWithoutSaving() {
        const Surface before = m_server.Screenshot();
        Keys({"alt+d", "b"});
        const Surface asked =
            WaitForScreen([&](const Surface& now) { return Differing(before, now, kQuestionArea) > 2000; });
        if (Differing(before, asked, kQuestionArea) > 2000)
            Keys({"n"});
    }
    static constexpr RECT kQuestionArea{420, 300, 620, 420};
    // The navigator's band right of its step tabs, in its background colour.
    static bool IsNavigatorShown(const Surface& screen) {
        return (screen.Pixel(kNavigatorBand.x, kNavigatorBand.y) & 0xFFFFFF) == kNavigatorBandColour;
    }
    static constexpr POINT kNavigatorBand{822, 62};
    static constexpr uint32_t kNavigatorBandColour = 0x213163;
    // The id of the first window whose name matches, waiting for it.
    std::string WaitForWindow(const std::string& pattern) {
        const std::string found = m_server.Run({"timeout", "30", "xdotool", "search", "--sync", "--name", pattern});
        return found.substr(0, found.find('\n'));
    }
    void Keys(std::initializer_list<std::string> keys) {
        std::vector<std::string> command{"xdotool", "key", "--delay", "150"};
        command.insert(command.end(), keys);
        m_server.Run(command);
    }
    void Type(const std::string& text) { m_server.Run({"xdotool", "type", "--delay", "120", text}); }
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
    // The screen once more than `pixels` inside the area differ from `from`.
    Surface WaitForChange(const Surface& from, RECT area, int pixels) {
        return WaitForScreen([&](const Surface& now) { return Differing(from, now, area) > pixels; });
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
    std::unique_ptr<ChildProcess> m_program;
};
