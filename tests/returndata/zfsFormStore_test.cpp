#include "foundation/zccDecimal.h"
#include "returndata/zfdFieldRef.h"
#include "returndata/zfsFormMemberItem.h"
#include "tests/returndata/formfixture.h"

namespace {

using testing::ElementsAre;

class FormStoreTest : public FormFixture {
protected:
    bool Calculate(const zccNameKey& field, std::string_view text, bool asDefault = false) {
        return mainForm.SetFieldValueFromCalc(status, false, FieldOf(mainForm, field), 0,
                                              text.empty() ? nullptr : TypedValue(mainForm, field, text), asDefault);
    }
    void DeliverTotal(const zccNameKey& field, std::string_view text) {
        status = mainForm.StoreItemizationTotal(FieldOf(mainForm, field), 0,
                                                text.empty() ? nullptr : TypedValue(mainForm, field, text));
    }
    Texts Group(std::initializer_list<zccNameKey> fields) {
        Texts texts;
        for (const zccNameKey& field : fields)
            texts.push_back(Shown(mainForm, field));
        return texts;
    }
    Texts Status() { return Group({"STATUS", "SINGLE", "MARRIED", "WIDOWED"}); }
};

TEST_F(FormStoreTest, AFieldRoundsInItsOwnDirectionOnce) {
    const struct {
        const char *typed, *up, *down;
    } cases[] = {{"12,30", "13", "12"},      {"12,60", "13", "12"},    {"-12,30", "-12", "-13"},
                 {"12,00", "12", "12"},      {"-12,60", "-12", "-13"}, {"0,01", "1", "0"},
                 {"-0,30", "0", "-1"},       {"-0,60", "0", "-1"},     {"12,66666661", "13", "12"},
                 {"12,33333339", "13", "12"}};
    for (const auto& c : cases) {
        for (const auto& [field, expected] : {std::pair("UP", c.up), std::pair("DOWN", c.down)}) {
            Enter(mainForm, field, c.typed);
            EXPECT_EQ(Shown(mainForm, field), expected) << c.typed;
            mainForm.SetFieldValue(FieldOf(mainForm, field), 0, mainForm.GetFieldValueByName(status, field));
            EXPECT_EQ(Shown(mainForm, field), expected) << c.typed << " stored again";
        }
    }
}

TEST_F(FormStoreTest, ACalculatedValueIsRoundedBeforeItIsCompared) {
    const auto changes = [&](int32_t tenths) {
        return mainForm.SetFieldValueFromCalc(status, false, FieldOf(mainForm, "DOWN"), 0,
                                              MakeValueFromDecimal(status, kTypeWholeAmount, zccDecimal(tenths, 1)),
                                              false);
    };
    EXPECT_TRUE(changes(3));
    EXPECT_FALSE(changes(7));
    EXPECT_TRUE(changes(-3));
    EXPECT_EQ(Shown(mainForm, "DOWN"), "-1");
}

TEST_F(FormStoreTest, ShowingAnAmountWithoutCentsDoesNotMakeItRoundAgain) {
    Enter(mainForm, "TOLL", "12,49");
    zccString shown;
    Cell(mainForm, "TOLL").GetValue().Format(shown, kFormatWholeUnits);
    mainForm.SetFieldValue(FieldOf(mainForm, "TOLL"), 0, mainForm.GetFieldValueByName(status, "TOLL"));
    EXPECT_EQ(Shown(mainForm, "TOLL"), "12,49");
}

TEST_F(FormStoreTest, RemovingAnOverrideIsAChange) {
    Enter(mainForm, "RESULT", "5", 0, kCellOverridden);
    formSet.ClearModified();
    const uint32_t version = formSet.GetSetting(kKindClassOwn);
    mainForm.RemoveOverride(FieldOf(mainForm, "RESULT"), 0);
    EXPECT_TRUE(formSet.IsModified());
    EXPECT_GT(formSet.GetSetting(kKindClassOwn), version);
}

TEST(CheckMark, WithoutAHeadStandsAlone) {
    // The compiler makes no such field table: a head, a text, a check mark.
    TestEnvironment env(R"(set T; form MAIN main {
        block 1900 { u16 3 name "HEAD" u8 1 zeros 5 name "TEXT" u8 7 zeros 5 name "ALONE" u8 3 zeros 5 }
    })");
    zfsForm& form = AddForm(env.NewReturn(), "MAIN");
    Enter(form, "ALONE", "X");
    EXPECT_THAT(env.Calc().TakeChanges(), ElementsAre("MAIN.ALONE"));
    EXPECT_EQ(Shown(form, "HEAD"), "");
}

TEST_F(FormStoreTest, TheHeadOfSeveralChoicesIsCountedAfreshWhenItWasEmptied) {
    Enter(mainForm, "BLIND", "X");
    mainForm.ClearCell(FieldOf(mainForm, "EXTRAS"), 0, false);
    Enter(mainForm, "OLD", "X");
    EXPECT_EQ(Shown(mainForm, "EXTRAS"), "2");
}

TEST_F(FormStoreTest, AStoredLinkWritesOnlyIntoALinkField) {
    zfsFormMemberItem* record = AddForm(formSet, "HOUSE").NewLinkRecord(status);
    EXPECT_EQ(record->SetReference({"MAIN", mainForm.GetFormId(), "COST"}), kStatusNotLinkField);
    EXPECT_EQ(Shown(mainForm, "COST"), "");
}

TEST_F(FormStoreTest, AStoreIsQueuedAndCountedOnlyWhenAskedAndSuccessful) {
    formSet.ClearModified();
    EXPECT_EQ(mainForm.SetFieldValue(999, 0, MakeValue(kTypeAmount, 1)), kStatusNameNotFound);
    mainForm.SetFieldValue(FieldOf(mainForm, "COST"), 0, MakeValue(kTypeAmount, 1), false, 0, true, false);
    EXPECT_TRUE(Calculate("RESULT", "5"));
    EXPECT_EQ(calc.changesOffered, 0u);
    EXPECT_FALSE(formSet.IsModified());

    Enter(mainForm, "COST", "");
    EXPECT_EQ(mainForm.GetFieldValueByName(status, "COST"), nullptr);
    EXPECT_THAT(calc.TakeChanges(), ElementsAre("MAIN.COST"));
    EXPECT_TRUE(formSet.IsModified());
}

TEST_F(FormStoreTest, AnEmptyCellKeepsItsFlagsWithoutUsingItsRow) {
    Enter(mainForm, "FARE", "", 4, kCellOverridden);
    EXPECT_EQ(Cell(mainForm, "FARE", 4).GetFlags(), kCellOverridden);
    EXPECT_EQ(mainForm.EnsureCell(true, FieldOf(mainForm, "FARE"), 6), kStatusOk);
    EXPECT_FALSE(mainForm.CanEnterField(FieldOf(mainForm, "FARE"), 6));
    EXPECT_EQ(mainForm.GetRowCountByName(status, "TRIPS"), 0);
}

TEST_F(FormStoreTest, AOneChoiceGroupHoldsOneMarkAndQueuesItsHead) {
    Enter(mainForm, "WIDOWED", "X");
    Enter(mainForm, "MARRIED", "X");
    EXPECT_THAT(Status(), ElementsAre("2", "", "X", ""));
    EXPECT_EQ(calc.changesOffered, 2u);
    EXPECT_THAT(calc.TakeChanges(), ElementsAre("MAIN.STATUS"));

    Enter(mainForm, "SINGLE", "");
    EXPECT_THAT(Status(), ElementsAre("2", "", "X", ""));
    Enter(mainForm, "MARRIED", "");
    EXPECT_THAT(Status(), ElementsAre("", "", "", ""));

    Enter(mainForm, "SINGLE", "X");
    Enter(mainForm, "STATUS", "");
    EXPECT_THAT(Status(), ElementsAre("", "", "", ""));
}

TEST_F(FormStoreTest, ASeveralChoicesGroupCountsItsMarks) {
    const struct {
        const char *field, *text, *head;
    } steps[] = {{"OLD", "X", "1"}, {"BLIND", "X", "2"}, {"BLIND", "X", "2"}, {"OLD", "", "1"}, {"BLIND", "", ""}};
    for (const auto& step : steps) {
        Enter(mainForm, step.field, step.text);
        EXPECT_EQ(Shown(mainForm, "EXTRAS"), step.head);
    }
    EXPECT_EQ(Shown(mainForm, "STATUS"), "");
}

TEST_F(FormStoreTest, AGroupSharesItsMarks) {
    Calculate("MARRIED", "X");
    EXPECT_TRUE(Cell(mainForm, "STATUS").IsPurelyCalculated());
    EXPECT_THAT(calc.TakeEvents(), ElementsAre("entered MAIN.STATUS"));

    Enter(mainForm, "SINGLE", "X", 0, kCellOverridden);
    EXPECT_TRUE(Cell(mainForm, "STATUS").HasFlags(kCellOverridden));
    mainForm.ClearGroupMembers(FieldOf(mainForm, "STATUS"), 0, 0);
    EXPECT_FALSE(Calculate("SINGLE", ""));
    EXPECT_THAT(Status(), ElementsAre("1", "X", "", ""));

    mainForm.RemoveOverride(FieldOf(mainForm, "SINGLE"), 0);
    EXPECT_FALSE(Cell(mainForm, "STATUS").HasFlags(kCellOverridden));
    EXPECT_THAT(calc.TakeEvents(), ElementsAre("queue MAIN.SINGLE"));
    mainForm.ClearGroupMembers(FieldOf(mainForm, "STATUS"), 0, 0);
    EXPECT_EQ(Shown(mainForm, "SINGLE"), "");

    for (const bool mark : {true, false}) {
        mainForm.EnsureCell(mark, FieldOf(mainForm, "EXTRAS"), 0);
        EXPECT_EQ(mainForm.CanEnterField(FieldOf(mainForm, "BLIND"), 0), !mark);
    }
}

TEST_F(FormStoreTest, TheCalculationRespectsWhatTheUserEntered) {
    EXPECT_TRUE(Calculate("RESULT", "5"));
    EXPECT_FALSE(Calculate("RESULT", "5"));
    EXPECT_FALSE(mainForm.SetFieldValueFromCalc(status, true, FieldOf(mainForm, "RESULT"), 0, nullptr, false));
    EXPECT_EQ(Cell(mainForm, "RESULT").GetFlags(), kCellHasValue | kCellCalculated | kCellStoredByCalc);
    EXPECT_TRUE(Calculate("RESULT", ""));
    EXPECT_EQ(Cell(mainForm, "RESULT").GetFlags(), kCellStoredByCalc);

    Enter(mainForm, "RESULT", "7", 0, kCellOverridden);
    EXPECT_FALSE(Calculate("RESULT", "5"));
    EXPECT_EQ(Shown(mainForm, "RESULT"), "7,00");

    EXPECT_TRUE(Calculate("COST", "1", true));
    EXPECT_FALSE(Calculate("COST", "2", true));
    EXPECT_EQ(Cell(mainForm, "COST").GetFlags(), kCellHasValue | kCellStoredByCalc);
}

TEST_F(FormStoreTest, AFailedCheckBecomesAMessageUntilTheValueIsReplaced) {
    const struct {
        const char *field, *text;
        uint16_t flags;
        zccStatus code;
    } cases[] = {{"NAME", "Leutheusser", 0, kStatusTextTooLong},
                 {"COST", "10e", 0, kStatusProvisionalValue},
                 {"RESULT", "10e", kCellOverridden, kStatusProvisionalOverride}};
    for (const auto& c : cases) {
        const uint16_t field = FieldOf(mainForm, c.field);
        Enter(mainForm, c.field, c.text, 0, c.flags);
        EXPECT_THAT(calc.messages, ElementsAre(RecordingCalc::Message{&mainForm, field, 0, c.code}));
        EXPECT_FALSE(mainForm.CanEnterField(field, 0));
        EXPECT_FALSE(mainForm.HasNoMarkedValues());
        Enter(mainForm, c.field, "10");
        EXPECT_THAT(calc.messages, ElementsAre());
        EXPECT_TRUE(mainForm.HasNoMarkedValues());
    }
    Calculate("RESULT", "10e");
    EXPECT_TRUE(mainForm.CanEnterField(FieldOf(mainForm, "RESULT"), 0)) << "it is settled where it comes from";
}

TEST_F(FormStoreTest, AnItemizationTotalYieldsToTheFormsOwnValues) {
    Calculate("RESULT", "5");
    DeliverTotal("RESULT", "9");
    EXPECT_EQ(Shown(mainForm, "RESULT"), "5,00");
    EXPECT_FALSE(mainForm.IsItemizedField(status, FieldOf(mainForm, "RESULT"), 0));

    Enter(mainForm, "COST", "3", 0, kCellOverridden);
    zfsForm& itemization = AddItemization(mainForm, "COST");
    DeliverTotal("COST", "");
    EXPECT_EQ(Shown(mainForm, "COST"), "3,00");
    DeliverTotal("COST", "9");
    EXPECT_EQ(Shown(mainForm, "COST"), "9,00");
    EXPECT_TRUE(mainForm.IsItemizedField(status, FieldOf(mainForm, "COST"), 0));
    DeliverTotal("COST", "");
    EXPECT_EQ(Shown(mainForm, "COST"), "0,00");

    calc.TakeChanges();
    delete &itemization;
    EXPECT_EQ(Cell(mainForm, "COST").GetFlags(), kCellOverridden);
    EXPECT_THAT(calc.TakeChanges(), ElementsAre("MAIN.COST"));
}

TEST_F(FormStoreTest, FieldReferencesCarryAFormsContents) {
    Enter(mainForm, "NAME", "Muster");
    Enter(mainForm, "COST", "1");
    Enter(mainForm, "COST", "");
    Enter(mainForm, "FARE", "", 5, kCellOverridden);
    Enter(mainForm, "WHERE", "Bonn", 3);

    zfdFieldRef reference;
    zccStatus unlocked = kStatusOk;
    EXPECT_FALSE(mainForm.NextFieldReference(unlocked, reference));
    EXPECT_EQ(unlocked, kStatusCellsNotLocked);

    zfsFormSet& otherSet = env.NewReturn();
    zfsForm& copy = AddForm(otherSet, "MAIN");
    const zfsCellLock lock(status, mainForm);
    Texts labels;
    for (mainForm.RewindCells(); mainForm.NextFieldReference(status, reference);) {
        labels.push_back(reference.GetText().ToStdString());
        EXPECT_EQ(copy.StoreFieldReference(reference), kStatusOk);
    }
    EXPECT_THAT(labels, ElementsAre("", "e", "c"));
    EXPECT_EQ(Describe(otherSet), Describe(formSet));
    EXPECT_EQ(copy.GetRowCountByName(status, "TRIPS"), 3);
}

TEST_F(FormStoreTest, ALinkFollowsItsFormAndGoesWithEitherEnd) {
    const uint16_t home = FieldOf(mainForm, "HOME");
    zfsForm& first = AddForm(formSet, "HOUSE");
    zfsForm& second = AddForm(formSet, "HOUSE");
    EXPECT_EQ(mainForm.ResetLinkField(FieldOf(mainForm, "COST"), 0, &first), kStatusNotLinkField);
    mainForm.ResetLinkField(home, 0, &first);
    mainForm.ResetLinkField(home, 0, &second);
    EXPECT_EQ(first.GetLinkRecords().Count(), 0u);

    delete &first;
    EXPECT_EQ(Shown(mainForm, "HOME"), "1");
    EXPECT_EQ(mainForm.FindLinkedForm(status, home, 0), &second);
    delete &second;
    EXPECT_EQ(Shown(mainForm, "HOME"), "");

    zfsForm& third = AddForm(formSet, "HOUSE");
    mainForm.ResetLinkField(home, 0, &third);
    Enter(mainForm, "HOME", "");
    delete &mainForm;
    EXPECT_EQ(third.GetLinkRecords().Count(), 0u) << "even a link whose cell was emptied behind its back";
}

// Field records are read in place while the definition's tables are decoded and current; every way the tables can
// stop being current must send the look-up back through the lock, which reads them anew.
TEST_F(FormStoreTest, FieldRecordsStayRightWhenTheDefinitionDropsItsBlocks) {
    const zfdFormDef& definition = *mainForm.GetDefinition();
    const uint16_t field = FieldOf(mainForm, "UP");
    const zfdFieldRecord expected = mainForm.GetFieldDef(status, field);
    ASSERT_EQ(status, kStatusOk);
    ASSERT_EQ(expected.name, zccNameKey("UP"));
    const auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        const zfdFieldRecord record = mainForm.GetFieldDef(status, field);
        EXPECT_EQ(std::tuple(record.name, record.type, record.flags), std::tuple(expected.name, expected.type, expected.flags));
        EXPECT_EQ(status, kStatusOk);
        EXPECT_EQ(mainForm.GetFieldDef(status, 0).name, zccNameKey());
        EXPECT_EQ(std::exchange(status, kStatusOk), kStatusNameNotFound);
        EXPECT_FALSE(definition.GetFieldTable().IsLocked()) << "a look-up keeps no lock";
    };
    check("the first look-up");
    definition.ReleaseUnused();
    check("the tables were released");
    mainForm.GetFieldDef(status, field);
    definition.zfdDefinition::ReleaseUnused();
    check("the blocks were dropped, the tables kept");
    {
        const zfdTableLock lock(definition);
        definition.ReleaseUnused();
        const zfdFieldRecord record = mainForm.GetFieldDef(status, field);
        EXPECT_EQ(record.name, expected.name) << "under a lock";
    }
    check("the lock was given back");
}

} // namespace
