// Painting in the real program: the executable under Xvfb with the SDL2 backend, driven by xdotool as a user would
// drive it. What the screen shows after an entry is held against a fresh paint of the same place, made by scrolling
// the form away and back.

#include "tests/app/support/installedprogram.h"

namespace {

// Where things stand on the 1024 by 768 screen, with the main window where the program puts it and the Mantelbogen
// scrolled to its children once the first child's first name is entered.
constexpr POINT kBankPlace{500, 704};
constexpr RECT kChildRow{233, 612, 425, 630};
// Line 37 once the click on it has scrolled it up, and the whole section of the children then.
constexpr POINT kLivesWithMe{240, 726};
constexpr RECT kLivesWithMeBox{231, 612, 249, 630};
constexpr RECT kChildrenSection{200, 442, 787, 630};
constexpr POINT kBelowThumb{818, 700};
constexpr POINT kAboveThumb{818, 200};

class PaintingRoad : public RealProgram {
protected:
    void Click(POINT point) {
        m_server.Run({"xdotool", "mousemove", "--sync", std::to_string(point.x), std::to_string(point.y), "click", "1"});
    }
    Surface WaitForChange(const Surface& from, RECT area, int pixels) {
        return WaitForScreen([&](const Surface& now) { return Differing(from, now, area) > pixels; });
    }
    // The screen once two looks a fifth of a second apart agree inside the area.
    Surface WaitForCalm(RECT area) {
        Surface before = m_server.Screenshot();
        for (int look = 0; look < 50; ++look) {
            m_server.Run({"xdotool", "sleep", "0.2"});
            Surface now = m_server.Screenshot();
            if (Differing(before, now, area) == 0)
                return now;
            before = std::move(now);
        }
        return before;
    }
    // The form scrolled a page down and back by its scroll bar, which paints the area afresh.
    Surface FreshPaint(const Surface& now, RECT area) {
        Click(kBelowThumb);
        const Surface away = WaitForChange(now, area, 1000);
        Click(kAboveThumb);
        WaitForChange(away, area, 1000);
        return WaitForCalm(area);
    }
};

TEST_F(PaintingRoad, TickingTheBoxBelowTheChildrenLeavesTheirSectionWhole) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started) << "the program starts";

    // From the bank's place Tab goes on into the table of children, which scrolls into view with its border.
    Click(kBankPlace);
    Keys({"Tab"});
    Type("Max");
    WaitForChange(*started, kChildRow, 50);
    const Surface entered = WaitForCalm(kChildrenSection);
    KeepShot(m_server, "paintingroad-1-child");

    // A click on line 37 leaves the table, whose border goes, and Space ticks the box.
    Click(kLivesWithMe);
    const Surface moved = WaitForChange(entered, kChildrenSection, 5000);
    Keys({"space"});
    WaitForChange(moved, kLivesWithMeBox, 10);
    const Surface ticked = WaitForCalm(kChildrenSection);
    KeepShot(m_server, "paintingroad-2-ticked");
    EXPECT_GT(Differing(moved, ticked, kLivesWithMeBox), 10) << "the box shows its tick";

    const Surface fresh = FreshPaint(ticked, kChildrenSection);
    KeepShot(m_server, "paintingroad-3-fresh");
    EXPECT_EQ(Differing(ticked, fresh, kChildrenSection), 0) << "the section was painted whole: heading, lines, labels";
}

} // namespace
