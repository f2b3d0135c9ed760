#include "platform/win/win.h"

#include "tests/platform/win/windowtest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Windows = WindowTest;

TEST_F(Windows, AFrameIsCreatedShownActivatedAndPaintedInOrder) {
    const HWND frame = windows.Create(kFrame, kPlace);
    user.Settle();
    std::vector<UINT> messages;
    for (const auto& [window, message] :
         windows.TakeOrder({WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_NCACTIVATE,
                            WM_ACTIVATE, WM_SETFOCUS, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE, WM_PAINT, WM_ERASEBKGND}))
        messages.push_back(message);
    EXPECT_THAT(messages,
                ElementsAre(WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_NCACTIVATE,
                            WM_ACTIVATE, WM_SETFOCUS, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE, WM_PAINT, WM_ERASEBKGND));
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(GetFocus(), frame);
}

TEST_F(Windows, AChildLearnsItsSizeAtOnceAndItsParentIsTold) {
    const HWND frame = windows.Create(kFrame, kPlace);
    windows.ClearLog();
    const HWND child =
        CreateWindow("testwindow", "", WS_CHILD | WS_BORDER, 5, 6, 50, 40, frame, ChildId(7), nullptr, nullptr);
    EXPECT_EQ(windows.Take({WM_SIZE, WM_MOVE, WM_PARENTNOTIFY}),
              (Log{{child, WM_SIZE, SIZE_RESTORED, MAKELPARAM(48, 38)},
                   {child, WM_MOVE, 0, MAKELPARAM(6, 7)},
                   {frame, WM_PARENTNOTIFY, WM_CREATE, MAKELPARAM(HandleNumber(child), 7)}}));
    EXPECT_EQ(GetDlgItem(frame, 7), child);
}

TEST_F(Windows, DestructionTakesOwnedWindowsFirstAndFreesChildrenBeforeParents) {
    const HWND frame = windows.Create(kFrame, kPlace);
    const HWND child = windows.Create(kChild, {0, 0, 50, 50}, frame);
    const HWND owned = windows.Create(kPopup, kPlace, child);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), frame);
    SetFocus(child);
    SetCapture(child);
    SetTimer(child, 1, 10, nullptr);
    PostMessage(child, WM_USER);

    DestroyWindow(frame);
    EXPECT_EQ(windows.TakeOrder({WM_DESTROY, WM_NCDESTROY}), (Order{{owned, WM_DESTROY},
                                                                    {owned, WM_NCDESTROY},
                                                                    {frame, WM_DESTROY},
                                                                    {child, WM_DESTROY},
                                                                    {child, WM_NCDESTROY},
                                                                    {frame, WM_NCDESTROY}}));
    EXPECT_FALSE(GetFocus() || GetActiveWindow() || GetCapture() || TimeToNextTimer() || IsWindow(child));
    MSG message;
    EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Windows, RefusedCreationLeavesNothingBehind) {
    for (const auto& [refused, answer] : {std::pair<UINT, LRESULT>{WM_NCCREATE, FALSE}, {WM_CREATE, -1}}) {
        const auto refuse = [refused = refused, answer = answer](HWND, UINT message, WPARAM, LPARAM) {
            return message == refused ? Answer(answer) : std::nullopt;
        };
        EXPECT_EQ(windows.Create(kFrame, kPlace, nullptr, refuse), nullptr);
        EXPECT_EQ(windows.Take({WM_NCDESTROY}).size(), 1u);
    }
    EXPECT_EQ(windows.Create(kChild, kPlace), nullptr);
    EXPECT_EQ(CreateWindow("Unknown", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_THAT(GetChildWindows(nullptr), IsEmpty());
}

// Run under the sanitizers, this finds every place that uses a window after a message has destroyed it.
TEST_F(Windows, AnyMessageMayDestroyTheWindowOrItsParent) {
    for (int fatal = 0, received = 1; fatal < received; ++fatal) {
        received = 0;
        const auto destroy = [&](HWND window, UINT, WPARAM, LPARAM) -> Answer {
            if (received++ == fatal)
                DestroyWindow(fatal % 2 ? window : GetTopLevelWindow(window));
            return std::nullopt;
        };
        const HWND frame = windows.Create(kFrame, {100, 100, 260, 220}, nullptr, destroy);
        const HWND child = windows.Create(kChild | WS_OVERLAPPEDWINDOW | WS_VSCROLL, {0, 0, 110, 80}, frame, destroy);
        SetFocus(child);
        user.Drag(ClientPoint(child, 40, -10), ClientPoint(child, 45, -5));
        user.Click(ClientPoint(child, RectWidth(GetClientRect(child)) + 8, 5));
        for (int command : {SW_MINIMIZE, SW_SHOWMAXIMIZED, SW_RESTORE, SW_HIDE})
            ShowWindow(child, command);
        DestroyWindow(frame);
        ASSERT_THAT(GetChildWindows(nullptr), IsEmpty()) << "message " << fatal;
        ASSERT_FALSE(GetFocus() || GetActiveWindow() || GetCapture() || IsWindow(child)) << "message " << fatal;
    }
}

TEST_F(Windows, ActivationMovesFromOneWindowToTheOtherWithTheFocus) {
    const HWND first = windows.Create(kFrame, kPlace);
    const HWND field = windows.Create(kChild, {0, 0, 50, 50}, first);
    const HWND second = windows.Create(kFrame, {300, 300, 700, 600});
    windows.ClearLog();

    EXPECT_EQ(SetFocus(field), second);
    EXPECT_EQ(windows.TakeOrder({WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS, WM_SETFOCUS}),
              (Order{{second, WM_NCACTIVATE},
                     {second, WM_ACTIVATE},
                     {first, WM_NCACTIVATE},
                     {first, WM_ACTIVATE},
                     {second, WM_KILLFOCUS},
                     {first, WM_SETFOCUS},
                     {first, WM_KILLFOCUS},
                     {field, WM_SETFOCUS}}));
    EXPECT_THAT(GetChildWindows(nullptr), ElementsAre(first, second));

    ShowWindow(field, SW_HIDE);
    EXPECT_EQ(GetFocus(), first);
    ShowWindow(first, SW_HIDE);
    EXPECT_EQ(GetFocus(), second);
}

TEST_F(Windows, AWindowThatTakesTheFocusBackWhileLosingItKeepsIt) {
    const HWND frame = windows.Create(kFrame, kPlace);
    const HWND other = windows.Create(kChild, {0, 0, 9, 9}, frame);
    const HWND stubborn = windows.Create(kChild, {9, 9, 19, 19}, frame, [](HWND self, UINT message, WPARAM, LPARAM) {
        if (message == WM_KILLFOCUS)
            SetFocus(self);
        return std::nullopt;
    });
    SetFocus(stubborn);
    windows.ClearLog();
    SetFocus(other);
    EXPECT_EQ(GetFocus(), stubborn);
    EXPECT_EQ(windows.TakeOrder({WM_SETFOCUS}), (Order{{stubborn, WM_SETFOCUS}}));
}

TEST_F(Windows, OwnedWindowsStayAboveTheirOwnerAndTopmostOnesAboveAll) {
    const HWND owner = windows.Create(kFrame, kPlace);
    const HWND lower = windows.Create(kPopup, kPlace, owner);
    const HWND upper = windows.Create(kPopup, kPlace, owner);
    const HWND tip = windows.Create(kPopup, kPlace);
    SetWindowPos(tip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    const HWND stranger = windows.Create(kFrame, kPlace);
    EXPECT_THAT(GetChildWindows(nullptr), ElementsAre(tip, stranger, upper, lower, owner));
    BringWindowToTop(owner);
    EXPECT_THAT(GetChildWindows(nullptr), ElementsAre(tip, upper, lower, owner, stranger));
    BringWindowToTop(stranger);
    BringWindowToTop(lower);
    EXPECT_THAT(GetChildWindows(nullptr), ElementsAre(tip, lower, upper, owner, stranger));
    EXPECT_EQ(GetLastActivePopup(owner), lower);
    DestroyWindow(lower);
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(Windows, ChildrenAreWalkedInCreationOrderAndCanChangeParents) {
    const HWND frame = windows.Create(kFrame, kPlace, nullptr, {}, "Titel");
    const HWND a = windows.Create(kChild, {0, 0, 90, 90}, frame);
    const HWND b = windows.Create(kChild, {10, 10, 20, 20}, frame);
    EXPECT_EQ(GetWindow(frame, GW_CHILD), a);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);

    EXPECT_EQ(SetParent(b, a), frame);
    EXPECT_EQ(SetParent(a, b), nullptr);
    EXPECT_EQ(WindowFromPoint(ClientPoint(a, 15, 15)), b);
    std::vector<HWND> visited;
    const auto visit = [](HWND window, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    };
    EnumChildWindows(frame, visit, reinterpret_cast<LPARAM>(&visited));
    EnumWindows(visit, reinterpret_cast<LPARAM>(&visited));
    EXPECT_THAT(visited, ElementsAre(a, b, frame));
    EXPECT_EQ(FindWindow("TESTWINDOW", "titel"), frame);
    EXPECT_EQ(FindWindow("Unknown", nullptr), nullptr);
}

TEST_F(Windows, AClassKeepsExtraBytesAndCannotGoWhileInUse) {
    WNDCLASS fields;
    fields.lpfnWndProc = DefWindowProc;
    fields.cbWndExtra = 6;
    fields.lpszClassName = "Extra";
    ASSERT_NE(RegisterClass(&fields), 0);
    EXPECT_EQ(RegisterClass(&fields), 0);
    const HWND window = CreateWindow("Extra", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetWindowLong(window, 0, reinterpret_cast<LPARAM>(&fields));
    SetWindowWord(window, 4, 77);
    SetWindowWord(window, 6, 88);
    EXPECT_EQ(GetWindowLong(window, 0), reinterpret_cast<LPARAM>(&fields));
    EXPECT_EQ(GetWindowWord(window, 4), 77u);
    EXPECT_EQ(GetWindowWord(window, 6), 0u);
    EXPECT_FALSE(UnregisterClass("Extra", nullptr));
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClass("Extra", nullptr));
}

TEST_F(Windows, AWindowMayOverruleItsNewPlace) {
    const HWND frame = windows.Create(kFrame, kPlace);
    const HWND fixed = windows.Create(kChild, {0, 0, 50, 50}, frame, [](HWND, UINT message, WPARAM, LPARAM lParam) {
        if (message == WM_WINDOWPOSCHANGING) {
            reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOMOVE;
            reinterpret_cast<WINDOWPOS*>(lParam)->hwndInsertAfter = HWND_BOTTOM;
        }
        return std::nullopt;
    });
    const HWND other = windows.Create(kChild, {0, 0, 50, 50}, frame);
    windows.ClearLog();
    HDWP batch = BeginDeferWindowPos(2);
    batch = DeferWindowPos(batch, fixed, HWND_TOP, 9, 9, 70, 60, 0);
    batch = DeferWindowPos(batch, other, nullptr, 9, 8, 50, 50, SWP_NOZORDER);
    EXPECT_THAT(windows.Take({WM_SIZE, WM_MOVE}), IsEmpty());
    EndDeferWindowPos(batch);
    EXPECT_EQ(windows.Take({WM_SIZE, WM_MOVE}),
              (Log{{fixed, WM_SIZE, SIZE_RESTORED, MAKELPARAM(70, 60)}, {other, WM_MOVE, 0, MAKELPARAM(9, 8)}}));
    EXPECT_THAT(GetChildWindows(frame), ElementsAre(other, fixed));
}

// A new overlapped window that asks for the default place stands a caption and a frame below and right of the one
// before, reaches the screen's right edge and leaves the row of icons at the bottom free; a popup gets no place.
TEST_F(Windows, TheDefaultPlaceCascadesAndLeavesTheIconRowFree) {
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    std::vector<RECT> places;
    for (int i = 0; i < 2; ++i) {
        const HWND window = CreateWindow(TestWindows::kClassName, "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                                         CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        places.push_back(GetWindowRect(window));
    }
    EXPECT_EQ(places[0], (RECT{step, step, screen.right, screen.bottom - GetSystemMetrics(SM_CYICONSPACING)}));
    EXPECT_EQ(places[1], (RECT{2 * step, 2 * step, screen.right, places[0].bottom}));
    const HWND popup = CreateWindow(TestWindows::kClassName, "", WS_POPUP, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                                    nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindowRect(popup), (RECT{0, 0, 0, 0}));
}

TEST_F(Windows, AdjustWindowRectUndoesTheFrameOfEveryStyle) {
    for (DWORD style : {DWORD{0}, WS_BORDER, WS_DLGFRAME, WS_CAPTION, WS_THICKFRAME, WS_OVERLAPPEDWINDOW}) {
        for (DWORD exStyle : {DWORD{0}, WS_EX_DLGMODALFRAME}) {
            const HMENU menu = CreateMenu();
            AppendMenu(menu, MF_STRING, 1, "&Datei");
            RECT rect = kPlace;
            AdjustWindowRectEx(&rect, style, TRUE, exStyle);
            const HWND window =
                CreateWindowEx(exStyle, TestWindows::kClassName, "", style | WS_POPUP, rect.left, rect.top,
                               RectWidth(rect), RectHeight(rect), nullptr, menu, nullptr, nullptr);
            rect = GetClientRect(window);
            ClientToScreen(window, &rect);
            EXPECT_EQ(rect, kPlace) << std::hex << style;
        }
    }
}

} // namespace
