#include "platform/display/screen.h"
#include "platform/kernel/module.h"
#include "tests/platform/win/windowtest.h"

#include <random>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Painting : public WindowTest {
protected:
    // A window that notes each area it is asked to paint.
    HWND Recorder(DWORD style, const RECT& rect, HWND parent = nullptr) {
        const HWND window =
            windows.Create(style, rect, parent, [this](HWND self, UINT message, WPARAM, LPARAM) -> Answer {
                if (message != WM_PAINT)
                    return std::nullopt;
                const ScopedPaint paint(self);
                painted.push_back(paint.Area());
                FillSolidRect(paint, GetClientRect(self), color);
                return 0;
            });
        TakePainted();
        windows.ClearLog();
        return window;
    }

    std::vector<RECT> TakePainted() {
        user.Settle();
        return std::exchange(painted, {});
    }

    std::vector<RECT> painted;
    COLORREF color = kRed;
};

TEST_F(Painting, InvalidAreasAddUpToOnePaintThatIsClippedToThem) {
    const HWND window = Recorder(kFrame, kPlace);
    const RECT first{10, 10, 20, 20}, second{50, 50, 60, 60}, third{90, 90, 99, 99};
    InvalidateRect(window, &first, FALSE);
    InvalidateRect(window, &second, FALSE);
    InvalidateRect(window, &third, FALSE);
    ValidateRect(window, &third);
    color = kBlue;
    EXPECT_THAT(TakePainted(), ElementsAre(RECT{10, 10, 60, 60}));
    EXPECT_THAT(windows.Take({WM_ERASEBKGND, WM_NCPAINT}), IsEmpty());
    EXPECT_EQ(ScreenPixel(ClientPoint(window, 55, 55)), kBlue);
    EXPECT_EQ(ScreenPixel(ClientPoint(window, 30, 30)), kRed);
}

TEST_F(Painting, RedrawWindowDoesWhatItsFlagsSay) {
    const HWND parent = Recorder(kFrame | WS_CLIPCHILDREN, kPlace);
    const HWND child = Recorder(kChild, {0, 0, 50, 50}, parent);
    const struct {
        UINT flags;
        Order atOnce;
    } kCases[] = {
        {RDW_ERASE, {}},
        {RDW_UPDATENOW, {{parent, WM_PAINT}}},
        {RDW_ERASE | RDW_ERASENOW, {{parent, WM_ERASEBKGND}}},
        {RDW_FRAME | RDW_UPDATENOW, {{parent, WM_NCPAINT}, {parent, WM_PAINT}}},
        {RDW_ALLCHILDREN | RDW_UPDATENOW, {{parent, WM_PAINT}, {child, WM_PAINT}, {child, WM_ERASEBKGND}}},
    };
    for (const auto& each : kCases) {
        RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | each.flags);
        EXPECT_EQ(windows.TakeOrder({WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}), each.atOnce) << each.flags;
        user.Settle();
        windows.ClearLog();
    }
}

TEST_F(Painting, AWindowWithoutABackgroundIsToldToEraseItself) {
    BOOL mustErase = FALSE;
    const HWND window = windows.Create(kPopup, kPlace, nullptr, [&](HWND self, UINT message, WPARAM, LPARAM) -> Answer {
        if (message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT paint;
        BeginPaint(self, &paint);
        mustErase = paint.fErase;
        EndPaint(self, &paint);
        return 0;
    });
    UpdateWindow(window);
    EXPECT_FALSE(mustErase);
    SetClassWord(window, GCW_HBRBACKGROUND, 0);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(mustErase);
}

TEST_F(Painting, DrawingKeepsOutOfWhatTheStylesClip) {
    const HWND parent = Recorder(kPopup | WS_CLIPCHILDREN, kPlace);
    const HWND upper = Recorder(kChild, {0, 0, 50, 50}, parent);
    const HWND lower = Recorder(kChild | WS_CLIPSIBLINGS, {25, 25, 999, 75}, parent);
    FillSolidRect(ScopedDC(parent), {-99, -99, 999, 999}, kGreen);
    FillSolidRect(ScopedDC(lower), {-99, -99, 999, 999}, kBlue);
    EXPECT_EQ(ScreenPixel(ClientPoint(upper, 40, 40)), kRed);
    EXPECT_EQ(ScreenPixel(ClientPoint(parent, 60, 60)), kBlue);
    EXPECT_EQ(ScreenPixel(ClientPoint(parent, 60, 80)), kGreen);
    EXPECT_EQ(ScreenPixel({kPlace.right, kPlace.top + 60}), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(Painting, MovingAndSizingRepaintOnlyWhatIsNew) {
    const HWND window = Recorder(kPopup, kPlace);
    MoveWindow(window, 130, 110, 400, 300, TRUE);
    EXPECT_THAT(TakePainted(), IsEmpty());
    MoveWindow(window, 130, 110, 420, 300, TRUE);
    EXPECT_THAT(TakePainted(), ElementsAre(RECT{400, 0, 420, 300}));
    DestroyWindow(windows.Create(kPopup, {140, 120, 150, 130}));
    EXPECT_THAT(TakePainted(), ElementsAre(RECT{10, 10, 20, 20}));
    SetClassWord(window, GCW_STYLE, CS_HREDRAW);
    MoveWindow(window, 130, 110, 410, 300, TRUE);
    EXPECT_THAT(TakePainted(), ElementsAre(RECT{0, 0, 410, 300}));
    MoveWindow(window, 130, 110, 450, 300, FALSE);
    EXPECT_THAT(TakePainted(), IsEmpty());
}

TEST_F(Painting, ScrollingMovesPixelsChildrenAndWhatWasInvalid) {
    const HWND window = Recorder(kPopup, kPlace);
    const HWND child = windows.Create(kChild, {100, 100, 120, 120}, window, PaintsIn(kGreen));
    user.Settle();
    FillSolidRect(ScopedDC(window), {0, 50, 10, 60}, kBlue);
    ScrollWindow(window, 0, -20, nullptr, nullptr);
    EXPECT_THAT(TakePainted(), ElementsAre(RECT{0, 280, 400, 300}));
    EXPECT_EQ(ScreenPixel(ClientPoint(window, 5, 35)), kBlue);
    EXPECT_EQ(ClientPoint(child, 0, 0), ClientPoint(window, 100, 80));
    EXPECT_EQ(ScreenPixel(CenterOf(child)), kGreen);

    const RECT stale{0, 30, 10, 40};
    InvalidateRect(window, &stale, FALSE);
    ScrollWindow(window, 0, 100, nullptr, nullptr);
    user.Settle();
    EXPECT_EQ(ScreenPixel(ClientPoint(window, 5, 135)), kRed);
}

TEST_F(Painting, ALockedWindowShowsNothingUntilItIsUnlocked) {
    const HWND window = Recorder(kFrame, kPlace);
    const HWND child = Recorder(kChild, {0, 0, 50, 50}, window);
    SendMessage(window, WM_SETREDRAW, FALSE);
    FillSolidRect(ScopedDC(child), {0, 0, 50, 50}, kBlue);
    InvalidateRect(child, nullptr, FALSE);
    UpdateWindow(window);
    EXPECT_THAT(TakePainted(), IsEmpty());
    EXPECT_EQ(ScreenPixel(CenterOf(child)), kRed);
    SendMessage(window, WM_SETREDRAW, TRUE);
    EXPECT_EQ(TakePainted().size(), 1u);
}

TEST_F(Painting, AnIconFromAResourceLetsTheBackgroundShowThrough) {
    ResourceLibrary library;
    library.Add(RT_ICON, MAKEINTRESOURCE(7), EncodeIcon({2, 1, {}, {0xFF0000FF, 0x0000FF00}}));
    library.Add(RT_ICON, MAKEINTRESOURCE(8), Bytes{9, 0, 9, 0});
    SetProgramResources(library);
    const HWND window = Recorder(kPopup, kPlace);
    EXPECT_TRUE(DrawIcon(ScopedDC(window), 5, 5, LoadIcon(GetProgramInstance(), 7)));
    EXPECT_EQ(ScreenPixel(ClientPoint(window, 5, 5)), kBlue);
    EXPECT_EQ(ScreenPixel(ClientPoint(window, 6, 5)), kRed);
    EXPECT_EQ(LoadIcon(GetProgramInstance(), 8), nullptr);
    EXPECT_EQ(LoadCursor(GetProgramInstance(), 7), nullptr);
}

TEST_F(Painting, ACursorReachesFromItsHotSpotToItsLastVisibleRow) {
    ResourceLibrary library;
    library.Add(RT_CURSOR, MAKEINTRESOURCE(1), EncodeIcon({1, 5, {0, 1}, {0xFF000000, 0, 0xFF000000, 0, 0}}));
    SetProgramResources(library);
    EXPECT_EQ(GetCursorDepth(LoadCursor(GetProgramInstance(), 1)), 2);
}

TEST_F(Painting, AnySequenceOfChangesLeavesTheScreenAsAFullRepaintWould) {
    ScreenSurface().Resize(320, 240);
    std::mt19937 random(1996);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    // A picture that shows when it is copied to the wrong place.
    const auto striped = [](HWND window, UINT message, WPARAM, LPARAM) -> Answer {
        if (message != WM_PAINT)
            return std::nullopt;
        const ScopedPaint paint(window);
        for (int i = 0; i < 400; i += 25)
            FillSolidRect(paint, {i, i / 2, i + 40, i / 2 + 30}, RGB(HandleNumber(window) * 40, i, 0));
        return 0;
    };
    std::vector<HWND> all;
    for (int i = 0; i < 9; ++i) {
        const HWND parent = i < 4 ? (i == 3 ? all[0] : nullptr) : all[below(i)];
        const DWORD style = (i < 4 ? kPopup : kChild | WS_CLIPSIBLINGS) | (i % 2 ? WS_CLIPCHILDREN : 0) |
                            (i % 3 ? WS_BORDER : WS_OVERLAPPEDWINDOW | WS_VSCROLL);
        all.push_back(windows.Create(style, {i * 9, i * 5, i * 9 + 150, i * 5 + 120}, parent, striped, "Fenster"));
    }
    for (int step = 0; step < 600 && !HasFailure(); ++step) {
        SCOPED_TRACE(step);
        const HWND window = all[below(9)];
        constexpr int kCommands[] = {SW_HIDE, SW_SHOW, SW_RESTORE, SW_SHOWNORMAL, SW_MINIMIZE, SW_SHOWMAXIMIZED};
        constexpr UINT kKept[] = {SWP_NOSIZE, SWP_NOMOVE, SWP_NOZORDER, SWP_NOSIZE | SWP_NOMOVE, SWP_NOACTIVATE};
        const HWND places[] = {HWND_TOP, HWND_BOTTOM, all[below(9)]};
        if (below(3) == 0)
            ShowWindow(window, kCommands[below(6)]);
        else
            SetWindowPos(window, places[below(3)], below(120) - 20, below(90) - 20, below(250), below(200),
                         kKept[below(5)]);
        if (below(4) == 0)
            UpdateWindow(all[below(9)]);
        if (below(3) == 0)
            ExpectScreenAsIfRedrawn();
        windows.ClearLog();
    }
}

} // namespace

namespace {

// Pixels of a window that differ between two pictures of it, outside a rectangle in window coordinates.
int DifferingOutside(const Surface& before, const Surface& after, const RECT& inside) {
    int count = 0;
    for (int y = 0; y < after.Height(); ++y) {
        for (int x = 0; x < after.Width(); ++x)
            count += !PtInRect(&inside, {x, y}) && after.Pixel(x, y) != before.Pixel(x, y);
    }
    return count;
}

// Where a window's client area lies in its whole rectangle.
RECT ClientInWindow(HWND window) {
    RECT client = GetClientRect(window);
    const RECT whole = GetWindowRect(window);
    const POINT corner = ClientPoint(window, 0, 0);
    OffsetRect(&client, corner.x - whole.left, corner.y - whole.top);
    return client;
}

// A child frame with a caption holds a scrolling view with a small window over it, as a form window holds its
// editor: whichever way the view scrolls and the small window follows, nothing of theirs lands on the caption, and
// the small window, which the scroll leaves in its place, keeps its own picture.
TEST_F(Painting, AScrolledChildDrawsNothingOutsideItsParentsClientArea) {
    for (const DWORD clipping : {DWORD{0}, DWORD{WS_CLIPCHILDREN}}) {
        const HWND frame = Recorder(kFrame | clipping, kPlace);
        const HWND holder =
            Recorder(kChild | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | clipping, {10, 10, 350, 250}, frame);
        int offset = 0;
        // Stripes that follow the scroll position, so that moved pixels and painted ones must agree.
        const HWND view = windows.Create(
            kChild | WS_VSCROLL | clipping, {-4, -4, 330, 400}, holder,
            [&](HWND self, UINT message, WPARAM, LPARAM) -> Answer {
                if (message != WM_PAINT)
                    return std::nullopt;
                const ScopedPaint paint(self);
                for (int y = -(offset % 40) - 40; y < 400; y += 20)
                    FillSolidRect(paint, {-9, y, 400, y + 20}, (y + offset + 40) / 20 % 2 ? kBlue : kGreen);
                return 0;
            });
        const HWND editor = windows.Create(kChild | WS_BORDER, {20, 30, 120, 50}, view, PaintsIn(kRed));
        user.Settle();
        const Surface before = CaptureWindow(holder);
        const RECT inside = ClientInWindow(holder);
        for (const int step : {10, 25, -5, 30}) {
            SCOPED_TRACE(testing::Message() << clipping << " step " << step);
            offset += step;
            RECT client = GetClientRect(view);
            ScrollWindow(view, 0, -step, &client, &client);
            MoveWindow(editor, 20, 30 - offset, 100, 20, TRUE);
            UpdateWindow(holder);
            EXPECT_EQ(DifferingOutside(before, CaptureWindow(holder), inside), 0) << "scrolled by " << step;
            ExpectScreenAsIfRedrawn();
        }
        for (const int step : {7, -20}) {
            ScrollWindow(view, 0, -step, nullptr, nullptr);
            UpdateWindow(holder);
            EXPECT_EQ(DifferingOutside(before, CaptureWindow(holder), inside), 0) << "moved along by " << step;
        }
        DestroyWindow(frame);
    }
}

} // namespace
