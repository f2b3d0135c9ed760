#include "tests/platform/win/windowtest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The bar is 232 pixels long: arrows up to 17 and from 215, and a thumb of 17 that travels 183 pixels.
class ScrollBars : public WindowTest {
protected:
    ScrollBars() { SetScrollRange(view, SB_VERT, 0, 61, TRUE); }

    static Answer Scrolls(HWND window, UINT message, WPARAM request, LPARAM lParam) {
        if (message == WM_VSCROLL && request == SB_THUMBPOSITION)
            SetScrollPos(window, SB_VERT, LOWORD(lParam), TRUE);
        else if (message == WM_VSCROLL && request == SB_PAGEDOWN)
            SetScrollPos(window, SB_VERT, GetScrollPos(window, SB_VERT) + 10, TRUE);
        return std::nullopt;
    }

    static POINT Along(int offset) { return {292, 100 + offset}; }

    const HWND view = windows.Create(kPopup | WS_BORDER | WS_VSCROLL, {100, 100, 300, 332}, nullptr, Scrolls);
};

TEST_F(ScrollBars, EachPartSendsItsRequestAndThenTheEnd) {
    SetScrollPos(view, SB_VERT, 30, TRUE);
    for (const auto& [offset, request] :
         {std::pair{8, SB_LINEUP}, {50, SB_PAGEUP}, {224, SB_LINEDOWN}, {200, SB_PAGEDOWN}}) {
        user.Click(Along(offset));
        EXPECT_THAT(windows.TakeWParams(WM_VSCROLL), ElementsAre(request, SB_ENDSCROLL));
    }
    ExpectScreenAsIfRedrawn();
}

TEST_F(ScrollBars, PagingRepeatsUntilTheThumbReachesThePointer) {
    user.Then([&] { user.Wait(250); });
    user.Then([&] {
        EXPECT_EQ(GetScrollPos(view, SB_VERT), 10);
        user.Wait(5000);
    });
    user.Then([&] { user.ButtonUp(Along(115)); });
    user.ButtonDown(Along(115));
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 30);
    EXPECT_EQ(TimeToNextTimer(), std::nullopt);
}

TEST_F(ScrollBars, TheThumbReportsWhereItIsDraggedAndSnapsBackFromFarAway) {
    user.Drag(Along(24), Along(24 + 60));
    EXPECT_EQ(windows.Take({WM_VSCROLL}), (Log{{view, WM_VSCROLL, SB_THUMBTRACK, 20},
                                               {view, WM_VSCROLL, SB_THUMBPOSITION, 20},
                                               {view, WM_VSCROLL, SB_ENDSCROLL, 0}}));
    user.Drag(Along(84), {700, 300});
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 20);
    user.Drag(Along(84), Along(600));
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 61);
}

TEST_F(ScrollBars, ADisabledArrowIgnoresTheMouseAndTheWheel) {
    EXPECT_TRUE(EnableScrollBar(view, SB_VERT, ESB_DISABLE_LTUP));
    EXPECT_FALSE(EnableScrollBar(view, SB_VERT, ESB_DISABLE_LTUP));
    user.Click(Along(8));
    user.Wheel(CenterOf(view), 1);
    EXPECT_THAT(windows.Take({WM_VSCROLL}), IsEmpty());
    user.Wheel(CenterOf(view), -1);
    EXPECT_THAT(windows.TakeWParams(WM_VSCROLL), ElementsAre(SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL));
}

TEST_F(ScrollBars, AnEmptyRangeGivesTheSpaceBackToTheClient) {
    SetScrollPos(view, SB_VERT, 99, FALSE);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 61);
    windows.ClearLog();
    SetScrollRange(view, SB_VERT, 0, 0, TRUE);
    SetScrollRange(view, SB_HORZ, 0, 5, TRUE);
    EXPECT_EQ(windows.Take({WM_SIZE}),
              (Log{{view, WM_SIZE, 0, MAKELPARAM(198, 230)}, {view, WM_SIZE, 0, MAKELPARAM(198, 214)}}));
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 0);
    ExpectScreenAsIfRedrawn();
}

TEST_F(ScrollBars, AControlAlignsItselfAndTellsItsParent) {
    const HWND control = CreateWindow("SCROLLBAR", "", kChild | WS_TABSTOP | SBS_HORZ | SBS_BOTTOMALIGN, 0, 0, 150, 50,
                                      view, ChildId(1), nullptr, nullptr);
    EXPECT_EQ(GetWindowRect(control), (RECT{101, 134, 251, 151}));
    user.Click(ClientPoint(control, 145, 8));
    user.Press(VK_HOME);
    const LPARAM from = MAKELPARAM(0, HandleNumber(control));
    EXPECT_EQ(windows.Take({WM_HSCROLL}), (Log{{view, WM_HSCROLL, SB_LINEDOWN, from},
                                               {view, WM_HSCROLL, SB_ENDSCROLL, from},
                                               {view, WM_HSCROLL, SB_TOP, from},
                                               {view, WM_HSCROLL, SB_ENDSCROLL, from}}));
    EnableScrollBar(control, SB_CTL, ESB_DISABLE_BOTH);
    EXPECT_FALSE(IsWindowEnabled(control));
}

} // namespace
