// The error list in the real program, the executable under Xvfb with the SDL2 backend: Ctrl+E brings it docked
// along the top of the main window; dragged by its background with the mouse it floats in a frame of its own where
// it is dropped, and dragged into the bottom strip of the main window it docks there.

#include "tests/shell/support/installedprogram.h"

namespace {

// The band under the toolbar that the docked list takes, and where its icon stands (the window's own background).
constexpr RECT kTopBand{195, 92, 830, 300};
constexpr POINT kDockedIcon{217, 112};
// Where the floating frame is dropped; its icon lies inside the frame's border and caption.
constexpr POINT kDrop{400, 440};
constexpr POINT kFloatingIcon{kDrop.x + 24, kDrop.y + 45};
constexpr RECT kFloatingArea{kDrop.x + 10, kDrop.y + 30, kDrop.x + 300, kDrop.y + 200};
// Low in the main window, left of the floating frame: the strip where a dropped window docks at the bottom.
constexpr POINT kBottomStrip{300, 700};
constexpr RECT kBottomBand{195, 540, 830, 730};
// The button "Fenster fixieren" of the list docked along the bottom.
constexpr POINT kPinDockedBelow{775, 674};
// A point of the caption of the frame that the button floats the list in, left of its title.
constexpr POINT kFloatedCaption{320, 274};

class DockingRoad : public RealProgram {
protected:
    // Presses the left button at `from`, moves by way of `by` and lets go at `to`, pausing so that the program sees
    // each move.
    void Drag(POINT from, POINT by, POINT to) {
        const auto text = [](int value) { return std::to_string(value); };
        m_server.Run({"xdotool",   "mousemove", text(from.x), text(from.y), "sleep",     "0.3",
                      "mousedown", "1",         "sleep",      "0.3",        "mousemove", text(by.x),
                      text(by.y),  "sleep",     "0.3",        "mousemove",  text(to.x),  text(to.y),
                      "sleep",     "0.3",       "mouseup",    "1"});
    }
};

TEST_F(DockingRoad, TheErrorListDocksFloatsWhereItIsDroppedAndDocksAgainAtTheBottom) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started);
    const Surface& start = *started;

    Keys({"ctrl+e"});
    const Surface docked = WaitForScreen([&](const Surface& now) { return Differing(start, now, kTopBand) > 20000; });
    KeepShot(m_server, "docking-road-1-docked");
    ASSERT_GT(Differing(start, docked, kTopBand), 20000) << "the list comes docked under the toolbar";

    Drag(kDockedIcon, {300, 330}, kDrop);
    const Surface floating = WaitForScreen([&](const Surface& now) {
        return Differing(docked, now, kTopBand) > 20000 && Differing(docked, now, kFloatingArea) > 5000;
    });
    KeepShot(m_server, "docking-road-2-floating");
    EXPECT_LT(Differing(start, floating, RECT{195, 150, 830, 300}), 2000) << "the form is back under the toolbar";
    ASSERT_GT(Differing(docked, floating, kFloatingArea), 5000) << "the list floats where it was dropped";

    Drag(kFloatingIcon, {300, 600}, kBottomStrip);
    const Surface bottom = WaitForScreen([&](const Surface& now) {
        return Differing(floating, now, kBottomBand) > 20000 && Differing(floating, now, kFloatingArea) > 5000;
    });
    KeepShot(m_server, "docking-road-3-docked-at-the-bottom");
    EXPECT_GT(Differing(floating, bottom, kBottomBand), 20000) << "the list docks along the bottom";
    EXPECT_GT(Differing(floating, bottom, kFloatingArea), 5000) << "its floating frame went";
    EXPECT_LT(Differing(start, bottom, RECT{195, 150, 830, 300}), 2000) << "the form stays at the top";

    // "Fenster fixieren" floats it again.
    m_server.Run(
        {"xdotool", "mousemove", std::to_string(kPinDockedBelow.x), std::to_string(kPinDockedBelow.y), "click", "1"});
    const auto isActiveCaption = [](const Surface& now) {
        return now.Pixel(kFloatedCaption.x, kFloatedCaption.y) == 0x000080;
    };
    const Surface pinned = WaitForScreen([&](const Surface& now) {
        return Differing(bottom, now, RECT{195, 520, 830, 540}) > 2000 && isActiveCaption(now);
    });
    KeepShot(m_server, "docking-road-4-pinned-out");
    EXPECT_GT(Differing(bottom, pinned, RECT{195, 520, 830, 540}), 2000) << "the bar along the bottom went";
    EXPECT_TRUE(isActiveCaption(pinned)) << "the frame it floats in is the active window";

    // Back in the main window, the file menu ends the program, floating list and all.
    m_server.Run({"xdotool", "mousemove", "500", "200", "click", "1"});
    EndWithoutSaving();
    EXPECT_EQ(WaitForExit(*m_program), 0);
}

TEST_F(DockingRoad, TheProgramEndsWithTheListDocked) {
    const std::optional<Surface> start = StartOnTheStartForm();
    ASSERT_TRUE(start);
    Keys({"ctrl+e"});
    const Surface docked = WaitForScreen([&](const Surface& now) { return Differing(*start, now, kTopBand) > 20000; });
    ASSERT_GT(Differing(*start, docked, kTopBand), 20000);
    m_server.Run({"xdotool", "mousemove", "500", "400", "click", "1"});
    EndWithoutSaving();
    EXPECT_EQ(WaitForExit(*m_program), 0);
}

} // namespace
