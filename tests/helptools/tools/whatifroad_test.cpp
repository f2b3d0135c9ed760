// What-if returns in the real program: the executable under Xvfb with the SDL2 backend, driven by xdotool. A new
// return is named first, then copied into a what-if return, which the status bar marks; turned back into a return
// under a new name, the mark goes. The files that were copied from stay as they were.

#include "tests/shell/support/installedprogram.h"
#include "tests/support/files.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The status bar's third pane, where "Was-wäre-wenn" stands.
constexpr RECT kWhatIfPane{584, 742, 674, 754};

int DarkPixels(const Surface& screen, const RECT& area) {
    int dark = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            dark += (screen.Pixel(x, y) & 0xFF) < 0x60;
    return dark;
}

class WhatIfRoad : public RealProgram {
protected:
    std::string Path(const char* name) const { return (m_directory.Path() / name).string(); }
    void WaitForFile(const std::string& path) {
        for (int look = 0; look < 100 && !fs::exists(path); ++look)
            m_server.Run({"xdotool", "sleep", "0.2"});
    }
    TempDirectory m_directory;
};

TEST_F(WhatIfRoad, AReturnBecomesAWhatIfCopyAndBackWithoutTouchingItsFiles) {
    ASSERT_TRUE(StartOnTheStartForm());
    Type("21/815/08150");
    Keys({"Tab"});

    // A new return is named first, then the copy is offered beside it.
    Keys({"alt+k", "e"});
    m_server.Run({"xdotool", "sleep", "1"});
    KeepShot(m_server, "whatif-road-1-name-the-return");
    Type(Path("erika.ste"));
    Keys({"Return"});
    // The first save offers a password, which is declined, and says the return is not protected.
    m_server.Run({"xdotool", "sleep", "1"});
    KeepShot(m_server, "whatif-road-1b-password");
    Keys({"Escape"});
    m_server.Run({"xdotool", "sleep", "1"});
    Keys({"Return"});
    WaitForFile(Path("erika.ste"));
    ASSERT_TRUE(fs::exists(Path("erika.ste")));
    m_server.Run({"xdotool", "sleep", "1"});
    KeepShot(m_server, "whatif-road-2-name-the-copy");
    Keys({"Return"});
    WaitForFile(Path("erika.www"));
    ASSERT_TRUE(fs::exists(Path("erika.www")));
    const std::string source = ReadWholeFile(Path("erika.ste"));
    const std::string copy = ReadWholeFile(Path("erika.www"));
    const Surface marked = WaitForScreen([](const Surface& now) { return DarkPixels(now, kWhatIfPane) > 20; });
    KeepShot(m_server, "whatif-road-3-what-if");
    EXPECT_GT(DarkPixels(marked, kWhatIfPane), 20) << "the status bar says Was-wäre-wenn";

    // A change in the copy, not saved; back into a return, first under the name that exists, then under a new one.
    Type("99");
    Keys({"Tab"});
    Keys({"alt+k", "adiaeresis"});
    m_server.Run({"xdotool", "sleep", "1"});
    KeepShot(m_server, "whatif-road-4-save-the-change");
    Keys({"n"});
    m_server.Run({"xdotool", "sleep", "1"});
    Keys({"Return"});
    m_server.Run({"xdotool", "sleep", "1"});
    KeepShot(m_server, "whatif-road-5-overwrite");
    Keys({"n"});
    m_server.Run({"xdotool", "sleep", "1"});
    KeepShot(m_server, "whatif-road-6-again");
    Type(Path("neu.ste"));
    Keys({"Return"});
    WaitForFile(Path("neu.ste"));
    ASSERT_TRUE(fs::exists(Path("neu.ste")));
    const Surface unmarked = WaitForScreen([](const Surface& now) { return DarkPixels(now, kWhatIfPane) < 5; });
    KeepShot(m_server, "whatif-road-7-return");
    EXPECT_LT(DarkPixels(unmarked, kWhatIfPane), 5) << "the mark went";
    EXPECT_EQ(ReadWholeFile(Path("erika.ste")), source);
    EXPECT_EQ(ReadWholeFile(Path("erika.www")), copy);
}

} // namespace
