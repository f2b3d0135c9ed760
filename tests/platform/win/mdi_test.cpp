#include "tests/platform/win/windowtest.h"

using testing::ElementsAre;

namespace {

constexpr UINT kFirstChild = 0xFF00;

class Mdi : public WindowTest {
protected:
    explicit Mdi(DWORD style = 0) {
        SetMenu(frame, bar);
        CLIENTCREATESTRUCT create{GetSubMenu(bar, 0), kFirstChild};
        client = CreateWindow("MDICLIENT", "", kChild | MDIS_ALLCHILDSTYLES | style, 0, 0, 0, 0, frame, nullptr,
                              nullptr, &create);
        RECT rect{50, 80, 650, 480};
        AdjustWindowRect(&rect, kFrame, TRUE);
        MoveWindow(frame, rect.left, rect.top, RectWidth(rect), RectHeight(rect), TRUE);
        user.SetPreTranslate([this](MSG& message) { return TranslateMDISysAccel(client, &message); });
    }

    static HMENU MakeBar() {
        const HMENU menu = CreateMenu();
        const HMENU popup = CreatePopupMenu();
        AppendMenu(popup, MF_STRING, 1, "&Nebeneinander");
        AppendMenu(menu, MF_POPUP, HandleNumber(popup), "&Fenster");
        return menu;
    }

    HWND Child(LPCSTR title, DWORD style = kFrame, bool staysAtBottom = false) {
        windows.SetNextHandler([staysAtBottom](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_WINDOWPOSCHANGING && staysAtBottom)
                reinterpret_cast<WINDOWPOS*>(lParam)->hwndInsertAfter = HWND_BOTTOM;
            return DefMDIChildProc(window, message, wParam, lParam);
        });
        MDICREATESTRUCT create{.szClass = TestWindows::kClassName, .szTitle = title, .style = style};
        return HandleFromNumber<HWND>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
    }

    HWND Active() const { return HandleFromNumber<HWND>(LOWORD(SendMessage(client, WM_MDIGETACTIVE))); }

    RECT PlaceOf(HWND child) const {
        RECT rect = GetWindowRect(child);
        ScreenToClient(client, &rect);
        return rect;
    }

    // A checked item has a star in front.
    static std::vector<std::string> ItemsOf(HMENU menu) {
        std::vector<std::string> items;
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            items.push_back((GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED ? "*" : "") +
                            GetMenuString(menu, i, MF_BYPOSITION));
        return items;
    }

    const HMENU bar = MakeBar();
    const HMENU windowMenu = GetSubMenu(bar, 0);
    HWND client = nullptr;
    const HWND frame = windows.Create(
        kFrame, kPlace, nullptr,
        [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
            return DefFrameProc(window, client, message, wParam, lParam);
        },
        "Programm");
};

class ScrollingMdi : public Mdi {
protected:
    ScrollingMdi() : Mdi(WS_HSCROLL | WS_VSCROLL) {}

    DWORD Bars() {
        user.Settle();
        return GetWindowStyle(client) & (WS_HSCROLL | WS_VSCROLL);
    }
};

TEST_F(ScrollingMdi, BarsShowWhileAChildSticksOutAndBringItIntoView) {
    const HWND child = Child("Eins");
    EXPECT_EQ(Bars(), 0u);
    MoveWindow(child, 500, 10, 300, 390, TRUE);
    EXPECT_EQ(Bars(), WS_HSCROLL | WS_VSCROLL) << "the first bar covers the lower edge";
    MoveWindow(child, 500, 10, 300, 200, TRUE);
    EXPECT_EQ(Bars(), WS_HSCROLL);

    SendMessage(client, WM_MDIMAXIMIZE, HandleNumber(child));
    EXPECT_EQ(Bars(), 0u);
    EXPECT_EQ(GetClientRect(child), GetClientRect(client));
    SendMessage(client, WM_MDIRESTORE, HandleNumber(child));
    EXPECT_EQ(Bars(), WS_HSCROLL);

    const POINT behindThumb = ClientPoint(client, 560, GetClientRect(client).bottom + 8);
    user.Click(behindThumb);
    EXPECT_EQ(PlaceOf(child).right, 600);
    EXPECT_EQ(Bars(), 0u);

    MoveWindow(child, 10, -30, 300, 200, TRUE);
    EXPECT_EQ(Bars(), WS_VSCROLL);
    SendMessage(client, WM_MDITILE);
    EXPECT_EQ(Bars(), 0u);
    EXPECT_EQ(PlaceOf(child), (RECT{0, 0, 600, 400}));
}

TEST_F(Mdi, AClickIntoAChildActivatesIt) {
    const HWND first = Child("Eins");
    const HWND inner = windows.Create(kChild, {0, 0, 10, 100}, first);
    const HWND second = Child("Zwei");
    EXPECT_EQ(GetFocus(), second);
    windows.ClearLog();

    user.Click(inner);
    const LPARAM both = MAKELPARAM(HandleNumber(first), HandleNumber(second));
    EXPECT_EQ(windows.Take({WM_NCACTIVATE, WM_MDIACTIVATE, WM_SETFOCUS}),
              (Log{{second, WM_NCACTIVATE, FALSE, 0},
                   {second, WM_MDIACTIVATE, FALSE, both},
                   {first, WM_NCACTIVATE, TRUE, 0},
                   {first, WM_SETFOCUS, HandleNumber(second), 0},
                   {first, WM_MDIACTIVATE, TRUE, both}}));
    EXPECT_THAT(GetChildWindows(client), ElementsAre(first, second));

    DestroyWindow(windows.Create(kPopup, kPlace, frame));
    EXPECT_EQ(GetFocus(), first) << "the focus comes back from a dialog";
    ExpectScreenAsIfRedrawn();
}

TEST_F(Mdi, KeysCycleThroughTheChildrenAndCloseThem) {
    const HWND fixed = Child("Fest", WS_VISIBLE);
    const HWND first = Child("Eins");
    const HWND second = Child("Zwei");
    std::vector<HWND> visited;
    for (UINT shift : {0u, 0u, 0u, User::kShift, User::kShift, User::kShift}) {
        user.Press(VK_F6, User::kCtrl | shift);
        visited.push_back(Active());
    }
    EXPECT_THAT(visited, ElementsAre(first, fixed, second, fixed, first, second));

    user.Press(VK_F4, User::kCtrl);
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(GetFocus(), first);
    user.Then([&] { user.Type("c"); });
    user.Press(VK_OEM_MINUS, User::kAlt);
    EXPECT_EQ(Active(), fixed);
    DestroyWindow(fixed);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(GetFocus(), client);
}

TEST_F(Mdi, AChildMayStayBehindTheOthersWhileItIsActive) {
    const HWND background = Child("Hintergrund", WS_VISIBLE, true);
    const HWND form = Child("Formular", kFrame | WS_MAXIMIZE);
    SendMessage(client, WM_MDIACTIVATE, HandleNumber(background));
    EXPECT_EQ(GetFocus(), background);
    EXPECT_THAT(GetChildWindows(client), ElementsAre(form, background));
    EXPECT_FALSE(IsZoomed(background) || IsZoomed(form));
}

TEST_F(Mdi, TheWindowMenuListsTheVisibleChildren) {
    const HWND first = Child("Eins");
    const HWND second = Child("Zwei");
    Child("Verborgen", WS_OVERLAPPEDWINDOW);
    const HWND third = Child("Drei");
    SetWindowText(second, "Mann & Frau");
    DestroyWindow(first);
    ShowWindow(second, SW_MINIMIZE);
    EXPECT_THAT(ItemsOf(windowMenu), ElementsAre("&Nebeneinander", "", "&1 Mann && Frau", "*&2 Drei"));

    user.Then([&] { user.Type("1"); });
    user.Press('F', User::kAlt);
    EXPECT_EQ(GetFocus(), second);
    EXPECT_FALSE(IsIconic(second));
    DestroyWindow(second);
    DestroyWindow(third);
    EXPECT_THAT(ItemsOf(windowMenu), ElementsAre("&Nebeneinander"));
}

TEST_F(Mdi, AMaximizedChildFillsTheClientAndMovesIntoTheMenuBar) {
    const HWND first = Child("Eins");
    const HWND second = Child("Zwei");
    const RECT restored = PlaceOf(first);
    user.Click(PartOf(second, HTMAXBUTTON));
    MoveWindow(frame, 20, 20, 700, 500, TRUE);
    EXPECT_EQ(ClientPoint(second, 0, 0), ClientPoint(client, 0, 0));
    EXPECT_EQ(GetClientRect(second), GetClientRect(client));
    EXPECT_EQ(GetSubMenu(bar, 0), GetSystemMenu(second, FALSE));
    ExpectScreenAsIfRedrawn();
    KeepScreenshot("mdi-maximized", frame);

    user.DoubleClick(ItemOf(bar, 0));
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(SendMessage(client, WM_MDIGETACTIVE), MAKELONG(HandleNumber(first), TRUE));
    user.Click(ItemOf(bar, 2));
    EXPECT_EQ(PlaceOf(first), restored);
    EXPECT_THAT(ItemsOf(bar), ElementsAre("&Fenster"));
    ExpectScreenAsIfRedrawn();
}

TEST_F(Mdi, ANewMenuTakesOverTheListAndTheMaximizedChild) {
    const HWND child = Child("Eins", kFrame | WS_MAXIMIZE);
    const HMENU other = MakeBar();
    const HMENU otherList = GetSubMenu(other, 0);
    EXPECT_EQ(SendMessage(client, WM_MDISETMENU, FALSE, MAKELPARAM(HandleNumber(other), HandleNumber(otherList))),
              static_cast<LRESULT>(HandleNumber(bar)));
    EXPECT_THAT(ItemsOf(bar), ElementsAre("&Fenster"));
    EXPECT_THAT(ItemsOf(windowMenu), ElementsAre("&Nebeneinander"));
    EXPECT_THAT(ItemsOf(otherList), ElementsAre("&Nebeneinander", "", "*&1 Eins"));
    EXPECT_EQ(GetSubMenu(other, 0), GetSystemMenu(child, FALSE));
    SendMessage(client, WM_MDIDESTROY, HandleNumber(child));
    EXPECT_THAT(ItemsOf(other), ElementsAre("&Fenster"));
}

TEST_F(Mdi, TilingAndCascadingSkipDisabledChildrenAndSpareTheIcons) {
    const HWND disabled = Child("Gesperrt");
    const RECT untouched = PlaceOf(disabled);
    const HWND a = Child("A"), b = Child("B"), c = Child("C", kFrame | WS_MAXIMIZE);
    EnableWindow(disabled, FALSE);
    const auto places = [&] { return std::vector{PlaceOf(c), PlaceOf(b), PlaceOf(a)}; };

    SendMessage(client, WM_MDITILE, MDITILE_VERTICAL | MDITILE_SKIPDISABLED);
    EXPECT_THAT(places(), ElementsAre(RECT{0, 0, 200, 400}, RECT{200, 0, 400, 400}, RECT{400, 0, 600, 400}));
    SendMessage(client, WM_MDICASCADE, MDITILE_SKIPDISABLED);
    EXPECT_THAT(places(), ElementsAre(RECT{44, 44, 512, 312}, RECT{22, 22, 490, 290}, RECT{0, 0, 468, 268}));
    EXPECT_EQ(PlaceOf(disabled), untouched);

    SendMessage(client, WM_MDITILE, MDITILE_VERTICAL);
    EXPECT_THAT(places(), ElementsAre(RECT{0, 0, 300, 200}, RECT{0, 200, 300, 400}, RECT{300, 0, 600, 200}));
    ShowWindow(a, SW_MINIMIZE);
    SendMessage(client, WM_MDITILE, MDITILE_HORIZONTAL | MDITILE_SKIPDISABLED);
    EXPECT_THAT(places(), ElementsAre(RECT{0, 0, 600, 172}, RECT{0, 172, 600, 344}, RECT{0, 344, 96, 400}));
    ExpectScreenAsIfRedrawn();
    KeepScreenshot("mdi-tiled", frame);
}

} // namespace
