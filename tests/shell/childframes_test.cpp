// The frames that host the windows of a document.

#include "shell/shellconstants.h"
#include "shell/zafChildFrames.h"
#include "shell/zafMainFrame.h"
#include "shell/zafTargetWnd.h"
#include "tests/platform/win/support/user.h"
#include "tests/shell/support/shownmainframe.h"

#include <gmock/gmock.h>

namespace {

// The tests put a window with a minimum of 200 by 100 into real frames of a shown main frame, then
// drive those frames with window messages and calls. What counts is what the system reports
// afterwards: rectangles, styles, stacking order and whether a handle still lives. Steps that move
// or close something are followed by Settle before the next measurement, and the fixed frame is
// compared with the MDI client area as it is at that moment.
class SizedWnd : public zafTargetWnd {
public:
    SizedWnd() : zafTargetWnd(nullptr) {}
    CSize GetMinimumSize() const override { return {200, 100}; }
};

class ChildFrames : public testing::Test {
protected:
    CRect ClientOfMdiClient() const {
        CRect client;
        GetClientRect(main->m_hWndMDIClient, &client);
        return client;
    }

    User user;
    TestApp app;
    // Members are built in the order they stand, so the user and the application must come before
    // the main frame made from them, and main last.
    ShownMainFrame shown{app, user};
    zafAppMainFrame* main = shown.Get();
};

TEST_F(ChildFrames, TheFixedFrameFillsTheClientAreaStaysBehindAndCannotBeClosedOrMoved) {
    auto* fixed = new zafFixedMDIChildFrame(new SizedWnd);
    ASSERT_TRUE(
        fixed->Create(nullptr, "Wegmarin", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, main));
    fixed->ActivateFrame();
    auto* other = new zafMDIChildFrame(new SizedWnd);
    ASSERT_TRUE(
        other->Create(nullptr, "Formular", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, main));
    other->ActivateFrame();
    // MDIActivate normally raises a child to the top, so this call is what puts the check of the
    // stacking order below to the test.
    fixed->MDIActivate();
    user.Settle();

    EXPECT_EQ(CRect(fixed->GetWindowRect()).Width(), ClientOfMdiClient().Width());
    EXPECT_EQ(CRect(fixed->GetWindowRect()).Height(), ClientOfMdiClient().Height());
    EXPECT_FALSE(fixed->GetStyle() & WS_CAPTION);
    // Activated, it is still behind every other child.
    EXPECT_EQ(GetWindow(main->m_hWndMDIClient, GW_CHILD), other->GetSafeHwnd());

    fixed->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    fixed->MoveWindow(10, 10, 50, 50);
    user.Settle();
    ASSERT_TRUE(IsWindow(fixed->GetSafeHwnd()));
    EXPECT_EQ(CRect(fixed->GetWindowRect()).Width(), ClientOfMdiClient().Width());

    // It grows with the main window.
    main->MoveWindow(0, 0, 900, 700);
    user.Settle();
    // ClientOfMdiClient measures anew at each call, so this compares with the enlarged area, not
    // with the one before the move.
    EXPECT_EQ(CRect(fixed->GetWindowRect()).Width(), ClientOfMdiClient().Width());
}

TEST_F(ChildFrames, WithTheFixedFrameTileLeavesItAndArrangesTheOthersBelowItsBand) {
    auto* fixed = new zafFixedMDIChildFrame(new SizedWnd);
    ASSERT_TRUE(
        fixed->Create(nullptr, "Wegmarin", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, main));
    main->SetFixedWindow(fixed);
    std::vector<zafMDIChildFrame*> others;
    for (const char* title : {"Formular 1", "Formular 2"}) {
        others.push_back(new zafMDIChildFrame(new SizedWnd));
        ASSERT_TRUE(others.back()->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                          CFrameWnd::rectDefault, main));
        others.back()->ActivateFrame();
    }
    user.Settle();
    main->SendMessage(WM_COMMAND, kCmdTileHorizontal);
    user.Settle();
    for (zafMDIChildFrame* other : others) {
        CRect place = other->GetWindowRect();
        // A POINT covers only left and top, so right and bottom stay in screen coordinates and
        // only top is read from here on.
        ScreenToClient(main->m_hWndMDIClient, reinterpret_cast<POINT*>(&place.left));
        EXPECT_GE(place.top, 30);
    }
    CRect fixedPlace = fixed->GetWindowRect();
    ScreenToClient(main->m_hWndMDIClient, reinterpret_cast<POINT*>(&fixedPlace.left));
    EXPECT_EQ(fixedPlace.top, 0);
    ASSERT_TRUE(IsWindow(fixed->GetSafeHwnd()));

    // "Close all" closes the others and stops at the fixed window.
    main->SendMessage(WM_COMMAND, kCmdCloseAll);
    user.Settle();
    EXPECT_TRUE(IsWindow(fixed->GetSafeHwnd()));
    // GW_CHILD gives the topmost child, and the fixed frame stands behind the others; finding it
    // on top means none of them is left above it.
    EXPECT_EQ(GetWindow(main->m_hWndMDIClient, GW_CHILD), fixed->GetSafeHwnd());
    main->ClearFixedWindow();
}

TEST_F(ChildFrames, ASizedPopupFrameFitsItsWindowAndCannotBeMadeSmaller) {
    auto* popup = new zafSizedPopupFrame(new SizedWnd, TRUE);
    ASSERT_TRUE(popup->Create(nullptr, "Rechner", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME,
                              CFrameWnd::rectDefault, main));
    user.Settle();
    const CRect client = popup->GetClientRect();
    EXPECT_EQ(client.Width(), 200);
    EXPECT_EQ(client.Height(), 100);
    MINMAXINFO limits{};
    popup->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // The tracking limits are for the outer size, hence the window rectangle: the 200 by 100
    // client area plus caption and borders.
    EXPECT_EQ(limits.ptMinTrackSize.x, CRect(popup->GetWindowRect()).Width());
    EXPECT_EQ(limits.ptMinTrackSize.y, CRect(popup->GetWindowRect()).Height());
    popup->DestroyWindow();
}

} // namespace
