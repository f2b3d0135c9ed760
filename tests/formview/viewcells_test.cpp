#include "formview/formviewconstants.h"
#include "formview/zweFieldViewCell.h"
#include "formview/zweFormHolder.h"
#include "foundation/zccString.h"
#include "returndata/zfsFieldCell.h"
#include "tests/formview/entryreturn.h"
#include "tests/formview/typing.h"

#include <gtest/gtest.h>

namespace {

class ViewCells : public testing::Test {
protected:
    // The cell loaded for a field of the main form, with its text.
    zccString Load(const char* field, uint16_t row = 0) {
        zccString text;
        EXPECT_EQ(cell.Load(text, holder, data.Field(field), row), kStatusOk);
        return text;
    }
    const zfsFieldCell* Cell(const char* field, uint16_t row = 0) const {
        return data.form.FindCell(data.Field(field), row, true);
    }
    // Selects the text and types over it, as a user does.
    void Retype(zccString text, std::string_view keys) {
        TypedField typed{text.ToStdString(), 0, static_cast<uint16_t>(text.Length())};
        typed.Type(cell, keys);
        EXPECT_EQ(typed.beeps, 0);
        retyped = typed.text;
    }

    EntryReturn data;
    zweFormHolder holder{&data.form};
    zweFieldViewCell cell;
    std::string retyped;
};

TEST_F(ViewCells, ShowTheStoredValueWithTheLimitsOfTheDefinition) {
    Enter(data.form, "LOHN", "1234,56");
    EXPECT_EQ(Load("LOHN"), "1.234,56");
    EXPECT_EQ(cell.GetValueType(), 11);
    EXPECT_TRUE(cell.HasMinimum() && cell.HasMaximum());
    EXPECT_EQ(cell.GetMinimum().GetPayload(), 10000);
    EXPECT_EQ(cell.GetDirty(), 0);

    EXPECT_EQ(Load("NAME"), "");
    EXPECT_EQ(cell.GetMaxLength(), 12) << "the definition's length";
    zccString text;
    ASSERT_EQ(cell.Load(text, holder, data.Field("NAME"), 0, 0, 5), kStatusOk);
    EXPECT_EQ(cell.GetMaxLength(), 5) << "the caller's length wins";
    Load("STNR");
    EXPECT_EQ(cell.GetMaxLength(), 11);
    Load("ANZAHL");
    EXPECT_FALSE(cell.HasMinimum());
    EXPECT_TRUE(cell.HasMaximum());
}

TEST_F(ViewCells, ATypedValueReachesTheReturnOnceAsTheUsersOwn) {
    Enter(data.form, "SUMME", "500", 0, kCellCalculated | kCellImported);
    data.environment.Calc().TakeChanges();
    const zccString shown = Load("SUMME");
    EXPECT_EQ(shown, "500");
    EXPECT_TRUE(cell.IsCalculated());
    EXPECT_FALSE(cell.IsEditable());
    cell.SetOverridden(true);
    EXPECT_TRUE(cell.IsEditable());

    Retype(shown, "750");
    EXPECT_FALSE(cell.IsCalculated()) << "the first edit drops the marks of the display copy";
    uint16_t code = 99;
    ASSERT_EQ(cell.StoreValue(retyped, code), kStatusOk);
    EXPECT_EQ(code, kCodeAccepted);
    EXPECT_EQ(Shown(data.form, "SUMME"), "750");
    const zfsFieldCell* stored = Cell("SUMME");
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->HasFlags(kCellOverridden));
    EXPECT_FALSE(stored->GetFlags() & (kCellCalculated | kCellImported));
    EXPECT_EQ(data.environment.Calc().changesOffered, 1u);
    EXPECT_EQ(data.environment.Calc().TakeChanges(), std::vector<std::string>{"MAIN.SUMME"});
}

TEST_F(ViewCells, ARejectedEntryStoresNothing) {
    Enter(data.form, "LOHN", "200");
    data.environment.Calc().TakeChanges();
    const zccString shown = Load("LOHN");
    for (const auto& [text, expected] : {std::pair{"50", kCodeBelowMinimum}, std::pair{"100000", kCodeAboveMaximum},
                                         std::pair{"9999999999", kCodeTooLarge}}) {
        uint16_t code = 99;
        ASSERT_EQ(cell.StoreValue(text, code), kStatusOk);
        EXPECT_EQ(code, expected) << text;
        EXPECT_EQ(Shown(data.form, "LOHN"), "200,00");
    }
    EXPECT_TRUE(data.environment.Calc().TakeChanges().empty());

    Load("BORN");
    uint16_t code = 99;
    ASSERT_EQ(cell.StoreValue("12.03", code), kStatusOk);
    EXPECT_EQ(code, kCodeIncomplete) << "stored all the same";
    EXPECT_NE(Cell("BORN"), nullptr);
}

TEST_F(ViewCells, GivingUpAnOverrideTellsTheForm) {
    Enter(data.form, "SUMME", "500", 0, kCellCalculated | kCellOverridden);
    Load("SUMME");
    EXPECT_TRUE(cell.IsOverridden());
    cell.SetOverridden(false);
    uint16_t code = 99;
    ASSERT_EQ(cell.StoreValue("500", code), kStatusOk);
    EXPECT_FALSE(Cell("SUMME")->HasFlags(kCellOverridden));
}

TEST_F(ViewCells, AKeyThatChangesNothingLeavesTheFieldClean) {
    Load("LOHN");
    zweCellText edit;
    ASSERT_EQ(cell.KeyTyped("", 0, 0, '.', edit), kStatusOk);
    EXPECT_EQ(edit.refused, 1);
    EXPECT_EQ(cell.GetDirty(), 0);
    ASSERT_EQ(cell.KeyTyped("", 0, 0, '5', edit = {}), kStatusOk);
    EXPECT_EQ(cell.GetDirty(), 1);
}

TEST_F(ViewCells, TheEstimatedMarkIsStoredWithTheValue) {
    Load("KOSTEN");
    cell.SetEstimatedMark(true);
    uint16_t code = 99;
    ASSERT_EQ(cell.StoreValue("80", code), kStatusOk);
    EXPECT_TRUE(Cell("KOSTEN")->GetValue().GetFlags() & kValueEstimated);
    Load("KOSTEN");
    EXPECT_TRUE(cell.IsEstimated());
}

TEST_F(ViewCells, ChoicesComeFromTheDefinition) {
    Load("ART");
    ASSERT_TRUE(cell.HasChoices());
    ASSERT_EQ(cell.GetChoiceList().Load(), kStatusOk);
    ASSERT_EQ(cell.GetChoiceList().Count(), 2u);
    zccString stored;
    zccString shown;
    cell.GetChoiceList().GetEntry(1, stored, shown);
    EXPECT_EQ(stored, "B");
    EXPECT_EQ(shown, "Beamter");
    EXPECT_TRUE(cell.HasSourceLink());
    Load("NAME");
    EXPECT_FALSE(cell.HasChoices());
    EXPECT_FALSE(cell.HasSourceLink());
}

TEST_F(ViewCells, FieldStatusDecidesHowAFieldMayBeEdited) {
    struct Case {
        const char* field;
        uint16_t cellFlags;
        bool editable;
        bool canItemize;
        bool calculatedOnly;
    };
    for (const Case& check : {Case{"KOSTEN", 0, true, true, false}, Case{"KOSTEN", kCellItemized, false, true, false},
                              Case{"KOSTEN", kCellItemized | kCellFromFinanceProgram, false, false, false},
                              Case{"KOSTEN", kCellCalculated, false, false, true}, Case{"SUMME", 0, false, false, true},
                              Case{"NAME", 0, true, false, false}}) {
        Enter(data.form, check.field, "1", 0, check.cellFlags);
        Load(check.field);
        const zweFieldStatus& status = cell.GetStatus();
        EXPECT_EQ(status.IsEditable(), check.editable) << check.field << " " << check.cellFlags;
        EXPECT_EQ(status.CanItemize(), check.canItemize) << check.field << " " << check.cellFlags;
        EXPECT_EQ(status.IsCalculatedOnly(), check.calculatedOnly) << check.field << " " << check.cellFlags;
    }
}

TEST_F(ViewCells, DroppingSourceMarksKeepsOverrideAndItemization) {
    Enter(data.form, "KOSTEN", "1", 0, kCellCalculated | kCellConverted | kCellOverridden | kCellItemized | 0x80);
    Load("KOSTEN");
    cell.GetStatus().DropSourceMarks();
    EXPECT_EQ(cell.GetStatus().GetCellFlags() & ~kCellHasValue, kCellOverridden | kCellItemized);
    EXPECT_TRUE(Cell("KOSTEN")->HasFlags(kCellCalculated)) << "the form's cell keeps them";
}

TEST_F(ViewCells, ACheckBoxStoresOneOrNothing) {
    Load("LEDIG");
    zweCheckBoxViewCell box;
    bool hadValue = true;
    ASSERT_EQ(box.Load(cell, data.Field("LEDIG"), 0, hadValue), kStatusOk);
    EXPECT_FALSE(hadValue);
    ASSERT_EQ(box.StoreChecked(true), kStatusOk);
    ASSERT_NE(Cell("LEDIG"), nullptr);
    EXPECT_EQ(Cell("LEDIG")->GetValue().GetPayload(), 1);
    ASSERT_EQ(box.Load(cell, data.Field("LEDIG"), 0, hadValue), kStatusOk);
    EXPECT_TRUE(hadValue);
    ASSERT_EQ(box.StoreChecked(false), kStatusOk);
    const zfsFieldCell* cleared = Cell("LEDIG");
    EXPECT_TRUE(!cleared || !cleared->HasValue());
}

// An engine that cannot take changes.
class RefusingCalc : public RecordingCalc {
public:
    zccStatus AddChange(zfsFormSet&, zfsForm&, uint16_t) override { return kStatusOutOfMemory; }
};

TEST(ViewCellStore, AFailedStoreSaysSoAndLeavesTheFieldClean) {
    TestEnvironment environment(kEntryDefinitions, [](zccStatus&) { return std::make_unique<RefusingCalc>(); });
    zfsForm& form = AddForm(environment.NewReturn(), "MAIN");
    zweFormHolder holder(&form);
    zweFieldViewCell cell;
    zccString text;
    ASSERT_EQ(cell.Load(text, holder, FieldOf(form, "KOSTEN"), 0), kStatusOk);
    zweCellText edit;
    ASSERT_EQ(cell.KeyTyped("", 0, 0, '7', edit), kStatusOk);
    EXPECT_EQ(cell.GetDirty(), 1);
    uint16_t code = 99;
    EXPECT_EQ(cell.StoreValue("7", code), kStatusOutOfMemory);
    EXPECT_EQ(cell.GetDirty(), 0);
}

} // namespace
