// The docking bar: its sizing edge, dragging it, and its keys.

#include "shell/zafControlBar.h"
#include "shell/zafMainFrame.h"
#include "shell/zafTargetWnd.h"
#include "tests/platform/win/support/user.h"
#include "tests/shell/support/shownmainframe.h"
#include "uikit/zafDrawingResources.h"

#include <gmock/gmock.h>

namespace {

// A bar is created in a shown main frame around a window with a minimum of 100 by 80, and then its
// hit test, its height after mouse drags and its handling of keys are checked. The border flag in
// the style decides which edge can be pulled, and the drags take hold of that edge by screen
// coordinates read from the bar just before.
class HostedWnd : public zafTargetWnd {
public:
    HostedWnd() : zafTargetWnd(nullptr) {}
    CSize GetMinimumSize() const override { return {100, 80}; }
};

class DockingBar : public testing::Test {
protected:
    // The body runs once the members are built, so the application and the main frame exist, and
    // no bar has been made yet.
    DockingBar() { zafDrawingResources::Refresh(); }

    zafControlBar* MakeBar(DWORD style, BOOL resizable = TRUE) {
        auto* bar = new zafControlBar(new HostedWnd, resizable);
        EXPECT_TRUE(bar->Create({0, 0}, style, 0xE810));
        user.Settle();
        return bar;
    }

    int Height(const CWnd* window) const { return CRect(window->GetWindowRect()).Height(); }

    User user;
    TestApp app;
    ShownMainFrame shown{app, user};
    zafAppMainFrame* main = shown.Get();
};

TEST_F(DockingBar, TheStyleNamesTheSizingEdge) {
    // The edge to pull lies opposite the docked side: aligned at the bottom, the bar is sized at
    // its top. Without a border flag there is no such edge, and HTERROR is expected.
    struct Case {
        DWORD style;
        int edge;
    };
    for (const Case& c :
         {Case{CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, HTTOP}, Case{CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, HTBOTTOM},
          Case{CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT, HTRIGHT}, Case{CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT, HTLEFT},
          Case{CBRS_ALIGN_BOTTOM, HTERROR}}) {
        zafControlBar* bar = MakeBar(c.style);
        EXPECT_EQ(bar->SizingEdge(), c.edge) << c.style;
        const CRect place = bar->GetWindowRect();
        EXPECT_EQ(bar->SendMessage(WM_NCHITTEST, 0, MAKELONG(place.left + 5, place.top + 5)), c.edge);
        bar->DestroyWindow();
        user.Settle();
    }
}

TEST_F(DockingBar, DraggingTheEdgeResizesTheBarWithinTheFramesRoom) {
    zafControlBar* bar = MakeBar(CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP);
    // The hosted window's minimum height and the strip.
    EXPECT_EQ(Height(bar), 80 + bar->StripWidth());
    EXPECT_EQ(CRect(bar->GetHostedWindow()->GetWindowRect()).Height(), 80);
    const CRect place = bar->GetWindowRect();
    const POINT edge{place.left + 50, place.top + 2};

    // The client area's new top is where the pointer lets go, 4 pixels above the top of the strip it took.
    user.Drag(edge, {edge.x, edge.y - 40});
    EXPECT_EQ(Height(bar), 80 + bar->StripWidth() + 40 + 4);
    KeepScreenshot("docking-bar");

    // A drag that ends where it started changes nothing.
    const int before = Height(bar);
    // The first drag moved the top edge, so the old point no longer lies on the strip.
    const CRect now = bar->GetWindowRect();
    user.Drag({now.left + 50, now.top + 2}, {now.left + 50, now.top + 2});
    EXPECT_EQ(Height(bar), before);

    // Pulled down past its far edge, the bar keeps 12 pixels.
    const CRect last = bar->GetWindowRect();
    // The pointer ends 200 pixels below the bottom, which would leave less than no height.
    user.Drag({last.left + 50, last.top + 2}, {last.left + 50, last.bottom + 200});
    EXPECT_EQ(CRect(bar->GetClientRect()).Height(), 12);
}

TEST_F(DockingBar, EscapeAndThePaneSwitchKeyAreConsumed) {
    zafControlBar* bar = MakeBar(CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP);
    // The messages go straight to the filter: TRUE means the key was handled there, FALSE lets it
    // go on to its window.
    MSG escape{bar->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(bar->PreTranslateMessage(&escape));
    MSG f6{bar->GetSafeHwnd(), WM_KEYDOWN, VK_F6, 0, 0, {}};
    EXPECT_TRUE(bar->PreTranslateMessage(&f6));
    MSG other{bar->GetSafeHwnd(), WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_FALSE(bar->PreTranslateMessage(&other));
}

} // namespace
