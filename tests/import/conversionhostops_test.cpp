#include "import/zfsConversionTransfer.h"
#include "import/zimConversionContainer.h"
#include "import/zimConversionJob.h"
#include "import/zimConversionSourceFile.h"
#include "import/zimTransfer.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsFormSet.h"
#include "tests/returndata/support/testreturn.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kDefinitions = R"(
    set ALT { lead_form HAUPT }
    form HAUPT main in ALT { field A amount }
    set HOST {
        lead_form T
        conversion transfer "ALT" "x" { reads HAUPT; fills T S; asm block 16000 conversion { nothing } }
    }
    form T main in HOST { line L rows 3 { field X amount }; field Y text }
    form S main in HOST { flags shared_by_all; field Z text }
)";

// The host's operations called one by one, as a program calls them, on a new HOST return.
class HostOperations : public testing::Test {
protected:
    static zCalcCodePath Path(uint8_t side, uint16_t name = 0) { return {.steps = {{name, 0}}, .side = side}; }
    zfsConversionTransfer Transfer(uint16_t wordC = 0) {
        return zfsConversionTransfer(0, container, formSet, wordC, zimConversionJob::kConvertedFlags, {});
    }
    zccStatus Store(zfsConversionTransfer& transfer, int32_t value, uint16_t field, uint16_t row,
                    const zCalcCodePath& path) {
        return transfer.CalcConvStoreField(MakeValue(kTypeWholeAmount, value).get(), field, row, &path, false);
    }
    uint16_t Flags(const zccNameKey& field, uint16_t row = 0) {
        const zfsFieldCell* cell = main().FindCell(main().FindField(field), row);
        return cell ? cell->GetFlags() : 0;
    }
    zfsForm& main() { return *formSet.FindForm("T"); }

    TestEnvironment product{kDefinitions};
    zfsFormSet& formSet = product.NewReturn("HOST");
    zimConversionSourceFile file{formSet.GetDefinition(), 0};
    zccStatus status = kStatusOk;
    zimConversionContainer container{status, formSet.GetDefinition(), 0, file};
};

TEST_F(HostOperations, TheFirstFreeRowTakesEachStoreInTurnAndAFullTableChangesNothing) {
    ASSERT_EQ(status, kStatusOk);
    zfsConversionTransfer transfer = Transfer();
    for (int32_t value : {10, 20, 30, 40})
        EXPECT_EQ(Store(transfer, value, 1, zfsConversionTransfer::kNoRow, Path(1)), kStatusOk);
    EXPECT_EQ(Shown(main(), "X", 1), "10");
    EXPECT_EQ(Shown(main(), "X", 3), "30");
    EXPECT_EQ(transfer.GetLostStores(), 1u) << "the fourth found no row";
}

TEST_F(HostOperations, WritesAimedAtTheSourceAndClearsOfNoRowChangeNothing) {
    zfsConversionTransfer transfer = Transfer();
    EXPECT_EQ(Store(transfer, 5, 2, 0, Path(0)), kStatusItemMissing);
    EXPECT_EQ(transfer.CalcConvClearFieldAt(Path(0), 2, 0), kStatusItemMissing);
    EXPECT_EQ(transfer.CalcConvSelectForms(Path(0), true), kStatusItemMissing);
    EXPECT_EQ(formSet.FindForm("T"), nullptr);
    ASSERT_EQ(Store(transfer, 5, 1, 1, Path(1)), kStatusOk);
    EXPECT_EQ(transfer.CalcConvClearFieldAt(Path(1), 1, zfsConversionTransfer::kNoRow), kStatusItemMissing);
    EXPECT_EQ(Shown(main(), "X", 1), "5");
    EXPECT_EQ(transfer.CalcConvClearField(1, 1), kStatusItemMissing) << "no write form selected";
    ASSERT_EQ(transfer.CalcConvSelectForms(Path(1), true), kStatusOk);
    EXPECT_EQ(transfer.CalcConvClearField(1, 1), kStatusOk);
    EXPECT_EQ(Shown(main(), "X", 1), "");
}

TEST_F(HostOperations, OverwritesOnlyWhatAConversionOfItsOwnKindWrote) {
    AddForm(formSet, "T");
    struct Case {
        uint16_t cellFlags; // of the value there, besides kCellHasValue
        uint16_t wordC;
        bool replaced;
    };
    const Case cases[] = {
        {0, 0, false}, // typed by the user
        {kCellConverted, 0, true},
        {kCellConverted | zfsConversionTransfer::kMarkedConversion, 0, false},
        {kCellConverted | zfsConversionTransfer::kMarkedConversion, 1, true},
        {kCellImported, 1, false},
    };
    for (const Case& c : cases) {
        Enter(main(), "X", "", 1);
        Enter(main(), "X", "7", 1, c.cellFlags);
        zfsConversionTransfer transfer = Transfer(c.wordC);
        ASSERT_EQ(Store(transfer, 9, 1, 1, Path(1)), kStatusOk);
        EXPECT_EQ(Shown(main(), "X", 1), c.replaced ? "9" : "7") << c.cellFlags << " " << c.wordC;
        if (c.replaced) {
            const uint16_t expected =
                kCellHasValue | kCellConverted | (c.wordC ? zfsConversionTransfer::kMarkedConversion : 0);
            EXPECT_EQ(Flags("X", 1) & 0x0105, expected);
        }
    }
}

TEST_F(HostOperations, WithTheOptionOffNothingIsReadOrStored) {
    zfsConversionTransfer transfer = Transfer();
    transfer.SetOption(false);
    EXPECT_EQ(Store(transfer, 5, 1, 1, Path(1)), kStatusOk);
    EXPECT_EQ(formSet.FindForm("T"), nullptr);
    transfer.SetOption(true);
    EXPECT_EQ(Store(transfer, 5, 1, 1, Path(1)), kStatusOk);
    zCalcValueOrigin origin;
    EXPECT_EQ(transfer.CalcConvFieldValueAt(origin, 1, 1, Path(1))->GetPayload(), 5);
    transfer.SetOption(false);
    EXPECT_EQ(transfer.CalcConvFieldValueAt(origin, 1, 1, Path(1)), nullptr);
    EXPECT_EQ(transfer.CalcConvRowInfo(1, "L", Path(1)), 2) << "the first free row";
    EXPECT_EQ(transfer.CalcConvRowInfo(1, "L", Path(0)), 1) << "no such form: row 1";
    EXPECT_FALSE(transfer.CalcConvFormExists(Path(0))) << "side 0 is the source";
    EXPECT_TRUE(transfer.CalcConvFormExists(Path(1)));
    EXPECT_TRUE(transfer.CalcConvFormExists(Path(2))) << "every other side is the target";
}

TEST_F(HostOperations, ClearingBeforeAnotherRunTakesTheMarkedValuesOnly) {
    AddForm(formSet, "T");
    Enter(main(), "X", "1", 1, kCellConverted);
    Enter(main(), "X", "2", 2, kCellConverted | zfsConversionTransfer::kMarkedConversion);
    Enter(main(), "X", "3", 3);
    ASSERT_EQ(
        zfsConversionTransfer::ClearConvertedValues(formSet, kCellConverted, zfsConversionTransfer::kMarkedConversion),
        kStatusOk);
    EXPECT_EQ(Shown(main(), "X", 1), "");
    EXPECT_EQ(Shown(main(), "X", 2), "2");
    EXPECT_EQ(Shown(main(), "X", 3), "3");
    ASSERT_EQ(zfsConversionTransfer::ClearConvertedValues(formSet, zfsConversionTransfer::kMarkedConversion, 0),
              kStatusOk);
    EXPECT_EQ(Shown(main(), "X", 2), "");
    EXPECT_EQ(Shown(main(), "X", 3), "3");
}

TEST_F(HostOperations, ClearingTheReturnKeepsTheSharedFormsAndTheirTypedValues) {
    zfsForm& shared = AddForm(formSet, "S");
    Enter(shared, "Z", "getippt");
    Enter(AddForm(formSet, "T"), "Y", "weg");
    zimTransfer transfer(nullptr, nullptr, zimTransfer::kKindTransfer, zimTransfer::kModeIntoOpenReturn, 0, 0);
    transfer.ClearReturn(formSet, false);
    EXPECT_EQ(formSet.FindForm("T"), nullptr);
    ASSERT_EQ(formSet.FindForm("S"), &shared);
    zfsConversionTransfer conversion = Transfer();
    const zCalcCodePath sharedForm = Path(1, 1);
    EXPECT_EQ(
        conversion.CalcConvStoreField(MakeValueFromText(status, kTypeText, "neu").get(), 1, 0, &sharedForm, false),
        kStatusOk);
    EXPECT_EQ(Shown(shared, "Z"), "getippt") << "a typed value stays";
}

} // namespace
