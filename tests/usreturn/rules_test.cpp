/*
 * Checks how single records of a transfer table turn prior-year lines into values on a form. Each
 * check writes a table for one form, loads prior-year data into a fresh transfer object and calls
 * ApplyTransferRecords directly, so neither the run around it nor a saved return takes part. Apply
 * bundles these steps and gives the form back as one string, which the tests compare with the
 * expected text. The form lives as long as the test, so values stay on it from one Apply to the
 * next, while the count of values that could not be stored is replaced.
 */
#include "tests/usreturn/usfixture.h"

namespace {

class PriorYearRulesTest : public PriorYearFixture {
protected:
    // Applies the records of one source form to F1040 and tells how the form then shows its fields.
    std::string Apply(const PriorYearData& data, const std::vector<TransferField>& fields) {
        WriteTable({{"F1040", "", 0, 0, 0, fields}});
        zusPriorYearTransfer transfer;
        // A failed load comes back as text such as "load 5", which equals no expected string, so
        // the comparison in the test fails and shows the status.
        if (const zccStatus status = Load(transfer, data))
            return "load " + std::to_string(status);
        transfer.testMode = data.testMode;
        zccStatus status = kStatusOk;
        zccFile table(status, std::string_view((env.program.Path() / "PERXFER.TBL").string()));
        EXPECT_EQ(table.Open(zccOpenMode::Read, true), kStatusOk);
        // The second read overwrites the first, so ApplyTransferRecords starts with the table's
        // second record already in the buffer and takes the open table along for further ones.
        std::array<uint8_t, 24> record{};
        table.Read(record);
        table.Read(record);
        uint16_t end = 0;
        uint8_t copy = 1;
        EXPECT_EQ(transfer.ApplyTransferRecords("F1040", form, end, copy, table, record.data(), 0, 0), kStatusOk);
        EXPECT_EQ(end, 1);
        // Kept in the fixture because the transfer object is gone once Apply returns. A load that
        // failed leaves the older count in place.
        failures = transfer.storeFailures;
        std::string shown;
        // The order of the text comes from this list, not from the order of the records. Empty
        // fields are left out, so "" means that neither these fields nor rows 1 to 5 of ROWV hold
        // a value. A value in a field that is not listed would go unseen.
        for (const char* field :
             {"NAME", "MARK", "WAGES", "DEPS", "RATE", "WHOLE", "KIDS", "SCBX", "SCAX", "MARKC", "MARK3"}) {
            const std::string value = Shown(form, field);
            if (!value.empty())
                shown += std::string(field) + "=" + value + " ";
        }
        for (uint16_t row = 1; row <= 5; ++row) {
            const std::string value = Shown(form, "ROWV", row);
            if (!value.empty())
                shown += "ROWV[" + std::to_string(row) + "]=" + value + " ";
        }
        return shown;
    }

    // The set has to be declared before the form, since members are initialised in this order and
    // AddForm needs it.
    zfsFormSet& formSet = env.NewReturn("US96");
    zfsForm& form = AddForm(formSet, "F1040");
    uint32_t failures = 0;
};

TEST_F(PriorYearRulesTest, EachKindOfValueFromItsLine) {
    // In test mode the flag works the other way round: a record with 1 is skipped and one with 0
    // stores its value. Kind 99 stores in test mode even with 1.
    const uint8_t normal = 1; // the mode flag of a record that stores outside test mode
    const struct {
        const char* what;
        PriorYearData data;
        std::vector<TransferField> fields;
        std::string shown;
    } cases[] = {
        {"a text", {.texts = {{1, "Smith"}}}, {{"NAME", 1, 0, 0, normal}}, "NAME=Smith "},
        {"an empty text stores nothing", {}, {{"NAME", 1, 0, 0, normal}}, ""},
        {"kind 1 marks an amount of 1", {.amounts = {{5, 1}}}, {{"MARK", 5, 0, 1, normal}}, "MARK=X "},
        {"kind 1 leaves an amount of 2", {.amounts = {{5, 2}}}, {{"MARK", 5, 0, 1, normal}}, ""},
        {"kind 12 times 100", {.amounts = {{5, 5}}}, {{"WHOLE", 5, 0, 12, normal}}, "WHOLE=500 "},
        {"an amount of 0 stores nothing", {}, {{"WHOLE", 5, 0, 0, normal}}, ""},
        {"money from its real", {.reals = {{2, 1234.56}}}, {{"WAGES", 2, 0, 0, normal}}, "WAGES=1234,56 "},
        {"three decimals cut, not rounded", {.reals = {{3, 12.3456}}}, {{"RATE", 3, 0, 0, normal}}, "RATE=12,345 "},
        {"kind 11 rounds", {.reals = {{4, 12.5}}}, {{"DEPS", 4, 0, 11, normal}}, "DEPS=13 "},
        {"a real near 0 stores nothing", {.reals = {{2, 0.000001}}}, {{"WAGES", 2, 0, 0, normal}}, ""},
        {"kind 13 blank leaves the field", {.texts = {{1, "T"}}}, {{"MARK", 1, 0, 13, normal}}, ""},
        {"kind 13 marks S", {.texts = {{1, "S"}}}, {{"MARK", 1, 0, 13, normal}}, "MARK=X "},
        {"kind 31 keeps month and year", {.texts = {{1, "03/15/95"}}}, {{"NAME", 1, 0, 31, normal}}, "NAME=03/95 "},
        {"kind 33 adds the day", {.texts = {{1, "03/95"}}}, {{"NAME", 1, 0, 33, normal}}, "NAME=03/01/95 "},
        {"kind 15 adds the next line", {.amounts = {{5, 2}, {6, 3}}}, {{"WHOLE", 5, 0, 15, normal}}, "WHOLE=5 "},
        {"kind 46 negates", {.amounts = {{5, 7}}}, {{"KIDS", 5, 0, 46, normal}}, "KIDS=-7 "},
        {"kind 51 takes the digits", {.texts = {{1, "No. 42"}}}, {{"DEPS", 1, 0, 51, normal}}, "DEPS=42 "},
        {"kind 56 sums two lines", {.amounts = {{947, 4}, {948, 6}}}, {{"WHOLE", 5, 0, 56, normal}}, "WHOLE=10 "},
        {"kind 75 without an installment copy", {.texts = {{1, "3"}}}, {{"DEPS", 1, 0, 75, normal}}, "DEPS=5 "},
        {"parameter 1 reads a text", {.texts = {{7, "12"}}}, {{"DEPS", 7, 1, 0, normal}}, "DEPS=12 "},
        {"a row from the name", {.amounts = {{5, 8}}}, {{"ROWV-3", 5, 0, 0, normal}}, "ROWV[3]=8 "},
        {"the same target fills the next rows",
         {.amounts = {{5, 8}, {6, 9}}},
         {{"ROWV", 5, 0, 0, normal}, {"ROWV", 6, 0, 0, normal}},
         "ROWV[1]=8 ROWV[2]=9 "},
        {"description-only records store no plain value", {.texts = {{1, "Smith"}}}, {{"NAME", 1, 0, 0, 0}}, ""},
        {"test mode skips a record with the mode flag",
         {.testMode = 1, .texts = {{1, "Smith"}}},
         {{"NAME", 1, 0, 0, 1}},
         ""},
        {"test mode applies kind 99 whatever the flag",
         {.testMode = 1, .texts = {{1, "Smith"}}},
         {{"NAME", 1, 0, 99, 1}},
         "NAME=Smith "},
        {"test mode stores records without the flag",
         {.testMode = 1, .amounts = {{5, 5}}},
         {{"WHOLE", 5, 0, 0, 0}},
         "WHOLE=5 "},
        {"a field the form lacks is skipped", {.texts = {{1, "Smith"}}}, {{"NOSUCH", 1, 0, 0, normal}}, ""},
        {"kind 2 on line 1386", {.amounts = {{1386, 2}}}, {{"MARK", 5, 0, 2, normal}}, "MARK=X "},
        {"kind 6 adds 6519", {.amounts = {{6518, 2}, {6519, 3}}}, {{"WHOLE", 6518, 0, 6, normal}}, "WHOLE=5 "},
        {"kind 7 sums into 6553",
         {.amounts = {{6553, 4}, {6554, 1}, {6555, 2}}},
         {{"WHOLE", 6553, 0, 7, normal}},
         "WHOLE=7 "},
        {"kind 7 on line 1426", {.amounts = {{6556, 1}}}, {{"NAME", 1426, 0, 7, normal}}, "NAME=Other Taxes "},
        {"kind 8",
         {.amounts = {{6065, 1}}},
         {{"NAME", 1, 0, 8, normal}},
         "NAME=Repayment of amount under claim of right "},
        {"kind 9 outside column 1", {.texts = {{1, "Smith"}}}, {{"NAME", 1, 0, 9, normal}}, ""},
        {"kind 10 names the column", {.texts = {{1, "c"}}}, {{"MARK", 1, 0, 10, normal}}, "MARKC=c "},
        {"kind 14 marks N", {.texts = {{1, "N"}}}, {{"MARK", 1, 0, 14, normal}}, "MARK=X "},
        {"kind 16 marks 93", {.texts = {{1, "93"}}}, {{"MARK", 1, 0, 16, normal}}, "MARK=X "},
        {"kind 17 leaves 93", {.texts = {{1, "93"}}}, {{"MARK", 1, 0, 17, normal}}, ""},
        {"kind 18",
         {.amounts = {{6063, 1}}},
         {{"NAME", 1, 0, 18, normal}},
         "NAME=Federal estate tax in respect of decedent "},
        {"kind 19",
         {.amounts = {{6066, 1}}},
         {{"NAME", 1, 0, 19, normal}},
         "NAME=Unrecovered investment in a pension "},
        {"kind 20", {.amounts = {{6596, 1}}}, {{"NAME", 1, 0, 20, normal}}, "NAME=Investment publications "},
        {"kind 22 sums 583 and 6513", {.amounts = {{583, 2}, {6513, 3}}}, {{"WHOLE", 5, 0, 22, normal}}, "WHOLE=5 "},
        {"kind 23 sums 2666 and 2667", {.amounts = {{2666, 2}, {2667, 4}}}, {{"WHOLE", 5, 0, 23, normal}}, "WHOLE=6 "},
        {"kind 24 marks 2667", {.amounts = {{2667, 4}}}, {{"MARK", 5, 0, 24, normal}}, "MARK=X "},
        {"kind 25 on SCBX", {.texts = {{1, "2F"}}}, {{"SCBX", 1, 0, 25, normal}}, "SCBX=X "},
        {"kind 25 on SCAX", {.texts = {{1, "AB"}}}, {{"SCAX", 1, 0, 25, normal}}, ""},
        {"kind 59 keeps a code", {.texts = {{1, "1B"}}}, {{"NAME", 1, 0, 59, normal}}, "NAME=1B "},
        {"kind 26 adds 2876", {.amounts = {{2875, 1}, {2876, 2}}}, {{"WHOLE", 2875, 0, 26, normal}}, "WHOLE=3 "},
        {"kind 27 adds 2889", {.amounts = {{2877, 1}, {2889, 2}}}, {{"WHOLE", 2877, 0, 27, normal}}, "WHOLE=3 "},
        {"kind 28 adds 2906", {.amounts = {{2905, 1}, {2906, 2}}}, {{"WHOLE", 2905, 0, 28, normal}}, "WHOLE=3 "},
        {"kind 29 adds 2869", {.amounts = {{2868, 1}, {2869, 2}}}, {{"WHOLE", 2868, 0, 29, normal}}, "WHOLE=3 "},
        {"kind 30 marks 2869", {.amounts = {{2869, 2}}}, {{"MARK", 5, 0, 30, normal}}, "MARK=X "},
        {"kind 32 marks 5", {.amounts = {{5, 5}}}, {{"MARK", 5, 0, 32, normal}}, "MARK=X "},
        {"kind 34 into 2001",
         {.amounts = {{595, 10}, {598, 4}, {596, 1}, {597, 1}}},
         {{"WHOLE", 2001, 0, 34, normal}},
         "WHOLE=8 "},
        {"kind 35 is never negative", {.amounts = {{1142, 1}, {370, 4}}}, {{"WHOLE", 2001, 0, 35, normal}}, ""},
        {"kind 37 into 2001", {.amounts = {{3982, 9}, {3989, 4}}}, {{"WHOLE", 2001, 0, 37, normal}}, "WHOLE=5 "},
        {"kind 41 marks a text", {.texts = {{1, "a"}}}, {{"MARK", 1, 0, 41, normal}}, "MARK=X "},
        {"kind 43 without line 1788", {.texts = {{1, "Smith"}}}, {{"NAME", 1, 0, 43, normal}}, ""},
        {"kind 45 marks J", {.texts = {{1, "J"}}}, {{"MARK", 1, 0, 45, normal}}, "MARK=X "},
        {"kind 47 names the column", {.texts = {{1, "c"}}}, {{"MARK", 1, 0, 47, normal}}, "MARK3=c "},
        {"kind 50 on a present copy", {.present = {{1, 2}}}, {{"MARK", 1, 0, 50, normal}}, "MARK=X "},
        {"kind 50 on an absent copy", {}, {{"MARK", 1, 0, 50, normal}}, ""},
        {"kind 57 leaves a dropped copy", {.texts = {{1, "X"}}}, {{"NAME", 1, 0, 57, normal}}, ""},
        {"kind 58 adds two lines on", {.amounts = {{5, 1}, {7, 2}}}, {{"WHOLE", 5, 0, 58, normal}}, "WHOLE=3 "},
        {"kind 60 finds the code", {.texts = {{10, "5"}, {12, "7"}}}, {{"MARK", 10, 7, 60, normal}}, "MARK3=X "},
        {"kind 61 marks D", {.texts = {{1, "D"}}}, {{"MARK", 1, 0, 61, normal}}, "MARK=X "},
        {"kind 62 marks 7", {.texts = {{1, "7"}}}, {{"MARK", 1, 0, 62, normal}}, "MARK=X "},
        {"kind 63 gives the copy", {}, {{"WHOLE", 2001, 0, 63, normal}}, "WHOLE=1 "},
        {"kind 72 reads copy 2", {.copyTexts = {{{30, 2}, "Two"}}}, {{"NAME", 30, 0, 72, normal}}, "NAME=Two "},
        {"kind 71 reads copy 1", {.copyTexts = {{{30, 2}, "Two"}}}, {{"NAME", 30, 0, 71, normal}}, ""},
        {"a line beyond the amounts reads 2037", {.amounts = {{2037, 6}}}, {{"WHOLE", 7600, 0, 0, normal}}, "WHOLE=6 "},
    };
    for (const auto& c : cases) {
        // The cases share one form, so a value left by the case before would show up where nothing
        // is to be stored. The list has to match the one in Apply: a field shown there but not
        // emptied here would leak into later cases.
        for (const char* field :
             {"NAME", "MARK", "WAGES", "DEPS", "RATE", "WHOLE", "KIDS", "SCBX", "SCAX", "MARKC", "MARK3"})
            Enter(form, field, "");
        for (uint16_t row = 1; row <= 5; ++row)
            Enter(form, "ROWV", "", row);
        EXPECT_EQ(Apply(c.data, c.fields), c.shown) << c.what;
        // A value that a rule leaves out is not a failure, nor is a field the form lacks, so the
        // count has to be 0 in every case here.
        EXPECT_EQ(failures, 0u) << c.what;
    }
}

// Row 6 lies past the end of ROWV, so its value is counted as not stored. The count belongs to one
// transfer: the second Apply gives 1 again, not 2, and the third goes back to 0.
TEST_F(PriorYearRulesTest, RowsBeyondALineAreCountedAsNotStored) {
    EXPECT_EQ(Apply({.amounts = {{5, 8}}}, {{"ROWV-6", 5, 0, 0, 1}}), "");
    EXPECT_EQ(failures, 1u);
    EXPECT_EQ(Apply({.amounts = {{5, 8}}}, {{"WHOLE-2", 5, 0, 0, 1}}), "") << "a field without rows";
    EXPECT_EQ(failures, 1u);
    // On ROWV a repeated target moves on to the next row; WHOLE has no rows, so the second record
    // overwrites 8 with 9.
    EXPECT_EQ(Apply({.amounts = {{5, 8}, {6, 9}}}, {{"WHOLE", 5, 0, 0, 1}, {"WHOLE", 6, 0, 0, 1}}), "WHOLE=9 ")
        << "a field outside a line takes the last value";
    EXPECT_EQ(failures, 0u);
}

// Parameter 2 on a flagged line builds an itemization form under WAGES with a row for each entry
// of the list: Rent in row 1, Lease with 300,50 in row 2.
TEST_F(PriorYearRulesTest, AnItemizedLineBuildsItsItemizationOnce) {
    PriorYearData data;
    data.amounts = {{5, 1}};
    data.lineFlags = {{5, 1}};
    data.lists = {{{"Rent", 1200}, {"Lease", 300.5}}};
    // The field's own value is the itemization's total, which the calculation gives it.
    EXPECT_EQ(Apply(data, {{"WAGES", 5, 2, 0, 1}}), "");
    EXPECT_EQ(failures, 0u);
    zfsForm* itemization = form.FindItemizationForm(FieldOf(form, "WAGES"), 0);
    ASSERT_NE(itemization, nullptr);
    EXPECT_EQ(Shown(*itemization, "DESC", 1), "Rent");
    EXPECT_EQ(Shown(*itemization, "AMT", 2), "300,50");
    // A second transfer finds the itemization there and changes nothing.
    data.lists = {{{"Other", 1}}};
    Apply(data, {{"WAGES", 5, 2, 0, 1}});
    EXPECT_EQ(form.FindItemizationForm(FieldOf(form, "WAGES"), 0), itemization);
    EXPECT_EQ(Shown(*itemization, "DESC", 1), "Rent");

    // Outside test mode a description-only record brings the descriptions alone.
    Enter(form, "WAGES", "");
    // The form has to go, or the next transfer would find it and add nothing. The pointer is dead
    // until the lookup below sets it again.
    delete itemization;
    // With the mode flag 0 the entry "Other" brings its text to row 1, while its amount of 1 stays
    // out.
    Apply(data, {{"WAGES", 5, 2, 0, 0}});
    itemization = form.FindItemizationForm(FieldOf(form, "WAGES"), 0);
    ASSERT_NE(itemization, nullptr);
    EXPECT_EQ(Shown(*itemization, "DESC", 1), "Other");
    EXPECT_EQ(Shown(*itemization, "AMT", 1), "");
}

} // namespace
