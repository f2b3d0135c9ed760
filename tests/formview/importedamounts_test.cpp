// Amounts that the link feature imported are changed only after the user agreed, and the Yes unlinks them: typed
// into in the form window, itemized, or their itemization removed, in the form command and in the dialog.

#include "formview/formviewconstants.h"
#include "formview/zfmFieldCmdTarget.h"
#include "formview/zfmNavAwareTargets.h"
#include "formview/ztfImportedAmounts.h"
#include "formview/ztfItemizationWnd.h"
#include "formview/zweEditFieldEditor.h"
#include "formview/zweFormEditor.h"
#include "import/importconstants.h"
#include "import/zbwPersistFileData.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsFieldCell.h"
#include "tests/formview/countingformwindow.h"
#include "tests/formview/formcommandhost.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/support/testreturn.h"
#include "uikit/zafMessageBoxDialog.h"

#include <gmock/gmock.h>

namespace {

// Code 100 fills COST and its itemization, code 110 TOLL; GIFT belongs to no code.
constexpr std::string_view kLinkDefinitions = R"(
    set DEMO {
        lead_form MAIN; display_name "Federal"; flags import
        import_link 100 MAIN COST ""
        import_link 110 MAIN TOLL ""
        import_link 120 FSCHD GAIN ""
    }
    form MAIN main {
        title "Mantelbogen"
        field COST money itemized "Kosten"; field TOLL money "Maut"; field GIFT money itemized "Spenden"
        layout { section "Werte" { row "Kosten" COST; row "Maut" TOLL; row "Spenden" GIFT } }
    }
    form FSCHD attachment { field GAIN money "Gewinn"; layout { section "D" { row "Gewinn" GAIN } } }
    form ITEM itemization { field TTL text output; line LINES rows 5 { field BETRAG money } }
)";

// The same flag marks a value as imported when a test enters it and is read back by Linked, so a
// test that omits it has entered an amount of the user's own.
constexpr uint16_t kLinked = kCellFlagFinanceProgram;

// Fixture for the tests that need no window. A test enters values with or without the link flag,
// runs a guard or command with prepared answers, then looks at the flag, the stored amount and the
// questions asked.
class ImportedAmounts : public testing::Test {
protected:
    // The return starts out recorded as filled from a finance program. A test that needs another
    // kind sets it again in its body, which runs after this constructor.
    ImportedAmounts() { static_cast<void>(SetImportSourceKind(&formSet, zimLinkKind::kFinanceProgram)); }

    bool Linked(zfsForm& form, const char* field, uint16_t row = 0) const {
        // A cell that does not exist counts as not linked, so a false result alone does not prove
        // that the amount is still there; check the amount as well where that matters.
        const zfsFieldCell* cell = form.FindCell(FieldOf(form, field), row);
        return cell && (GetFieldCellFlags(*cell) & kLinked);
    }
    // Answers every question in turn and keeps the ids of the texts asked.
    ztfImportedAmounts::Ask Answers(std::vector<int> answers) {
        // The list moves into the callback, which is mutable because each call takes an answer off
        // the front. It also holds this, so it must not outlive the fixture.
        return [this, answers = std::move(answers)](uint16_t id, uint16_t style) mutable {
            // Id and style are joined so that one comparison checks both: id 20500 with style 260
            // is kept as "20500|260".
            asked.push_back(std::to_string(id) + "|" + std::to_string(style));
            // With no answers left the reply is No. A question too many therefore changes nothing
            // by consent, but it still shows up in asked.
            const int answer = answers.empty() ? IDNO : answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            return answer;
        };
    }

    // Members are initialized in the order they are declared: env makes the return, formSet refers
    // to it, and mainForm is added to formSet. Moving one of them up would use a reference before
    // it is bound.
    TestEnvironment env{kLinkDefinitions};
    zfsFormSet& formSet = env.NewReturn();
    zfsForm& mainForm = AddForm(formSet, "MAIN");
    std::vector<std::string> asked;
};

TEST_F(ImportedAmounts, AYesToTheEditQuestionUnlinksEveryValueOfTheFieldsCodesAndNoChangesNothing) {
    Enter(mainForm, "COST", "12", 0, kLinked);
    // GIFT is named by no import_link, so the value in its itemization carries the flag without
    // belonging to a code. This is the case the last GuardEdit call needs.
    zfsForm& itemization = AddItemization(mainForm, "GIFT");
    Enter(itemization, "BETRAG", "3", 1, kLinked);
    Enter(mainForm, "TOLL", "4", 0, kLinked);

    EXPECT_FALSE(ztfImportedAmounts::GuardEdit(Answers({IDNO}), mainForm, FieldOf(mainForm, "COST")));
    EXPECT_THAT(asked, testing::ElementsAre("20500|260"));
    EXPECT_TRUE(Linked(mainForm, "COST"));

    // The result says whether something was unlinked, not whether the user agreed: here Yes gives
    // true, while the same Yes gives false for the itemization below.
    EXPECT_TRUE(ztfImportedAmounts::GuardEdit(Answers({IDYES}), mainForm, FieldOf(mainForm, "COST")));
    EXPECT_FALSE(Linked(mainForm, "COST"));
    EXPECT_EQ(Shown(mainForm, "COST"), "12,00") << "the amount stays";
    EXPECT_TRUE(Linked(mainForm, "TOLL")) << "another code keeps its link";

    // A field of no code has nothing to unlink, so the editor has nothing to show anew.
    EXPECT_FALSE(ztfImportedAmounts::GuardEdit(Answers({IDYES}), itemization, FieldOf(itemization, "BETRAG")));
    // The value was entered in row 1, so the row must be given here; Linked looks at row 0 by
    // default.
    EXPECT_TRUE(Linked(itemization, "BETRAG", 1));
}

TEST_F(ImportedAmounts, TheDScheduleIsNeverEditedHere) {
    zfsForm& schedule = AddForm(formSet, "FSCHD");
    Enter(schedule, "GAIN", "50", 0, kLinked);
    // GAIN does belong to a code, 120, and the prepared answer is Yes. The false result and the
    // kept flag thus come from the form itself, not from a refusal or a field without a code.
    EXPECT_FALSE(ztfImportedAmounts::GuardEdit(Answers({IDYES}), schedule, FieldOf(schedule, "GAIN")));
    EXPECT_THAT(asked, testing::ElementsAre("20501|0"));
    EXPECT_TRUE(Linked(schedule, "GAIN"));
}

TEST_F(ImportedAmounts, AReturnWhoseRecordNamesNoLinkKindIsStillUnlinked) {
    // Replaces the kind set by the fixture. Unlinking must depend on the flag and codes of the
    // field, not on this record.
    ASSERT_EQ(SetImportSourceKind(&formSet, zimLinkKind::kTxf), kStatusOk);
    Enter(mainForm, "COST", "12", 0, kLinked);
    EXPECT_TRUE(ztfImportedAmounts::GuardEdit(Answers({IDYES}), mainForm, FieldOf(mainForm, "COST")));
    EXPECT_FALSE(Linked(mainForm, "COST"));
}

// The itemize command asks 20503 of an imported amount, after the question of a calculated one.
TEST_F(ImportedAmounts, ItemizingAnImportedAmountAsksAndUnlinksOnYes) {
    RecordingFormHost host(formSet);
    // OnItemize takes no field, so the cursor of mainForm decides which amount is itemized. It has
    // to be set before the command runs.
    mainForm.SetCursor(FieldOf(mainForm, "COST"), 0);
    zfmFieldItemizeCmd command(host, mainForm, "ztfFieldItemizeTarget");
    Enter(mainForm, "COST", "12", 0, kLinked);

    // Assigning replaces the answers left over, while host.questions keeps growing through the
    // test. The count of one is therefore checked before the second run.
    host.answers = {IDNO};
    command.OnItemize();
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_THAT(host.questions[0], testing::HasSubstr("Would you like to itemize this data in Halvane?"));
    EXPECT_THAT(host.questions[0], testing::EndsWith("|" + std::to_string(kStyleUnlinkImported)));
    EXPECT_EQ(mainForm.FindItemizationForm(FieldOf(mainForm, "COST"), 0), nullptr) << "No makes no itemization";
    EXPECT_TRUE(Linked(mainForm, "COST"));

    host.answers = {IDYES};
    command.OnItemize();
    EXPECT_FALSE(Linked(mainForm, "COST"));
    zfsForm* itemization = mainForm.FindItemizationForm(FieldOf(mainForm, "COST"), 0);
    ASSERT_NE(itemization, nullptr);
    EXPECT_THAT(host.events, testing::Contains("show " + PathOf(*itemization)));
}

TEST_F(ImportedAmounts, RemovingTheItemizationOfALinkedAmountAsksWithNoAsDefault) {
    RecordingFormHost host(formSet);
    // The command keeps working through this pointer, so the remover is declared first and is
    // destroyed after the command.
    zfmRemoveForm remover(host);
    zfmEditItemizationLinked command(host, mainForm, &remover);
    Enter(mainForm, "COST", "12", 0, kLinked);
    zfsForm& itemization = AddItemization(mainForm, "COST");
    Enter(itemization, "BETRAG", "12", 1, kLinked);
    // Makes sure the linked case is really set up; without a linked value the command would remove
    // the itemization with no question, as the next test shows.
    ASSERT_TRUE(zfmEditItemizationLinked::HoldsLinkedValue(itemization));

    host.answers = {IDNO};
    EXPECT_FALSE(command.RemoveItemization(itemization));
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_THAT(host.questions[0], testing::HasSubstr("your Bridgewell data will become unlinked"));
    EXPECT_THAT(host.questions[0],
                testing::EndsWith("|" + std::to_string(MB_ICONEXCLAMATION | MB_YESNO | MB_DEFBUTTON2)));
    // Comparing addresses shows that the same itemization survived, not that an equal one was made
    // anew.
    EXPECT_EQ(mainForm.FindItemizationForm(FieldOf(mainForm, "COST"), 0), &itemization) << "No keeps it";
    EXPECT_TRUE(Linked(mainForm, "COST"));

    host.answers = {IDYES};
    EXPECT_TRUE(command.RemoveItemization(itemization));
    // Looked up through mainForm, because the reference itemization must not be used once its form
    // has been removed.
    EXPECT_EQ(mainForm.FindItemizationForm(FieldOf(mainForm, "COST"), 0), nullptr);
    EXPECT_FALSE(Linked(mainForm, "COST")) << "the field is no longer linked";
}

TEST_F(ImportedAmounts, AnItemizationOfTheUsersOwnGoesWithoutTheQuestion) {
    RecordingFormHost host(formSet);
    zfmRemoveForm remover(host);
    zfmEditItemizationLinked command(host, mainForm, &remover);
    // Neither the amount nor the itemization carries the flag. The empty list of questions is the
    // point here: removal succeeds although no answer was prepared.
    Enter(mainForm, "COST", "12");
    zfsForm& itemization = AddItemization(mainForm, "COST");
    EXPECT_FALSE(zfmEditItemizationLinked::HoldsLinkedValue(itemization));
    EXPECT_TRUE(command.RemoveItemization(itemization));
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(mainForm.FindItemizationForm(FieldOf(mainForm, "COST"), 0), nullptr);
}

// The same, by keys and the mouse at the headless screen.
class ImportedAmountsWindow : public ImportedAmounts {
protected:
    ImportedAmountsWindow() {
        // Messages pass through the application first, as in an MFC message loop, so that keys
        // such as Tab and Alt combinations can be handled before they reach a control.
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
        m_frame = new CFrameWnd;
        m_frame->Create(nullptr, "Taldor97", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480));
        m_app.m_pMainWnd = m_frame;
        m_app.m_pszAppName = "Taldor97";
    }
    ~ImportedAmountsWindow() override {
        // The window stays null in a test that never calls OpenAt. Where it exists it goes before
        // its parent frame, and the pointer in m_app is cleared last, since m_app outlives the
        // frame.
        if (m_window)
            m_window->DestroyWindow();
        m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }
    // Values must be entered before this call if the editor is to open on them. Call it once per
    // test: a second call would overwrite m_window and the first window would no longer be
    // destroyed by name.
    zweEditFieldEditor& OpenAt(const char* field) {
        m_window = new CountingFormWindow(&mainForm, m_actions);
        CRect client;
        m_frame->GetClientRect(&client);
        EXPECT_TRUE(m_window->Create(nullptr, "Form", 0, client, m_frame, 1));
        m_window->SetFocus();
        m_user.Settle();
        EXPECT_EQ(m_window->GoToField(FieldOf(mainForm, field), 0, true, false), kStatusOk);
        m_user.Settle();
        auto* editor = dynamic_cast<zweEditFieldEditor*>(m_window->GetFormEditor()->GetCurrentEditor());
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    // Answers the next message box with the key of its button and keeps its text.
    void Answer(UINT key) {
        // The step is queued, not run at once, so Answer has to come before the key that opens the
        // box. The key is captured by value because the step runs after Answer has returned.
        m_user.Then([this, key] {
            HWND box = ::GetActiveWindow();
            // The text is kept only if the active window is a message box, but the key is pressed
            // in either case. The size of boxes therefore shows whether a question really
            // appeared.
            if (dynamic_cast<zafMessageBoxDialog*>(CWnd::FromHandlePermanent(box)))
                boxes.push_back(GetWindowText(::GetDlgItem(box, zafMessageBoxDialog::kTextId)));
            m_user.Press(key);
        });
    }

    CWinApp m_app;
    User m_user;
    CFrameWnd* m_frame = nullptr;
    CountingFormWindow* m_window = nullptr;
    int m_actions = 0;
    std::vector<std::string> boxes;
};

TEST_F(ImportedAmountsWindow, TypingIntoALinkedAmountAsksAndAYesUnlinksItWithItsTextSelected) {
    Enter(mainForm, "COST", "12", 0, kLinked);
    zweEditFieldEditor& editor = OpenAt("COST");
    EXPECT_FALSE(zweFieldEdit::IsCommandEnabled(ID_EDIT_PASTE)) << "no paste into a linked amount";

    Answer('N');
    // The typed 5 triggers the question and is not entered afterwards, so the text is still
    // "12,00" after No.
    m_user.Type("5");
    m_user.Settle();
    ASSERT_EQ(boxes.size(), 1u) << "the key asks first";
    EXPECT_THAT(boxes[0], testing::HasSubstr("Would you like to edit this data in Halvane?"));
    EXPECT_EQ(editor.GetText(), "12,00") << "No leaves the amount";
    EXPECT_TRUE(Linked(mainForm, "COST"));

    // Delete asks too; the key that asked is used up.
    Answer('J');
    m_user.Press(VK_DELETE);
    m_user.Settle();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FALSE(Linked(mainForm, "COST"));
    EXPECT_EQ(editor.GetText(), "12,00");
    int start = 0;
    int end = 0;
    static_cast<CEdit&>(editor.GetControl()).GetSel(start, end);
    // "12,00" has five characters, so a full selection runs from 0 to 5.
    EXPECT_EQ(std::pair(start, end), std::pair(0, 5)) << "the whole text is selected";

    // With everything selected the 7 replaces the old text instead of joining it, and Tab leaves
    // the field, which stores 7,00.
    m_user.Type("7");
    m_user.Press(VK_TAB);
    m_user.Settle();
    EXPECT_EQ(boxes.size(), 2u) << "the unlinked amount is the user's";
    EXPECT_EQ(Shown(mainForm, "COST"), "7,00");
}

TEST_F(ImportedAmountsWindow, TheItemizationDialogAsksTwiceBeforeAnImportedItemizationGoes) {
    Enter(mainForm, "COST", "12", 0, kLinked);
    zfsForm& itemization = AddItemization(mainForm, "COST");
    // This row is entered without the flag. The second question comes up all the same, because the
    // itemized field COST is linked.
    Enter(itemization, "BETRAG", "12", 1);
    // Queues Alt+T, the dialog's key for removing the itemization. Each call stands for one
    // attempt and must be followed by the answers to the boxes it opens.
    const auto remove = [this] { m_user.Then([this] { m_user.Press('T', User::kAlt); }); };
    const std::string first = "Einzelaufstellung entfernen?";
    const std::string second = "The itemization you are about to remove contains data imported by Bridgewell.";

    remove();
    Answer(VK_ESCAPE); // Cancel on the first question asks nothing more
    remove();
    Answer(VK_RETURN);
    Answer('N'); // No to the second keeps the itemization and the dialog
    // Checks that after the No the dialog is active again, then starts the third attempt from
    // there.
    m_user.Then([&] {
        EXPECT_NE(dynamic_cast<ztfItemizationWnd*>(CWnd::FromHandlePermanent(::GetActiveWindow())), nullptr);
        m_user.Press('T', User::kAlt);
    });
    Answer(VK_RETURN);
    Answer('J');
    // Run comes after all the queued steps because it holds control until the dialog closes; the
    // steps play while it runs, and the results can be checked only afterwards.
    ztfItemizationWnd::Run(itemization);
    m_user.Settle();
    // Three attempts give 1 + 2 + 2 boxes: the first question cancelled, then both questions
    // ending in No, then both ending in Yes.
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0], first);
    EXPECT_EQ(boxes[1], first);
    EXPECT_THAT(boxes[2], testing::StartsWith(second));
    EXPECT_EQ(boxes[3], first);
    EXPECT_THAT(boxes[4], testing::StartsWith(second));
    EXPECT_EQ(mainForm.FindItemizationForm(FieldOf(mainForm, "COST"), 0), nullptr) << "the Yes removed it";
    EXPECT_FALSE(Linked(mainForm, "COST"));
}

} // namespace
