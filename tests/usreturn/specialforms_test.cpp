/*
 * Tests how the prior-year transfer fills forms that need more than a copy from one field to
 * another: interest and dividend payers, properties spread over copies of a form, and sales,
 * dispositions and assets. A test describes the old return as numbered texts, amounts and flags,
 * which the fixture writes to a file for the transfer to read. The first test calls a single
 * transfer step on a return in memory; the next two run the whole transfer and reopen the
 * CLIENT.TAX it leaves. The last one calls MapAssetMethod directly and needs no files.
 */
#include "tests/returndata/support/returnfiles.h"
#include "tests/usreturn/usfixture.h"

namespace {

class PriorYearSpecialFormsTest : public PriorYearFixture {
protected:
    // The target carries no extension, yet the callers open the result as CLIENT.TAX. They also
    // call WriteTable first, because the fixture's constructor writes no transfer table.
    zccStatus Run(const PriorYearData& data) {
        zccString path(WriteData(data));
        zccString target(work.File("CLIENT"));
        zusPriorYearTransfer transfer;
        return transfer.Run(path, target, 0, 0, true, false);
    }
    // A missing copy gives "-" and an empty field gives "", so a test that expects "" also proves
    // that the copy exists.
    static std::string ShownIn(const zfsFormSet& set, const char* form, uint16_t copy, const char* field,
                               uint16_t row = 0) {
        const zfsForm* found = FindFormCopy(set, form, copy);
        return found ? Shown(*found, field, row) : "-";
    }
};

TEST_F(PriorYearSpecialFormsTest, InterestPayersGoToScheduleBOrTheNomineeForm) {
    zfsFormSet& set = env.NewReturn("US96");
    PriorYearData data;
    // Texts 94 to 96 pair with the letters in 130 to 132. "T" shows as "E" in L1TYP, "O" leaves it
    // blank, and the payer with "S" moves to FINTINC.
    data.texts = {{94, "Bank A"},  {130, "T"}, {95, "Bank B"}, {131, "O"},
                  {96, "Nominee"}, {132, "S"}, {1081, "Fund"}, {936, "C"}};
    data.amounts = {{610, 125}, {612, 40}, {626, 10}};
    // The payers' names come over in both modes, their amounts just with testMode 1.
    for (const uint16_t testMode : {0, 1}) {
        data.testMode = testMode;
        zusPriorYearTransfer transfer;
        ASSERT_EQ(Load(transfer, data), kStatusOk);
        ASSERT_EQ(transfer.TransferInterestAndDividends(set), kStatusOk);
        zfsForm* b = set.FindFirstForm("FSCHB");
        zfsForm* nominee = set.FindFirstForm("FINTINC");
        ASSERT_TRUE(b && nominee) << testMode << Describe(set);
        EXPECT_EQ(Shown(*b, "L1DSC", 1), "Bank A");
        EXPECT_EQ(Shown(*b, "L1TYP", 1), "E");
        EXPECT_EQ(Shown(*b, "L1DSC", 2), "Bank B");
        EXPECT_EQ(Shown(*b, "L1TYP", 2), "");
        // The third payer went to the nominee form, so it must not take a row here as well.
        EXPECT_EQ(Shown(*b, "L1DSC", 3), "");
        EXPECT_EQ(Shown(*nominee, "NAM", 1), "Nominee");
        EXPECT_EQ(Shown(*b, "L5DSC", 1), "Fund");
        EXPECT_EQ(Shown(*b, "L1AMT", 1), testMode ? "125,00" : "");
        EXPECT_EQ(Shown(*nominee, "AMT1", 1), testMode ? "40,00" : "");
        EXPECT_EQ(Shown(*b, "L5AMT", 1), testMode ? "10,00" : "");
        // The one amount 626 shows twice, in L5AMT and again in L5CG, while L5ND stays blank.
        EXPECT_EQ(Shown(*b, "L5CG", 1), testMode ? "10,00" : "");
        EXPECT_EQ(Shown(*b, "L5ND", 1), "");
        EXPECT_EQ(set.GetForms().Count(), 2u) << "one form each";
        // The next pass counts two forms in the same set again, so the forms of this pass have to
        // leave it first.
        delete b;
        delete nominee;
    }
    // Just the name goes. Letter 132 and amount 612 stay, and testMode is still 1 from the loop,
    // so this shows that a payer without a name creates no form.
    data.texts.erase(96);
    zusPriorYearTransfer transfer;
    ASSERT_EQ(Load(transfer, data), kStatusOk);
    ASSERT_EQ(transfer.TransferInterestAndDividends(set), kStatusOk);
    EXPECT_EQ(set.FindFirstForm("FINTINC"), nullptr) << "without a nominee there is no nominee form";
}

// A copy has three rows, so property p lands on copy (p - 1) / 3 + 1, row (p - 1) % 3 + 1.
// Property 4 thus becomes row 1 of copy 2, and property 5 its row 2.
TEST_F(PriorYearSpecialFormsTest, FivePropertiesFillTwoCopiesOfScheduleE) {
    std::vector<TransferField> fields;
    const uint16_t rents[] = {60, 85, 110, 3286, 3311};
    const uint16_t names[] = {535, 536, 537, 2453, 2454};
    for (uint8_t p = 1; p <= 5; ++p) {
        // Each property gets four entries, led by a "000" entry that carries its number p. Address
        // and rent have a source number for each property, while PCT uses 3400 for all five.
        fields.push_back({"000", 0, p, 0, 1});
        fields.push_back({"0ADDR", names[p - 1], 0, 0, 1});
        fields.push_back({"RENTS", rents[p - 1], 3, 0, 1});
        fields.push_back({"PCT", 3400, 4, 0, 1});
    }
    WriteTable({{"FSCHE1", "", 0, 0, 0, fields}});
    PriorYearData data;
    data.texts = {{535, "Elm"}, {536, "Oak"}, {537, "Ash"}, {2453, "Fir"}, {2454, "Yew"}};
    data.amounts = {{60, 1000}, {85, 2000}, {110, 3000}, {3286, 4000}, {3311, 5000}, {3400, 50}};
    // These belong to properties 4 and 5. At 100 the rent of 4000 shows on the form; at 50 the
    // rent of 5000 stays off it and a percentage appears on the share form.
    data.reals = {{266, 100.0}, {267, 50.0}};
    ASSERT_EQ(Run(data), kStatusOk);
    OpenedReturn opened(env, work.File("CLIENT.TAX"));
    ASSERT_EQ(opened.status, kStatusOk);
    const zfsFormSet& set = *opened.formSet;
    EXPECT_EQ(ShownIn(set, "FSCHE1", 1, "ADDR", 1), "Elm");
    EXPECT_EQ(ShownIn(set, "FSCHE1", 1, "RENTS", 2), "2000");
    EXPECT_EQ(ShownIn(set, "FSCHE1", 1, "ADDR", 3), "Ash");
    EXPECT_EQ(ShownIn(set, "FSCHE1", 2, "ADDR", 1), "Fir");
    EXPECT_EQ(ShownIn(set, "FSCHE1", 2, "RENTS", 1), "4000") << "fully owned: section 3 on the copy";
    EXPECT_EQ(ShownIn(set, "FSCHE1", 2, "RENTS", 2), "") << "half owned: not section 3";
    EXPECT_EQ(ShownIn(set, "FSCHE1", 3, "ADDR", 1), "-");
    const zfsForm* share = set.FindForm("FSCHE1", 2)->FindFirstChildForm("FEOWN");
    ASSERT_NE(share, nullptr);
    // Rows of the share form run parallel to those of its Schedule E copy: row 2 is property 5,
    // and the fully owned property 4 leaves row 1 blank.
    EXPECT_EQ(Shown(*share, "PCT", 2), "50");
    EXPECT_EQ(Shown(*share, "PCT", 1), "");
}

TEST_F(PriorYearSpecialFormsTest, TestModeBringsSalesDispositionsAndAssets) {
    WriteBytes(env.program.Path() / "PERName.X15", WriteNameList({{"FSCHC", 5}}));
    WriteTable({
        {"FSCHC", "", 5, 2, 0, {{"BNAME", 149, 0, 0, 0}}},
        {"F47972", "", 0, 0, 0, {}},
    });
    PriorYearData data;
    data.testMode = 1;
    // Activities 1 and 3 exist and 2 does not. Copies are filled without a gap, so activity 3
    // becomes copy 2 of FSCHC.
    data.present = {{5, 1}, {5, 3}, {68, 1}, {69, 1}, {74, 1}};
    data.copyTexts = {{{149, 1}, "Shop"}, {{149, 3}, "Cafe"}};
    data.amounts = {{486, 1}};
    // A sale takes five text numbers and four amount numbers, so the sixth (k = 5) starts at text
    // 2046 and amount 6622. Six sales need two copies of F47972, which holds four.
    for (uint16_t k = 0; k < 6; ++k) {
        data.texts[static_cast<uint16_t>(2021 + 5 * k)] = "Sale " + std::to_string(k + 1);
        data.texts[static_cast<uint16_t>(2022 + 5 * k)] = "3";
        data.amounts[static_cast<uint16_t>(6602 + 4 * k)] = 100 * (k + 1);
    }
    // A date with month and year alone is taken as the first of the month: "03/95" shows as
    // 03/01/95.
    data.texts[2024] = "03/95";
    // Dispositions of Schedule C activities 3 and 1 (twice), out of order.
    const struct {
        const char* description;
        uint8_t number;
    } dispositions[] = {{"Van", 3}, {"Desk", 1}, {"Lathe", 1}};
    // The amount at 5671 + 4 * k names the activity, and the next one is 10, 20 or 30 in the order
    // of the list.
    for (uint16_t k = 0; k < 3; ++k) {
        data.texts[static_cast<uint16_t>(1961 + 6 * k)] = dispositions[k].description;
        data.texts[static_cast<uint16_t>(1964 + 6 * k)] = "C";
        data.amounts[static_cast<uint16_t>(5671 + 4 * k)] = dispositions[k].number;
        data.amounts[static_cast<uint16_t>(5672 + 4 * k)] = 10 * (k + 1);
    }
    // One asset of Schedule C activity 1.
    data.texts[2814] = "Oven";
    data.texts[2815] = "Mar94";
    data.texts[2894] = "MACR_5";
    data.texts[2895] = "DDB /2";
    data.texts[2896] = "7.5";
    data.texts[2897] = "xC1";
    data.amounts[3000] = 1500;
    data.amounts[3001] = 500;
    data.amounts[3006] = 200;
    ASSERT_EQ(Run(data), kStatusOk);
    OpenedReturn opened(env, work.File("CLIENT.TAX"));
    ASSERT_EQ(opened.status, kStatusOk);
    const zfsFormSet& set = *opened.formSet;
    EXPECT_EQ(ShownIn(set, "FSCHC", 1, "BNAME"), "Shop");
    EXPECT_EQ(ShownIn(set, "FSCHC", 2, "BNAME"), "Cafe");

    // The first sale of a copy is named in FORMDESC and the others in L21 from row 1, so Sale 4
    // stands in row 3. Date and amount of Sale 1 are in row 1, which puts the names one row above
    // their figures.
    EXPECT_EQ(ShownIn(set, "F47972", 1, "FORMDESC"), "Sale 1");
    EXPECT_EQ(ShownIn(set, "F47972", 1, "L21DA", 1), "03/01/95");
    EXPECT_EQ(ShownIn(set, "F47972", 1, "L22", 1), "100");
    EXPECT_EQ(ShownIn(set, "F47972", 1, "L21", 3), "Sale 4");
    EXPECT_EQ(ShownIn(set, "F47972", 2, "FORMDESC"), "Sale 5");
    EXPECT_EQ(ShownIn(set, "F47972", 2, "L21", 1), "Sale 6");

    const zfsForm* first = set.FindForm("FSCHC", 1)->FindFirstChildForm("FDISPCW");
    const zfsForm* second = set.FindForm("FSCHC", 2)->FindFirstChildForm("FDISPCW");
    ASSERT_TRUE(first && second) << Describe(set);
    // Dispositions of one activity keep their order in the data: Desk, then Lathe with its 30. Van
    // was listed first but belongs to activity 3, hence to copy 2.
    EXPECT_EQ(Shown(*first, "PROP", 1), "Desk");
    EXPECT_EQ(Shown(*first, "PROP", 2), "Lathe");
    EXPECT_EQ(Shown(*first, "SALE", 2), "30");
    EXPECT_EQ(Shown(*first, "TYPE", 1), "G");
    EXPECT_EQ(Shown(*second, "PROP", 1), "Van");

    const zfsForm* asset = set.FindForm("FSCHC", 1)->FindFirstChildForm("FASSC");
    ASSERT_NE(asset, nullptr);
    // TBX, ABX, MBX and CBX repeat what MapAssetMethod gives for "MACR_5" with "DDB /2" in the
    // next test: MACRS, 5, 200DB and HY.
    const struct {
        const char* field;
        const char* shown;
    } fields[] = {{"DESC", "Oven"}, {"DTPS", "03/01/94"}, {"COST", "1500"}, {"TBX", "MACRS"}, {"ABX", "5"},
                  {"MBX", "200DB"}, {"RECD", "50"},       {"CBX", "HY"},    {"PRED", "500"},  {"BPER", "750"},
                  {"LSTN", "X"},    {"CARN", "X"},        {"PBX", ""}};
    for (const auto& f : fields)
        EXPECT_EQ(Shown(*asset, f.field), f.shown) << f.field;
}

TEST(AssetMethods, EachStageOfTheMapping) {
    // The first four members go into MapAssetMethod, the others are what must come out. The three
    // "OthRec" rows differ just in date and group: from Jan86 to Jan87 group '2' moves from ACRS
    // with life 3 to MACRS with life 5, and group 'C' gets no life.
    const struct {
        const char* name;
        const char* detail;
        const char* placed;
        char group;
        const char* system;
        const char* life;
        const char* method;
        double years;
        bool personal;
        const char* convention;
    } cases[] = {
        {"MACR_5", "DDB /2", "Jan94", 'C', "MACRS", "5", "200DB", 5, true, "HY"},
        {"MACR15", "SL15 /1", "Jan94", 'C', "MACRS", "15", "SL", 15, true, "MM"},
        {"MA27.5", "27SL", "Jan94", 'E', "MACRS", "R", "SL", 27.5, false, "HY"},
        {"MACR39", "SL40 /4", "Jan94", 'E', "MACRS", "NR", "ALT", 40, false, "MQ"},
        {"MACR39", "XXXS12", "Jan94", 'E', "MACRS", "NR", "ALT", 12, false, ""},
        {"OthRec", "", "Jan86", '2', "ACRS", "3", "", 0, false, ""},
        {"OthRec", "", "Jan87", '2', "MACRS", "5", "", 0, false, ""},
        {"OthRec", "", "Jan87", 'C', "MACRS", "", "", 0, false, ""},
        {"ACRS-5", "__PRE", "Jan84", 'C', "ACRS", "5", "PRE", 5, true, ""},
        {"ACRS18", "SL-35_18", "Jan84", 'E', "ACRS", "18", "ALT", 35, false, ""},
        {"ACRS-L", "__PRE", "Jan84", 'E', "ACRS", "LOW", "PRE", 15, false, ""},
        {"150%DB", "SL7YR", "Jan80", 'C', "NP", "", "150DB", 7, false, ""},
        {"S/L", "SL3", "Jan80", 'C', "NP", "", "SL", 3, false, ""},
        {"Amort", "", "Jan80", 'C', "AMORT", "", "", 0, false, ""},
        {"Sec168", "", "Jan80", 'C', "168f1", "", "", 0, false, ""},
    };
    for (const auto& c : cases) {
        const zusAssetMethod m = MapAssetMethod(c.name, c.detail, c.placed, c.group, 'C');
        EXPECT_EQ(m.system, c.system) << c.name << " " << c.detail;
        EXPECT_EQ(m.life, c.life) << c.name << " " << c.detail;
        EXPECT_EQ(m.method, c.method) << c.name << " " << c.detail;
        EXPECT_DOUBLE_EQ(m.years, c.years) << c.name << " " << c.detail;
        EXPECT_EQ(m.personal, c.personal) << c.name;
        EXPECT_EQ(m.convention, c.convention) << c.name << " " << c.detail;
    }
}

} // namespace
