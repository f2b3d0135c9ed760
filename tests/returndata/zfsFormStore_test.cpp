#include "foundation/zccDecimal.h"
#include "returndata/zfdFieldRef.h"
#include "returndata/zfsFormMemberItem.h"
#include "tests/returndata/formfixture.h"
#include "tests/returndata/support/returnfiles.h"
#include "tests/support/files.h"

#include <algorithm>
#include <sstream>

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
    mainForm.SetFieldValue(FieldOf(mainForm, "COST"), 0, MakeValue(kTypeAmount, 1),
                           {.queueChange = false, .countChange = false});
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
        EXPECT_EQ(std::tuple(record.name, record.type, record.flags),
                  std::tuple(expected.name, expected.type, expected.flags));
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

// What a text file's cell lines leave in a form: every cell with its flags, its value's type, flags and payload or
// text, the used rows, the changes counted, the messages of the checks and the status of the load.
std::string DescribeRead(TestEnvironment& product, const std::string& path) {
    product.Calc().messages.clear();
    const OpenedReturn opened(product, path);
    std::ostringstream text;
    text << "status " << opened.status << " " << opened.errorForm.ToText() << "\n";
    if (!opened.formSet)
        return text.str();
    text << DescribeFile(*opened.file) << "changes " << opened.formSet->GetSetting(kKindClassOwn) << "\n";
    zfsForm& form = *opened.formSet->FindForm("LIST", 1);
    std::vector<std::string> lines;
    zccStatus status = kStatusOk;
    const zfsCellLock lock(status, form);
    for (form.RewindCells(); zfsFieldCell* cell = form.NextCell(status);) {
        const zfsValueCell& value = cell->GetValue();
        std::ostringstream line;
        line << cell->GetFieldIndex() << "/" << cell->GetRow() << " kind " << int{cell->GetKind()} << " flags "
             << cell->GetFlags() << " type " << int{value.GetType()} << " value flags " << int{value.GetFlags()}
             << " = " << (value.IsHeapValue() ? std::string(value.TextView()) : std::to_string(value.GetPayload()));
        lines.push_back(line.str());
    }
    for (const RecordingCalc::Message& message : product.Calc().messages)
        lines.push_back("message " + std::to_string(message.field) + "/" + std::to_string(message.row) + " " +
                        std::to_string(message.code));
    std::ranges::sort(lines);
    for (const std::string& line : lines)
        text << line << "\n";
    return text.str();
}

// The entries of a text file are stored as one another, whichever way the store takes each: the lines of a table row
// by row, where each sorts above the cells before it, and the same lines the other way round, where none does. Every
// kind of field is there, with values that pass their checks and values that fail them.
TEST(ReadStore, EveryEntryOfATableIsStoredAsInAnyOrderOfTheLines) {
    TestEnvironment product{R"(set T
        form LIST attachment {
            field HEAD text
            line L rows 9 {
                field WHAT text length 6; field DAY date attribute 3; field COST money min 0 max 1000
                field N integer; field UP money round_up; field MARK check; field PICK text { choice "a"; choice "b" }
                field ID id_number; field SPAN month_year; field TWO decimal2 attribute 2
            }
        })"};
    const std::vector<std::string> rows[] = {
        {"WHAT/2-1/1:7=Bahn~", "DAY/3-1/1:4 3=01.03.1996~", "COST/4-1/1:11=5,00~", "N/5-1/1:10=1~",
         "UP/6-1/1:11=1,005~", "MARK/7-1/1:3=X~", "PICK/8-1/1:7=a~", "ID/9-1/1:8=12-3~", "SPAN/10-1/1:6=03.1996~",
         "TWO/11-1/1:14 2=1,25~"},
        {"WHAT/2-2/2:7=zu lang hier~", "DAY/3-2/2:4 3=29.02.1996", "COST/4-2/2:11=-1,00~", "N/5-2/2:10=2~!",
         "UP/6-2/2:11=2,004~", "MARK/7-2/2:3=~", "PICK/8-2/2:7=c~", "ID/9-2/2:8=~", "SPAN/10-2/2:6=13.1996~",
         "TWO/11-2/2:14 2=0,00~e"},
        {"WHAT/2-3/3:7=~", "DAY/3-3/3:4 3=31.04.1996~", "COST/4-3/3:11=2.000,00~", "N/5-3/3:10=3~e",
         "UP/6-3/3:11=3,00~c", "MARK/7-3/3:3=X~o", "PICK/8-3/3:7=b~e", "ID/9-3/3:8=7~", "SPAN/10-3/3:6=12.1996~",
         "TWO/11-3/3:14 2=~"},
        {"WHAT/2-4/4:7=Tram~e", "DAY/3-4/4:4 3=1.3.96~", "COST/4-4/4:11=7,50~c", "N/5-4/4:10=~", "UP/6-4/4:11=4,00~co",
         "MARK/7-4/4:3=X~", "PICK/8-4/4:7=a~", "ID/9-4/4:8=8~", "SPAN/10-4/4:6=1.1996~", "TWO/11-4/4:14 2=9,99~co"},
        {"WHAT/2-5/5:7=Bus~c", "DAY/3-5/5:4 3=29.02.1997~", "COST/4-5/5:11=1.000,00~co", "N/5-5/5:10=5~",
         "UP/6-5/5:11=5,50~", "MARK/7-5/5:3=~c", "PICK/8-5/5:7=~", "ID/9-5/5:8=9~", "SPAN/10-5/5:6=~",
         "TWO/11-5/5:14 2=-2,50~"},
        {"WHAT/2-6/6:7=Taxi~", "DAY/3-6/6:4 3=31.12.96~", "COST/4-6/6:11=0,00~", "N/5-6/6:10=6~", "UP/6-6/6:11=6,00~",
         "MARK/7-6/6:3=X~", "PICK/8-6/6:7=b~", "ID/9-6/6:8=10~", "SPAN/10-6/6:6=06.1996~", "TWO/11-6/6:14 2=3,00~"},
    };
    std::vector<std::string> lines = {"HEAD/1:7=Kopf~"};
    for (const std::vector<std::string>& row : rows)
        lines.insert(lines.end(), row.begin(), row.end());
    const auto file = [](const std::vector<std::string>& cells) {
        std::string text = "Fiscalon\nFormat=WIN\nVersion=13\nEngineVersStr=6.00.1\nFormset=T\n**\nLIST-1:1\n*\n";
        for (const std::string& cell : cells)
            text += cell + "\n";
        return text + "**\n0\n**\n**\n[FORMSET OBJECT COUNT]\n0\n**\n**\n";
    };
    const std::string path = product.program.Path() / "read.ste";
    WriteWholeFile(path, file(lines));
    const std::string rowByRow = DescribeRead(product, path);
    std::ranges::reverse(lines);
    WriteWholeFile(path, file(lines));
    EXPECT_EQ(DescribeRead(product, path), rowByRow);

    // What the checks found, by the numbers of the fields and rows: too long, not a date, not a month, below the
    // minimum, above the maximum, not a choice, and the provisional values; the 29th of February of a leap year and
    // the dates and months of a shape other than the file's pass.
    std::vector<std::string> messages;
    std::istringstream read(rowByRow);
    for (std::string line; std::getline(read, line);) {
        if (line.starts_with("message "))
            messages.push_back(line);
    }
    EXPECT_THAT(messages, ElementsAre("message 10/2 1", "message 11/2 541", "message 2/2 536", "message 2/4 541",
                                      "message 3/3 1", "message 3/5 1", "message 4/2 537", "message 4/3 538",
                                      "message 5/3 541", "message 8/2 546", "message 8/3 541"));
    EXPECT_NE(rowByRow.find("rows of L 6\n"), std::string::npos) << rowByRow;
}

} // namespace
