// A table in the real program: the executable under Xvfb with the SDL2 backend, driven by xdotool as a user would
// drive it. On the Mantelbogen of a new return the user fills in more rows of the other burdens than the page
// shows, moves through them with the keys and the table's scroll bar, removes a row, and the total follows.

#include "tests/shell/support/installedprogram.h"

namespace {

using TableRoad = RealProgram;

// The table's rows on the screen: four of 13 pixels from y 461, amounts from x 490, the total below them, and the
// table's scroll bar at its right edge.
constexpr int kRowTop = 461;
constexpr int kRowPitch = 13;
constexpr RECT kTotal{680, 515, 772, 526};
constexpr POINT kBarDownArrow{782, 505};

RECT Row(int shown) {
    const int top = kRowTop + (shown - 1) * kRowPitch;
    return {236, top + 1, 772, top + kRowPitch - 2};
}

// Pixels of the area of `a` that differ from the area of `b` that lies `dy` lower.
int DifferingShifted(const Surface& a, const Surface& b, RECT area, int dy) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += a.Pixel(x, y) != b.Pixel(x, y + dy);
    return count;
}

// The same, leaving out the amount column in which the editor stands with its side button and shadow: a row is the
// same whether or not the editor is over it or just above it.
int DifferingBesideEditor(const Surface& a, const Surface& b, RECT area, int dy = 0) {
    constexpr int kEditorLeft = 486;
    constexpr int kEditorRight = 614;
    RECT left = area;
    left.right = kEditorLeft;
    RECT right = area;
    right.left = kEditorRight;
    return DifferingShifted(a, b, left, dy) + DifferingShifted(a, b, right, dy);
}

TEST_F(TableRoad, MoreRowsThanThePageShowsScrollAndARemovedRowLeavesTheTotal) {
    ASSERT_TRUE(StartProgram());
    const std::string main = WaitForWindow("^Fiscalon");
    ASSERT_FALSE(main.empty());
    m_server.Run({"xdotool", "windowfocus", "--sync", main});
    const Surface start = WaitForTheStartForm();

    // The last field of the form, back over the total into the table's empty rows, and up to its first row.
    Keys({"ctrl+End"});
    Keys({"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab"});
    Keys({"Up", "Up", "Up"});
    const Surface entered = WaitForScreen([&](const Surface& now) { return Differing(start, now, Row(1)) > 20; });
    KeepShot(m_server, "tablerowsroad-1-table");

    // Six amounts in a table that shows four rows: rows 4 to 7 show, 7 the empty one with the editor.
    for (const char* amount : {"100", "200", "300", "400", "500", "600"}) {
        Type(amount);
        Keys({"Down"});
    }
    const Surface typed = WaitForScreen([&](const Surface& now) {
        return Differing(entered, now, kTotal) > 20 && DifferingShifted(now, now, Row(2), kRowPitch) > 20;
    });
    KeepShot(m_server, "tablerowsroad-2-typed");
    EXPECT_GT(Differing(entered, typed, kTotal), 20) << "the total shows";
    EXPECT_LT(DifferingBesideEditor(entered, typed, Row(4)), 40) << "the last row shown is the empty one";

    // Page Up: rows 1 to 4, with 400 in the fourth, where the typed screen showed it in the first.
    Keys({"Prior"});
    const Surface paged = WaitForScreen([&](const Surface& now) { return Differing(typed, now, Row(1)) > 20; });
    KeepShot(m_server, "tablerowsroad-3-paged");
    EXPECT_LT(DifferingBesideEditor(typed, paged, Row(1), 3 * kRowPitch), 10) << "the rows moved down by three";
    EXPECT_LT(Differing(typed, paged, kTotal), 5) << "the total stays";

    // The editor stands on row 3: Bearbeiten, Tabellenzeile entfernen. 400 moves up into row 3, the total drops.
    Keys({"alt+b", "t"});
    const Surface removed = WaitForScreen(
        [&](const Surface& now) { return Differing(paged, now, kTotal) > 5 && Differing(paged, now, Row(4)) > 20; });
    KeepShot(m_server, "tablerowsroad-4-removed");
    EXPECT_GT(Differing(paged, removed, kTotal), 5) << "the total follows";
    EXPECT_LT(Differing(paged, removed, Row(2)), 5) << "the rows above stay";
    EXPECT_LT(DifferingBesideEditor(removed, typed, Row(4), -2 * kRowPitch), 10) << "the 500 moved up into row 4";

    // Two clicks on the bar's lower arrow: the cursor goes down to row 5, and the rows follow it by one.
    for (int click = 0; click < 2; ++click)
        m_server.Run({"xdotool", "mousemove", "--sync", std::to_string(kBarDownArrow.x),
                      std::to_string(kBarDownArrow.y), "click", "1"});
    const Surface clicked = WaitForScreen([&](const Surface& now) { return Differing(removed, now, Row(1)) > 20; });
    KeepShot(m_server, "tablerowsroad-5-bar");
    EXPECT_LT(DifferingBesideEditor(clicked, removed, Row(1), kRowPitch), 10) << "row 2 is the first row shown";
    EXPECT_LT(Differing(removed, clicked, kTotal), 5);
}

} // namespace
