// The dialog of an interview question on the headless screen: its controls per kind, their ids and styles, the
// layout by codes and columns, the values they load and store, the focus, and a user who types and clicks.

#include "formview/formcommandids.h"
#include "formview/zweFieldEdit.h"
#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdButtonControl.h"
#include "navigator/dialog/zgdCheckBoxControl.h"
#include "navigator/dialog/zgdComboBoxControl.h"
#include "navigator/dialog/zgdEditControl.h"
#include "navigator/dialog/zgdListBoxControl.h"
#include "navigator/dialog/zgdRadioButtonControl.h"
#include "navigator/dialog/zgdStaticControl.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/winapp.h"
#include "tests/navigatordialog/dialoghost.h"
#include "tests/platform/win/support/user.h"
#include "uikit/uikitconstants.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

// Each window of the dialog in creation order: "id class text group?".
std::vector<std::string> Windows(const DialogPage& page) {
    std::vector<std::string> windows;
    for (HWND child = ::GetWindow(page.frame.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == kCmdItemize)
            continue; // an entry's Itemize button, no control of the question
        std::string line = std::to_string(::GetDlgCtrlID(child));
        const DWORD style = GetWindowStyle(child);
        if (style & WS_GROUP)
            line += " group";
        windows.push_back(line);
    }
    // Sorted as text, so the result does not depend on the order in which the windows lie. The ids
    // all have four digits, so text order is also number order.
    std::sort(windows.begin(), windows.end());
    return windows;
}

// The tests compare this rectangle directly with the page's area, so both must be in the same
// coordinates.
CRect Placed(const CWnd& window) {
    return zgdDialogControl::WindowRect(window);
}

// Measures a text in the page's own font, as a label's width depends on it. The text is converted
// first because the literals are UTF-8, where an umlaut takes two bytes. The old font goes back
// into the device context before the context is released.
CSize Extent(DialogPage& page, const char* text) {
    CClientDC dc(&page.frame);
    CFont* old = dc.SelectObject(&page.font);
    const CSize size = dc.GetTextExtent(Utf8ToAnsi(text).c_str());
    dc.SelectObject(old);
    return size;
}

class Dialog : public Test {
protected:
    CWinApp app;
    User user;
};

// A label uses up an id of its own. In "Benannt" the first edit takes 5001 for its label and 5002
// for itself, the radio control 5003 and then 5004 to 5006 for its buttons, the combo box 5007 and
// 5008, the list 5009 and 5010, and the closing text 5011.
TEST_F(Dialog, ControlsTakeConsecutiveIdsAndAGroupStartsAfterARadioControl) {
    const struct {
        const char* item;
        std::vector<std::string> windows;
    } cases[] = {
        // label and edit; three radio buttons without a label, the first starting the group; a check box after
        // them; an edit without a label.
        {"Ids", {"5001", "5002 group", "5003 group", "5004", "5005", "5006 group", "5007 group"}},
        // with a label the radio buttons follow it; a combo box after them starts a group, a list box elsewhere not.
        {"Benannt",
         {"5001", "5002 group", "5003", "5004 group", "5005", "5006", "5007", "5008 group", "5009", "5010", "5011"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        DialogPage page(c.item);
        ASSERT_EQ(page.Build(), kStatusOk);
        EXPECT_EQ(Windows(page), c.windows);
    }
}

TEST_F(Dialog, EachKindMakesItsWindowsAndALabelShowsItsAmpersand) {
    DialogPage page("Alle");
    ASSERT_EQ(page.Build(), kStatusOk);
    // The controls stand in the order of the question's definition, so the positions used below
    // follow the lines of node "Alle".
    ASSERT_EQ(page.controls.GetCount(), 7u);
    auto* text = dynamic_cast<zgdStaticControl*>(page.controls.GetAt(0));
    ASSERT_NE(text, nullptr);
    // A single ampersand in a window text marks the next letter as the access key and is not
    // drawn. The label doubles it so that the user sees "A & B".
    EXPECT_EQ(text->GetLabelText(), "A && B");
    EXPECT_EQ(std::string(text->GetFirstWindow()->GetWindowText()), "A && B");
    auto* edit = dynamic_cast<zgdEditControl*>(page.controls.GetAt(1));
    ASSERT_NE(edit, nullptr);
    // The edit's class follows from its being bound to a form field and not from the field's type:
    // NAME is a text field.
    EXPECT_NE(dynamic_cast<zweAmountEdit*>(edit->GetValueWindow()), nullptr) << "a field-bound edit types as a form";
    auto* radio = dynamic_cast<zgdRadioButtonControl*>(page.controls.GetAt(2));
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->GetButtonCount(), 3u);
    auto* check = dynamic_cast<zgdCheckBoxControl*>(page.controls.GetAt(3));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->GetButton()->GetStyle() & WS_GROUP) << "it ends the radio group before it";
    auto* combo = dynamic_cast<zgdComboBoxControl*>(page.controls.GetAt(4));
    ASSERT_NE(combo, nullptr);
    // This position counts from one, unlike the combo box's own selection: the third choice is 3
    // here and 2 in GetCurSel.
    EXPECT_EQ(combo->GetOtherPosition(), 3) << "\" other \" is the choice of one's own";
    ASSERT_NE(combo->GetOtherEdit(), nullptr);
    // The combo box and the edit for one's own text are two windows of one control and share its
    // id. A command from them can therefore be told apart by its window or notification code, but
    // not by the id.
    EXPECT_EQ(combo->GetOtherEdit()->GetDlgCtrlID(), combo->GetComboBox()->GetDlgCtrlID());
    EXPECT_FALSE(combo->GetComboBox()->GetStyle() & WS_GROUP) << "it follows a check box";
    auto* list = dynamic_cast<zgdListBoxControl*>(page.controls.GetAt(5));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetListBox()->GetCount(), 3);
    EXPECT_NE(dynamic_cast<zgdButtonControl*>(page.controls.GetAt(6)), nullptr);
    EXPECT_EQ(page.pictured.size(), 5u) << "three radio buttons, a check box and a button for the frame to paint";
    KeepScreenshot("interview-dialog-all-kinds", page.frame.m_hWnd);
}

// The numbers 200 and 90 are the right and bottom edges reached so far. Right of the previous
// window is 140 + 20 = 160 and below it 70 + 3 = 73. A new row starts at the area's left edge, at
// 90 + 3 = 93; a new column starts at 200 + 20 = 220, at the area's top.
TEST_F(Dialog, PositionsByCodeAndAnUnknownCodeLeavesTheWindow) {
    const CRect area(10, 10, 470, 300);
    const CRect previous(40, 50, 140, 70);
    const struct {
        int16_t code;
        bool placed;
        CPoint at;
    } cases[] = {
        {zgdLayoutCode::kSamePlace, true, {40, 50}},  {zgdLayoutCode::kRight, true, {160, 50}},
        {zgdLayoutCode::kBelow, true, {40, 73}},      {zgdLayoutCode::kNewRow, true, {10, 93}},
        {zgdLayoutCode::kNewColumn, true, {220, 10}}, {7, false, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CPoint at;
        EXPECT_EQ(zgdDialogControl::PositionFor(c.code, area, previous, 200, 90, at), c.placed);
        // The point is compared just when the code is known; for an unknown one nothing is asked
        // of it.
        if (c.placed) {
            EXPECT_EQ(at, c.at);
        }
    }
}

TEST_F(Dialog, EditsOfAColumnLineUpBehindTheWidestLabel) {
    DialogPage page("Spalten");
    ASSERT_EQ(page.Build(), kStatusOk);
    // A cast to a reference throws when the control is of another kind, so the test fails here and
    // does not go on with a null pointer.
    auto& first = dynamic_cast<zgdEditControl&>(*page.controls.GetAt(0));
    auto& second = dynamic_cast<zgdEditControl&>(*page.controls.GetAt(1));
    auto& third = dynamic_cast<zgdEditControl&>(*page.controls.GetAt(2));
    // A label is as wide as its text plus the text margin. The expected places are built from
    // measured widths, so they hold whatever font the screen provides.
    const int wide = Extent(page, "Ein langer Name").cx + kMarginText.width;
    const int narrow = Extent(page, "Kurz").cx + kMarginText.width;
    ASSERT_GT(wide, narrow);
    const CRect area = page.Area();

    // "below" keeps the second edit in the first one's column group, while "right" opens the next
    // group. Alignment works within a group, so the third edit's label has no part in these
    // indents.
    EXPECT_EQ(first.GetColumnGroup(), 1);
    EXPECT_EQ(second.GetColumnGroup(), 1);
    EXPECT_EQ(third.GetColumnGroup(), 2);
    EXPECT_EQ(first.GetAlignmentIndent(), 0);
    // The indent is what the shorter label lacks to the widest of its group. It moves the edit and
    // not the label, which stays at the area's left edge.
    EXPECT_EQ(second.GetAlignmentIndent(), wide - narrow);
    const CRect label1 = Placed(*first.GetFirstWindow());
    const CRect label2 = Placed(*second.GetFirstWindow());
    EXPECT_EQ(label1.TopLeft(), CPoint(area.left, area.top + kGapBelow)) << "a new row";
    EXPECT_EQ(label2.left, area.left);
    EXPECT_EQ(label2.top, Placed(*first.GetValueWindow()).bottom + kGapBelow) << "below the taller window";
    EXPECT_EQ(Placed(*first.GetValueWindow()).left, area.left + wide + kGapRight);
    EXPECT_EQ(Placed(*second.GetValueWindow()).left, area.left + wide + kGapRight);
    // To the right of the second control, a new group.
    EXPECT_EQ(Placed(*third.GetFirstWindow()).left, Placed(*second.GetValueWindow()).right + kGapRight);

    // A new column starts at the top, right of everything so far; the same place lies on top of it.
    const CRect column = Placed(*page.controls.GetAt(3)->GetFirstWindow());
    // A new column begins exactly at the area's top, whereas the first row above begins one gap
    // below it.
    EXPECT_EQ(column.TopLeft(), CPoint(Placed(*third.GetValueWindow()).right + kGapRight, area.top));
    EXPECT_EQ(Placed(*page.controls.GetAt(4)->GetFirstWindow()).TopLeft(), column.TopLeft());
}

// "Knöpfe" and "Drei" start with the same two buttons, the second to the right of the first. The
// third button in "Drei" is what keeps that line at its normal place on the left.
TEST_F(Dialog, ALonePairOfButtonsOnALineDropsToTheFootAndTheRightEdge) {
    const struct {
        const char* item;
        bool moved;
    } cases[] = {{"Knöpfe", true}, {"Drei", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        DialogPage page(c.item);
        ASSERT_EQ(page.Build(), kStatusOk);
        const CRect left = Placed(*page.controls.GetAt(0)->GetFirstWindow());
        const CRect right = Placed(*page.controls.GetAt(1)->GetFirstWindow());
        if (c.moved) {
            EXPECT_EQ(right.right, page.Area().right);
            EXPECT_EQ(right.bottom, page.GetPrimaryRect().top + kTwoButtonDrop);
            // The controls' reported bottom has to follow the move, or whoever asks for it would
            // get the height from before the drop.
            EXPECT_EQ(page.controls.GetBottom(), page.GetPrimaryRect().top + kTwoButtonDrop);
            // The moved pair also stands closer together than neighbours elsewhere, by
            // kTwoButtonCloser.
            EXPECT_EQ(right.left - left.right, kGapRight - kTwoButtonCloser);
        } else {
            EXPECT_EQ(left.left, page.Area().left);
            EXPECT_LT(page.controls.GetBottom(), page.GetPrimaryRect().top + kTwoButtonDrop);
        }
    }
}

TEST_F(Dialog, AControlThatCannotBeMadeLeavesNoDialogAndTheIdsStartAgain) {
    DialogPage page("Sechs");
    // The pictures are copied before they are cleared, so that the second build can have them
    // back. With none left, FindButtonPicture returns null and the button cannot be made.
    const auto pictures = page.pictures;
    page.pictures.clear();
    // Three edits have already been built when "Vier" fails. Building is all or nothing: the
    // status comes back and no control, window or picture entry may remain.
    EXPECT_EQ(page.Build(), kStatusNoButtonPicture) << "the fourth control, a button, finds no picture";
    EXPECT_EQ(page.controls.GetCount(), 0u);
    EXPECT_FALSE(page.controls.IsValid());
    EXPECT_THAT(Windows(page), IsEmpty()) << "the windows of the first three went with them";
    EXPECT_THAT(page.pictured, IsEmpty());
    EXPECT_EQ(page.controls.FindFocusWindow(), nullptr);

    page.pictures = pictures;
    ASSERT_EQ(page.Build(), kStatusOk);
    EXPECT_EQ(page.controls.GetCount(), 6u);
    // The failed build had already handed out ids, so the count must restart at 5001 and not go on
    // from there.
    EXPECT_EQ(page.controls.GetAt(0)->GetFirstWindow()->GetDlgCtrlID(), 5001);
}

TEST_F(Dialog, LoadingMatchesChoicesWithoutCaseOrBlanksAndStoresTheFirstWhenNoneMatches) {
    {
        // This question stores into a variable of the interview, not a form field. Its value has
        // blanks around it and a small letter, and still has to select the second button, position
        // 1.
        DialogPage page("Wahl");
        ASSERT_EQ(page.Build(), kStatusOk);
        auto& radio = dynamic_cast<zgdRadioButtonControl&>(*page.controls.GetAt(0));
        EXPECT_EQ(radio.GetButton(1)->SendMessage(kMsgGetState), 1) << "\"  grün \" is \"Grün\"";
        EXPECT_EQ(radio.GetButton(0)->SendMessage(kMsgGetState), 0);
    }
    DialogPage page("Alle");
    // The value must be in the field before Build, because Build loads the controls from the
    // fields.
    page.Value("ART", "Selbständig");
    ASSERT_EQ(page.Build(), kStatusOk);
    EXPECT_EQ(page.Value("FARBE"), "Rot") << "an empty field takes the first choice at once";
    // The list stands on VERH, a group of check marks. Its first choice "Ledig" therefore sets the
    // mark LEDIG, the first of that group.
    EXPECT_EQ(page.Value("LEDIG"), "X") << "and so does a group of check marks";
    auto& combo = dynamic_cast<zgdComboBoxControl&>(*page.controls.GetAt(4));
    EXPECT_EQ(combo.GetComboBox()->GetCurSel(), 2) << "a text of one's own selects \" other \"";
    EXPECT_TRUE(combo.GetOtherEdit()->IsWindowVisible());
    EXPECT_EQ(AnsiToUtf8(std::string(combo.GetOtherEdit()->GetWindowText())), "Selbständig");
    EXPECT_EQ(page.Value("ART"), "Selbständig");
    EXPECT_EQ(combo.GetTabStopWindow(), combo.GetOtherEdit()) << "the focus goes to the text of one's own";
}

TEST_F(Dialog, AListOnAGroupOfCheckMarksSetsTheChosenMarkAndReadsThePositionBack) {
    DialogPage page("Gruppe");
    ASSERT_EQ(page.Build(), kStatusOk);
    auto& list = dynamic_cast<zgdListBoxControl&>(*page.controls.GetAt(0));
    list.GetListBox()->SetCurSel(2);
    // Building has already stored the first choice and may have asked for redraws. They are
    // dropped here so that the next checks see just what this store causes.
    page.redraws.clear();
    ASSERT_EQ(list.StoreValue(), kStatusOk);
    EXPECT_EQ(page.Value("GESCH"), "X");
    // LEDIG was marked when the page was built; choosing another entry must take that mark away
    // again.
    EXPECT_EQ(page.Value("LEDIG"), "");
    // The group's own value is the position of its marked field counted from one, so list entry 2
    // reads as 3.
    EXPECT_EQ(page.Value("VERH"), "3");
    EXPECT_THAT(page.redraws, Contains(kRedrawChoiceGroup));
    EXPECT_THAT(page.shownFields, Contains("GESCH")) << "the chosen mark is the pane's field";

    page.redraws.clear();
    ASSERT_EQ(list.StoreValue(), kStatusOk);
    EXPECT_THAT(page.redraws, IsEmpty()) << "the same choice again changes nothing";

    ASSERT_EQ(page.Build(), kStatusOk);
    // The control is fetched anew because the page has been built a second time. Its selection now
    // comes from the stored value: position 3 selects entry 2.
    auto& again = dynamic_cast<zgdListBoxControl&>(*page.controls.GetAt(0));
    EXPECT_EQ(again.GetListBox()->GetCurSel(), 2);
}

TEST_F(Dialog, AChoiceThatIsNoDateIsRefusedAndTheFieldKeepsItsValue) {
    DialogPage page("Datum");
    ASSERT_EQ(page.Build(), kStatusOk);
    ASSERT_EQ(page.Value("BORN"), "01.01.1960");
    auto& combo = dynamic_cast<zgdComboBoxControl&>(*page.controls.GetAt(0));
    // Selecting from code sends no notification, so the test passes CBN_SELENDOK on itself. Entry
    // 1 is 31 February; the field already holds entry 0, stored when the page was built.
    combo.GetComboBox()->SetCurSel(1);
    zccStatus status = kStatusOk;
    // The return value says that the command belonged to a control, and the status says how it
    // went. A refused choice is therefore TRUE together with kStatusInvalid.
    EXPECT_TRUE(
        page.controls.OnCommand(status, combo.GetComboBox()->GetDlgCtrlID(), CBN_SELENDOK, combo.GetComboBox()));
    EXPECT_EQ(status, kStatusInvalid);
    EXPECT_EQ(page.Value("BORN"), "01.01.1960");
    EXPECT_THAT(page.refused, ElementsAre(kStatusInvalid)) << "the user is told";
}

TEST_F(Dialog, TheFocusGoesToTheRememberedButtonTheNamedItemOrTheFirstTabStop) {
    {
        DialogPage page("Knöpfe");
        // The remembered answer must be set before Build. It is matched against the button's text,
        // and "Nein" wins over "Ja", which comes first.
        page.remembered = zccString("Nein");
        ASSERT_EQ(page.Build(), kStatusOk);
        EXPECT_EQ(page.controls.FindFocusWindow(), page.controls.GetAt(1)->GetFirstWindow());
        auto& no = dynamic_cast<zgdButtonControl&>(*page.controls.GetAt(1));
        EXPECT_EQ(no.GetButton()->GetKind(), zafBitmapButton::kDefaultPush) << "drawn as the default button";
    }
    {
        DialogPage page("Fokus");
        ASSERT_EQ(page.Build(), kStatusOk);
        // The question's focus number counts from one: 2 names the edit "Name", which is at
        // position 1 after the text.
        EXPECT_EQ(page.controls.FindFocusWindow(),
                  dynamic_cast<zgdEditControl&>(*page.controls.GetAt(1)).GetValueWindow());
    }
    {
        DialogPage page("Ids");
        ASSERT_EQ(page.Build(), kStatusOk);
        // Without a remembered button or a named item the first tab stop gets the focus. That is
        // the edit's value window and not its label, which comes before it.
        EXPECT_EQ(page.controls.FindFocusWindow(),
                  dynamic_cast<zgdEditControl&>(*page.controls.GetAt(0)).GetValueWindow());
    }
    {
        DialogPage page("Leer");
        ASSERT_EQ(page.Build(), kStatusOk);
        // A question with nothing but text has no tab stop, so callers must be ready for null.
        EXPECT_EQ(page.controls.FindFocusWindow(), nullptr);
    }
}

TEST_F(Dialog, TypingTabbingAndClickingStoreIntoTheFormsAndTheAnswerGoesOn) {
    DialogPage page("Alle");
    // Tab moves between controls just when IsDialogMessage sees the message before it is
    // dispatched; otherwise the key would go to the edit and the focus would stay there.
    user.SetPreTranslate([&](MSG& message) { return page.frame.IsDialogMessage(&message); });
    ASSERT_EQ(page.Build(), kStatusOk);
    auto& edit = dynamic_cast<zgdEditControl&>(*page.controls.GetAt(1));
    user.Click(edit.GetValueWindow()->m_hWnd);
    EXPECT_THAT(page.shownFields, Contains("NAME")) << "the focused field is shown in the form";
    user.Type("Meier");
    // Leaving the edit is the moment by which its text has to be in the form. The radio button and
    // the check box below are expected to store with the click itself.
    user.Press(VK_TAB);
    EXPECT_EQ(page.Value("NAME"), "Meier");

    auto& radio = dynamic_cast<zgdRadioButtonControl&>(*page.controls.GetAt(2));
    user.Click(radio.GetButton(2)->m_hWnd);
    EXPECT_EQ(page.Value("FARBE"), "Blau");
    auto& check = dynamic_cast<zgdCheckBoxControl&>(*page.controls.GetAt(3));
    user.Click(check.GetButton()->m_hWnd);
    EXPECT_EQ(page.Value("KIRCHE"), "X");
    KeepScreenshot("interview-dialog-answered", page.frame.m_hWnd);

    auto& next = dynamic_cast<zgdButtonControl&>(*page.controls.GetAt(6));
    user.Click(next.GetButton()->m_hWnd);
    EXPECT_EQ(page.remembered, "Weiter");
    // The button's answer is remembered first. The command it leads to belongs to no control, so
    // it ends up in the frame's list, where a real frame would go to the next screen.
    EXPECT_THAT(page.frame.commands, Contains(kCmdNext));
}

} // namespace
