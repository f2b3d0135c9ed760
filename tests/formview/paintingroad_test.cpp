// Painting in the real program: the executable under Xvfb with the SDL2 backend, driven by xdotool as a user would
// drive it. What the screen shows after an entry is held against a fresh paint of the same place, made by scrolling
// the form away and back.

#include "tests/shell/support/installedprogram.h"

namespace {

// Where things stand on the 1024 by 768 screen, with the main window where the program puts it and the Mantelbogen
// scrolled to its children once the first child's first name is entered.
constexpr POINT kBankPlace{500, 704};
constexpr RECT kChildRow{233, 612, 425, 630};
// Lines 7 to 12 of the Mantelbogen as it opens.
constexpr RECT kGeneralLines{200, 280, 790, 420};
constexpr RECT kChildrenOnEntry{200, 540, 787, 700};
constexpr RECT kBenefitOfFirstChild{584, 614, 680, 632};
// Inside the box of that field, where its digits stand.
constexpr RECT kBenefitDigits{600, 617, 678, 628};
// The allowance beside it, right of the few pixels of the editor's shadow.
constexpr RECT kAllowanceOfFirstChild{685, 612, 771, 630};
// Line 37 once the click on it has scrolled it up, and the whole section of the children then.
constexpr POINT kLivesWithMe{240, 726};
constexpr RECT kLivesWithMeBox{231, 612, 249, 630};
constexpr RECT kChildrenSection{200, 442, 787, 630};
constexpr POINT kBelowThumb{818, 700};
constexpr POINT kAboveThumb{818, 200};

// The rightmost column in the area with a dark pixel, such as a digit's; -1 for none.
int RightmostInk(const Surface& screen, RECT area) {
    int rightmost = -1;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const uint32_t pixel = screen.Pixel(x, y);
            if ((pixel >> 16 & 0xFF) < 0x80 && (pixel >> 8 & 0xFF) < 0x80)
                rightmost = std::max(rightmost, x);
        }
    }
    return rightmost;
}

class PaintingRoad : public RealProgram {
protected:
    void Click(POINT point) {
        m_server.Run(
            {"xdotool", "mousemove", "--sync", std::to_string(point.x), std::to_string(point.y), "click", "1"});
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

// An editor lies on its field's box: what stands around the box stays in sight while the editor is open.
TEST_F(PaintingRoad, AnEditorCoversItsBoxAndNotTheLabelAboveOrTheBoxBeside) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started) << "the program starts";
    struct Case {
        const char* name;
        POINT click;
        RECT opened;  // where the editor shows that it is open: its shadow, a selection
        RECT besides; // what it must leave as it was
    };
    // The first name of line 8 below its label; Religion of line 9 left of the profession.
    for (const Case& c : {Case{"label-above", {330, 323}, {234, 318, 772, 335}, {226, 305, 330, 317}},
                          Case{"box-beside", {360, 350}, {320, 344, 410, 357}, {414, 336, 772, 358}}}) {
        const Surface before = WaitForCalm(kGeneralLines);
        Click(c.click);
        WaitForChange(before, c.opened, 20);
        const Surface open = WaitForCalm(kGeneralLines);
        KeepShot(m_server, std::string("paintingroad-editor-") + c.name);
        EXPECT_GT(Differing(before, open, c.opened), 20) << c.name << ": the editor is open";
        EXPECT_EQ(Differing(before, open, c.besides), 0) << c.name;
    }
}

// The editor of a table's amount, whose button for an itemization stands at the left end of its column, not over
// the next, and whose typed amount ends where the amounts shown in the column end. A child's first name goes first,
// whose allowance the calculation puts into that next column.
TEST_F(PaintingRoad, AnAmountsButtonInATableStaysInItsColumn) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started) << "the program starts";
    Click(kBankPlace);
    Keys({"Tab"});
    Type("Max");
    Keys({"Tab"});
    WaitForChange(*started, kChildRow, 50);
    const Surface table = WaitForCalm(kChildrenOnEntry);
    Keys({"Tab", "Tab"});
    const Surface benefit = WaitForChange(table, kBenefitOfFirstChild, 20);
    KeepShot(m_server, "paintingroad-editor-table");
    EXPECT_GT(Differing(table, benefit, kBenefitOfFirstChild), 20) << "the editor is open";
    EXPECT_EQ(Differing(table, WaitForCalm(kChildrenOnEntry), kAllowanceOfFirstChild), 0) << "the column beside";
    Type("250");
    const Surface typed = WaitForChange(benefit, kBenefitDigits, 10);
    KeepShot(m_server, "paintingroad-editor-table-typed");
    // Back to the months, which leaves the amount shown as the form shows it.
    Keys({"shift+Tab"});
    const Surface shown = WaitForChange(typed, kBenefitOfFirstChild, 40);
    KeepShot(m_server, "paintingroad-editor-table-shown");
    // The same amount typed and shown: its digits end in the same place.
    const int typedEnd = RightmostInk(typed, kBenefitDigits);
    ASSERT_GT(typedEnd, 0) << "the typed digits";
    EXPECT_NEAR(typedEnd, RightmostInk(shown, kBenefitDigits), 2);
}

} // namespace
