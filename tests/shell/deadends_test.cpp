// Places where a new user used to get stuck, met in the real program under Xvfb with the SDL2 backend and driven by
// xdotool: the About box shows the lines of Version.dat, a menu item that cannot act looks like one, and Tab through
// the Anlage N stops only on fields that stand on the page.

#include "tests/shell/support/installedprogram.h"

#include <filesystem>

namespace {

constexpr RECT kMiddle{340, 300, 690, 460};
// "Meine Steuerdaten", the first item of the Werkzeuge menu, highlighted by the keys.
constexpr RECT kMyTaxDataItem{500, 48, 860, 64};
// The Anlage N in the second place of the cascade: its title bar, the box of line 8 (Versorgungsbezüge), the check
// box of line 11, and the corner of its page where a field without a place would get its editor.
constexpr RECT kSecondTitle{220, 124, 770, 136};
constexpr POINT kLine8{725, 388};
constexpr RECT kLine11Check{230, 417, 250, 437};
constexpr RECT kLine12Check{230, 433, 250, 447};
constexpr RECT kLine25{682, 512, 772, 526};
constexpr RECT kLine26{682, 538, 772, 551};
constexpr RECT kLine31Place{232, 616, 468, 630};
constexpr RECT kPageCorner{194, 139, 216, 158};

class DeadEnds : public RealProgram {
protected:
    void Click(POINT point) {
        m_server.Run({"xdotool", "mousemove", std::to_string(point.x), std::to_string(point.y), "click", "1"});
    }
    // Until two looks in a row see the same screen.
    Surface WaitForStill() {
        Surface last = m_server.Screenshot();
        return WaitForScreen([&](const Surface& now) {
            const bool still = Differing(last, now, RECT{0, 0, 1024, 768}) == 0;
            last = now;
            return still;
        });
    }
    // Pixels of the area in the colour (0xRRGGBB).
    static int Counted(const Surface& screen, RECT area, uint32_t color) {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += (screen.Pixel(x, y) & 0xFFFFFF) == color;
        return count;
    }
};

// With Version.dat beside the program the box shows its lines and OK closes it; without it nothing shows.
TEST_F(DeadEnds, TheAboutBoxShowsTheVersionFile) {
    ASSERT_TRUE(std::filesystem::exists(m_installed.Program().Path() / "Version.dat")) << "the build ships it";
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started);
    Keys({"alt+h", "i"});
    const Surface about = WaitForChange(*started, kMiddle, 3000);
    KeepShot(m_server, "deadends-about");
    EXPECT_GT(Differing(*started, about, kMiddle), 3000) << "the About box shows";
    Keys({"Return"});
    const Surface closed = WaitForScreen([&](const Surface& now) { return Differing(*started, now, kMiddle) < 200; });
    EXPECT_LT(Differing(*started, closed, kMiddle), 200) << "OK closes it";

    std::filesystem::remove(m_installed.Program().Path() / "Version.dat");
    Keys({"alt+h", "i"});
    const Surface still = WaitForStill();
    EXPECT_LT(Differing(*started, still, kMiddle), 200) << "without the file nothing shows";
}

// Alt+K highlights "Meine Steuerdaten", which acts only for a kind of return that offers the interview navigator. The
// 1996 set offers it: the text is white under the highlight, not gray, and Return opens its window.
TEST_F(DeadEnds, AMenuItemActsOnlyWhereTheNavigatorIsOffered) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started);
    Keys({"alt+k"});
    const Surface menu = WaitForChange(*started, kMyTaxDataItem, 1000);
    KeepShot(m_server, "deadends-tools-menu");
    EXPECT_GT(Counted(menu, kMyTaxDataItem, 0x000080), 1000) << "the item is highlighted";
    EXPECT_EQ(Counted(menu, kMyTaxDataItem, 0x808080), 0) << "not in gray";
    EXPECT_GT(Counted(menu, kMyTaxDataItem, 0xFFFFFF), 20);
    Keys({"Return"});
    const Surface after = WaitForStill();
    EXPECT_GT(Differing(*started, after, kMiddle), 200) << "its window opens";
}

// From line 8 Tab goes to the check box of line 11, past the head of its group of checks, which has no place.
TEST_F(DeadEnds, TabThroughTheAnlageNStopsOnlyOnFieldsOfThePage) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started);
    // The forms list, its second line (Anlage N), and the copy chooser's name for the new copy.
    Keys({"ctrl+a"});
    WaitForChange(*started, kMiddle, 2000);
    Keys({"Down", "Return"});
    const Surface chooser = WaitForChange(*started, kMiddle, 2000);
    Type("Erika");
    Keys({"Return"});
    const Surface anlageN = WaitForChange(chooser, kSecondTitle, 1000);
    ASSERT_GT(Differing(*started, anlageN, kSecondTitle), 1000) << "Anlage N opens";
    Click(kLine8);
    const Surface onLine8 = WaitForStill();
    Keys({"Tab"});
    const Surface tabbed = WaitForChange(onLine8, kLine11Check, 10);
    KeepShot(m_server, "deadends-tab-line-11");
    EXPECT_GT(Differing(onLine8, tabbed, kLine11Check), 10) << "the check box of line 11 holds the cursor";
    EXPECT_EQ(Differing(onLine8, tabbed, kPageCorner), 0) << "nothing at the page's corner";
    // On to line 12, the benefits of lines 25 and 26 and into the first row of the table of line 31, with nothing at
    // the corner on the way.
    for (const RECT next : {kLine12Check, kLine25, kLine26, kLine31Place}) {
        const Surface before = m_server.Screenshot();
        Keys({"Tab"});
        const Surface now = WaitForChange(before, next, 10);
        EXPECT_GT(Differing(before, now, next), 10) << next.top;
        EXPECT_EQ(Differing(onLine8, now, kPageCorner), 0) << next.top;
    }
    KeepShot(m_server, "deadends-tab-line-31");
}

} // namespace
