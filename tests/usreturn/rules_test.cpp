#include "tests/usreturn/usfixture.h"

namespace {

class PriorYearRulesTest : public PriorYearFixture {
protected:
    // Applies the records of one source form to F1040 and tells how the form then shows its fields.
    std::string Apply(const PriorYearData& data, const std::vector<TransferField>& fields) {
        WriteTable({{"F1040", "", 0, 0, 0, fields}});
        zusPriorYearTransfer transfer;
        if (const zccStatus status = Load(transfer, data))
            return "load " + std::to_string(status);
        transfer.testMode = data.testMode;
        zccStatus status = kStatusOk;
        zccFile table(status, std::string_view((env.program.Path() / "PERXFER.TBL").string()));
        EXPECT_EQ(table.Open(zccOpenMode::Read, true), kStatusOk);
        std::array<uint8_t, 24> record{};
        table.Read(record);
        table.Read(record);
        uint16_t end = 0;
        uint8_t copy = 1;
        EXPECT_EQ(transfer.ApplyTransferRecords("F1040", form, end, copy, table, record.data(), 0, 0), kStatusOk);
        EXPECT_EQ(end, 1);
        failures = transfer.storeFailures;
        std::string shown;
        for (const char* field : {"NAME", "MARK", "WAGES", "DEPS", "RATE", "WHOLE", "KIDS"}) {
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

    zfsFormSet& formSet = env.NewReturn("US96");
    zfsForm& form = AddForm(formSet, "F1040");
    uint32_t failures = 0;
};

TEST_F(PriorYearRulesTest, EachKindOfValueFromItsLine) {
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
    };
    for (const auto& c : cases) {
        for (const char* field : {"NAME", "MARK", "WAGES", "DEPS", "RATE", "WHOLE", "KIDS"})
            Enter(form, field, "");
        for (uint16_t row = 1; row <= 5; ++row)
            Enter(form, "ROWV", "", row);
        EXPECT_EQ(Apply(c.data, c.fields), c.shown) << c.what;
        EXPECT_EQ(failures, 0u) << c.what;
    }
}

TEST_F(PriorYearRulesTest, RowsBeyondALineAreCountedAsNotStored) {
    EXPECT_EQ(Apply({.amounts = {{5, 8}}}, {{"ROWV-6", 5, 0, 0, 1}}), "");
    EXPECT_EQ(failures, 1u);
    EXPECT_EQ(Apply({.amounts = {{5, 8}}}, {{"WHOLE-2", 5, 0, 0, 1}}), "") << "a field without rows";
    EXPECT_EQ(failures, 1u);
    EXPECT_EQ(Apply({.amounts = {{5, 8}, {6, 9}}}, {{"WHOLE", 5, 0, 0, 1}, {"WHOLE", 6, 0, 0, 1}}), "WHOLE=9 ")
        << "a field outside a line takes the last value";
    EXPECT_EQ(failures, 0u);
}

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
    delete itemization;
    Apply(data, {{"WAGES", 5, 2, 0, 0}});
    itemization = form.FindItemizationForm(FieldOf(form, "WAGES"), 0);
    ASSERT_NE(itemization, nullptr);
    EXPECT_EQ(Shown(*itemization, "DESC", 1), "Other");
    EXPECT_EQ(Shown(*itemization, "AMT", 1), "");
}

} // namespace
