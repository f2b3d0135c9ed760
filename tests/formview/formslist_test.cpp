/*
 * Drives the modal dialogs that list, pick, open and remove forms through simulated keys and
 * clicks, and checks what reaches a recording host. A test queues steps with user.Then and
 * afterwards runs the command or target that opens the dialog; the steps work on the open window
 * in the order queued, so the last one has to close it. The effect of a click or key is read in a
 * later step, or after the run from host.events and the form set. The tests share a small
 * hand-built return or a new return of the shipped definitions, under alias names that give
 * separate suites.
 */
#include "formview/formcommandids.h"
#include "formview/formviewconstants.h"
#include "formview/zfmEditItemization.h"
#include "formview/zfmFormsListTarget.h"
#include "formview/zfmRemoveForm.h"
#include "formview/zfmSelectFormDialogs.h"
#include "formview/zfmSelectionCommands.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/winapp.h"
#include "shell/shellconstants.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/formview/formcommandhost.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/formfixture.h"

#include <set>

namespace {

// The list box of the forms list dialog, used as the default below; tests of the other dialogs
// pass the id of their own list.
constexpr int kList = 24004;

std::vector<std::string> Lines(HWND dialog, int id = kList) {
    return ListBoxLines(dialog, id);
}

// Zero-based line of the selection; a list box without one answers LB_ERR, which arrives here as
// -1.
int Selected(HWND dialog) {
    return static_cast<int>(SendMessage(GetDlgItem(dialog, kList), LB_GETCURSEL, 0, 0));
}

POINT ItemPoint(HWND dialog, int index, int id = kList) {
    return ListItemPoint(dialog, id, index);
}

// The rectangle is the control's whole window in screen coordinates, so compare widths, or
// positions taken while the dialog stays in the same place.
RECT ClientRectOf(HWND dialog, int id) {
    RECT rect;
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    return rect;
}

class FormsList : public FormFixture {
protected:
    FormsList() {
        app.m_pszAppName = "Taldor97";
        Enter(house, "NAME", "Seeblick");
        AddChild(house, "LOAN");
        AddItemization(mainForm, "COST");
        host.current = &house;
    }

    CWinApp app;
    User user;
    zfsForm& house = AddForm(formSet, "HOUSE");
    RecordingFormHost host{formSet};
    zfmFormsListTarget target{host};
};

TEST_F(FormsList, TheReturnsFormsWithTheCurrentOneChosenAndWorksheetsIndented) {
    user.Then([&] {
        const HWND dialog = GetActiveWindow();
        KeepScreenshot("formslist-return", dialog);
        EXPECT_EQ(Lines(dialog), (std::vector<std::string>{"Haus (Seeblick): Vermietung",
                                                           "    Haus (Seeblick) -- Darlehen (ohne Titel)",
                                                           "Mantelbogen", "    Mantelbogen/Kosten Einzelaufstellung"}));
        EXPECT_EQ(Selected(dialog), 0);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 24001)));
        // Hides the two indented lines, so index 1 now means the main form where it meant the loan
        // before. The next step clicks that index, and the "open MAIN" event shows that lines are
        // matched to forms after the list was refilled.
        user.Press('R', User::kAlt); // A&rbeitsblätter zeigen
    });
    user.Then([&] {
        const HWND dialog = GetActiveWindow();
        EXPECT_EQ(Lines(dialog), (std::vector<std::string>{"Haus (Seeblick): Vermietung", "Mantelbogen"}));
        user.Click(ItemPoint(dialog, 1));
        user.Press(VK_RETURN);
    });
    EXPECT_EQ(target.Run(zfmFormsListTarget::kReturnForms), kCmdAllForms);
    EXPECT_THAT(host.events, testing::ElementsAre("open MAIN 0 0"));
}

TEST_F(FormsList, RemovingAFormTakesItsLineAtOnce) {
    host.answers = {IDYES};
    user.Then([&] {
        const HWND dialog = GetActiveWindow();
        // The window exists only while Run is active, so the listener can't be set before this
        // step; it has to be in place before the click that removes the loan.
        host.listener = dialog;
        user.Click(ItemPoint(dialog, 1)); // the loan
        user.Click(GetDlgItem(dialog, 24001));
    });
    user.Then([&] {
        const HWND dialog = GetActiveWindow();
        KeepScreenshot("formslist-removed", dialog);
        EXPECT_EQ(Lines(dialog), (std::vector<std::string>{"Haus (Seeblick): Vermietung", "Mantelbogen",
                                                           "    Mantelbogen/Kosten Einzelaufstellung"}));
        user.Press(VK_ESCAPE);
    });
    // Removing keeps the dialog open, so Escape ends it and the result is 24009, as in any run
    // below that is cancelled, not the kCmdAllForms of an opened form.
    EXPECT_EQ(target.Run(zfmFormsListTarget::kReturnForms), 24009);
    EXPECT_EQ(house.GetChildCount(), 0u);
    EXPECT_EQ(host.questions.size(), 1u);
    // Other events may have been recorded on the way; what matters is that none of them opens a
    // form.
    EXPECT_THAT(host.events, testing::Not(testing::Contains(testing::StartsWith("open"))));
}

TEST_F(FormsList, AllFormsCannotBeRemovedAndTheListGrowsWithTheDialog) {
    user.Then([&] {
        const HWND dialog = GetActiveWindow();
        EXPECT_EQ(IsDlgButtonChecked(dialog, 24003), 1u);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 24001)));
        const RECT list = ClientRectOf(dialog, kList);
        const RECT open = ClientRectOf(dialog, 24000);
        RECT window;
        GetWindowRect(dialog, &window);
        // Widens the dialog by 20 and leaves its top left corner where it was, so differences in
        // screen coordinates are movements inside the dialog. The list takes up all 20, while
        // control 24000 moves right by half of it, 10.
        SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left + 20, window.bottom - window.top,
                     SWP_NOMOVE | SWP_NOZORDER);
        const RECT wider = ClientRectOf(dialog, kList);
        EXPECT_EQ(wider.right - wider.left, list.right - list.left + 20);
        EXPECT_EQ(ClientRectOf(dialog, 24000).left - open.left, 10);
        KeepScreenshot("formslist-all", dialog);
        user.Press(VK_ESCAPE);
    });
    EXPECT_EQ(target.Run(zfmFormsListTarget::kAllForms), 24009);
    // Still the four forms of the fixture: looking through all forms and cancelling neither makes
    // nor removes one.
    EXPECT_EQ(formSet.FormCount(), 4u);
}

} // namespace

namespace {

using EditItemization = FormsList;

TEST_F(EditItemization, TheDialogOpensOrRemovesTheFieldsItemization) {
    zfmRemoveForm remover(host);
    zfmEditItemization edit(host, mainForm, &remover);
    mainForm.SetCursor(FieldOf(mainForm, "COST"), 0);
    // One call is one complete opening of the dialog: it queues the click on the given button and
    // then runs the command, which returns once that click has closed the dialog. The button text
    // also names the screenshot.
    const auto choose = [&](const char* button, int id) {
        user.Then([&, button, id] {
            const HWND dialog = GetActiveWindow();
            KeepScreenshot(button, dialog);
            user.Click(GetDlgItem(dialog, id));
        });
        RunCommand(edit, kCmdEditItemization);
    };
    choose("edititemization-cancel", IDCANCEL);
    EXPECT_TRUE(host.events.empty());
    choose("edititemization-open", 1000);
    EXPECT_THAT(host.events, testing::ElementsAre("open MAIN:ITEM(COST) 0 0"));
    host.events.clear();
    choose("edititemization-remove", 1001);
    // Unlike removal from the forms list, which asks once, this path removes the itemization
    // without asking.
    EXPECT_TRUE(host.questions.empty()) << "no question";
    EXPECT_EQ(mainForm.FindItemizationForm(FieldOf(mainForm, "COST"), 0), nullptr);
    EXPECT_EQ(host.events.back(), "send " + std::to_string(kMsgFormChanged) + " MAIN");

    // No step is queued for this run, so a dialog would have nothing to close it. The last event
    // is still the change message from the removal.
    RunCommand(edit, kCmdEditItemization); // nothing to edit: no dialog
    EXPECT_EQ(host.events.back(), "send " + std::to_string(kMsgFormChanged) + " MAIN");
}

} // namespace

namespace {

// A new return of the shipped set, for the dialogs that list its catalogue.
class ShippedCatalogue : public testing::Test {
protected:
    ShippedCatalogue() { app.m_pszAppName = "Taldor97"; }

    CWinApp app;
    User user;
    // The return comes from product and the host refers to the return, so these three must stay in
    // this order.
    TestEnvironment product{ShippedDefinitions{}};
    zfsFormSet& formSet = product.NewReturn();
    RecordingFormHost host{formSet};
};

using AllForms = ShippedCatalogue;

TEST_F(AllForms, TheCatalogueListsItsFormsAndOpeningOneMakesIt) {
    zfmFormsListTarget target(host);
    // Counted before the first Alt+R, which hides the worksheets; the second Alt+R brings them
    // back before Return opens the selected line.
    size_t withWorksheets = 0; // as the dialog starts
    size_t shown = 0;
    user.Then([&] {
        const HWND dialog = GetActiveWindow();
        withWorksheets = Lines(dialog).size();
        KeepScreenshot("formslist-catalogue", dialog);
        user.Press('R', User::kAlt); // A&rbeitsblätter zeigen
    });
    user.Then([&] {
        const HWND dialog = GetActiveWindow();
        shown = Lines(dialog).size();
        user.Press('R', User::kAlt);
    });
    user.Then([&] { user.Press(VK_RETURN); });
    EXPECT_EQ(target.Run(zfmFormsListTarget::kAllForms), kCmdAllForms);
    EXPECT_GT(shown, 0u);
    // With shown at least 1, the full list has at least 2 lines, yet the return ends up with a
    // single form. The lines therefore stand for forms that can be made, not for forms already
    // there.
    EXPECT_GT(withWorksheets, shown);
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_THAT(host.events[0], testing::StartsWith("open "));
    EXPECT_EQ(formSet.FormCount(), 1u) << "the chosen form was made";
}

} // namespace

namespace {

// A form window that shows the form and goes where it is told.
struct ShowingEditor : zfmFormEditor {
    explicit ShowingEditor(zfsForm& shown) : form(shown) {}
    zccStatus GoToNextErrorField(bool) override { return kStatusNoNextField; }
    zccStatus GoToField(uint16_t field, uint16_t row) override {
        wentTo = {field, row};
        return kStatusOk;
    }
    zfsForm* GetForm() override { return &form; }
    zfsForm& form;
    std::pair<uint16_t, uint16_t> wentTo{};
};

using SelectLine = FormsList;

TEST_F(SelectLine, EachFieldOnceAndTheWindowGoesToTheOneChosen) {
    ShowingEditor editor(mainForm);
    zfmCmdSelectField select(editor);
    mainForm.SetCursor(FieldOf(mainForm, "COST"), 0);
    std::vector<std::string> lines;
    std::vector<std::pair<uint16_t, uint16_t>> places; // the field and row behind each line
    user.Then([&] {
        const HWND dialog = GetActiveWindow();
        lines = Lines(dialog, 1003);
        for (size_t i = 0; i < lines.size(); ++i) {
            // The item data packs the field into the low word and the row into the high word:
            // 0x00010005 would be field 5, row 1. It is read here because the list box is gone
            // once the command returns.
            const auto data = static_cast<DWORD>(SendMessage(GetDlgItem(dialog, 1003), LB_GETITEMDATA, i, 0));
            places.emplace_back(LOWORD(data), HIWORD(data));
        }
        KeepScreenshot("selectline", dialog);
        // Clears whatever selection the dialog opened with, so that Return meets an empty one.
        SendMessage(GetDlgItem(dialog, 1003), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        user.Press(VK_RETURN); // nothing chosen: the dialog stays
    });
    user.Then([&] {
        const HWND dialog = GetActiveWindow();
        EXPECT_EQ(Lines(dialog, 1003), lines) << "still open";
        user.Click(ItemPoint(dialog, 1, 1003));
        user.Press(VK_RETURN);
    });
    RunCommand(select, kCmdSelectLine);
    ASSERT_GT(lines.size(), 2u);
    // lines and places run in parallel, and the checks below use an index from one in the other.
    ASSERT_EQ(places.size(), lines.size());
    std::set<uint16_t> fields;
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(fields.insert(places[i].first).second) << lines[i];
    EXPECT_EQ(editor.wentTo.first, places[1].first);
    const auto fare =
        std::ranges::find_if(lines, [](const std::string& line) { return line.starts_with("Fahrpreis"); });
    ASSERT_NE(fare, lines.end()) << "a table field is listed once";
    // Table rows count from 1, whereas a field outside a table, such as COST above, is addressed
    // with row 0.
    EXPECT_EQ(places[static_cast<size_t>(fare - lines.begin())].second, 1) << "at its first row";
}

} // namespace

namespace {

using SelectionDialogs = FormsList;

// Text beyond 255 characters is cut to leave room for the terminator, and an empty control gives
// an empty string. The result is converted to UTF-8, like the literals it may be compared with.
std::string EditText(HWND dialog, int id) {
    char text[256] = {};
    GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
    return AnsiToUtf8(text);
}

using SelectForm = ShippedCatalogue;

TEST_F(SelectForm, AFormOfTheCatalogueIsChosenByItsSectionAndMade) {
    zfmSelectForm select(host);
    std::vector<std::string> lines;
    // Without a selection OK is as good as cancelling.
    user.Then([&] {
        const HWND dialog = GetActiveWindow();
        lines = Lines(dialog, zfmSelectFormDialog::kList);
        user.Press(VK_RETURN);
    });
    RunCommand(select, kCmdSelectForm);
    ASSERT_GT(lines.size(), 1u);
    EXPECT_TRUE(host.events.empty());

    std::string shown;
    user.Then([&] {
        const HWND dialog = GetActiveWindow();
        user.Click(ItemPoint(dialog, 1, zfmSelectFormDialog::kList));
    });
    user.Then([&] {
        const HWND dialog = GetActiveWindow();
        shown = EditText(dialog, zfmSelectFormDialog::kEdit);
        KeepScreenshot("selectform", dialog);
        // The double click alone chooses the form and closes the dialog; no Return follows.
        user.DoubleClick(ItemPoint(dialog, 1, zfmSelectFormDialog::kList));
    });
    // Taken after the first run, so the count below covers just the form made by the double click.
    const size_t forms = formSet.FormCount();
    RunCommand(select, kCmdSelectForm);
    EXPECT_FALSE(shown.empty()) << "the section's first text";
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_THAT(host.events[0], testing::StartsWith("open "));
    EXPECT_EQ(formSet.FormCount(), forms + 1) << "the chosen form was made";

    host.events.clear();
    user.Then([&] { user.Press(VK_ESCAPE); });
    RunCommand(select, kCmdSelectForm);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(SelectionDialogs, TheFormsInUseOpenAsSelectedAndIncompleteOnesAreMarked) {
    Enter(house, "__POR__", "1");
    zfsForm& rented = AddForm(formSet, "HOUSE");
    Enter(rented, "NAME", "Bergblick");
    Enter(rented, "__POR__", "1");
    // The cell flag, not the amount, is what marks this form as incomplete in the list.
    Enter(rented, "RENT", "700", 0, kCellFromFinanceProgram);
    // Has no __POR__ entry, and neither has the main form, so both stay out of the list.
    AddForm(formSet, "HOUSE"); // not in use
    zfmFormsInUse inUse(host);
    user.Then([&] {
        const HWND dialog = GetActiveWindow();
        EXPECT_EQ(
            Lines(dialog, zfmFormsInUseDialog::kList),
            (std::vector<std::string>{"Haus (Seeblick): Vermietung", "Haus (Bergblick): Vermietung (UNVOLLSTÄNDIG)"}));
        // Selects the lower line first and adds the upper one with Ctrl. The forms still open as
        // HOUSE[1], then HOUSE[2], so the order of the clicks has no influence.
        user.Click(ItemPoint(dialog, 1, zfmFormsInUseDialog::kList));
        user.Click(ItemPoint(dialog, 0, zfmFormsInUseDialog::kList), User::kCtrl);
    });
    user.Then([&] {
        KeepScreenshot("formsinuse", GetActiveWindow());
        user.Press(VK_RETURN);
    });
    RunCommand(inUse, kCmdFormsInUse);
    EXPECT_THAT(host.events, testing::ElementsAre("open HOUSE[1] 0 0", "open HOUSE[2] 0 0")) << "in list order";

    host.events.clear();
    user.Then([&] { user.Press(VK_ESCAPE); });
    RunCommand(inUse, kCmdFormsInUse);
    EXPECT_TRUE(host.events.empty());
}

// In the shipped set the official forms mark themselves as in use: the Mantelbogen, each Anlage N, and the Anlage
// KSO once it holds an amount; the program's own forms never.
TEST(ShippedFormsInUse, AreTheOfficialFormsOfTheReturn) {
    CWinApp app;
    app.m_pszAppName = "Taldor97";
    User user;
    TestProgram program;
    program.InstallShipped();
    ScriptedReturn sheet(program);
    sheet.Enter("EST1A.NAME=Muster N[1].NAME=Erika N[1].BRUTTO=30000 N[2].NAME=Max KSO.ZINSEN=2000");
    // Nothing in the script enters a mark for use, so the calculation has to run before the dialog
    // collects its forms.
    sheet.Calculate();
    RecordingFormHost host{sheet.FormSet()};
    zfmFormsInUse inUse(host);
    std::vector<std::string> lines;
    user.Then([&] {
        lines = Lines(GetActiveWindow(), zfmFormsInUseDialog::kList);
        user.Press(VK_ESCAPE);
    });
    RunCommand(inUse, kCmdFormsInUse);
    // Stops the test on a wrong count, since the checks below index up to lines[3].
    ASSERT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
    EXPECT_THAT(lines[0], testing::HasSubstr("ESt 1 A"));
    EXPECT_THAT(lines[1], testing::HasSubstr("Anlage N (Erika)"));
    EXPECT_THAT(lines[2], testing::HasSubstr("Anlage N (Max)"));
    EXPECT_THAT(lines[3], testing::HasSubstr("Anlage KSO"));
}

TEST_F(SelectionDialogs, AnEstimateMarksAFormIncompleteAsAFinanceValueDoes) {
    EXPECT_FALSE(HasEstimatedOrImportedValue(house));
    Enter(house, "RENT", "500", 0, kCellFromFinanceProgram);
    EXPECT_TRUE(HasEstimatedOrImportedValue(house));
    // A second form starts without any mark, so the imported value in the first can't influence
    // the result. The same field entered plainly gives false, and the estimate flag on its value
    // then turns it to true.
    zfsForm& other = AddForm(formSet, "HOUSE");
    Enter(other, "RENT", "500");
    EXPECT_FALSE(HasEstimatedOrImportedValue(other));
    EXPECT_EQ(other.SetFieldValue(FieldOf(other, "RENT"), 0, MakeValue(kTypeAmount, 50000, kValueEstimated)),
              kStatusOk);
    EXPECT_TRUE(HasEstimatedOrImportedValue(other));
}

} // namespace
