// The rows of a table in a form editor window: a table that has more rows than its page shows scrolls beside a
// framed bar, the current row stays among the rows shown, and its commands sort and remove rows.

#include "formdefs/zfdFormDef.h"
#include "formview/formviewconstants.h"
#include "formview/zfmRemoveForm.h"
#include "formview/zweAmountFieldEditor.h"
#include "formview/zweDLTHandler.h"
#include "formview/zweEditFieldEditor.h"
#include "formview/zweEditorSideButton.h"
#include "formview/zweFormDialogWnd.h"
#include "formview/zweFormEditorWnd.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsFieldCell.h"
#include "shell/shellconstants.h"
#include "shell/zafDocTarget.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/formview/formcommandhost.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/support/testreturn.h"

#include <gtest/gtest.h>

namespace {

// The rows are numbered from 1, and limit 0 means no limit. The last row to reach is the larger of
// visible and used + 1, capped by the limit, and the last first row is that minus visible plus 1.
// With 12 used and 4 visible that gives 13 and 10, which is where page down and bottom stop.
TEST(TableRows, ScrollsMoveTheCurrentRowAndTheRowsShown) {
    struct Case {
        const char* what;
        zweTableRows rows; // row, first, visible, used, limit
        UINT code;
        int position;
        zweRowScroll to; // row, first, beep
    };
    // A line step shifts the rows only when the new row would leave them: from row 4 of 1 to 4,
    // line down gives row 5 and first row 2. A page step moves row and first row by visible and
    // clamps each on its own: row 9, first 8 goes to 13 and 12, and the 12 is cut to 10. The thumb
    // leaves the row alone even when it no longer shows; the window has to bring it along
    // afterwards.
    const Case cases[] = {
        {"line up on row 1 beeps", {1, 1, 4, 6, 0}, SB_LINEUP, 0, {1, 1, true}},
        {"line up inside the rows shown", {3, 2, 4, 6, 0}, SB_LINEUP, 0, {2, 2, false}},
        {"line up above the rows shown", {2, 2, 4, 6, 0}, SB_LINEUP, 0, {1, 1, false}},
        {"line down on the empty row after the used ones beeps", {7, 4, 4, 6, 0}, SB_LINEDOWN, 0, {7, 4, true}},
        {"line down on the last row of a full table beeps", {12, 7, 6, 12, 12}, SB_LINEDOWN, 0, {12, 7, true}},
        {"line down inside the rows shown", {2, 1, 4, 6, 0}, SB_LINEDOWN, 0, {3, 1, false}},
        {"line down below the rows shown", {4, 1, 4, 6, 0}, SB_LINEDOWN, 0, {5, 2, false}},
        {"line down in an empty table reaches the rows shown", {1, 1, 4, 0, 0}, SB_LINEDOWN, 0, {2, 1, false}},
        {"page up by a page", {9, 6, 4, 12, 0}, SB_PAGEUP, 0, {5, 2, false}},
        {"page up to the top", {5, 3, 4, 12, 0}, SB_PAGEUP, 0, {1, 1, false}},
        {"page up within the first page", {3, 1, 4, 12, 0}, SB_PAGEUP, 0, {1, 1, false}},
        {"page down by a page", {2, 1, 4, 12, 0}, SB_PAGEDOWN, 0, {6, 5, false}},
        {"page down stops at the last rows", {9, 8, 4, 12, 0}, SB_PAGEDOWN, 0, {13, 10, false}},
        {"page down within the limit", {9, 6, 6, 12, 12}, SB_PAGEDOWN, 0, {12, 7, false}},
        {"top", {9, 6, 4, 12, 0}, SB_TOP, 0, {1, 1, false}},
        {"bottom", {2, 1, 4, 12, 0}, SB_BOTTOM, 0, {13, 10, false}},
        {"the thumb moves the rows only", {2, 1, 4, 12, 0}, SB_THUMBPOSITION, 7, {2, 7, false}},
        {"a thumb beyond the last rows stops there", {2, 1, 4, 12, 0}, SB_THUMBTRACK, 40, {2, 10, false}},
        {"a thumb at 0 stays on the first row", {2, 3, 4, 12, 0}, SB_THUMBTRACK, 0, {2, 1, false}},
        {"the end of a scroll changes nothing", {5, 3, 4, 12, 0}, SB_ENDSCROLL, 0, {5, 3, false}},
    };
    for (const Case& check : cases) {
        const zweRowScroll to = ScrollTableRows(check.rows, check.code, check.position);
        EXPECT_EQ(to.row, check.to.row) << check.what;
        EXPECT_EQ(to.first, check.to.first) << check.what;
        EXPECT_EQ(to.beep, check.to.beep) << check.what;
    }
}

// The one empty row to type into counts as reachable until the limit is used up. With 9 used and 4
// visible, the last row is 10 and the last first row 10 - 4 + 1 = 7. With 11 used of 12 the last
// row is 12, and it stays 12 when all are used. A range of 1 means that there is nothing to
// scroll.
TEST(TableRows, TheBarReachesOnePastTheUsedRowsWithinTheLimit) {
    struct Case {
        zweTableRows rows;
        uint16_t last;
        uint16_t lastFirst;
        int range;
    };
    const Case cases[] = {
        {{1, 1, 4, 0, 0}, 4, 1, 1},    // empty: the rows shown
        {{1, 1, 4, 3, 0}, 4, 1, 1},    // the empty row still shows
        {{1, 1, 4, 4, 0}, 5, 2, 2},    // one row to type into beyond the page
        {{1, 1, 4, 9, 0}, 10, 7, 7},   //
        {{1, 1, 6, 12, 12}, 12, 7, 7}, // full: no row beyond the limit
        {{1, 1, 6, 11, 12}, 12, 7, 7}, //
        {{1, 1, 6, 3, 12}, 6, 1, 1},   //
        {{1, 1, 20, 3, 20}, 20, 1, 1}, // the page shows every row
    };
    for (const Case& check : cases) {
        // The cases carry no name, so the trace puts their numbers into a failure message.
        SCOPED_TRACE("visible " + std::to_string(check.rows.visible) + ", used " + std::to_string(check.rows.used) +
                     ", limit " + std::to_string(check.rows.limit));
        EXPECT_EQ(check.rows.Last(), check.last);
        EXPECT_EQ(check.rows.LastFirst(), check.lastFirst);
        EXPECT_EQ(TableScrollRange(check.rows), check.range);
    }
}

// Installing in the constructor makes the program ready before the fixture's next member, the
// return, is built on it.
struct ShippedProgram : TestProgram {
    ShippedProgram() { InstallShipped(); }
};

// The Mantelbogen of a new 1996 return in a form window at the headless screen. Its table of other burdens shows four
// rows of as many as the user needs, and their total stands below it.
class TableWindow : public testing::Test {
protected:
    TableWindow() : TableWindow("EST1A", false) {}
    // In a document, the window's commands find the document's removal of forms.
    TableWindow(const char* formPath, bool inDocument) {
        // EST1A is asked for and calculated first in every fixture, also when the window is to
        // show another form such as N[1].
        m_return.Form("EST1A");
        m_return.Calculate();
        m_form = &m_return.Form(formPath);
        m_document.GetTargetList().Add(new zfmRemoveForm(m_host));
        // The simulated user's messages pass through the application's PreTranslateMessage first,
        // as they do in an MFC message loop, so keys that are handled there work in the tests too.
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
        m_frame = new CFrameWnd;
        m_frame->Create(nullptr, "Taldor97", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 520));
        m_app.m_pMainWnd = m_frame;
        // The document always exists as a member, but the window learns of it only with
        // inDocument; otherwise it gets a null document.
        m_window = new zweFormEditorWnd(inDocument ? &m_document : nullptr, m_form);
        EXPECT_TRUE(m_window->Create(nullptr, "Form", 0, CRect(0, 0, 690, 500), m_frame, 1));
        m_window->SetFocus();
        m_user.Settle();
    }
    ~TableWindow() override {
        // The form window goes before the frame that is its parent. The application's main window
        // pointer is cleared last, so that m_app does not keep the address of a destroyed frame.
        m_window->DestroyWindow();
        m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }

    uint16_t Field(const char* name) const { return FieldOf(*m_form, name); }
    // Row 0 stands for a field outside a table, as in GoTo("NAME", 0). A failing ASSERT leaves
    // only this helper; the test itself runs on from where the cursor then is.
    void GoTo(const char* field, uint16_t row) {
        ASSERT_EQ(m_window->GoToField(Field(field), row, true, false), kStatusOk);
        m_user.Settle();
    }
    // The current field's name and row.
    std::string Current() const {
        uint16_t field = 0;
        uint16_t row = 0;
        m_window->GetCurrentField(field, row);
        // The lock has to outlive the record pointer, so it is held until the name has been copied
        // into the result. A field without a record reads as "-", followed by the row.
        const zfdTableLock lock(*m_form->GetDefinition());
        const zfdFieldRecord* record = m_form->GetDefinition()->GetFieldRecord(field);
        return (record ? record->name.ToText() : "-") + " " + std::to_string(row);
    }
    zweDLTHandler& Handler() const { return *m_window->GetTableHandler(); }
    // Valid only while the cursor is in a table: outside one GetCurrentTable() is null.
    uint16_t FirstShown() const { return Handler().GetCurrentTable()->GetFirstVisibleRow(); }
    // A panel that was not made yet and one that is hidden both count as not shown.
    bool PanelShown() const { return Handler().GetPanel() && ::IsWindowVisible(Handler().GetPanel()->m_hWnd); }
    // Null when the current field has another kind of editor than the one with an edit control.
    HWND EditWindow() const {
        auto* editor = dynamic_cast<zweEditFieldEditor*>(m_window->GetFormEditor()->GetCurrentEditor());
        return editor ? editor->GetControl().GetSafeHwnd() : nullptr;
    }
    // The editor lies over the current field where the rows put it now.
    void ExpectEditorOverCurrentField() const {
        uint16_t field = 0;
        uint16_t row = 0;
        m_window->GetCurrentField(field, row);
        RECT cell{};
        // A field whose row is scrolled out of the page has no rectangle to compare, so the check
        // ends here instead of testing an empty cell.
        ASSERT_EQ(m_window->GetFieldClientRect(field, row, cell), kStatusOk) << Current() << " shows";
        const zweFieldEditor& current = *m_window->GetFormEditor()->GetCurrentEditor();
        const RECT editor = current.GetClientRect();
        // Each kind of editor covers its field, the edit control with a pixel to spare, the faces with their frame.
        EXPECT_LE(editor.top, cell.top) << Current();
        // The editor's top may lie up to 4 pixels above the cell's: for a cell at 200, anything
        // from 196 to 200 passes.
        EXPECT_GE(editor.top, cell.top - 4) << Current();
        EXPECT_GE(editor.bottom, cell.bottom) << Current();
        EXPECT_EQ(::GetFocus(), current.GetFocusWindow()) << Current();
    }
    // Types the amounts down the column of costs from its first row, one row after the other with Down.
    void TypeCosts(std::initializer_list<const char*> amounts) {
        // Leaves the cursor one row below the last amount: six amounts end on row 7, with the
        // table scrolled as far as that row needs.
        GoTo("A_KOSTEN", 1);
        for (const char* amount : amounts) {
            m_user.Type(amount);
            m_user.Press(VK_DOWN);
        }
    }
    // Reads the stored cells of the form, not the screen, so rows that are scrolled out count as
    // well. An empty row gives an empty string.
    std::vector<std::string> Costs(uint16_t rows) const {
        std::vector<std::string> shown;
        for (uint16_t row = 1; row <= rows; ++row)
            shown.push_back(Shown(*m_form, "A_KOSTEN", row));
        return shown;
    }
    // What the table's bar sends when the user scrolls with it.
    void Scroll(UINT code, int position) {
        // The message goes to the panel, the bar's parent, in the 16-bit layout of WM_VSCROLL: the
        // code alone in wParam, the position in the low half of lParam and the bar's number in the
        // high half. SendMessage returns only after the panel has dealt with it, including any
        // message box it raises.
        HWND bar = Handler().GetScrollBar()->m_hWnd;
        Handler().GetPanel()->SendMessage(WM_VSCROLL, MAKELONG(code, 0), MAKELONG(position, HandleNumber(bar)));
        m_user.Settle();
    }
    int ScrollPos() const { return Handler().GetScrollBar()->GetScrollPos(); }
    // The upper end is the largest first row, the same number that TableScrollRange gives: 4 for
    // seven rows to reach with four shown.
    int ScrollMax() const {
        int low = 0;
        int high = 0;
        Handler().GetScrollBar()->GetScrollRange(&low, &high);
        return high;
    }

    // The order of the members matters. The return is built on the program and the form host on
    // the return's form set, so each must stand after what it uses. Destruction runs backwards, so
    // m_app also outlives the user whose message hook calls it.
    CWinApp m_app;
    User m_user;
    ShippedProgram m_program;
    ScriptedReturn m_return{m_program};
    // Points to a form that belongs to m_return.
    zfsForm* m_form = nullptr;
    RecordingFormHost m_host{m_return.FormSet()};
    zafDocTarget m_document{"ztfDocument", "RETURN.STE"};
    CFrameWnd* m_frame = nullptr;
    zweFormEditorWnd* m_window = nullptr;
};

TEST_F(TableWindow, RowsTypedPastThePageScrollTheTableAndTheTotalFollows) {
    GoTo("A_KOSTEN", 1);
    EXPECT_TRUE(PanelShown()) << "a table without a row limit scrolls";
    EXPECT_EQ(ScrollMax(), 1) << "an empty table: nothing to scroll yet";

    // Six used rows make row 7 the last to reach, so the first row shown becomes 7 - 4 + 1 = 4.
    TypeCosts({"100", "200", "300", "400", "500", "600"});
    EXPECT_EQ(Current(), "A_KOSTEN 7") << "the empty row after the six";
    EXPECT_EQ(FirstShown(), 4) << "rows 4 to 7 show";
    EXPECT_EQ(ScrollPos(), 4);
    EXPECT_EQ(ScrollMax(), 4) << "seven rows to reach, four shown";
    ExpectEditorOverCurrentField();
    KeepScreenshot("tablerows-typed", m_frame->GetSafeHwnd());
    EXPECT_EQ(Costs(7), (std::vector<std::string>{"100", "200", "300", "400", "500", "600", ""}));
    EXPECT_EQ(m_return.Read("EST1A.A_SUMME"), "2100");
    m_user.Press(VK_DOWN);
    // rfind with position 0 matches only at the start, so this asks whether the name begins with
    // A_. The total A_SUMME begins that way too; Down must therefore land beyond it as well.
    EXPECT_NE(Current().rfind("A_", 0), 0u) << Current() << ": no row beyond the empty one, Down leaves the table";
    EXPECT_FALSE(PanelShown());

    GoTo("A_KOSTEN", 7);
    for (int up = 0; up < 6; ++up)
        m_user.Press(VK_UP);
    EXPECT_EQ(Current(), "A_KOSTEN 1");
    EXPECT_EQ(FirstShown(), 1) << "the rows follow the cursor back";
    ExpectEditorOverCurrentField();

    // Tab walks the rows in use and the empty one, then leaves the table for its total.
    GoTo("A_EIGEN", 6);
    // From the last column Tab wraps to the first column of the next row. Four more Tabs pass the
    // remaining columns of row 7 and end on the total, because row 7 is the empty row and no
    // further one can be reached.
    m_user.Press(VK_TAB);
    EXPECT_EQ(Current(), "A_ART 7");
    for (int tab = 0; tab < 4; ++tab)
        m_user.Press(VK_TAB);
    EXPECT_EQ(Current(), "A_SUMME 0") << "past the table its total";
    m_user.Press(VK_TAB, User::kShift);
    EXPECT_EQ(Current(), "A_EIGEN 7") << "back into the table at its last row to show";
    EXPECT_EQ(FirstShown(), 4);
}

TEST_F(TableWindow, TheBarAndThePageKeysMoveTheRows) {
    TypeCosts({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    // Typing nine amounts left the cursor on row 10 with rows 7 to 10 shown. Going to row 1 first
    // brings the table back to its top; row 2 then shows already and moves nothing.
    GoTo("A_KOSTEN", 1);
    GoTo("A_KOSTEN", 2);
    EXPECT_EQ(FirstShown(), 1);
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* current;
        uint16_t first;
    };
    CScrollBar& bar = *Handler().GetScrollBar();
    const auto scroll = [&](UINT code, int position) { Scroll(code, position); };
    // The steps build on each other, so their order must stay. With 9 rows used the last to reach
    // is 10 and the largest first row 7: from row 2, first 1, Page Down gives 6 and 5, and the
    // second one 10 and 7 rather than 9. Thumb position 7 shows rows 7 to 10, so the cursor on 6
    // is moved to 7. Top and bottom also change the column: top goes to the first one, bottom to
    // the last one in row 9, the last used row.
    const Step steps[] = {
        {"Page Down", [&] { m_user.Press(VK_NEXT); }, "A_KOSTEN 6", 5},
        {"Page Down again", [&] { m_user.Press(VK_NEXT); }, "A_KOSTEN 10", 7},
        {"Page Up", [&] { m_user.Press(VK_PRIOR); }, "A_KOSTEN 6", 3},
        {"the thumb keeps the row while it shows", [&] { scroll(SB_THUMBPOSITION, 4); }, "A_KOSTEN 6", 4},
        {"the thumb takes the row along when it would leave", [&] { scroll(SB_THUMBPOSITION, 7); }, "A_KOSTEN 7", 7},
        {"line up", [&] { scroll(SB_LINEUP, 0); }, "A_KOSTEN 6", 6},
        {"top", [&] { scroll(SB_TOP, 0); }, "A_ART 1", 1},
        {"bottom", [&] { scroll(SB_BOTTOM, 0); }, "A_EIGEN 9", 7},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Current(), step.current) << step.what;
        EXPECT_EQ(FirstShown(), step.first) << step.what;
        // The bar's position is the number of the first row shown, so both are held against the
        // same value.
        EXPECT_EQ(ScrollPos(), step.first) << step.what;
        ExpectEditorOverCurrentField();
    }

    // A click on the bar's lower arrow moves one row down, as the user does it.
    GoTo("A_KOSTEN", 1);
    // Row 4 is now the lowest of rows 1 to 4, so that a single step down must also shift the rows
    // by one.
    GoTo("A_KOSTEN", 4);
    CRect arrow;
    bar.GetWindowRect(&arrow);
    // Four pixels above the bar's lower end, in the middle of its width, lies inside the arrow.
    // The point is in screen coordinates, as GetWindowRect gives them.
    m_user.Click(CPoint((arrow.left + arrow.right) / 2, arrow.bottom - 4));
    m_user.Settle();
    EXPECT_EQ(Current(), "A_KOSTEN 5");
    EXPECT_EQ(FirstShown(), 2);
    KeepScreenshot("tablerows-scrolled", m_frame->GetSafeHwnd());
}

TEST_F(TableWindow, TheBarAndTheEditorMoveWithTheWindowsScrolling) {
    GoTo("A_KOSTEN", 1);
    // The panel's rectangle comes in screen coordinates and is mapped to the form window's client
    // area, so that it can be compared with the cell's rectangle.
    const auto panelTop = [&] {
        RECT panel{};
        ::GetWindowRect(Handler().GetPanel()->m_hWnd, &panel);
        ::MapWindowPoints(nullptr, m_window->m_hWnd, reinterpret_cast<POINT*>(&panel), 2);
        return panel.top;
    };
    RECT cell{};
    ASSERT_EQ(m_window->GetFieldClientRect(Field("A_ART"), 1, cell), kStatusOk);
    const int before = panelTop();
    EXPECT_EQ(before, cell.top - Handler().GetFrameHeight());
    // Sent to the form window itself and without a bar in lParam, this scrolls the page and not
    // the table. Line up moves the content down, so the panel's top must grow.
    m_window->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    m_user.Settle();
    // The cell has moved with the page and must be read again; the panel keeps its distance of one
    // frame height above the first row.
    ASSERT_EQ(m_window->GetFieldClientRect(Field("A_ART"), 1, cell), kStatusOk);
    EXPECT_GT(panelTop(), before) << "the form moved down";
    EXPECT_EQ(panelTop(), cell.top - Handler().GetFrameHeight());
    ExpectEditorOverCurrentField();
}

TEST_F(TableWindow, ASideButtonThatWouldReachTheTablesBarStandsLeftOfItsEditor) {
    // The typed costs get their itemization button at the left end of their box, so that the typed amount ends where
    // the shown ones do; the calculated column beside the table's bar gets its override button at the left.
    ScriptedReturn::Store(*m_form, "A_KOSTEN", 1, "300");
    // The value was stored straight into the form, so the calculated fields, A_EIGEN among them,
    // need this pass before the editors are opened on them.
    m_return.Calculate();
    GoTo("A_KOSTEN", 1);
    const auto* edit = dynamic_cast<zweEditFieldEditor*>(m_window->GetFormEditor()->GetCurrentEditor());
    ASSERT_NE(edit, nullptr);
    CRect control;
    CRect button;
    ::GetWindowRect(EditWindow(), &control);
    ASSERT_TRUE(edit->GetButton(zweEditFieldEditor::SideButton::kItemize)->IsWindowVisible());
    edit->GetButton(zweEditFieldEditor::SideButton::kItemize)->GetWindowRect(&button);
    EXPECT_LT(button.left, control.left) << "left of the control";
    EXPECT_LT(button.right, control.right) << "inside the box";

    GoTo("A_EIGEN", 1);
    const auto* amount = dynamic_cast<zweAmountFieldEditor*>(m_window->GetFormEditor()->GetCurrentEditor());
    ASSERT_NE(amount, nullptr);
    const CButton* beside = amount->GetButton(amount->ChooseSideButton());
    ASSERT_TRUE(beside && beside->IsWindowVisible());
    CRect face;
    CRect bar;
    amount->GetPopupWindow()->GetWindowRect(&face);
    beside->GetWindowRect(&button);
    Handler().GetScrollBar()->GetWindowRect(&bar);
    // Checks the condition that the test depends on: a button at the right would run into the bar.
    // With a face ending at 700 and a button 16 wide, the bar must begin before 719. If the layout
    // ever leaves room there, the test stops instead of passing for the wrong reason.
    ASSERT_LT(bar.left, face.right + button.Width() + 3) << "no room before the bar";
    EXPECT_LT(button.left, face.left) << "left of the face";
    EXPECT_LE(button.right, face.left + 2);
    // Both inside the field's box, with the face's margin, rather than over the column before it.
    RECT cell{};
    // The face and the button are known in screen coordinates, so the cell is mapped to the screen
    // before they are compared.
    ASSERT_EQ(m_window->GetFieldClientRect(Field("A_EIGEN"), 1, cell), kStatusOk);
    ::MapWindowPoints(m_window->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&cell), 2);
    constexpr int kFaceMargin = 3;
    EXPECT_GE(button.left, cell.left - kFaceMargin);
    EXPECT_LE(face.right, cell.right + kFaceMargin);
    KeepScreenshot("sidebuttons-table-left", m_frame->m_hWnd);
}

TEST_F(TableWindow, AValueThatIsRefusedKeepsTheRowsWhereTheyWere) {
    for (uint16_t row = 1; row <= 8; ++row)
        Enter(*m_form, "K_NAME", "Kind " + std::to_string(row), row);
    GoTo("K_MONATE", 1);
    m_user.Type("13");
    std::string message;
    // Has to be set up before the scroll: the message box runs its own message loop inside the
    // call, and only this step closes it with Return.
    m_user.Then([&] {
        message = GetWindowText(::GetActiveWindow());
        m_user.Press(VK_RETURN);
    });
    // First row 3 would push row 1 out of the page, so the cursor would have to leave the field.
    // The refused 13 forbids that, and the whole scroll is dropped.
    Scroll(SB_THUMBPOSITION, 3);
    EXPECT_FALSE(message.empty()) << "the field says why";
    EXPECT_EQ(Current(), "K_MONATE 1");
    EXPECT_EQ(FirstShown(), 1) << "the rows stay";
    EXPECT_EQ(GetWindowText(EditWindow()), "13") << "and so does the typed text";

    // Twelve children at most: the bar ends there, six rows after the first six.
    for (uint16_t row = 9; row <= 12; ++row)
        Enter(*m_form, "K_NAME", "Kind " + std::to_string(row), row);
    // A month count that is accepted has to stand in the field before Down can leave it.
    m_user.Type("6");
    m_user.Press(VK_DOWN);
    // Twelve rows with six shown: 12 - 6 + 1 = 7.
    EXPECT_EQ(ScrollMax(), 7);
    Scroll(SB_BOTTOM, 0);
    EXPECT_EQ(FirstShown(), 7);
    // Compares only the row, from the blank on, because bottom may change the column.
    EXPECT_EQ(Current().substr(Current().find(' ')), " 12");
}

TEST_F(TableWindow, TheFramedTableIsBorderedWhileItsWindowIsActive) {
    GoTo("A_KOSTEN", 1);
    // The border's left bar lies on the shaded page, left of the table's own line.
    zweDeviceRect table;
    {
        CClientDC dc(m_window);
        zweOutputDevice& device = *m_window->GetPage()->GetDevice();
        // The table's rectangle is worked out with the DC that the page's device holds. The
        // window's DC is attached just for that, and the former one is put back before this block
        // ends and dc is destroyed.
        CDC* previous = device.GetDC();
        device.Attach(&dc);
        ASSERT_EQ(Handler().GetCurrentTable()->GetTableRect(table), kStatusOk);
        device.Attach(previous);
    }
    const auto borderPixel = [&] {
        HDC dc = ::GetDC(m_window->m_hWnd);
        // Two pixels left of the table at half its height. Each call reads the screen anew, while
        // the point stays the one measured at the start.
        const COLORREF pixel = ::GetPixel(dc, table.left - 2, (table.top + table.bottom) / 2);
        ::ReleaseDC(m_window->m_hWnd, dc);
        return pixel;
    };
    EXPECT_EQ(borderPixel(), RGB(0, 0, 0)) << "the border";
    // Puts the window into the state of an inactive one without another window having to come to
    // the front; SetAsActive(TRUE) below takes it back.
    m_window->SendMessage(kMsgHideEditor, 1, 0);
    m_user.Settle();
    EXPECT_NE(borderPixel(), RGB(0, 0, 0)) << "an inactive window shows no border";
    EXPECT_FALSE(PanelShown());
    m_window->SetAsActive(TRUE);
    m_user.Settle();
    EXPECT_EQ(borderPixel(), RGB(0, 0, 0));
    EXPECT_TRUE(PanelShown());

    GoTo("NAME", 0);
    EXPECT_EQ(Handler().GetCurrentTable(), nullptr);
    EXPECT_FALSE(PanelShown()) << "leaving the table hides its bar";
    EXPECT_NE(borderPixel(), RGB(0, 0, 0)) << "and its border";

    // The table of the disabled shows both its rows: it neither scrolls nor is it framed, and the cursor reaches
    // both while they are empty.
    GoTo("A_ART", 1);
    m_user.Press(VK_TAB, User::kShift);
    EXPECT_EQ(Current(), "B_PAUSCH 2");
    GoTo("GRAD", 2);
    // The cursor is in a table here, so the hidden panel comes from the table having no window
    // rows and not from a missing table.
    ASSERT_NE(Handler().GetCurrentTable(), nullptr);
    EXPECT_FALSE(Handler().HasWindowRows(*Handler().GetCurrentTable()));
    EXPECT_FALSE(PanelShown());
}

TEST_F(TableWindow, RemovingARowMovesTheRestUpAndTheTotalFollows) {
    TypeCosts({"100", "200", "300", "400", "500", "600"});
    GoTo("A_KOSTEN", 2);
    EXPECT_TRUE(UpdateOf(*m_window, kCmdRemoveTableRow).enabled);
    EXPECT_TRUE(RunCommand(*m_window, kCmdRemoveTableRow));
    m_user.Settle();
    // Taking out the 200 leaves 2100 - 200 = 1900. Five used rows and the empty one make six to
    // reach, so the bar's range falls to 6 - 4 + 1 = 3.
    EXPECT_EQ(Costs(6), (std::vector<std::string>{"100", "300", "400", "500", "600", ""}));
    EXPECT_EQ(m_return.Read("EST1A.A_SUMME"), "1900");
    EXPECT_EQ(Current(), "A_KOSTEN 2") << "the cursor stays on the row, now the next one";
    ExpectEditorOverCurrentField();
    EXPECT_EQ(ScrollMax(), 3) << "six rows to reach";

    // A row with an amount from the finance program stays, and the user is told why.
    Enter(*m_form, "A_KOSTEN", "999", 3, kCellFromFinanceProgram);
    GoTo("A_KOSTEN", 3);
    EXPECT_FALSE(UpdateOf(*m_window, kCmdRemoveTableRow).enabled);
    std::string caption;
    // Waits for the message box that the command is about to show, so it must be set up before
    // RunCommand.
    m_user.Then([&] {
        caption = GetWindowText(::GetActiveWindow());
        m_user.Press(VK_RETURN);
    });
    // The command is run although its update disabled it, which shows that it refuses such a row
    // by itself too.
    RunCommand(*m_window, kCmdRemoveTableRow);
    m_user.Settle();
    EXPECT_EQ(caption, "Tabellenfehler");
    EXPECT_EQ(Shown(*m_form, "A_KOSTEN", 3), "999");
}

TEST_F(TableWindow, SortingOrdersTheRowsByTheirColumn) {
    GoTo("A_ART", 1);
    for (const char* kind : {"Pflege", "Beerdigung", "Kur"}) {
        m_user.Type(kind);
        m_user.Press(VK_DOWN);
    }
    // The column of the cursor decides what the rows are sorted by, here A_ART; the row of the
    // cursor does not matter for the order.
    GoTo("A_ART", 2);
    EXPECT_TRUE(UpdateOf(*m_window, kCmdSortTable).enabled);
    EXPECT_TRUE(RunCommand(*m_window, kCmdSortTable));
    m_user.Settle();
    EXPECT_EQ(Shown(*m_form, "A_ART", 1) + "," + Shown(*m_form, "A_ART", 2) + "," + Shown(*m_form, "A_ART", 3),
              "Beerdigung,Kur,Pflege");
    ExpectEditorOverCurrentField();
    GoTo("NAME", 0);
    EXPECT_FALSE(UpdateOf(*m_window, kCmdSortTable).enabled) << "no table";
    EXPECT_FALSE(UpdateOf(*m_window, kCmdRemoveTableRow).enabled);
}

TEST_F(TableWindow, TheItemizationDialogSortsAndRemovesRowsWhileItsTableIsCurrent) {
    // The rows go in unsorted, so that sorting and then removing the first row leaves a result
    // that neither step alone would give.
    zfsForm& itemization = AddItemization(*m_form, "KRANKEN");
    Enter(itemization, "BELEG", "Zahnarzt", 1);
    Enter(itemization, "BELEG", "Apotheke", 2);
    Enter(itemization, "BELEG", "Brille", 3);
    // Whether the dialog's two table buttons are enabled after an idle pass.
    const auto buttons = [&] {
        // The buttons follow the current field only in an idle pass, so one is sent by hand before
        // their state is read. Gives "- -" with both disabled and "sort remove" with both enabled.
        HWND dialog = ::GetActiveWindow();
        ::SendMessage(dialog, kMsgIdleDialog, 0, 0);
        return std::string(::IsWindowEnabled(::GetDlgItem(dialog, zweItemizationWnd::kIdSort)) ? "sort" : "-") +
               (::IsWindowEnabled(::GetDlgItem(dialog, zweItemizationWnd::kIdRemoveRow)) ? " remove" : " -");
    };
    std::vector<std::string> seen;
    // Set up before Run, which returns only when the dialog has closed. If the dialog or its form
    // window is not found, the second entry is missing and the comparison below fails.
    m_user.Then([&] {
        seen.push_back(buttons()); // on the title
        auto* dialog = dynamic_cast<zweItemizationWnd*>(CWnd::FromHandle(::GetActiveWindow()));
        if (dialog && dialog->GetFormWindow() &&
            dialog->GetFormWindow()->GoToField(FieldOf(itemization, "BELEG"), 1, true, false) == kStatusOk)
            seen.push_back(buttons()); // on the first row
        // Alt+O sorts to Apotheke, Brille, Zahnarzt, Alt+Z removes the first row, which leaves
        // Brille and Zahnarzt, and Alt+C closes the dialog so that Run returns.
        m_user.Press('O', User::kAlt);
        m_user.Press('Z', User::kAlt);
        m_user.Press('C', User::kAlt);
    });
    zweItemizationWnd::Run(itemization);
    m_user.Settle();
    EXPECT_EQ(seen, (std::vector<std::string>{"- -", "sort remove"}));
    EXPECT_EQ(Shown(itemization, "BELEG", 1) + "," + Shown(itemization, "BELEG", 2), "Brille,Zahnarzt")
        << "sorted, then the first row removed";
}

// The Anlage N of a new return, in a document: each row of its business trips carries its own worksheet.
class TripWindow : public TableWindow {
protected:
    // The window gets the document here, because a row's worksheet is a form of its own and the
    // window finds the removal of forms through the document.
    TripWindow() : TableWindow("N[1]", true) {}

    // Answers the message box that the command shows with the button of that text; its text is kept.
    void AnswerWith(const char* button) {
        // Runs only once the box is up, so call this before the command. The lambda keeps the
        // pointer and not the text, which suits the string literals passed here.
        m_user.Then([this, button] {
            HWND box = ::GetActiveWindow();
            // For a message box this is the caption, not the question inside it.
            m_asked = GetWindowText(box);
            for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                const std::string text = GetWindowText(child);
                // A part of the text is enough, so a button labelled "&Ja" is found by "Ja" as
                // well.
                if (text.find(button) != std::string::npos) {
                    m_user.Click(child);
                    return;
                }
            }
            ADD_FAILURE() << "no button " << button;
            // Without this the box would stay open and the command would never return; the failure
            // is recorded before.
            m_user.Press(VK_ESCAPE);
        });
    }

    std::string m_asked;
};

TEST_F(TripWindow, ARowWithItsWorksheetGoesOnlyWhenTheUserSaysYes) {
    Enter(AddChild(*m_form, "REISE"), "ZIEL", "Bonn, Messe");
    Enter(AddChild(*m_form, "REISE"), "ZIEL", "Augsburg, Kunde");
    // The worksheets are tied to their rows in the order in which they were added: Bonn is row 1
    // and Augsburg row 2.
    m_return.Calculate();
    const uint16_t trips = LineOf(*m_form, "REISEN");
    zccStatus status = kStatusOk;
    ASSERT_NE(m_form->GetTableRowForm(status, trips, 1), nullptr);
    GoTo("R_BETRAG", 1);

    AnswerWith("Nein");
    RunCommand(*m_window, kCmdRemoveTableRow);
    m_user.Settle();
    // The text is in the single-byte Windows code page, where E4 is the a with umlaut. The escape
    // ends before the t, which is no hexadecimal digit.
    EXPECT_EQ(m_asked, "Entfernen best\xE4tigen") << "the caption of the question";
    EXPECT_EQ(m_return.FormSet().FormsNamed("REISE").size(), 2u) << "No keeps the row and its worksheet";
    EXPECT_EQ(Shown(*m_form->GetTableRowForm(status, trips, 1), "ZIEL"), "Bonn, Messe");

    AnswerWith("Ja");
    RunCommand(*m_window, kCmdRemoveTableRow);
    m_user.Settle();
    // An assertion, because the lines after it look at the worksheet that must be left in row 1.
    ASSERT_EQ(m_return.FormSet().FormsNamed("REISE").size(), 1u) << "Yes removes the worksheet with the row";
    ASSERT_NE(m_form->GetTableRowForm(status, trips, 1), nullptr);
    EXPECT_EQ(Shown(*m_form->GetTableRowForm(status, trips, 1), "ZIEL"), "Augsburg, Kunde") << "the next row moved up";
    EXPECT_EQ(Current(), "R_BETRAG 1");
}

} // namespace
