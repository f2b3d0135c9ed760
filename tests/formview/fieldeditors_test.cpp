// The editors of a form window at the headless screen, over a small form with a field for every editor: typed text
// and amounts, a calculated sum, a list of choices, a group of check boxes (one with a source form), a drawn button
// and a link. Each is driven by keys and the mouse as a user would drive it.

#include "formdefs/zfdFormDef.h"
#include "formview/formcommandids.h"
#include "formview/formviewconstants.h"
#include "formview/zweAmountFieldEditor.h"
#include "formview/zweComboFieldEditor.h"
#include "formview/zweEditFieldEditor.h"
#include "formview/zweFormEditor.h"
#include "formview/zweFormEditorWnd.h"
#include "formview/zwePopupFieldEditor.h"
#include "platform/kernel/clock.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsFieldCell.h"
#include "shell/shellconstants.h"
#include "tests/formview/countingformwindow.h"
#include "tests/formview/currentfield.h"
#include "tests/formview/editorform.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/support/testreturn.h"
#include "uikit/zafMessageBoxDialog.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace {

// The main window: the override command is enabled when the test says so, and counted.
class EditorMainFrame : public CFrameWnd {
public:
    bool overrideEnabled = false;
    int overrides = 0;
    std::vector<UINT> commands;
    int menus = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) != kCmdOverride)
            commands.push_back(LOWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    void OnOverride() { ++overrides; }
    void OnUpdateOverride(CCmdUI* item) { item->Enable(overrideEnabled); }
    void OnInitMenuPopup(CMenu*, UINT, BOOL) { ++menus; }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(EditorMainFrame, CFrameWnd)
    ON_COMMAND(kCmdOverride, OnOverride)
    ON_UPDATE_COMMAND_UI(kCmdOverride, OnUpdateOverride)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()
// clang-format on

class EditorWindowTest : public testing::Test {
protected:
    EditorWindowTest() : m_formSet(m_environment.NewReturn()), m_form(AddForm(m_formSet, "MAIN")) {
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
        m_frame = new EditorMainFrame;
        m_frame->Create(nullptr, "Taldor97", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480));
        m_app.m_pMainWnd = m_frame;
        m_app.m_pszAppName = "Taldor97";
    }
    ~EditorWindowTest() override {
        if (m_window)
            m_window->DestroyWindow();
        m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }

    // Opens the window once the test has put what it needs into the form.
    void OpenWindow() {
        m_window = new CountingFormWindow(&m_form, m_actions);
        CRect client;
        m_frame->GetClientRect(&client);
        ASSERT_TRUE(m_window->Create(nullptr, "Form", 0, client, m_frame, 1));
        m_window->SetFocus();
        m_user.Settle();
    }
    uint16_t Field(const char* name) const { return FieldOf(m_form, name); }
    // Goes to the field and answers its editor, which has the focus.
    template <typename Editor>
    Editor& GoTo(const char* field) {
        EXPECT_EQ(m_window->GoToField(Field(field), 0, true, false), kStatusOk) << field;
        m_user.Settle();
        auto* editor = dynamic_cast<Editor*>(m_window->GetFormEditor()->GetCurrentEditor());
        EXPECT_NE(editor, nullptr) << field;
        if (editor) {
            EXPECT_TRUE(editor->IsVisible()) << field;
            EXPECT_EQ(::GetFocus(), editor->GetFocusWindow()) << field;
        }
        return *editor;
    }
    std::string Current() const { return CurrentFieldName(*m_window); }
    const zfsFieldCell* Cell(const char* field) const { return m_form.FindCell(Field(field), 0, true); }
    std::string Stored(const char* field) const {
        const zfsFieldCell* cell = Cell(field);
        if (!cell || !cell->HasValue())
            return "";
        zccString text;
        FormatFieldValue(text, kFormatDisplay, *cell, m_form);
        return text.ToStdString();
    }
    bool Checked(const char* field) const { return Cell(field) && Cell(field)->HasValue(); }

    TestEnvironment m_environment{kEditorDefinitions};
    zfsFormSet& m_formSet;
    zfsForm& m_form;
    CWinApp m_app;
    User m_user;
    EditorMainFrame* m_frame = nullptr;
    CountingFormWindow* m_window = nullptr;
    int m_actions = 0;
};

TEST_F(EditorWindowTest, EachFieldGetsTheEditorOfItsKind) {
    Enter(m_form, "NAME", "Erika");
    OpenWindow();
    const struct {
        const char* field;
        uint16_t cellFlags; // entered with the value "1" first, when not 0
        uint16_t kind;
        std::type_index editor;
    } cases[] = {
        {"NAME", 0, zweEditorKind::kEditField, typeid(zweEditFieldEditor)},
        {"LOHN", 0, zweEditorKind::kEditField, typeid(zweEditFieldEditor)},
        {"SUMME", 0, zweEditorKind::kAmount, typeid(zweAmountFieldEditor)},
        {"ART", 0, zweEditorKind::kDropDown, typeid(zweComboFieldEditor)},
        {"VERH", 0, zweEditorKind::kCheckBox, typeid(zweCheckBoxFieldEditor)},
        {"LEDIG", 0, zweEditorKind::kCheckBox, typeid(zweCheckBoxFieldEditor)},
        {"KNOPF", 0, zweEditorKind::kButton, typeid(zweButtonFieldEditor)},
        {"ANLAGE", 0, zweEditorKind::kDisplay, typeid(zweDisplayFieldEditor)},
        // An overridden sum is typed into; an itemized amount is not.
        {"SUMME", kCellCalculated | kCellOverridden, zweEditorKind::kEditField, typeid(zweEditFieldEditor)},
        {"LOHN", kCellItemized, zweEditorKind::kAmount, typeid(zweAmountFieldEditor)},
    };
    for (const auto& each : cases) {
        if (each.cellFlags)
            Enter(m_form, each.field, "1", 0, each.cellFlags);
        zccStatus status = kStatusNotSupported;
        EXPECT_EQ(zweEditorSet::KindForField(status, *m_window, Field(each.field), 0), each.kind) << each.field;
        EXPECT_EQ(status, kStatusOk);
        ASSERT_EQ(m_window->GoToField(Field(each.field), 0, true, false), kStatusOk) << each.field;
        m_user.Settle();
        zweFieldEditor* editor = m_window->GetFormEditor()->GetCurrentEditor();
        ASSERT_NE(editor, nullptr) << each.field;
        EXPECT_EQ(std::type_index(typeid(*editor)), each.editor) << each.field;
        EXPECT_EQ(m_window->GetFormEditor()->GetCurrentKind(), each.kind) << each.field;
        EXPECT_EQ(editor, m_window->GetFormEditor()->GetEditorSet().GetEditor(each.kind));
        EXPECT_TRUE(editor->IsVisible()) << each.field;
        EXPECT_EQ(::GetFocus(), editor->GetFocusWindow()) << each.field;
        RECT field{};
        ASSERT_EQ(m_window->GetFieldClientRect(Field(each.field), 0, field), kStatusOk);
        const RECT shown = editor->GetClientRect();
        EXPECT_TRUE(shown.left <= field.left && shown.top <= field.top && shown.right >= field.right &&
                    shown.bottom >= field.bottom)
            << each.field << ": laid over the field";
    }
    zccStatus status = kStatusOk;
    EXPECT_EQ(zweEditorSet::KindForField(status, *m_window, 0, 0), zweEditorKind::kNone);
    EXPECT_EQ(status, kStatusNotSupported);
    const zweEditorSet& editors = m_window->GetFormEditor()->GetEditorSet();
    EXPECT_EQ(editors.GetEditor(2), nullptr);
    EXPECT_EQ(editors.GetEditor(9), nullptr);
}

// Typed text stands where the form shows the value: an amount at the right of its box, a text at the left.
TEST_F(EditorWindowTest, TypedAmountsStandAtTheRightAsTheFormShowsThem) {
    OpenWindow();
    const struct {
        const char* field;
        bool atRight;
    } cases[] = {{"LOHN", true}, {"NAME", false}, {"LOHN", true}};
    for (const auto& each : cases) {
        zweEditFieldEditor& editor = GoTo<zweEditFieldEditor>(each.field);
        m_user.Type("12");
        m_user.Press(VK_HOME);
        POINT caret{};
        ::GetCaretPos(&caret);
        RECT client{};
        ::GetClientRect(editor.GetFocusWindow(), &client);
        EXPECT_EQ(caret.x > client.right / 2, each.atRight) << each.field << " caret before the text at " << caret.x;
        m_user.Press(VK_ESCAPE);
    }
}

// Esc takes back what was typed, as in any edit box: an entry the field refused, whose message has been answered,
// and one that was not yet stored. The stored value is shown again and the field may be left.
TEST_F(EditorWindowTest, EscGivesTheStoredValueBack) {
    Enter(m_form, "LOHN", "100");
    OpenWindow();
    zweEditFieldEditor& editor = GoTo<zweEditFieldEditor>("LOHN");
    const std::string shown = editor.GetText();
    ASSERT_FALSE(shown.empty());
    int messages = 0;
    m_user.Then([&] {
        messages += dynamic_cast<zafMessageBoxDialog*>(CWnd::FromHandlePermanent(::GetActiveWindow())) != nullptr;
        m_user.Press(VK_RETURN);
    });
    // A letter in an amount is no digit dropped: the entry is refused with the field's message.
    m_user.Type("12x3");
    EXPECT_EQ(editor.GetText(), "12x3");
    m_user.Press(VK_TAB);
    m_user.Settle();
    ASSERT_EQ(messages, 1) << "the field refuses the entry with its message";
    EXPECT_EQ(Current(), "LOHN");
    m_user.Press(VK_ESCAPE);
    m_user.Settle();
    EXPECT_EQ(editor.GetText(), shown);
    EXPECT_FALSE(editor.IsModified());
    m_user.Press(VK_TAB);
    m_user.Settle();
    EXPECT_EQ(messages, 1);
    EXPECT_NE(Current(), "LOHN") << "the field is left without a message";
    EXPECT_EQ(Stored("LOHN"), "100,00");

    GoTo<zweEditFieldEditor>("LOHN");
    m_user.Type("250");
    m_user.Press(VK_ESCAPE);
    m_user.Press(VK_TAB);
    m_user.Settle();
    EXPECT_EQ(Stored("LOHN"), "100,00") << "a valid entry taken back is not stored either";
}

// A frame that is activated again gives the focus back to the window that had it, which may be an editor that has
// been closed since: the keys would go to another field's editor.
TEST_F(EditorWindowTest, AClosedEditorThatGetsTheFocusHandsItToTheOpenOne) {
    OpenWindow();
    const struct {
        const char* before;
        const char* now;
    } cases[] = {{"ART", "NAME"}, {"LEDIG", "ART"}, {"NAME", "KNOPF"}};
    for (const auto& each : cases) {
        const HWND closed = GoTo<zweFieldEditor>(each.before).GetFocusWindow();
        const HWND open = GoTo<zweFieldEditor>(each.now).GetFocusWindow();
        ASSERT_NE(closed, open);
        ::SetFocus(closed);
        m_user.Settle();
        EXPECT_EQ(::GetFocus(), open) << each.before << " to " << each.now;
    }
    m_user.Type("Erika");
    m_user.Press(VK_TAB);
    EXPECT_EQ(Stored("NAME"), "") << "the keys reached the drawn button, not the name";
}

TEST_F(EditorWindowTest, ACheckBoxTogglesByClickSpaceAndX) {
    OpenWindow();
    auto& editor = GoTo<zweCheckBoxFieldEditor>("LEDIG");
    const HWND box = editor.GetPopupWindow()->m_hWnd;
    EXPECT_EQ(GetWindowText(box), " ");
    m_user.Click(box);
    EXPECT_EQ(GetWindowText(box), "X");
    EXPECT_TRUE(Checked("LEDIG"));
    EXPECT_EQ(Cell("LEDIG")->GetValue().GetPayload(), 1);
    KeepScreenshot("editors-checkbox", m_frame->m_hWnd);
    m_user.Press(VK_SPACE);
    EXPECT_FALSE(Checked("LEDIG"));
    m_user.Type("x");
    EXPECT_TRUE(Checked("LEDIG"));
    m_user.Type("a");
    EXPECT_TRUE(Checked("LEDIG")) << "other characters do nothing";
    m_user.Type("X");
    EXPECT_FALSE(Checked("LEDIG"));
    EXPECT_FALSE(editor.GetSourceButton()->IsWindowVisible()) << "no source to jump to";
    m_user.Press(VK_TAB);
    EXPECT_EQ(Current(), "GESCH") << "keys that move go to the form window";
}

TEST_F(EditorWindowTest, ACalculatedCheckBoxOffersTheOverrideOnlyWhenItCan) {
    Enter(m_form, "LEDIG", "1", 0, kCellCalculated);
    OpenWindow();
    auto& editor = GoTo<zweCheckBoxFieldEditor>("LEDIG");
    const HWND box = editor.GetPopupWindow()->m_hWnd;
    EXPECT_EQ(GetWindowText(box), "X");
    m_user.Click(box);
    EXPECT_EQ(GetWindowText(box), "X") << "the command is disabled: nothing happens, no question";

    m_frame->overrideEnabled = true;
    std::string caption;
    m_user.Then([&] {
        KeepScreenshot("editors-override-question", GetActiveWindow());
        caption = GetWindowText(GetActiveWindow());
        m_user.Press('N');
    });
    m_user.Click(box);
    m_user.Settle();
    EXPECT_EQ(caption, "Taldor97");
    EXPECT_EQ(GetWindowText(box), "X");
    EXPECT_EQ(m_frame->overrides, 0);
    m_user.Then([&] { m_user.Press('J'); });
    m_user.Press(VK_SPACE);
    m_user.Settle();
    EXPECT_EQ(m_frame->overrides, 1);
    EXPECT_TRUE(Checked("LEDIG"));
}

TEST_F(EditorWindowTest, GivingUpTheOverrideOfACheckedBoxClearsIt) {
    Enter(m_form, "LEDIG", "1", 0, kCellCalculated | kCellOverridden);
    OpenWindow();
    auto& editor = GoTo<zweCheckBoxFieldEditor>("LEDIG");
    EXPECT_TRUE(editor.IsOverridden());
    editor.SetOverridden(false);
    EXPECT_EQ(GetWindowText(editor.GetPopupWindow()->m_hWnd), " ");
    EXPECT_FALSE(Checked("LEDIG"));
}

TEST_F(EditorWindowTest, ThePictureButtonShowsForFieldsWithASource) {
    OpenWindow();
    auto& editor = GoTo<zweCheckBoxFieldEditor>("GESCH");
    CWnd* button = editor.GetSourceButton();
    ASSERT_TRUE(button->IsWindowVisible());
    CRect box;
    CRect picture;
    editor.GetPopupWindow()->GetWindowRect(&box);
    button->GetWindowRect(&picture);
    EXPECT_EQ(picture.left, box.right);
    EXPECT_EQ(picture.Height(), box.Height());
    KeepScreenshot("editors-checkbox-source", m_frame->m_hWnd);
    m_user.Press(VK_TAB);
    EXPECT_FALSE(button->IsWindowVisible()) << "hidden with its editor";
}

TEST_F(EditorWindowTest, AButtonIsPressedWhileSpaceIsDownAndActsOnRelease) {
    OpenWindow();
    auto& editor = GoTo<zweButtonFieldEditor>("KNOPF");
    auto* window = static_cast<zweButtonWindow*>(editor.GetPopupWindow());
    m_user.KeyDown(VK_SPACE);
    EXPECT_EQ(window->GetState(), zweButtonWindow::kPressed);
    EXPECT_EQ(m_actions, 0);
    KeepScreenshot("editors-button-pressed", m_frame->m_hWnd);
    m_user.KeyUp(VK_SPACE);
    EXPECT_EQ(window->GetState(), zweButtonWindow::kRaised);
    EXPECT_EQ(m_actions, 1);

    const POINT inside = CenterOf(window->m_hWnd);
    const POINT outside{inside.x, inside.y + 80};
    m_user.ButtonDown(inside);
    EXPECT_EQ(window->GetState(), zweButtonWindow::kPressed);
    m_user.MoveTo(outside);
    EXPECT_EQ(window->GetState(), zweButtonWindow::kRaised);
    m_user.ButtonUp(outside);
    EXPECT_EQ(m_actions, 1) << "released outside";
    m_user.Click(inside);
    EXPECT_EQ(m_actions, 2);
}

TEST_F(EditorWindowTest, ALinkFieldFollowsChangesAndOpensItsMenuAndAction) {
    OpenWindow();
    auto& editor = GoTo<zweDisplayFieldEditor>("ANLAGE");
    const HWND window = editor.GetPopupWindow()->m_hWnd;
    EXPECT_EQ(GetWindowText(window), "") << "no linked form yet";
    zccStatus status = kStatusOk;
    EXPECT_EQ(editor.Commit(status), 1) << "nothing to store";
    KeepScreenshot("editors-display", m_frame->m_hWnd);

    bool stateChanged = true;
    bool textChanged = true;
    ASSERT_EQ(editor.CompareWithField(stateChanged, textChanged), kStatusOk);
    EXPECT_FALSE(stateChanged || textChanged);

    const POINT point = CenterOf(window);
    m_user.Then([&] { m_user.Press(VK_ESCAPE); });
    m_user.RightClick(point);
    m_user.Settle();
    EXPECT_EQ(m_frame->menus, 1) << "the field context menu";
    m_user.DoubleClick(point);
    EXPECT_EQ(m_actions, 1);
    m_user.Press(VK_TAB, User::kShift);
    EXPECT_EQ(Current(), "KNOPF");
}

TEST_F(EditorWindowTest, TheDropDownIsChosenByTypingAndStoresAtOnce) {
    Enter(m_form, "ART", "A");
    OpenWindow();
    auto& editor = GoTo<zweComboFieldEditor>("ART");
    zweFieldComboBox* list = editor.GetListBox();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 4);
    EXPECT_EQ(list->GetCurSel(), 0) << "the stored value's entry";

    // Two letters quickly: the next entry that starts with both; the list opens on the first.
    m_user.Type("b");
    EXPECT_TRUE(list->GetDroppedState());
    EXPECT_EQ(list->GetCurSel(), 1);
    m_user.Type("e");
    EXPECT_EQ(list->GetCurSel(), 2);
    KeepScreenshot("editors-dropdown-open", m_frame->m_hWnd);
    EXPECT_EQ(Stored("ART"), "A") << "nothing is stored before the choice is taken";
    m_user.Press(VK_RETURN);
    EXPECT_FALSE(list->GetDroppedState());
    EXPECT_EQ(Stored("ART"), "BP");
    EXPECT_EQ(Current(), "LEDIG") << "Enter takes the choice and moves on, past the head of the checks";

    // Esc on the open list gives back the entry that was there when it opened.
    GoTo<zweComboFieldEditor>("ART");
    EXPECT_EQ(list->GetCurSel(), 2);
    m_user.Type("a");
    EXPECT_EQ(list->GetCurSel(), 0);
    m_user.Press(VK_ESCAPE);
    EXPECT_FALSE(list->GetDroppedState());
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(Stored("ART"), "BP");

    // A pause of a second starts a new prefix.
    m_user.Type("b");
    WaitTicks(1000);
    m_user.Type("k");
    EXPECT_EQ(list->GetCurSel(), 3);
    m_user.Press(VK_RETURN);
    EXPECT_EQ(Stored("ART"), "") << "the empty entry empties the field";

    GoTo<zweComboFieldEditor>("ART");
    m_user.Type("b");
    m_user.Press(VK_RETURN);
    EXPECT_EQ(Stored("ART"), "B");
    GoTo<zweComboFieldEditor>("ART");
    m_user.Press(VK_DELETE);
    EXPECT_EQ(Stored("ART"), "") << "Delete clears the field";
    KeepScreenshot("editors-dropdown-closed", m_frame->m_hWnd);
}

TEST_F(EditorWindowTest, TheDropDownListIsChosenWithTheMouse) {
    OpenWindow();
    auto& editor = GoTo<zweComboFieldEditor>("ART");
    zweFieldComboBox* list = editor.GetListBox();
    EXPECT_EQ(list->GetCurSel(), -1) << "an empty value with an empty entry: none is chosen";
    m_user.Click(list->m_hWnd);
    ASSERT_TRUE(list->GetDroppedState());
    CRect box;
    list->GetWindowRect(&box);
    CRect field;
    editor.GetContainer()->GetWindowRect(&field);
    EXPECT_GE(field.Width(), box.Width()) << "the open list is as wide as its longest entry";
    // The second entry, one item below the first under the closed box.
    const int item = list->GetItemHeightOfFont();
    m_user.Click(POINT{box.left + 10, box.bottom + item + item / 2});
    EXPECT_FALSE(list->GetDroppedState());
    EXPECT_EQ(Stored("ART"), "B");
}

TEST_F(EditorWindowTest, TheAmountEditorShowsACalculatedSumAndOffersTheOverride) {
    Enter(m_form, "SUMME", "1250", 0, kCellCalculated);
    OpenWindow();
    auto& editor = GoTo<zweAmountFieldEditor>("SUMME");
    const HWND face = editor.GetPopupWindow()->m_hWnd;
    EXPECT_EQ(GetWindowText(face), "1.250");
    ASSERT_EQ(editor.ChooseSideButton(), zweAmountFieldEditor::SideButton::kOverride);
    CButton* button = editor.GetButton(zweAmountFieldEditor::SideButton::kOverride);
    ASSERT_TRUE(button->IsWindowVisible());
    EXPECT_EQ(GetWindowText(button->m_hWnd), "Betrag ersetzen/wiederherstellen");
    EXPECT_EQ(::GetDlgCtrlID(button->m_hWnd), kCmdOverride);
    KeepScreenshot("editors-amount", m_frame->m_hWnd);

    m_user.Type("5");
    m_user.Settle();
    EXPECT_EQ(m_frame->overrides, 0) << "the command is disabled: no question";
    EXPECT_EQ(GetWindowText(face), "1.250") << "the key is never shown";
    m_frame->overrideEnabled = true;
    m_user.Then([&] { m_user.Press('N'); });
    m_user.Type("5");
    m_user.Settle();
    EXPECT_EQ(m_frame->overrides, 0);
    m_user.Then([&] { m_user.Press('J'); });
    m_user.Type("5");
    m_user.Settle();
    EXPECT_EQ(m_frame->overrides, 1);

    // The button gives the override command to the form editor: the sum keeps its value, is overridden and typed
    // into from now on.
    m_user.Click(button->m_hWnd);
    m_user.Settle();
    EXPECT_EQ(m_frame->overrides, 1) << "not the main window's";
    ASSERT_NE(Cell("SUMME"), nullptr);
    EXPECT_NE(GetFieldCellFlags(*Cell("SUMME")) & kCellOverridden, 0);
    EXPECT_EQ(Stored("SUMME"), "1.250");
    auto* edit = dynamic_cast<zweEditFieldEditor*>(m_window->GetFormEditor()->GetCurrentEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(::GetFocus(), edit->GetFocusWindow());
    KeepScreenshot("editors-amount-overridden", m_frame->m_hWnd);
}

TEST_F(EditorWindowTest, TheAmountEditorFollowsTheRecalculation) {
    Enter(m_form, "SUMME", "1250", 0, kCellCalculated);
    OpenWindow();
    auto& editor = GoTo<zweAmountFieldEditor>("SUMME");
    const HWND face = editor.GetPopupWindow()->m_hWnd;
    Enter(m_form, "SUMME", "980", 0, kCellCalculated);
    m_window->SendMessage(kMsgFormChanged, 0, reinterpret_cast<LPARAM>(&m_form));
    EXPECT_EQ(GetWindowText(face), "980") << "a new value is shown in place";
    EXPECT_EQ(m_window->GetFormEditor()->GetCurrentEditor(), &editor);

    // Overridden, the field is typed into: the edit field takes its place, with the focus.
    Enter(m_form, "SUMME", "980", 0, kCellCalculated | kCellOverridden);
    m_window->SendMessage(kMsgFormChanged, 0, reinterpret_cast<LPARAM>(&m_form));
    m_user.Settle();
    auto* edit = dynamic_cast<zweEditFieldEditor*>(m_window->GetFormEditor()->GetCurrentEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->IsVisible());
    EXPECT_FALSE(editor.IsVisible());
    EXPECT_EQ(::GetFocus(), edit->GetFocusWindow());
    EXPECT_EQ(edit->GetText(), "980");
    EXPECT_EQ(Current(), "SUMME");
}

TEST_F(EditorWindowTest, AnItemizedAmountOpensItsItemizationOnAKey) {
    Enter(m_form, "LOHN", "300", 0, kCellItemized);
    OpenWindow();
    m_frame->overrideEnabled = true;
    auto& editor = GoTo<zweAmountFieldEditor>("LOHN");
    EXPECT_EQ(editor.ChooseSideButton(), zweAmountFieldEditor::SideButton::kItemize);
    m_frame->commands.clear(); // the status bar was told of the new field; what follows is the key's
    m_user.Type("7");
    m_user.Settle();
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{kCmdEditItemization}) << "no question, even with the override";
    EXPECT_EQ(m_frame->overrides, 0);
}

// The recalculation refreshes the open editor: the list is filled anew only when the value changed.
TEST_F(EditorWindowTest, TheDropDownOfACalculatedChoiceFollowsOnlyAChangedValue) {
    Enter(m_form, "ART", "A", 0, kCellCalculated);
    OpenWindow();
    auto& editor = GoTo<zweComboFieldEditor>("ART");
    zweFieldComboBox* list = editor.GetListBox();
    ASSERT_EQ(list->GetCurSel(), 0);
    list->SetCurSel(1);
    EXPECT_EQ(editor.RefreshValue(), kStatusOk);
    EXPECT_EQ(list->GetCurSel(), 1) << "the same value leaves the list as the user left it";

    Enter(m_form, "ART", "B", 0, kCellCalculated);
    list->SetCurSel(0);
    EXPECT_EQ(editor.RefreshValue(), kStatusOk);
    EXPECT_EQ(editor.GetValueText(), Stored("ART"));
    EXPECT_EQ(list->GetCurSel(), 1) << "a new value is chosen in the list";
}

TEST_F(EditorWindowTest, ACalculatedChoiceIsOverriddenOnlyWhenTheUserAgrees) {
    Enter(m_form, "ART", "A", 0, kCellCalculated);
    OpenWindow();
    auto& editor = GoTo<zweComboFieldEditor>("ART");
    zweFieldComboBox* list = editor.GetListBox();
    EXPECT_TRUE(editor.CanOverride());
    m_user.Then([&] {
        EXPECT_NE(dynamic_cast<zafMessageBoxDialog*>(CWnd::FromHandlePermanent(::GetActiveWindow())), nullptr)
            << "the question is the program's own message box";
        m_user.Press('N');
    });
    m_user.Type("b");
    m_user.Press(VK_RETURN);
    m_user.Settle();
    EXPECT_EQ(Stored("ART"), "A") << "No stores nothing";
    EXPECT_EQ(list->GetCurSel(), 0) << "and the entry is chosen again";
    EXPECT_FALSE(editor.IsOverridden());
    ASSERT_NE(Cell("ART"), nullptr);
    EXPECT_NE(GetFieldCellFlags(*Cell("ART")) & kCellCalculated, 0) << "leaving the field stored nothing either";

    // Leaving a typed choice with Tab asks too.
    GoTo<zweComboFieldEditor>("ART");
    m_user.Then([&] { m_user.Press('N'); });
    m_user.Type("b");
    m_user.Press(VK_TAB);
    m_user.Settle();
    EXPECT_EQ(Current(), "LEDIG");
    EXPECT_EQ(Stored("ART"), "A");
    EXPECT_NE(GetFieldCellFlags(*Cell("ART")) & kCellCalculated, 0) << "still calculated";

    GoTo<zweComboFieldEditor>("ART");
    m_user.Then([&] { m_user.Press('J'); });
    m_user.Type("b");
    m_user.Press(VK_RETURN);
    m_user.Settle();
    EXPECT_EQ(Stored("ART"), "B");
    ASSERT_NE(Cell("ART"), nullptr);
    EXPECT_NE(GetFieldCellFlags(*Cell("ART")) & kCellOverridden, 0) << "overridden";
}

TEST_F(EditorWindowTest, TheDropDownTakesTheFontOfTheZoom) {
    OpenWindow();
    auto& editor = GoTo<zweComboFieldEditor>("ART");
    const int small = editor.GetListBox()->GetItemHeightOfFont();
    ASSERT_EQ(m_window->SetZoomPercent(200, true), kStatusOk);
    m_user.Settle();
    EXPECT_GE(editor.GetListBox()->GetItemHeightOfFont(), small * 3 / 2);
    RECT field{};
    ASSERT_EQ(m_window->GetFieldClientRect(Field("ART"), 0, field), kStatusOk);
    const RECT shown = editor.GetClientRect();
    EXPECT_TRUE(shown.left <= field.left && shown.top <= field.top && shown.right >= field.right)
        << "laid over the field again";
}

// The calculator's "Einfügen": a number from outside goes into the amount being edited, as if typed, and into
// nothing else.
TEST_F(EditorWindowTest, ANumberFromOutsideGoesIntoTheAmountBeingEditedOnly) {
    OpenWindow();
    GoTo<zweEditFieldEditor>("NAME");
    EXPECT_FALSE(m_window->AcceptsValue(kOutsideNumber)) << "a text field";
    GoTo<zweAmountFieldEditor>("SUMME");
    EXPECT_FALSE(m_window->AcceptsValue(kOutsideNumber)) << "a calculated amount";
    zweEditFieldEditor& wage = GoTo<zweEditFieldEditor>("LOHN");
    EXPECT_FALSE(m_window->AcceptsValue(kOutsideNumber + 1)) << "another kind of value";
    ASSERT_TRUE(m_window->AcceptsValue(kOutsideNumber));
    m_window->PutValueText(kOutsideNumber, zccString("12,50"));
    m_user.Settle();
    EXPECT_EQ(wage.GetText(), "12,50");
    m_user.Press(VK_TAB);
    EXPECT_EQ(Stored("LOHN"), "12,50");
}

} // namespace
