// The small buttons beside the edit control of a typed field: which field gets which, where it stands, and what the
// editor's rectangle covers; a right click and a double click in the control. At the headless screen, over a form
// of the test's own.

#include "formview/formcommandids.h"
#include "formview/formviewconstants.h"
#include "formview/zweEditFieldEditor.h"
#include "formview/zweEditorSideButton.h"
#include "formview/zweFormEditor.h"
#include "formview/zweFormEditorWnd.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/winapp.h"
#include "shell/shellconstants.h"
#include "tests/formview/countingformwindow.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/support/testreturn.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kDefinitions = R"(
    set DEMO { title "Knöpfe"; display_name "Federal"; lead_form MAIN }
    form MAIN main {
        title "Knöpfe"
        field NAME text length 12 "Name"
        field LOHN money "Lohn"
        field QUELLE money "Aus der Anlage" opens N
        field NOTIZ text "Notiz" opens N
        layout {
            masthead "Knöpfe"
            section "Angaben" { row "Name" NAME; row "Lohn" LOHN; row "Quelle" QUELLE; row "Notiz" NOTIZ }
        }
    }
    form N attachment { field X money }
    form ITEM itemization {
        field TTL text hidden
        field WERT money
        field HER money opens N
        field BETRAG money hidden
        calc TOTAL { parent = sum(BETRAG) }
        layout { masthead "Posten"; section "Posten" { row "Wert" WERT; row "Her" HER } }
    }
)";

class MenuCountingFrame : public CFrameWnd {
public:
    int menus = 0;

protected:
    void OnInitMenuPopup(CMenu*, UINT, BOOL) { ++menus; }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(MenuCountingFrame, CFrameWnd)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()
// clang-format on

class SideButtons : public testing::Test {
protected:
    SideButtons() : m_formSet(m_environment.NewReturn()), m_form(AddForm(m_formSet, "MAIN")) {
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
        m_frame = new MenuCountingFrame;
        m_frame->Create(nullptr, "Taldor97", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 480));
        m_app.m_pMainWnd = m_frame;
        m_app.m_pszAppName = "Taldor97";
    }
    ~SideButtons() override {
        if (m_window)
            m_window->DestroyWindow();
        m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }

    void OpenWindow(zfsForm& form) {
        m_window = new CountingFormWindow(&form, m_actions);
        CRect client;
        m_frame->GetClientRect(&client);
        ASSERT_TRUE(m_window->Create(nullptr, "Form", 0, client, m_frame, 1));
        m_window->SetFocus();
        m_user.Settle();
    }
    // The edit-field editor on the field, or null when the field gets another editor.
    zweEditFieldEditor* GoTo(const zfsForm& form, const char* field) {
        EXPECT_EQ(m_window->GoToField(FieldOf(form, field), 0, true, false), kStatusOk) << field;
        m_user.Settle();
        zweFormEditor* formEditor = m_window->GetFormEditor();
        EXPECT_NE(formEditor, nullptr);
        return formEditor ? dynamic_cast<zweEditFieldEditor*>(formEditor->GetCurrentEditor()) : nullptr;
    }
    static CRect ScreenRect(HWND window) {
        CRect rect;
        ::GetWindowRect(window, &rect);
        return rect;
    }
    static CRect InParent(HWND window) {
        CRect rect = ScreenRect(window);
        ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    TestEnvironment m_environment{kDefinitions};
    zfsFormSet& m_formSet;
    zfsForm& m_form;
    CWinApp m_app;
    User m_user;
    MenuCountingFrame* m_frame = nullptr;
    CountingFormWindow* m_window = nullptr;
    int m_actions = 0;
};

using Button = zweEditFieldEditor::SideButton;

TEST_F(SideButtons, EachFieldShowsTheButtonOfItsKindAndOnlyThatOne) {
    zfsForm& itemization = AddItemization(m_form, "LOHN");
    const struct {
        bool onItemization;
        const char* field;
        Button shown;
    } cases[] = {
        {false, "NAME", Button::kNone},      // text is not itemized
        {false, "LOHN", Button::kItemize},   // a typed amount
        {false, "QUELLE", Button::kTracera}, // the source wins over the itemization
        {false, "NOTIZ", Button::kTracera},  // a text with a source
        {true, "WERT", Button::kNone},       // no itemization of an itemization
        {true, "HER", Button::kTracera},     // but its source still
    };
    for (bool onItemization : {false, true}) {
        if (m_window)
            m_window->DestroyWindow();
        m_window = nullptr;
        OpenWindow(onItemization ? itemization : m_form);
        ASSERT_TRUE(m_window && m_window->GetSafeHwnd());
        for (const auto& each : cases) {
            if (each.onItemization != onItemization)
                continue;
            SCOPED_TRACE(each.field);
            zweEditFieldEditor* editor = GoTo(onItemization ? itemization : m_form, each.field);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->ChooseSideButton(), each.shown);
            for (Button which : {Button::kItemize, Button::kTracera}) {
                zweEditorSideButton* button = editor->GetButton(which);
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->IsWindowVisible() != FALSE, which == each.shown);
                EXPECT_EQ(::GetParent(button->m_hWnd), m_window->m_hWnd);
            }
        }
    }
    KeepScreenshot("sidebuttons-itemization-source", m_frame->m_hWnd);
    // Both hide with the editor.
    zweEditFieldEditor* editor = GoTo(itemization, "HER");
    ASSERT_NE(editor, nullptr);
    editor->Show(false);
    EXPECT_FALSE(editor->GetButton(Button::kTracera)->IsWindowVisible());
    EXPECT_FALSE(editor->GetButton(Button::kItemize)->IsWindowVisible());
}

TEST_F(SideButtons, BeforeAnAmountTheButtonStandsLeftOfTheControlAndFollowsIt) {
    OpenWindow(m_form);
    zweEditFieldEditor* editor = GoTo(m_form, "LOHN");
    ASSERT_NE(editor, nullptr);
    const HWND control = editor->GetFocusWindow();
    zweEditorSideButton* button = editor->GetButton(Button::kItemize);
    ASSERT_TRUE(button->IsWindowVisible());
    EXPECT_EQ(::GetDlgCtrlID(button->m_hWnd), kCmdItemize);
    EXPECT_EQ(::GetDlgCtrlID(editor->GetButton(Button::kTracera)->m_hWnd), kCmdTracera);
    KeepScreenshot("sidebuttons-itemize", m_frame->m_hWnd);

    // An amount is typed at the right of its box, where the amounts shown around it end: the button takes the box's
    // left end, left of the control and over its left edge, as wide as the control is high plus 2.
    const CRect edit = InParent(control);
    CRect client;
    ::GetClientRect(control, &client);
    POINT origin{0, 0};
    ::ClientToScreen(control, &origin);
    const int frame = ScreenRect(control).right - (origin.x + client.right);
    EXPECT_EQ(frame, zweEditorFrame::FromSystem().width + 1) << "the border and the shadow";
    const CRect right = InParent(button->m_hWnd);
    EXPECT_EQ(right, CRect(edit.left + frame + 1 - (edit.Height() + 2), edit.top, edit.left + frame + 1, edit.bottom));

    // The editor's rectangle covers the control and the button.
    CRect both;
    both.UnionRect(&edit, &right);
    EXPECT_EQ(CRect(editor->GetClientRect()), both);

    // Laid out again, the control goes back over its field and takes the button along.
    ::MoveWindow(control, edit.left - 12, edit.top + 30, edit.Width(), edit.Height(), TRUE);
    ::MoveWindow(button->m_hWnd, 0, 0, 5, 5, TRUE);
    ASSERT_EQ(editor->Relayout(true), kStatusOk);
    EXPECT_EQ(InParent(control), edit);
    EXPECT_EQ(InParent(button->m_hWnd), right);
    EXPECT_EQ(zweEditFieldEditor().Relayout(true), kStatusNotSupported) << "no control to lay out";
}

TEST_F(SideButtons, AtTheParentsRightEdgeOrItsScrollBarTheButtonGoesLeft) {
    // A bordered control of 80 by 18 in a parent 300 wide: the button is 20 wide, and 3 pixels must remain beyond it.
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const struct {
        const char* what;
        int controlRight;
        bool scrollBar;
        bool left;
    } cases[] = {
        {"room to spare", 200, false, false},
        {"just room", 277, false, false},
        {"one pixel short", 278, false, true},
        {"one pixel short of the scroll bar", 278 - bar, true, true},
        {"just room beside the scroll bar", 277 - bar, true, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        CWnd parent;
        ASSERT_TRUE(parent.Create(nullptr, "", WS_CHILD | WS_VISIBLE | (each.scrollBar ? WS_VSCROLL : 0),
                                  CRect(10, 10, 310, 110), m_frame, 7));
        CEdit control;
        ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE | WS_BORDER,
                                   CRect(each.controlRight - 80, 20, each.controlRight, 38), &parent, 8));
        const CRect rect = zweEditFieldEditor().ComputeSideButtonRect(control.m_hWnd);
        const int frame = 1; // the border
        if (each.left)
            EXPECT_EQ(rect, CRect(each.controlRight - 80 + frame - 20 + 1, 20, each.controlRight - 80 + frame + 1, 38));
        else
            EXPECT_EQ(rect, CRect(each.controlRight - frame - 1, 20, each.controlRight - frame - 1 + 20, 38));
        control.DestroyWindow();
        parent.DestroyWindow();
    }
    EXPECT_EQ(CRect(zweEditFieldEditor().ComputeSideButtonRect(nullptr)), CRect()) << "no window, no parent";
}

TEST_F(SideButtons, AClickOnTheButtonIsTheFormWindowsCommand) {
    OpenWindow(m_form);
    zweEditFieldEditor* editor = GoTo(m_form, "QUELLE");
    ASSERT_NE(editor, nullptr);
    m_user.Click(editor->GetButton(Button::kTracera)->m_hWnd);
    m_user.Settle();
    EXPECT_EQ(m_window->commands, std::vector<UINT>{kCmdTracera});
}

TEST_F(SideButtons, ARightClickOpensTheFieldMenuAndADoubleClickRunsTheFieldAction) {
    OpenWindow(m_form);
    zweEditFieldEditor* editor = GoTo(m_form, "NAME");
    ASSERT_NE(editor, nullptr);
    const POINT point = CenterOf(editor->GetFocusWindow());
    m_user.Then([&] { m_user.Press(VK_ESCAPE); });
    m_user.RightClick(point);
    m_user.Settle();
    EXPECT_EQ(m_frame->menus, 1);
    EXPECT_EQ(m_actions, 0);
    m_user.DoubleClick(point);
    m_user.Settle();
    EXPECT_EQ(m_actions, 1);
    EXPECT_EQ(::GetCapture(), nullptr);
}

} // namespace
