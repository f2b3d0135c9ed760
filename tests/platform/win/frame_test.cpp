#include "platform/display/screen.h"
#include "tests/platform/win/windowtest.h"

using testing::ElementsAre;

namespace {

class Frames : public WindowTest {
protected:
    void ResizeScreen(int width, int height) {
        InjectInput({.kind = InputEvent::Kind::Resize, .point = {width, height}});
        user.Settle();
    }

    static Answer AtLeast200Wide(HWND, UINT message, WPARAM, LPARAM lParam) {
        if (message == WM_GETMINMAXINFO)
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize.x = 200;
        return std::nullopt;
    }

    const HWND frame = windows.Create(kFrame, kPlace, nullptr, AtLeast200Wide, "Rahmen");
};

TEST_F(Frames, TheMouseMovesAndSizesWithinTheLimits) {
    const struct {
        POINT from, to;
        RECT result;
    } kCases[] = {
        {{300, 110}, {330, 150}, {130, 140, 530, 440}}, // caption
        {{300, 110}, {300, -50}, {100, -10, 500, 290}}, // the grip stays on the screen
        {{498, 398}, {518, 368}, {100, 100, 520, 370}}, // corner
        {{300, 101}, {340, 61}, {100, 60, 500, 400}},   // top edge
        {{101, 250}, {490, 250}, {300, 100, 500, 400}}, // left edge, up to the least width
    };
    for (const auto& each : kCases) {
        MoveWindow(frame, kPlace.left, kPlace.top, RectWidth(kPlace), RectHeight(kPlace), TRUE);
        user.Drag(each.from, each.to);
        EXPECT_EQ(GetWindowRect(frame), each.result);
        ExpectScreenAsIfRedrawn();
    }
}

TEST_F(Frames, TheWindowFollowsDuringADragAndEscapePutsItBack) {
    user.Then([&] { user.MoveTo({350, 110}); });
    user.Then([&] {
        EXPECT_EQ(GetWindowRect(frame).left, 150);
        user.Press(VK_ESCAPE);
    });
    user.ButtonDown({300, 110});
    EXPECT_EQ(GetWindowRect(frame), kPlace);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Frames, TheSystemMenuSizesByKeyboard) {
    user.Then([&] { user.Type("g"); });
    user.Then([&] {
        for (UINT key : {VK_RIGHT, VK_RIGHT, VK_UP, VK_RETURN})
            user.Press(key);
    });
    user.Press(VK_SPACE, User::kAlt);
    EXPECT_EQ(GetWindowRect(frame), (RECT{100, 92, 516, 400}));
}

TEST_F(Frames, TheCaptionButtonsMaximizeMinimizeAndRestore) {
    const HWND tool = windows.Create(kPopup, {600, 500, 700, 600}, frame);
    user.Drag(PartOf(frame, HTMAXBUTTON), CenterOf(frame));
    EXPECT_FALSE(IsZoomed(frame)) << "released outside the button";
    windows.ClearLog();

    user.Click(PartOf(frame, HTMAXBUTTON));
    EXPECT_EQ(GetWindowRect(frame), (RECT{-4, -4, 1028, 772}));
    user.Click(PartOf(frame, HTMINBUTTON));
    EXPECT_FALSE(IsWindowVisible(tool));
    ExpectScreenAsIfRedrawn();
    user.DoubleClick(CenterOf(frame));
    EXPECT_TRUE(IsWindowVisible(tool));
    EXPECT_EQ(GetFocus(), frame);
    user.DoubleClick(PartOf(frame, HTCAPTION));
    EXPECT_EQ(GetWindowRect(frame), kPlace);
    EXPECT_THAT(windows.TakeWParams(WM_SIZE),
                ElementsAre(SIZE_MAXIMIZED, SIZE_MINIMIZED, SIZE_MAXIMIZED, SIZE_RESTORED));
}

TEST_F(Frames, ADoubleClickOnTheSystemBoxClosesUnlessClosingIsGrayed) {
    EnableMenuItem(GetSystemMenu(frame, FALSE), SC_CLOSE, MF_GRAYED);
    user.DoubleClick(PartOf(frame, HTSYSMENU));
    user.Press(VK_F4, User::kAlt);
    ASSERT_TRUE(IsWindow(frame));
    GetSystemMenu(frame, TRUE);
    user.DoubleClick(PartOf(frame, HTSYSMENU));
    EXPECT_FALSE(IsWindow(frame));
}

TEST_F(Frames, TheCaptionShowsWhichWindowIsActive) {
    const POINT caption{130, 106};
    user.Settle();
    EXPECT_EQ(ScreenPixel(caption), GetSysColor(COLOR_ACTIVECAPTION));
    windows.Create(kFrame, {550, 100, 800, 300});
    EXPECT_EQ(ScreenPixel(caption), GetSysColor(COLOR_INACTIVECAPTION));
}

TEST_F(Frames, WindowsFollowTheSizeOfTheScreen) {
    const HWND dialog = windows.Create(kPopup | WS_CAPTION, {800, 600, 1000, 700}, frame);
    ResizeScreen(1124, 818);
    EXPECT_EQ(GetWindowRect(frame), (RECT{100, 100, 600, 450}));
    ExpectScreenAsIfRedrawn();
    ShowWindow(frame, SW_SHOWMAXIMIZED);
    ResizeScreen(924, 650);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 924);
    EXPECT_EQ(GetWindowRect(frame), (RECT{-4, -4, 928, 654}));
    EXPECT_EQ(GetWindowRect(dialog), (RECT{724, 550, 924, 650}));
    ExpectScreenAsIfRedrawn();
    ShowWindow(frame, SW_RESTORE);
    EXPECT_EQ(GetWindowRect(frame), (RECT{100, 100, 400, 282}));
}

} // namespace
