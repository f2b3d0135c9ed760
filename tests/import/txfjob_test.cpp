#include "import/zimImport.h"
#include "tests/import/importfixture.h"

namespace {

using TxfJobTest = ImportFixture;

TEST_F(TxfJobTest, RecordsOfOneNumberAreAppliedTogether) {
    ASSERT_EQ(job.RunOn("V042\nAPennlow\n^\n"
                        "TD\nN100\nPCaritas\n$-20.00\n^\n"
                        "TD\nN100\nPDiakonie\n$-5.00\n^\n"
                        "TD\nN110\n$7.00\n^\n"
                        "TD\nN100\n$-1.00\n^\n"
                        "TD\nN999\n$1.00\n^\n"),
              kStatusOk);
    EXPECT_EQ(Values(),
              "MAIN.TOLL=7,00 *\n"
              "MAIN:ITEM(GIFTS).BELEG[1]=Caritas *\n"
              "MAIN:ITEM(GIFTS).BELEG[2]=Diakonie *\n"
              "MAIN:ITEM(GIFTS).BETRAG[1]=20,00 *\n"
              "MAIN:ITEM(GIFTS).BETRAG[2]=5,00 *\n"
              "MAIN:ITEM(GIFTS).BETRAG[3]=1,00 *\n");
    EXPECT_EQ(Problems(), std::vector<zccStatus>{kStatusNoImportLink});
}

TEST_F(TxfJobTest, ASummaryCountsOnceAsItsDetailsBeforeOrAfterThem) {
    const struct {
        const char* records;
        std::vector<zccStatus> problems;
    } cases[] = {
        {"TD\nN110\n$1.00\n^\nTD\nN110\n$2.00\n^\nTS\nN110\n$3.00\n^\n", {}},
        {"TS\nN110\n$3.00\n^\nTD\nN110\n$1.00\n^\nTD\nN110\n$2.00\n^\n", {}},
        {"TS\nN110\n$4.00\n^\nTD\nN110\n$1.00\n^\nTD\nN110\n$2.00\n^\n", {kStatusSummaryMismatch}},
        {"TD\nN110\n$1.00\n^\nTD\nN110\n$2.00\n^\nTS\nN110\n$9.99\n^\n", {kStatusSummaryMismatch}},
    };
    for (const auto& c : cases) {
        zimTxfImportJob single(formSet);
        ASSERT_EQ(single.RunOn(std::string("V042\nAMoney\n^\n") + c.records), kStatusOk);
        zimFormCursor itemization;
        ASSERT_EQ(zimFormCursor(&mainForm).FindItemization("TOLL", 0, itemization), kStatusOk);
        ASSERT_FALSE(itemization.IsEmpty()) << c.records;
        EXPECT_EQ(Shown(*itemization.GetForm(), "BETRAG", 1), "1,00") << c.records;
        EXPECT_EQ(Shown(*itemization.GetForm(), "BETRAG", 2), "2,00") << c.records;
        EXPECT_TRUE(zimFormCursor(itemization).IsFieldEmpty(status, "BETRAG", 3)) << c.records;
        std::vector<zccStatus> problems;
        for (size_t i = 0; i < single.GetReport().Count(); ++i)
            problems.push_back(single.GetReport().At(i)->GetStatus());
        EXPECT_EQ(problems, c.problems) << c.records;
        ASSERT_EQ(single.RemoveImportedValues(zimLinkKind::kTxf), kStatusOk);
        delete itemization.GetForm();
    }
}

TEST_F(TxfJobTest, AnOlderPennlowGivesItsDetailsTheSummarysCopy) {
    ASSERT_EQ(job.RunOn("V042\nAPennlow 4.0M\n^\n"
                        "TD\nN200\nC1\n$1.00\n^\nTD\nN200\nC1\n$2.00\n^\nTS\nN200\nC2\n$3,00\n^\n"),
              kStatusOk);
    // Both details went to the copy of the summary, with the decimal comma it wrote.
    EXPECT_EQ(Values(), "JOB[1]:ITEM(WAGE).BETRAG[1]=1,00 *\nJOB[1]:ITEM(WAGE).BETRAG[2]=2,00 *\n");
    EXPECT_TRUE(zimFormCursor(formSet.FindForm("JOB", 1)).HasTag("2N"));
}

TEST_F(TxfJobTest, BrokenRecordsAreReportedAndANonTxfFileEndsTheRun) {
    ASSERT_EQ(job.RunOn("V042\nAPennlow\n^\nN100\n^\n$1\n^\nN100\nAagain\n$1\n^\nTD\nN100\n$-2.00\n"), kStatusOk);
    EXPECT_EQ(Problems(), (std::vector<zccStatus>{kStatusTxfNoValue, kStatusTxfNoCode}));
    EXPECT_EQ(Values(), "MAIN.GIFTS=2,00 *\n");
    zimTxfImportJob other(formSet);
    EXPECT_EQ(other.RunOn("just some text\n"), kStatusTxfNoRecords);
    zimTxfImportJob missing(formSet, "/nonexistent/file.txf");
    EXPECT_NE(missing.Run(), kStatusOk);
}

} // namespace

namespace {

TEST(ImportFailures, AFileThatCannotBeReadIsNamedByItsCause) {
    const struct {
        zccStatus status;
        UINT text;
    } cases[] = {
        {kStatusFileNotFound, 9019}, {kStatusEmptyPath, 9019},        {kStatusAccessDenied, 9020},
        {kStatusInvalidDrive, 9021}, {kStatusSharingViolation, 9025}, {kStatusReadError, 9028},
        {kStatusOutOfMemory, 9028},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportFailureText(c.status), c.text) << c.status;
}

} // namespace
