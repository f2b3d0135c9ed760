#include "foundation/zccPersistentBase.h"
#include "tests/returndata/formfixture.h"

#include <functional>

namespace {

using testing::ElementsAre;
using FormSetTest = FormFixture;

TEST_F(FormSetTest, AReturnKnowsItsFormSetsAndWhereTheUserIs) {
    zfsReturnFile& file = *formSet.GetReturnFile();
    EXPECT_EQ(file.FindFormSetByName("DEMO"), &formSet);
    EXPECT_EQ(file.FindFormSetByName("demo"), nullptr);
    EXPECT_EQ(formSet.GetFlags(), kFormSetFederal);

    zccStatus unknown = kStatusOk;
    delete new zfsFormSet(unknown, file, "NONE");
    EXPECT_EQ(unknown, kStatusFormSetDefNotFound);

    zfsFormSetBase* second = file.NewFormSet(status);
    EXPECT_EQ(second->SetName("NONE"), kStatusUnknownFormSetName);
    EXPECT_EQ(file.FormSetCount(), 1u);
    EXPECT_EQ(second->SetName("DEMO"), kStatusOk);
    file.SetActiveFormSet(file.FormSetAt(1));
    delete second;
    EXPECT_EQ(file.GetCurrentPosition().formSet, nullptr);

    file.SetActiveFormSet(&formSet);
    zfsForm& house = AddForm(formSet, "HOUSE");
    house.SetCursor(5, 2);
    formSet.SetCurrentForm(&house);
    const zfsCurrentPosition position = file.GetCurrentPosition();
    EXPECT_EQ(std::tuple(position.form, position.field, position.row), std::tuple(&house, 5, 2));
    delete &house;
    EXPECT_EQ(formSet.GetCurrentForm(), nullptr);
}

TEST_F(FormSetTest, TheKindClassPicksTheRangeOfIdsAndTheChangeCounter) {
    formSet.UpdateIdCounter(6);
    formSet.UpdateIdCounter(2);
    EXPECT_FALSE(formSet.GetFlagSetting(kKindClassSharedBySet));
    zfsForm& adviser = AddForm(formSet, "ADVISER");
    EXPECT_EQ(adviser.GetFormId(), 3'000'007u);
    EXPECT_EQ(AddForm(formSet, "OFFICE").GetFormId(), 6'000'008u);
    EXPECT_EQ(formSet.FindFormById(3'000'007), &adviser);
    EXPECT_EQ(formSet.FindFormById(7), nullptr);
    EXPECT_EQ(formSet.FindFormByNameAndId("OFFICE", 3'000'007), nullptr);

    const uint32_t dataVersion = formSet.GetSetting(kKindClassOwn);
    formSet.GetReturnFile()->ClearModified();
    Enter(adviser, "NAME", "Huber");
    EXPECT_EQ(formSet.GetSetting(kKindClassSharedBySet), 2u);
    EXPECT_EQ(formSet.GetSetting(kKindClassOwn), dataVersion);
    EXPECT_TRUE(formSet.GetFlagSetting(kKindClassSharedBySet));
    EXPECT_TRUE(formSet.GetReturnFile()->IsModified());
}

TEST_F(FormSetTest, CopiesAreNumberedWithoutGaps) {
    EXPECT_EQ(mainForm.GetCopyNumber(), 0);
    EXPECT_EQ(mainForm.GetState(), kStateLeadForm);

    const struct {
        zccNameKey name;
        uint16_t copy;
        zccStatus expected;
    } refusals[] = {{"HOUSE", 5, kStatusCopyLimit}, {"NONE", 0, kStatusFormDefNotFound}};
    for (const auto& refusal : refusals) {
        zccStatus refused = kStatusOk;
        EXPECT_EQ(zfsForm::Create(refused, formSet, refusal.name, refusal.copy), nullptr);
        EXPECT_EQ(refused, refusal.expected);
    }

    zfsForm& third = AddForm(formSet, "HOUSE", 3);
    EXPECT_THAT(Paths(formSet.GetForms()), ElementsAre("HOUSE[1]", "HOUSE[2]", "HOUSE[3]", "MAIN"));
    calc.TakeEvents();
    delete formSet.FindForm("HOUSE", 2);
    EXPECT_EQ(formSet.FindForm("HOUSE", 2), &third);
    EXPECT_THAT(calc.TakeEvents(), ElementsAre("queue HOUSE[2]", "dependents of HOUSE[2]"));
    EXPECT_EQ(AddForm(formSet, "HOUSE").GetCopyNumber(), 3);
}

TEST_F(FormSetTest, ChildrenAreCountedPerParent) {
    zfsForm& first = AddForm(formSet, "HOUSE");
    zfsForm& second = AddForm(formSet, "HOUSE");
    zfsForm& lastLoan = AddChild(first, "LOAN", 3);
    AddChild(second, "LOAN", 2);
    AddChild(first, "HELPER");
    AddChild(second, "HELPER");
    EXPECT_EQ(formSet.GetHighestCopyNumber("HELPER"), 2) << "forms without a number are counted";

    delete first.FindChildForm("LOAN", 2);
    EXPECT_EQ(first.FindChildForm("LOAN", 2), &lastLoan);
    EXPECT_LT(lastLoan.Compare(second.FindChildForm("LOAN", 2)), 0);

    delete &first;
    EXPECT_THAT(Paths(formSet.GetForms()),
                ElementsAre("HOUSE[1]:HELPER", "HOUSE[1]", "HOUSE[1]:LOAN[1]", "HOUSE[1]:LOAN[2]", "MAIN"));
}

TEST_F(FormSetTest, AFormThatFollowsAMasterTakesTheFirstFreeRow) {
    Enter(mainForm, "WHERE", "Bonn", 1);
    zfsForm& third = AddChild(mainForm, "TRIP", 3);
    zfsForm& second = AddChild(mainForm, "TRIP");
    EXPECT_EQ(second.GetCopyNumber(), 2);
    EXPECT_EQ(mainForm.GetRowCountByName(status, "TRIPS"), 3);

    delete &second;
    EXPECT_EQ(third.GetCopyNumber(), 3);
    delete &third;
    EXPECT_EQ(mainForm.GetRowCountByName(status, "TRIPS"), 1);

    for (uint16_t row = 2; row <= 9; ++row)
        AddChild(mainForm, "TRIP");
    zccStatus full = kStatusOk;
    EXPECT_EQ(zfsForm::zfsFormChild(full, mainForm, "TRIP"), nullptr);
    EXPECT_EQ(full, kStatusCopyLimit);
    EXPECT_EQ(mainForm.GetChildCount(), 8u);
}

TEST_F(FormSetTest, TheEngineHearsOfNewFormsUnlessTheSetIsLoading) {
    AddForm(formSet, "HOUSE");
    zfsForm::Create(status, formSet, "HOUSE", 0, false);
    zfsForm::zfsFormForLoading(status, formSet)->AttachToParentField(mainForm, "ITEM", 0, 40, "FARE", 2);
    zfsForm::zfsFormForLoading(status, formSet)->AttachLoaded(nullptr, "OFFICE", 0, 6'000'001);
    EXPECT_THAT(calc.TakeEvents(),
                ElementsAre("attach HOUSE[1]", "attach HOUSE[2] loaded",
                            "attach MAIN:ITEM(FARE[2]) loaded without build", "attach OFFICE loaded"));
    calc.TakeChanges();

    formSet.SetLoading(true);
    Enter(AddForm(formSet, "HOUSE"), "RENT", "1");
    delete formSet.FindForm("HOUSE", 1);
    EXPECT_THAT(calc.events, ElementsAre());
    EXPECT_THAT(calc.changes, ElementsAre());
}

// A form the user adds is work that Beenden must not drop unasked, as much as a form removed; a form read from a file
// is not a change.
TEST_F(FormSetTest, AddingOrRemovingAFormMarksTheReturnChangedAndReadingOneDoesNot) {
    zfsReturnFile& file = *formSet.GetReturnFile();
    zfsForm& house = AddForm(formSet, "HOUSE");
    const struct {
        const char* how;
        std::function<zfsForm*(zccStatus&)> make;
    } ways[] = {
        {"an attachment", [&](zccStatus& made) { return zfsForm::Create(made, formSet, "HOUSE"); }},
        {"a child form", [&](zccStatus& made) { return zfsForm::zfsFormChild(made, house, "LOAN"); }},
        {"an itemization",
         [&](zccStatus& made) { return zfsForm::zfsFormForParentField(made, mainForm, "ITEM", 40, 2); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        formSet.ClearModified();
        file.ClearModified();
        zccStatus made = kStatusOk;
        zfsForm* form = way.make(made);
        ASSERT_EQ(made, kStatusOk);
        EXPECT_TRUE(formSet.IsModified());
        EXPECT_TRUE(file.IsModified());
        formSet.ClearModified();
        file.ClearModified();
        delete form;
        EXPECT_TRUE(file.IsModified()) << "removed";
    }

    formSet.ClearModified();
    file.ClearModified();
    zfsForm::zfsFormForLoading(status, formSet)->AttachLoaded(nullptr, "HOUSE", 1, 41);
    ASSERT_EQ(status, kStatusOk);
    EXPECT_FALSE(file.IsModified()) << "read";
}

TEST_F(FormSetTest, ClosingAReturnTakesEverythingWithItAndQueuesNothing) {
    const size_t heapsBefore = GetValueHeapRegistry().GetCount();
    zfsFormSet& other = env.NewReturn();
    zfsForm& form = AddForm(other, "MAIN");
    zfsForm& house = AddForm(other, "HOUSE", 2);
    form.ResetLinkField(FieldOf(form, "HOME"), 0, &house);
    AddItemization(house, "RENT");
    house.StoreItemizationTotal(FieldOf(house, "RENT"), 0, MakeValue(kTypeAmount, 100));
    new zccPersistentBase(status, house, 1, 2);
    calc.TakeEvents();

    delete other.GetReturnFile();
    EXPECT_THAT(calc.events, ElementsAre("forget DEMO"));
    EXPECT_THAT(calc.changes, ElementsAre());
    EXPECT_EQ(GetValueHeapRegistry().GetCount(), heapsBefore);
    EXPECT_EQ(env.Context().GetActiveReturn(), nullptr);
}

TEST(FormDataVersion, OnlyTheCurrentOneOrNonePasses) {
    TestEnvironment env(R"(set DEMO
        form NONE main { field A text; omit 2400 }
        form NOW main { field A text; block 2400 { u16 11 } }
        form OLD main { field A text; block 2400 { u16 10 } })");
    zfsFormSet& formSet = env.NewReturn();
    EXPECT_EQ(AddForm(formSet, "NONE").CheckDataVersion(), kStatusOk);
    EXPECT_EQ(AddForm(formSet, "NOW").CheckDataVersion(), kStatusOk);
    EXPECT_EQ(AddForm(formSet, "OLD").CheckDataVersion(), kStatusCalcFormat);
}

} // namespace
