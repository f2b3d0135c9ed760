#include "platform/win/ctl3d.h"
#include "tests/platform/win/sampledialog.h"
#include "tests/platform/win/support/user.h"
#include "tests/platform/win/support/xserver.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using namespace sample;
using testing::ElementsAre;

int FocusedId() {
    const HWND focus = GetFocus();
    // The field of a combo box counts as the box.
    return GetDlgCtrlID(GetWindowStyle(GetParent(focus)) & WS_CHILD && GetDlgCtrlID(focus) > 1000 ? GetParent(focus)
                                                                                                  : focus);
}

bool LooksDefault(HWND dialog, int id) {
    return SendDlgItemMessage(dialog, id, WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON;
}

class Dialogs : public testing::Test {
protected:
    Dialogs() { LoadResources(); }

    HWND ShowModeless() {
        const HWND dialog = CreateDialog(nullptr, "SAMPLE", nullptr, Procedure);
        ShowWindow(dialog, SW_SHOW);
        m_user.SetPreTranslate([dialog](MSG& message) { return IsDialogMessage(dialog, &message); });
        m_user.Settle();
        return dialog;
    }

    std::vector<int> FocusAfterEach(int count, UINT key, UINT modifiers = 0) {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) {
            m_user.Press(key, modifiers);
            ids.push_back(FocusedId());
        }
        return ids;
    }

    static HWND MakeOwner() {
        return CreateWindow("EDIT", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 600, 500, nullptr, nullptr, nullptr,
                            nullptr);
    }

    User m_user;
};

TEST_F(Dialogs, AreLaidOutInUnitsOfTheirFontFromTheOwnersClientArea) {
    const HWND owner = MakeOwner();
    const HWND dialog = CreateDialog(nullptr, "SAMPLE", owner, Procedure);
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
    RECT units{4, 8, 260, 150};
    MapDialogRect(dialog, &units);
    EXPECT_EQ(units, (RECT{7, 13, 455, 244}));
    EXPECT_EQ(GetClientRect(dialog), (RECT{0, 0, 455, 244}));
    EXPECT_EQ(ClientPoint(dialog, 0, 0), ClientPoint(owner, 35, 39));
    RECT name = GetWindowRect(GetDlgItem(dialog, kName));
    ScreenToClient(dialog, &name);
    EXPECT_EQ(name, (RECT{91, 13, 91 + 245, 13 + 20}));
    EXPECT_FALSE(IsWindowVisible(dialog));
}

TEST_F(Dialogs, TurnGreyWithSunkenFieldsOnceTheLookIsRegistered) {
    for (bool is3d : {false, true}) {
        if (is3d)
            Ctl3dRegister(nullptr);
        EXPECT_EQ(Ctl3dAutoSubclass(nullptr), is3d);
        const HWND dialog = ShowModeless();
        KeepScreenshot(is3d ? "dialog-3d" : "dialog-flat", dialog);
        const RECT field = GetWindowRect(GetDlgItem(dialog, kName));
        EXPECT_EQ(ScreenPixel(ClientPoint(dialog, 2, 2)), GetSysColor(is3d ? COLOR_BTNFACE : COLOR_WINDOW));
        EXPECT_EQ(ScreenPixel({field.left, field.top}), GetSysColor(is3d ? COLOR_BTNSHADOW : COLOR_WINDOWFRAME));
        EXPECT_EQ(ScreenPixel({field.right - 5, field.top + 5}), GetSysColor(COLOR_WINDOW));
        m_user.Click(GetDlgItem(dialog, kReligion));
        KeepScreenshot(is3d ? "dropped-3d" : "dropped-flat", dialog);
        DestroyWindow(dialog);
    }
}

TEST_F(Dialogs, TabGoesRoundTheStopsAndSelectsTheFieldItEnters) {
    const HWND dialog = ShowModeless();
    EXPECT_EQ(FocusedId(), kName);
    EXPECT_THAT(FocusAfterEach(11, VK_TAB), ElementsAre(kPassword, kReligion, kCity, kMarried, kChildren, kForms,
                                                        kNotes, IDOK, IDCANCEL, kHelp, kName));
    m_user.Type("X");
    EXPECT_EQ(GetDlgItemText(dialog, kName), "X");
    EXPECT_THAT(FocusAfterEach(2, VK_TAB, User::kShift), ElementsAre(kHelp, IDCANCEL));
    EXPECT_TRUE(LooksDefault(dialog, IDCANCEL));
    EXPECT_FALSE(LooksDefault(dialog, IDOK) || LooksDefault(dialog, kHelp));
    m_user.Click(GetDlgItem(dialog, kName));
    EXPECT_TRUE(LooksDefault(dialog, IDOK));
    EXPECT_FALSE(LooksDefault(dialog, IDCANCEL));
}

TEST_F(Dialogs, ArrowsStayInTheGroupAndCheckRadioButtons) {
    const HWND dialog = ShowModeless();
    SetFocus(GetDlgItem(dialog, kMarried));
    EXPECT_THAT(FocusAfterEach(2, VK_DOWN), ElementsAre(kWidowed, kSingle));
    EXPECT_TRUE(IsDlgButtonChecked(dialog, kSingle));
    EXPECT_FALSE(IsDlgButtonChecked(dialog, kMarried) || IsDlgButtonChecked(dialog, kWidowed));
    EXPECT_THAT(FocusAfterEach(1, VK_UP), ElementsAre(kWidowed));
    EXPECT_TRUE(IsDlgButtonChecked(dialog, kChildren));
}

TEST_F(Dialogs, MnemonicsFollowLabelsAndPressButtons) {
    const HWND dialog = ShowModeless();
    m_user.Press('K', User::kAlt);
    EXPECT_EQ(FocusedId(), kPassword);
    m_user.Press('G', User::kAlt);
    EXPECT_EQ(FocusedId(), kPassword);
    m_user.Press('I', User::kAlt);
    EXPECT_FALSE(IsDlgButtonChecked(dialog, kChildren));
    // On a button a letter needs no Alt.
    m_user.Type("w");
    EXPECT_TRUE(IsDlgButtonChecked(dialog, kWidowed));
    m_user.Type("nw");
    EXPECT_EQ(GetDlgItemText(dialog, kName), "w");
}

TEST_F(Dialogs, AModalOneEndsWithTheButtonThatTheUserMeant) {
    const auto on = [](int id) {
        SendMessage(GetActiveWindow(), WM_NEXTDLGCTL, HandleNumber(GetDlgItem(GetActiveWindow(), id)), TRUE);
    };
    const std::pair<std::function<void()>, int> cases[] = {
        {[&] { m_user.Press(VK_RETURN); }, IDOK},
        {[&] { m_user.Press(VK_ESCAPE); }, IDCANCEL},
        {[&] { m_user.Press(VK_F4, User::kAlt); }, IDCANCEL},
        {[&] { m_user.Press('H', User::kAlt); }, kHelp},
        {[&] { m_user.Click(GetDlgItem(GetActiveWindow(), kHelp)); }, kHelp},
        {[&] { on(kHelp), m_user.Press(VK_RETURN); }, kHelp},
        {[&] { on(IDCANCEL), m_user.Press(VK_SPACE); }, IDCANCEL},
        {[&] { SendMessage(GetActiveWindow(), DM_SETDEFID, kHelp), m_user.Press(VK_RETURN); }, kHelp},
        {[&] { on(kNotes), m_user.Press(VK_RETURN), m_user.Press(VK_ESCAPE); }, IDCANCEL},
        {[&] { on(kReligion), m_user.Press(VK_F4), m_user.Press(VK_ESCAPE), m_user.Press(VK_RETURN); }, IDOK},
        {[&] { on(kCity), m_user.Press(VK_F4), m_user.Press(VK_RETURN), m_user.Press(VK_ESCAPE); }, IDCANCEL},
        {[&] {
             EnableWindow(GetDlgItem(GetActiveWindow(), IDOK), FALSE), m_user.Press(VK_RETURN), m_user.Press(VK_ESCAPE);
         },
         IDCANCEL},
    };
    for (const auto& test : cases) {
        m_user.Then(test.first);
        EXPECT_EQ(DialogBox(nullptr, "SAMPLE", nullptr, Procedure), test.second) << "case " << &test - cases;
        m_user.Settle();
    }
}

TEST_F(Dialogs, AModalOneBlocksItsOwnerKeepsItIdlingAndGivesEverythingBack) {
    static int idleMessages;
    const HWND owner = MakeOwner();
    static const WNDPROC plain = reinterpret_cast<WNDPROC>(GetWindowLong(owner, GWL_WNDPROC));
    SubclassWindow(owner, [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        idleMessages += message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX;
        return plain(window, message, wParam, lParam);
    });
    m_user.Settle();
    const int objects = CountGdiObjects();
    m_user.Then([&] {
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_GT(idleMessages, 0);
        m_user.Press(VK_RETURN);
    });
    EXPECT_EQ(DialogBox(nullptr, "SAMPLE", owner, Procedure), IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), owner);
    EXPECT_THAT(GetChildWindows(nullptr), ElementsAre(owner));
    EXPECT_EQ(CountGdiObjects(), objects);
}

TEST_F(Dialogs, ThatCannotRunLeaveTheOwnerEnabled) {
    const HWND owner = MakeOwner();
    DialogTemplate layout{WS_POPUP, 0, 0, 50, 50};
    EXPECT_EQ(DialogBox(nullptr, "MISSING", owner, Procedure), -1);
    EXPECT_EQ(DialogBoxIndirect(
                  nullptr, layout, owner,
                  [](HWND dialog, UINT message, WPARAM, LPARAM value) -> LRESULT {
                      if (message == WM_INITDIALOG)
                          EndDialog(dialog, static_cast<int>(value));
                      return FALSE;
                  },
                  42),
              42);
    layout.items.push_back({"NO SUCH CLASS", ""});
    EXPECT_EQ(DialogBoxIndirect(nullptr, layout, owner, nullptr), -1);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(Dialogs, RememberTheFocusWhileAnotherWindowIsActive) {
    const HWND dialog = ShowModeless();
    m_user.Press('R', User::kAlt);
    MakeOwner();
    EXPECT_FALSE(IsChild(dialog, GetFocus()));
    SetActiveWindow(dialog);
    EXPECT_EQ(FocusedId(), kReligion);
}

TEST_F(Dialogs, TabWalksIntoAPage) {
    const HWND sheet = ShowModeless();
    DialogTemplate layout{WS_CHILD | WS_VISIBLE, 0, 0, 10, 10};
    layout.items = {{"EDIT", "", 500, WS_VISIBLE | WS_TABSTOP}, {"EDIT", "", 501, WS_VISIBLE | WS_TABSTOP}};
    const HWND page = CreateDialogIndirect(nullptr, layout, sheet, nullptr);
    SetWindowLong(page, GWL_EXSTYLE, WS_EX_CONTROLPARENT);
    SetFocus(GetDlgItem(sheet, kHelp));
    EXPECT_THAT(FocusAfterEach(3, VK_TAB), ElementsAre(500, 501, kName));
}

TEST_F(Dialogs, AfterAnyInputTheScreenShowsWhatAFreshPaintWould) {
    constexpr UINT kKeys[] = {VK_TAB,  VK_LEFT, VK_RIGHT,  VK_UP,    VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT,
                              VK_BACK, VK_F4,   VK_DELETE, VK_SPACE, 'V',     'X',     'Z',    'K',      VK_RETURN};
    Ctl3dRegister(nullptr);
    Ctl3dAutoSubclass(nullptr);
    const HWND dialog = ShowModeless();
    SetWindowLong(dialog, DWL_DLGPROC, 0);
    std::mt19937 random(1);
    const auto anywhere = [&] { return ClientPoint(dialog, random() % 455, random() % 244); };
    for (int step = 0; step < 600; ++step) {
        switch (random() % 8) {
        case 0:
            m_user.Drag(anywhere(), anywhere());
            break;
        case 1:
            m_user.DoubleClick(anywhere());
            break;
        case 2:
            m_user.Type("ganz Wichtig ");
            break;
        default:
            m_user.Press(kKeys[random() % std::size(kKeys)], random() % 3);
        }
        const Surface shown = Screenshot(dialog);
        RedrawWindow(dialog, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ASSERT_TRUE(Screenshot(dialog) == shown) << "step " << step;
        ASSERT_TRUE(IsChild(dialog, GetFocus())) << "step " << step;
    }
}

TEST_F(Dialogs, NumbersInFieldsAreReadStrictly) {
    const HWND dialog = ShowModeless();
    const std::tuple<LPCSTR, bool, std::optional<int>> cases[] = {{" 15 ", false, 15}, {"-3", true, -3},
                                                                  {"-3", false, {}},   {"", true, {}},
                                                                  {"1x", true, {}},    {"2147483648", true, {}}};
    for (const auto& [text, isSigned, expected] : cases) {
        SetDlgItemText(dialog, kName, text);
        BOOL isNumber;
        EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, kName, &isNumber, isSigned)), expected.value_or(0)) << text;
        EXPECT_EQ(isNumber, expected.has_value()) << text;
    }
}

TEST_F(Dialogs, MessageBoxesAnswerByTheirButtons) {
    Ctl3dRegister(nullptr);
    Ctl3dAutoSubclass(nullptr);
    const struct {
        UINT style;
        std::vector<UINT> keys;
        int answer;
    } cases[] = {
        {MB_OK | MB_ICONSTOP, {VK_ESCAPE}, IDOK},
        {MB_OKCANCEL | MB_ICONINFORMATION, {VK_ESCAPE}, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {VK_ESCAPE, VK_RETURN}, IDNO},
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION, {'J'}, IDYES},
        {MB_ABORTRETRYIGNORE, {VK_RIGHT, VK_SPACE}, IDRETRY},
    };
    for (const auto& test : cases) {
        m_user.Then([&] {
            KeepScreenshot("messagebox-" + std::to_string(test.style), GetActiveWindow());
            EXPECT_TRUE(LooksDefault(GetActiveWindow(), FocusedId()));
            for (UINT key : test.keys)
                m_user.Press(key);
        });
        const LPCSTR text =
            "Die Steuererklärung wurde geändert, seit sie zum letzten Mal gespeichert wurde, und das ist "
            "schon eine Weile her.\nSoll & Haben jetzt speichern?"_ansi;
        EXPECT_EQ(MessageBox(nullptr, text, "Taldor97", test.style), test.answer) << test.style;
        m_user.Settle();
    }
}

TEST(RealDialog, ShowsTheSamePixelsAsTheHeadlessOneAndTakesTheKeyboard) {
    const auto show = [] {
        LoadResources();
        Ctl3dRegister(nullptr);
        Ctl3dAutoSubclass(nullptr);
        const HWND dialog = CreateDialog(nullptr, "SAMPLE", nullptr, Procedure);
        ShowWindow(dialog, SW_SHOW);
        // Away from the fields, whose caret blinks.
        SetFocus(GetDlgItem(dialog, kChildren));
        return dialog;
    };
    const TempDirectory directory;
    {
        User user;
        const HWND dialog = show();
        user.Settle();
        ASSERT_EQ(ScreenPixel(ClientPoint(dialog, 330, 20)), GetSysColor(COLOR_WINDOW));
        ASSERT_TRUE(Screenshot().SavePng(directory.File("dialog.png")));
    }
    const Surface headless = Surface::LoadPng(directory.File("dialog.png")).value();

    const XServer server;
    const HWND dialog = show();
    EXPECT_TRUE(server.RunUntil([&] { return server.Screenshot() == headless; }));

    const POINT field = CenterOf(GetDlgItem(dialog, kName));
    server.Run({"xdotool", "search", "--sync", "--name", "^Pers", "windowfocus", "--sync"});
    server.Run({"xdotool", "mousemove", std::to_string(field.x), std::to_string(field.y), "click", "1", "key",
                "ctrl+shift+Left", "shift+b", "odiaeresis", "l", "l"});
    EXPECT_TRUE(server.RunUntil([&] { return GetDlgItemText(dialog, kName) == "Jürgen Böll"_ansi; }));
}

} // namespace
