#include "platform/display/screen.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/kernel/templates.h"
#include "tests/platform/win/windowtest.h"

#include <map>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

enum : WORD { kNew = 100, kOpen, kSave, kText, kTable, kQuit, kCopy, kCorrect, kHelp, kUnlisted };

class Menus : public WindowTest {
protected:
    Menus() {
        SetMenu(frame, bar);
        const HACCEL table = LoadAccelerators(nullptr, "KEYS");
        user.SetPreTranslate([this, table](MSG& message) { return TranslateAccelerator(frame, table, &message); });
        user.Settle();
    }

    static HMENU LoadResources() {
        using Key = AcceleratorTemplate;
        const MenuTemplate menu = {
            {MF_POPUP,
             0,
             "&Datei",
             {{0, kNew, "&Neu\tStrg+N"},
              {MF_CHECKED, kOpen, "&Öffnen..."_ansi},
              {MF_GRAYED, kSave, "&Speichern\tStrg+S"},
              {MF_SEPARATOR},
              {MF_POPUP, 0, "&Export", {{0, kText, "&Text"}, {0, kTable, "Ta&belle"}}},
              {0, kQuit, "&Beenden"}}},
            {MF_POPUP, 0, "&Bearbeiten", {{0, kCopy, "&Kopieren"}, {0, kCorrect, "&Korrigieren"}}},
            {MF_HELP, kHelp, "&Hilfe"}};
        ResourceLibrary library;
        library.Add(RT_MENU, MAKEINTRESOURCE(1), EncodeMenu(menu));
        library.Add(RT_ACCELERATOR, "KEYS",
                    EncodeAccelerators({{Key::kVirtualKey | Key::kControl, 'N', kNew},
                                        {Key::kVirtualKey | Key::kControl, 'S', kSave},
                                        {Key::kVirtualKey | Key::kControl, VK_OEM_3, kUnlisted},
                                        {Key::kVirtualKey | Key::kShift, VK_F1, kHelp},
                                        {Key::kAlt, 'x', kQuit},
                                        {0, '#', kTable}}));
        SetProgramResources(library);
        return LoadMenu(nullptr, MAKEINTRESOURCE(1));
    }

    std::vector<WPARAM> TakeCommands() { return windows.TakeWParams(WM_COMMAND); }

    const HMENU bar = LoadResources();
    const HMENU file = GetSubMenu(bar, 0);
    const HMENU exports = GetSubMenu(file, 4);
    const HMENU edit = GetSubMenu(bar, 1);
    std::function<void()> onInitPopup;
    const HWND frame = windows.Create(kFrame, kPlace, nullptr, [this](HWND, UINT message, WPARAM, LPARAM) {
        if (message == WM_INITMENUPOPUP && onInitPopup)
            onInitPopup();
        return std::nullopt;
    });
};

TEST_F(Menus, ItemsAreFoundByCommandInSubmenusAndChangedInPlace) {
    EXPECT_EQ(EnableMenuItem(bar, kTable, MF_GRAYED), int{MF_ENABLED});
    EXPECT_EQ(CheckMenuItem(bar, kTable, MF_CHECKED), int{MF_UNCHECKED});
    EXPECT_EQ(GetMenuState(exports, 1, MF_BYPOSITION), MF_GRAYED | MF_CHECKED);
    EXPECT_EQ(EnableMenuItem(bar, kUnlisted, MF_GRAYED), -1);

    EXPECT_TRUE(InsertMenu(bar, kTable, MF_BYCOMMAND, kUnlisted, "Da&zwischen"));
    EXPECT_TRUE(ModifyMenu(bar, kText, MF_BYCOMMAND, kText, "Anders"));
    EXPECT_TRUE(DeleteMenu(bar, kTable, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(exports), 2);
    EXPECT_EQ(GetMenuString(exports, 0, MF_BYPOSITION), "Anders");
    EXPECT_EQ(GetMenuItemID(exports, 1), kUnlisted);
    EXPECT_EQ(GetMenuItemID(file, 3), 0u);
    EXPECT_EQ(GetMenuItemID(file, 4), kNoMenuItem);
    EXPECT_FALSE(AppendMenu(exports, MF_POPUP, HandleNumber(file), "Kreis"));

    RemoveMenu(bar, 1, MF_BYPOSITION);
    DestroyWindow(frame);
    EXPECT_TRUE(IsMenu(edit));
    EXPECT_FALSE(IsMenu(exports));
    EXPECT_EQ(LoadMenu(nullptr, "MISSING"), nullptr);
}

TEST_F(Menus, AltAndLettersChooseACommandAfterTheMenuHasClosed) {
    windows.ClearLog();
    user.Then([&] { user.Type("e"); });
    user.Then([&] {
        KeepScreenshot("menu", frame);
        user.Type("b");
    });
    user.Press('D', User::kAlt);
    const auto select = [&](UINT id, UINT flags, HMENU menu) {
        return LoggedMessage{frame, WM_MENUSELECT, id, MAKELPARAM(flags | MF_HILITE, HandleNumber(menu))};
    };
    EXPECT_EQ(windows.Take({WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_COMMAND, WM_KILLFOCUS}),
              (Log{{frame, WM_INITMENU, HandleNumber(bar), 0},
                   select(HandleNumber(file), MF_POPUP, bar),
                   {frame, WM_INITMENUPOPUP, HandleNumber(file), 0},
                   select(kNew, 0, file),
                   select(HandleNumber(exports), MF_POPUP, file),
                   {frame, WM_INITMENUPOPUP, HandleNumber(exports), 4},
                   select(kText, 0, exports),
                   select(kTable, 0, exports),
                   {frame, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0)},
                   {frame, WM_COMMAND, kTable, 0}}));
    ExpectScreenAsIfRedrawn();
}

TEST_F(Menus, KeysWalkTheMenus) {
    const struct {
        std::vector<UINT> keys;
        std::vector<WPARAM> commands;
    } kCases[] = {
        {{VK_DOWN, VK_RETURN}, {kNew}},
        {{VK_UP, VK_RETURN}, {kQuit}},
        {{VK_LEFT, VK_RETURN}, {kHelp}},
        {{VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}, {kCorrect}},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}, {kText}}, // past the separator
        {{'D', 'E', VK_LEFT, VK_DOWN, VK_RETURN}, {kQuit}},
        {{'D', VK_LEFT, VK_RIGHT, VK_RETURN}, {kNew}}, // through the system menu and back
        {{'D', VK_OEM_3}, {kOpen}},
        {{'B', 'K', VK_RETURN}, {kCorrect}},               // a shared letter only selects
        {{'D', 'S', VK_RETURN, VK_ESCAPE, VK_ESCAPE}, {}}, // grayed
        {{'D', VK_MENU}, {}},
        {{VK_F10}, {}},
    };
    for (const auto& each : kCases) {
        user.Then([&] {
            for (UINT key : each.keys)
                user.Press(key);
        });
        user.Press(VK_MENU);
        EXPECT_EQ(TakeCommands(), each.commands) << testing::PrintToString(each.keys);
    }
    EXPECT_THAT(TakeBeeps(), IsEmpty());
    user.Press('Y', User::kAlt);
    EXPECT_EQ(TakeBeeps().size(), 1u);
}

// The bar that the keys move stands over a grayed item as over any other, but its text stays gray there.
TEST_F(Menus, AGrayedItemUnderTheHighlightStaysGray) {
    const struct {
        int downs;
        int position;
        int textColor;
        int notColor;
    } kCases[] = {
        {0, 0, COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT}, // Neu
        {2, 2, COLOR_GRAYTEXT, COLOR_HIGHLIGHTTEXT}, // Speichern
    };
    for (const auto& each : kCases) {
        std::map<COLORREF, int> colors;
        user.Then([&] {
            for (int down = 0; down < each.downs; ++down)
                user.Press(VK_DOWN);
        });
        user.Then([&] {
            RECT item;
            ASSERT_TRUE(GetMenuItemRect(file, each.position, &item));
            const Surface screen = Screenshot();
            for (int y = item.top; y < item.bottom; ++y)
                for (int x = item.left; x < item.right; ++x)
                    ++colors[screen.Pixel(x, y) & 0xFFFFFF];
            user.Press(VK_ESCAPE);
            user.Press(VK_ESCAPE);
        });
        user.Press('D', User::kAlt);
        // The screen's pixels are 0xRRGGBB.
        const auto count = [&](int index) {
            const COLORREF color = GetSysColor(index);
            return colors[(GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color)];
        };
        EXPECT_GT(count(COLOR_HIGHLIGHT), 0) << each.position << " is highlighted";
        EXPECT_GT(count(each.textColor), 10) << each.position;
        EXPECT_EQ(count(each.notColor), 0) << each.position;
        EXPECT_EQ(count(COLOR_BTNFACE), 0) << each.position;
    }
    EXPECT_THAT(TakeCommands(), IsEmpty());
}

TEST_F(Menus, TheMouseChoosesByClicksOrByOneDrag) {
    user.Then([&] { user.MoveTo(ItemOf(bar, 1)); });
    user.Then([&] { user.Click(ItemOf(edit, 1)); });
    user.Click(ItemOf(bar, 0));

    user.Then([&] { user.MoveTo(ItemOf(file, 4)); });
    user.Then([&] { user.ButtonUp(ItemOf(exports, 0)); });
    user.ButtonDown(ItemOf(bar, 0));

    user.Click(ItemOf(bar, 2));
    EXPECT_THAT(TakeCommands(), ElementsAre(kCorrect, kText, kHelp));
}

TEST_F(Menus, AClickElsewhereClosesTheMenuAndStillCounts) {
    user.Then([&] { user.Click(ItemOf(file, 2)); });
    user.Then([&] { user.Click(ClientPoint(frame, 350, 200)); });
    user.Click(ItemOf(bar, 0));
    EXPECT_EQ(windows.Take({WM_COMMAND, WM_LBUTTONDOWN}),
              (Log{{frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(350, 200)}}));

    user.Then([&] { user.Click(ItemOf(bar, 0)); });
    user.Click(ItemOf(bar, 0));
    user.Then([&] { InjectInput({.kind = InputEvent::Kind::FocusLost}); });
    user.Click(ItemOf(bar, 0));
    EXPECT_THAT(GetChildWindows(nullptr), ElementsAre(frame));
}

TEST_F(Menus, AnOpenMenuLetsTheOwnerWorkAndSurvivesItsEnd) {
    SetTimer(frame, 1, 100, nullptr);
    user.Then([&] { user.Wait(100); });
    user.Then([&] { DestroyWindow(frame); });
    user.Press('D', User::kAlt);
    const Log log = windows.Take({WM_ENTERIDLE, WM_TIMER});
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].message, WM_TIMER);
    EXPECT_EQ(log[2].wParam, WPARAM{MSGF_MENU});
    EXPECT_THAT(GetChildWindows(nullptr), IsEmpty());
}

TEST_F(Menus, ADialogThatDisablesTheOwnerClosesTheMenuAtOnce) {
    user.Then([&] {
        EnableWindow(frame, FALSE);
        EXPECT_THAT(GetChildWindows(nullptr), ElementsAre(frame));
    });
    user.Press('D', User::kAlt);
    ExpectScreenAsIfRedrawn();
}

TEST_F(Menus, AContextMenuStaysOnTheScreenAndOpenAfterTheButtonComesUp) {
    const POINT corner{1020, 760};
    user.ButtonDown(corner, VK_RBUTTON);
    user.Then([&] { user.ButtonUp(corner, VK_RBUTTON); });
    user.Then([&] {
        RECT last;
        GetMenuItemRect(edit, 1, &last);
        EXPECT_EQ((POINT{last.right + 1, last.bottom + 1}), corner);
        user.RightClick(CenterOf(last));
    });
    EXPECT_TRUE(TrackPopupMenu(edit, TPM_RIGHTBUTTON, corner.x, corner.y, 0, frame, nullptr));
    EXPECT_THAT(TakeCommands(), ElementsAre(kCorrect));
}

TEST_F(Menus, ABarThatDoesNotFitTakesMoreRows) {
    const int top = ClientPoint(frame, 0, 0).y;
    MoveWindow(frame, kPlace.left, kPlace.top, 170, 300, TRUE);
    EXPECT_EQ(ClientPoint(frame, 0, 0).y, top + GetSystemMetrics(SM_CYMENU));
    DeleteMenu(bar, 1, MF_BYPOSITION);
    DrawMenuBar(frame);
    EXPECT_EQ(ClientPoint(frame, 0, 0).y, top);
    ExpectScreenAsIfRedrawn();
}

TEST_F(Menus, AcceleratorsNeedExactlyTheirModifiers) {
    user.Press('N', User::kCtrl);
    EXPECT_EQ(windows.Take({WM_COMMAND, WM_CHAR}), (Log{{frame, WM_COMMAND, kNew, MAKELPARAM(0, 1)}}));
    user.Press('N');
    user.Press('N', User::kCtrl | User::kShift);
    user.Press(VK_F1);
    user.Type("x");
    EXPECT_THAT(TakeCommands(), IsEmpty());
    user.Press(VK_OEM_3, User::kCtrl);
    user.Press(VK_F1, User::kShift);
    user.Press('X', User::kAlt);
    user.Type("#");
    EXPECT_THAT(TakeCommands(), ElementsAre(kUnlisted, kHelp, kQuit, kTable));
}

TEST_F(Menus, AnAcceleratorObeysTheStateThatTheOwnerGivesItsItem) {
    user.Press('S', User::kCtrl);
    EXPECT_THAT(windows.Take({WM_COMMAND, WM_CHAR}), IsEmpty());
    onInitPopup = [&] { EnableMenuItem(file, kSave, MF_ENABLED); };
    user.Press('S', User::kCtrl);
    EXPECT_THAT(TakeCommands(), ElementsAre(kSave));
}

} // namespace
