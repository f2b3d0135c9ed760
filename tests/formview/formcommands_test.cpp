/*
 * Drives the form commands against a host that records their questions and events as text, then
 * compares that text and the forms left in the return. A field command acts on the field under its
 * form's cursor, so the cursor is placed before the command is asked for its state or run. Answers
 * to questions and to the copy chooser are laid into the host beforehand. Questions and events
 * pile up over the runs of a test, so they are cleared where only the next run's matter.
 */
#include "formview/formcommandids.h"
#include "formview/formviewconstants.h"
#include "formview/zfmFieldCmdTarget.h"
#include "formview/zfmRemoveForm.h"
#include "formview/zfmSelectionCommands.h"
#include "formview/znvFastAccessMultipleCopyForm.h"
#include "formview/ztfFieldTraceraTarget.h"
#include "formview/zweLinkedFormOpener.h"
#include "shell/shellconstants.h"
#include "tests/formview/formcommandhost.h"
#include "tests/returndata/formfixture.h"

namespace {

using testing::ElementsAre;

// The return starts with MAIN alone, as the first removal shows when it ends with just that path;
// other forms are added by a test or made by a command.
class FormCommands : public FormFixture {
protected:
    // Expected event for a message that was sent: "send", the number and the form's path. Posted
    // messages are recorded with "post" in front, so a test can tell the two ways apart.
    static std::string Touched(const std::string& path) {
        return "send " + std::to_string(kMsgFormTouched) + " " + path;
    }
    static std::string Changed(const std::string& path) {
        return "send " + std::to_string(kMsgFormChanged) + " " + path;
    }
    void PlaceCursor(zfsForm& form, const zccNameKey& field, uint16_t row = 0) {
        form.SetCursor(FieldOf(form, field), row);
    }

    RecordingFormHost host{formSet};
    zfmRemoveForm remover{host};
};

TEST_F(FormCommands, RemovingAFormTakesItsItemizationsAfterTheQuestion) {
    zfsForm& house = AddForm(formSet, "HOUSE");
    Enter(house, "RENT", "500");
    zfsForm& first = AddItemization(house, "RENT");
    Enter(first, "BETRAG", "10", 1);
    zfsForm& second = AddItemization(house, "RENT");
    (void)second;
    host.current = &house;

    host.answers = {IDNO};
    RunCommand(remover, kCmdRemoveForm);
    EXPECT_EQ(Paths(formSet.GetForms()), (Texts{"HOUSE[1]", "HOUSE[1]:ITEM(RENT)", "HOUSE[1]:ITEM(RENT)", "MAIN"}));
    EXPECT_TRUE(host.events.empty()) << "nothing happens on No";
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_THAT(host.questions[0], testing::StartsWith("Entfernen bestätigen|Mit dem Formular werden auch"));
    EXPECT_THAT(host.questions[0], testing::EndsWith("Formular: Haus|36"));

    // The children go from the last to the first, each window before its notice, and the form's own last.
    const std::string last = std::to_string(house.GetChildAt(1)->GetFormId());
    // Both itemizations have the same path, so the form id after the # is what shows which window
    // closed first. The ids are read before the removal, while the forms still exist.
    const std::string before = std::to_string(house.GetChildAt(0)->GetFormId());
    const std::string houseId = std::to_string(house.GetFormId());
    host.answers = {IDYES};
    RunCommand(remover, kCmdRemoveForm);
    EXPECT_EQ(Paths(formSet.GetForms()), Texts{"MAIN"});
    // The list is complete: HOUSE has no parent form that would have to hear of a change, unlike
    // the itemization removed on its own further down.
    EXPECT_THAT(host.events, ElementsAre("close HOUSE[1]:ITEM(RENT)#" + last, Touched("HOUSE[1]:ITEM(RENT)"),
                                         "close HOUSE[1]:ITEM(RENT)#" + before, Touched("HOUSE[1]:ITEM(RENT)"),
                                         "close HOUSE[1]#" + houseId, Touched("HOUSE[1]")));
}

TEST_F(FormCommands, FormsThatMustStayAreRefused) {
    zfsForm& house = AddForm(formSet, "HOUSE");
    // An attached form with an entry holds its parent in place, whereas the itemizations in the
    // test above went along with theirs.
    Enter(AddChild(house, "LOAN"), "BANK", "Sparkasse");
    const struct {
        zfsForm* form;
        const char* text;
    } cases[] = {
        {&mainForm, "Dieses Formular kann nicht entfernt werden."},
        {&house, "Das Formular kann nicht entfernt werden, weil\naktive Formulare damit verbunden sind."},
    };
    for (const auto& c : cases) {
        host.questions.clear();
        // Yes lies ready in both cases, so a form that stays was refused by the command and not by
        // the answer.
        host.answers = {IDYES};
        EXPECT_FALSE(remover.ConfirmAndRemove(*c.form, TRUE));
        EXPECT_THAT(host.questions, ElementsAre(std::string("Entfernen bestätigen|") + c.text + "|16"));
    }
    EXPECT_EQ(Paths(formSet.GetForms()), (Texts{"HOUSE[1]", "HOUSE[1]:LOAN[1]", "MAIN"}));
    EXPECT_TRUE(host.events.empty());
}

TEST_F(FormCommands, AnItemizationGoesWithoutAQuestionAndItsParentHearsOfIt) {
    zfsForm& itemization = AddItemization(mainForm, "COST");
    Enter(itemization, "BETRAG", "12", 1);
    const uint32_t id = itemization.GetFormId();
    EXPECT_TRUE(remover.ConfirmAndRemove(itemization, FALSE));
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(mainForm.FindItemizationForm(FieldOf(mainForm, "COST"), 0), nullptr);
    // Window first, then the notice for the removed form, and last the one for MAIN, which stays
    // and has lost the itemization of COST.
    EXPECT_THAT(host.events, ElementsAre("close MAIN:ITEM(COST)#" + std::to_string(id), Touched("MAIN:ITEM(COST)"),
                                         Changed("MAIN")));
}

TEST_F(FormCommands, TheMenuItemNamesTheCurrentForm) {
    // Without a current form the title in front is empty, so the text begins with the blank that
    // otherwise parts title and verb.
    EXPECT_EQ(UpdateOf(remover, kCmdRemoveForm).text, " entfe&rnen");
    EXPECT_FALSE(UpdateOf(remover, kCmdRemoveForm).enabled);
    host.current = &AddForm(formSet, "HOUSE");
    EXPECT_EQ(UpdateOf(remover, kCmdRemoveForm).text, "Haus entfe&rnen");
    EXPECT_TRUE(UpdateOf(remover, kCmdRemoveForm).enabled);

    // In a menu text a single & marks the access key, so one that belongs to the title must be
    // doubled: A&B becomes A&&B, while the & in entfe&rnen still marks the r. Such a title needs a
    // definition of its own, hence the second return and host.
    TestEnvironment product("set S { lead_form A }\nform A main { title \"A&B\"; field X text }");
    zfsFormSet& other = product.NewReturn();
    RecordingFormHost otherHost(other);
    otherHost.current = &AddForm(other, "A");
    zfmRemoveForm otherRemover(otherHost);
    EXPECT_EQ(UpdateOf(otherRemover, kCmdRemoveForm).text, "A&&B entfe&rnen");
}

TEST_F(FormCommands, ItemizeAsksOnlyForACalculatedValue) {
    zfmFieldItemizeCmd itemize(host, mainForm, "ztfFieldItemizeTarget");
    PlaceCursor(mainForm, "NAME");
    EXPECT_FALSE(UpdateOf(itemize, kCmdItemize).enabled) << "a text takes no itemization";

    // A converted value (0x04) is no calculated one (0x02).
    Enter(mainForm, "COST", "5", 0, kCellConverted);
    PlaceCursor(mainForm, "COST");
    EXPECT_TRUE(UpdateOf(itemize, kCmdItemize).enabled);
    RunCommand(itemize, kCmdItemize);
    EXPECT_TRUE(host.questions.empty());
    EXPECT_THAT(host.events, ElementsAre("show MAIN:ITEM(COST)"));

    // The calculation has been at the field, which it left empty: an input may still take an itemization.
    ASSERT_EQ(mainForm.EnsureCell(false, FieldOf(mainForm, "TOLL"), 0), kStatusOk);
    Cell(mainForm, "TOLL").AddFlags(kCellCalculated);
    PlaceCursor(mainForm, "TOLL");
    host.events.clear();
    host.answers = {IDCANCEL};
    RunCommand(itemize, kCmdItemize);
    EXPECT_THAT(host.questions, ElementsAre("ITEMIZE|Calculated. Itemize anyway?|33"));
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(mainForm.FindItemizationForm(FieldOf(mainForm, "TOLL"), 0), nullptr) << "Cancel makes nothing";

    host.answers = {IDOK};
    RunCommand(itemize, kCmdItemize);
    EXPECT_THAT(host.events, ElementsAre("show MAIN:ITEM(TOLL)"));
    host.questions.clear();
    RunCommand(itemize, kCmdItemize);
    EXPECT_TRUE(host.questions.empty()) << "an itemization that exists opens at once";

    zfsForm& itemization = *mainForm.FindItemizationForm(FieldOf(mainForm, "TOLL"), 0);
    zfmFieldItemizeCmd inside(host, itemization, "ztfFieldItemizeTarget");
    // BETRAG takes an amount as COST does, but inside an itemization it cannot be itemized in
    // turn.
    PlaceCursor(itemization, "BETRAG", 1);
    EXPECT_FALSE(UpdateOf(inside, kCmdItemize).enabled);
}

TEST(FieldItemize, WarnsWhenTheFormSetHasNoItemizationForm) {
    TestEnvironment product("set S { lead_form A }\nform A main { field COST money }");
    zfsFormSet& formSet = product.NewReturn();
    zfsForm& form = AddForm(formSet, "A");
    RecordingFormHost host(formSet);
    zfmFieldItemizeCmd itemize(host, form, "ztfFieldItemizeTarget");
    form.SetCursor(FieldOf(form, "COST"), 0);
    RunCommand(itemize, kCmdItemize);
    EXPECT_THAT(host.questions, ElementsAre("ITEMIZE|No Itemization form defined for this field!!|48"));
    // Form A is the one counted, so the refused command left no new form behind.
    EXPECT_EQ(formSet.FormCount(), 1u);
}

TEST_F(FormCommands, CopiesAreSteppedRoundAndAddedWithinTheLimit) {
    zfsForm& first = AddForm(formSet, "HOUSE");
    znvFastAccessMultipleCopyForm single(host, first);
    EXPECT_FALSE(UpdateOf(single, kCmdNextCopy).enabled);
    EXPECT_FALSE(UpdateOf(single, kCmdPreviousCopy).enabled);
    EXPECT_TRUE(UpdateOf(single, kCmdNewCopy).enabled);
    // Stands in for the user at the chooser: its first step creates a new copy and names it. It is
    // set before the command runs because the chooser is answered during the run.
    host.answerChooser = [](zfsCopyChooser& chooser) {
        chooser.GetSteps().at(0)->SetChoice(zfsChooserStep::Choice::CreateNew);
        chooser.GetSteps().at(0)->SetName("Waldrand");
    };
    RunCommand(single, kCmdNewCopy);
    EXPECT_THAT(host.events, ElementsAre("open HOUSE[2] 0 0"));
    zfsForm& third = AddForm(formSet, "HOUSE");

    znvFastAccessMultipleCopyForm fromThird(host, third);
    znvFastAccessMultipleCopyForm fromFirst(host, first);
    EXPECT_TRUE(UpdateOf(fromThird, kCmdNextCopy).enabled);
    host.events.clear();
    // Each command steps from the form it was made for, not from the copy opened last. With copies
    // 1 to 3, next from 3 wraps to 1, previous from 1 wraps to 3, and next from 1 gives 2.
    RunCommand(fromThird, kCmdNextCopy);
    RunCommand(fromFirst, kCmdPreviousCopy);
    RunCommand(fromFirst, kCmdNextCopy);
    EXPECT_THAT(host.events, ElementsAre("open HOUSE[1] 0 0", "open HOUSE[3] 0 0", "open HOUSE[2] 0 0"));

    znvFastAccessMultipleCopyForm onMain(host, mainForm);
    for (const UINT id : {kCmdNextCopy, kCmdPreviousCopy, kCmdNewCopy})
        EXPECT_FALSE(UpdateOf(onMain, id).enabled) << id;
}

TEST_F(FormCommands, SourceJumpsOpenTheSourceAtItsFieldAndLeadBack) {
    ztfFieldTraceraTarget fromMain(host, mainForm);
    PlaceCursor(mainForm, "NAME");
    EXPECT_FALSE(UpdateOf(fromMain, kCmdTracera).enabled);
    // Run in spite of the disabled state: without a source field the command does nothing.
    RunCommand(fromMain, kCmdTracera);
    EXPECT_TRUE(host.events.empty());

    PlaceCursor(mainForm, "TO_HOUSE");
    zccString title;
    EXPECT_TRUE(fromMain.HasSourceField(&title));
    EXPECT_EQ(title, "Haus");
    RunCommand(fromMain, kCmdTracera);
    ASSERT_EQ(host.events.size(), 1u);
    // HOUSE was not in the return before; the jump made its first copy, so its field number can
    // only be looked up now.
    zfsForm* house = formSet.FindForm("HOUSE", 1);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(host.events[0], "open HOUSE[1] " + std::to_string(FieldOf(*house, "RENT")) + " 0");

    PlaceCursor(mainForm, "TO_NOTES");
    RunCommand(fromMain, kCmdTracera);
    EXPECT_EQ(host.events.back(), "open MAIN:NOTES 1 0") << "the source names no field: at the first one";

    // From the trip of row 2 back to the fare it comes from.
    zfsForm& trip = AddChild(mainForm, "TRIP", 2);
    ztfFieldTraceraTarget fromTrip(host, trip);
    PlaceCursor(trip, "BACK");
    RunCommand(fromTrip, kCmdTracera);
    EXPECT_EQ(host.events.back(), "open MAIN " + std::to_string(FieldOf(mainForm, "FARE")) + " 0");
}

TEST_F(FormCommands, OnlyLinkFieldsTakeTheLinkCommand) {
    ztfFieldDynamicLinkTarget link(host, mainForm);
    // The first element spells out std::pair because the type of the list is deduced from it.
    // TO_HOUSE leads to a form too, as the source jumps show, but it is no link field.
    for (const auto& [field, enabled] : {std::pair{"HOME", true}, {"NAME", false}, {"TO_HOUSE", false}}) {
        PlaceCursor(mainForm, field);
        EXPECT_EQ(UpdateOf(link, kCmdFieldLink).enabled, enabled) << field;
    }
    PlaceCursor(mainForm, "HOME");
    RunCommand(link, kCmdFieldLink);
    EXPECT_EQ(host.events.back(), "post " + std::to_string(kMsgFormChanged) + " MAIN");
}

TEST_F(FormCommands, TheLinkedFormOpenerOpensWhatTheCurrentFieldLeadsTo) {
    zweLinkedFormOpener opener(mainForm, &host);
    PlaceCursor(mainForm, "TO_NOTES");
    // No current form is set yet, so the run neither opens NOTES nor makes it.
    opener.Run();
    EXPECT_TRUE(host.events.empty()) << "only for the current form";
    EXPECT_EQ(formSet.FindFirstForm("NOTES"), nullptr);

    host.current = &mainForm;
    const zfsForm& itemization = AddItemization(mainForm, "COST");
    PlaceCursor(mainForm, "COST");
    opener.Run();
    EXPECT_THAT(host.events, ElementsAre("open " + PathOf(itemization) + " 1 0"));

    // An attached form that had to be made through the chooser is announced, not opened.
    host.events.clear();
    host.current = &mainForm;
    PlaceCursor(mainForm, "TO_NOTES");
    opener.Run();
    EXPECT_NE(formSet.FindFirstForm("NOTES"), nullptr);
    EXPECT_THAT(host.events, ElementsAre("post " + std::to_string(kMsgFormChanged) + " MAIN"));

    host.events.clear();
    PlaceCursor(mainForm, "NAME");
    opener.Run();
    EXPECT_TRUE(host.events.empty()) << "a field that leads nowhere";
}

// A form editor whose fields with errors run out after a number of moves.
struct CountingEditor : zfmFormEditor {
    // With one error the first call compares 0 with 1 and succeeds, the second compares 1 with 1
    // and reports that no field is left. The counter also rises on the call that fails.
    zccStatus GoToNextErrorField(bool) override { return moves++ < errors ? kStatusOk : kStatusNoNextField; }
    zccStatus GoToField(uint16_t, uint16_t) override { return kStatusOk; }
    zfsForm* GetForm() override { return nullptr; }
    int errors = 0;
    int moves = 0;
};

TEST_F(FormCommands, TheNextErrorUntilThereIsNoneLeft) {
    CountingEditor editor;
    editor.errors = 1;
    zfmCmdNextErrorField next(host, editor);
    EXPECT_TRUE(UpdateOf(next, kCmdNextError).enabled);
    RunCommand(next, kCmdNextError);
    EXPECT_TRUE(host.questions.empty());
    RunCommand(next, kCmdNextError);
    EXPECT_THAT(host.questions, ElementsAre("-|Keine fehlenden oder unvollständigen Posten...|64"));
    // Two runs made two calls, so asking for the state of the menu item did not itself move to an
    // error.
    EXPECT_EQ(editor.moves, 2);
}

TEST_F(FormCommands, TheWorkListOptionTogglesTheReturnsSetting) {
    zfmSmartWorksheets lists(host);
    // The starting value is read and not assumed, and the expected checks and events follow from
    // it: from on, the two runs give off and then on.
    const bool before = formSet.GetShowCollapsibleWorksheets();
    EXPECT_EQ(UpdateOf(lists, kCmdWorkLists).checked, before ? 1 : 0);
    RunCommand(lists, kCmdWorkLists);
    EXPECT_EQ(formSet.GetShowCollapsibleWorksheets(), !before);
    EXPECT_EQ(UpdateOf(lists, kCmdWorkLists).checked, before ? 0 : 1);
    RunCommand(lists, kCmdWorkLists);
    EXPECT_EQ(formSet.GetShowCollapsibleWorksheets(), before);
    EXPECT_THAT(host.events,
                ElementsAre(before ? "work lists off" : "work lists on", before ? "work lists on" : "work lists off"));
}

} // namespace
