/*
 * Calls the steps of a transfer one at a time and looks straight at the tables they fill: the
 * location table, the copy counts and the activity blocks. The order of calls matters: Load or
 * AllocateWorkTables comes first, then ReadNameList or BuildActivityBlocks, and
 * SetStateActivityAmounts last, as it turns the blocks into values on forms of the set the
 * transfer was made with.
 */
#include "tests/usreturn/usfixture.h"

#include <filesystem>

namespace {

using PriorYearSideFilesTest = PriorYearFixture;

TEST_F(PriorYearSideFilesTest, TheLocationFileIsTakenWholeAndChecked) {
    zusPriorYearTransfer transfer;
    // No data is loaded in this test, so the work tables have to be allocated by hand before the
    // location file is read into one.
    ASSERT_EQ(transfer.AllocateWorkTables(), kStatusOk);
    WriteBytes(env.program.Path() / "PERXLOC.DAT", WriteLocationFile({{54, 1, 2, 3}}));
    EXPECT_EQ(transfer.ReadLocationRecord(), kStatusOk);
    EXPECT_EQ(transfer.locationTable[0], 54);
    EXPECT_EQ(transfer.locationTable[3], 3);
    EXPECT_EQ(transfer.locationTable[11], 0xFF);
    WriteBytes(env.program.Path() / "PERXLOC.DAT", WriteLocationFile({}, 307));
    EXPECT_EQ(transfer.ReadLocationRecord(), kStatusEndOfData);
    // The second number of an entry is its slot, and 93 is one past the last.
    WriteBytes(env.program.Path() / "PERXLOC.DAT", WriteLocationFile({{54, 93}}));
    EXPECT_EQ(transfer.ReadLocationRecord(), kStatusBadRecord) << "there are 92 slots";
}

TEST_F(PriorYearSideFilesTest, TheNameListCountsTheCopiesOfFormsWithSeveral) {
    std::vector<std::pair<std::string, uint8_t>> lines;
    // Writes more lines than the list has places, so that the two lines after the loop compete for
    // the last one.
    for (int i = 1; i <= 44; ++i)
        lines.emplace_back("FX" + std::to_string(i), 100);
    lines.emplace_back("FLAST", 12); // the 45th line takes the 40th place
    lines.emplace_back("F2106", 14); // the 46th replaces it again
    WriteBytes(env.program.Path() / "PERName.X15", WriteNameList(lines));
    PriorYearData data;
    data.present = {{12, 1}, {12, 2}, {12, 3}, {14, 1}, {14, 2}, {100, 1}, {100, 2}, {30, 1}};
    data.amounts = {{171, 1}}; // Form 2106 keeps its copy 1
    zusPriorYearTransfer transfer;
    ASSERT_EQ(Load(transfer, data), kStatusOk);
    ASSERT_EQ(transfer.ReadNameList(), kStatusOk);
    std::vector<std::pair<std::string, uint16_t>> counts;
    // Form 14 alone yields three names, each with its count of 2. The comparison below also fixes
    // the order of the entries.
    for (const auto& entry : transfer.copyCounts)
        counts.emplace_back(entry.name, entry.count);
    // Form 12 lost its name to the line after it; form 100 keeps its first line; one copy counts nothing.
    EXPECT_EQ(counts, (std::vector<std::pair<std::string, uint16_t>>{
                          {"F2106", 2}, {"F2106ADJ", 2}, {"FAUTO2W", 2}, {"FX1", 2}}));

    std::filesystem::remove(env.program.Path() / "PERName.X15");
    EXPECT_EQ(transfer.ReadNameList(), usreturn::kStatusSideFileMissing);
}

TEST_F(PriorYearSideFilesTest, CopiesMarkedNotToBeCarriedOverGoOutsideTestMode) {
    WriteBytes(env.program.Path() / "PERName.X15", WriteNameList({{"F57", 57}}));
    PriorYearData data;
    data.present = {{57, 1}, {57, 2}, {57, 3}};
    data.copyTexts = {{{2323, 3}, "X"}};
    for (const uint16_t testMode : {0, 1}) {
        data.testMode = testMode;
        zusPriorYearTransfer transfer;
        ASSERT_EQ(Load(transfer, data), kStatusOk);
        ASSERT_EQ(transfer.ReadNameList(), kStatusOk);
        EXPECT_EQ(transfer.IsPresent(57, 3), testMode == 1);
        ASSERT_EQ(transfer.copyCounts.size(), 1u);
        EXPECT_EQ(transfer.copyCounts[0].count, testMode == 1 ? 3 : 2);
    }
}

TEST_F(PriorYearSideFilesTest, ActivityAmountsAreSummedByBlockAndColumn) {
    PriorYearData data;
    data.texts = {{2181, "DC"}, {2191, "20xx"}, {2182, "C"}, {2183, "P"}, {2193, "7a"}, {2184, "P"}};
    data.amounts = {{7241, 500}, {7182, 2}, {7242, 70}, {7243, 30}, {7244, 5}, {7184, 3}};
    zusPriorYearTransfer transfer;
    ASSERT_EQ(Load(transfer, data), kStatusOk);
    ASSERT_EQ(transfer.BuildActivityBlocks(), kStatusOk);
    const auto at = [&](size_t block, size_t column) { return transfer.activityBlocks[block * 10 + column]; };
    EXPECT_EQ(at(0, 3), 500) << "D with sub 20: column 3 of the letter's block";
    EXPECT_EQ(at(1, 0), 70) << "an activity number of 2 moves to the next block";
    EXPECT_EQ(at(45, 2), 30) << "a partnership with sub 7a";
    EXPECT_EQ(at(47, 0), 5);
    // The partnership worksheets take their copies in the order their activities appear.
    EXPECT_EQ(transfer.k1PartnershipCopies[0], 1);
    EXPECT_EQ(transfer.k1PartnershipCopies[1], 3);
    EXPECT_EQ(transfer.k1PartnershipCopies[2], 0);

    data.testMode = 1;
    zusPriorYearTransfer testing;
    ASSERT_EQ(Load(testing, data), kStatusOk);
    testing.BuildActivityBlocks();
    // Index 3 is block 0, column 3, which held 500 outside test mode.
    EXPECT_EQ(testing.activityBlocks[3], 0) << "test mode reads the other amount lines";
}

TEST_F(PriorYearSideFilesTest, StateActivityAmountsGoNegatedIntoTheirFormsCopies) {
    zfsFormSet& set = env.NewReturn("US96");
    zfsForm& c1 = AddForm(set, "FSCHC");
    zfsForm& c2 = AddForm(set, "FSCHC");
    zfsForm& k1 = AddForm(set, "CAWK1P");
    zusPriorYearTransfer transfer = zusPriorYearTransfer::zusPriorYearTransferWithOwner(set);
    ASSERT_EQ(transfer.AllocateWorkTables(), kStatusOk);
    // The place in the list is the new copy, the value the prior-year copy. Blocks count from 0,
    // so block 2 is prior-year copy 3, found in second place, and its 2500 goes to c2 as -2500.
    transfer.schedCCopies = {1, 3, 0, 0};
    transfer.activityBlocks[2 * 10 + 0] = 2500; // Schedule C copy 3 of the prior year, our copy 2
    transfer.activityBlocks[1 * 10 + 9] = 800;  // only the tenth amount: not written
    transfer.activityBlocks[46 * 10 + 1] = 100; // a partnership not in the list: the first free copy
    transfer.SetStateActivityAmounts();
    EXPECT_EQ(Shown(c2, "CARO"), "-2500");
    EXPECT_EQ(Shown(c1, "CARO"), "");
    EXPECT_EQ(Shown(k1, "C123"), "-100");
}

TEST_F(PriorYearSideFilesTest, AnEstateTakesTheCopyOfItsOwnOrder) {
    PriorYearData data;
    // A second partnership, then a first estate.
    data.texts = {{2181, "P"}, {2182, "T"}};
    data.amounts = {{7181, 2}, {7241, 40}, {7242, 70}};
    zfsFormSet& set = env.NewReturn("US96");
    zfsForm& partnership1 = AddForm(set, "CAWK1P");
    zfsForm& estate1 = AddForm(set, "CAWK1E");
    // The estate is the second activity but the first estate. This extra form gives it a copy 2 to
    // land in if partnerships and estates were counted together.
    AddForm(set, "CAWK1E");
    zusPriorYearTransfer transfer = zusPriorYearTransfer::zusPriorYearTransferWithOwner(set);
    ASSERT_EQ(Load(transfer, data), kStatusOk);
    ASSERT_EQ(transfer.BuildActivityBlocks(), kStatusOk);
    transfer.SetStateActivityAmounts();
    EXPECT_EQ(Shown(partnership1, "CARO"), "-40") << "the first partnership worksheet is the first that appears";
    EXPECT_EQ(Shown(estate1, "CARO"), "-70");
}

TEST_F(PriorYearSideFilesTest, TestModeComesFromTheHeaderAlone) {
    WriteWholeFile(std::filesystem::current_path() / "TESTMODE.TXT", "");
    PriorYearData data;
    zusPriorYearTransfer transfer;
    const zccStatus status = Load(transfer, data);
    // Removed before the assertion, since a failed ASSERT leaves the test at once and the file
    // would stay for the tests after it.
    std::filesystem::remove(std::filesystem::current_path() / "TESTMODE.TXT");
    ASSERT_EQ(status, kStatusOk);
    EXPECT_EQ(transfer.testMode, 0);
}

} // namespace
