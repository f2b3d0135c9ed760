// The link engine over the tests' stand-in of the link library: the records of the outside program normalised and
// placed by the tax-line map, arranged in the link tree, and the link changes it passes on.

#include "import/importconstants.h"
#include "import/zimLinkEngine.h"
#include "platform/kernel/module.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLines =
    ".form KSO\n"
    "20 S Anlage KSO\n"
    "256 L Zinsen\n"
    ".form EST1A\n"
    "1 SY Mantelbogen\n"
    "120 L Spenden (alt)\n"
    "300 L Spenden\n"
    ".map 300=120\n";

// A category's code is times 16, as the finance program keeps it.
constexpr std::string_view kData =
    "stamp 3\n"
    "category 7|4096|Zinsen\n"
    "category 8|15984|Unbekannt\n"
    "category 9|1920|Spenden\n"
    "category 10|0|Aktien\n"
    "category 11|800|Fonds\n"
    "class 1|2|Ehefrau\n"
    "transaction 1|1|3/1/96|1000|0|7|0|16||sparkasse|0\n"
    "transaction 2|1|3/2/96|2500|0|7|1|2||Bank|0\n"
    "transaction 3|1|3/3/96|700|0|8|0|A||Markt|0\n"
    "transaction 4|1|3/4/96|5000|0|9|0|007||Rotes Kreuz|0\n"
    "transaction 5|2|3/5/96|900|800|10|0|1||3/1/96 3/5/96 Aktien|0\n"
    "transaction 6|2|3/6/96|400|0|11|0|1||Fonds|0\n"
    "transaction 7|1|3/7/96|0|0|7|0|1||Null|0\n"
    "transaction 8|0|3/8/96|100|0|7|0|1||Geplant|0\n"
    "transaction 9|1|3/9/96|300|0|7|0|1||Anna|0\n";

class LinkEngine : public testing::Test {
protected:
    // Library, map files and data are all in place before a test makes its engine, and the program
    // directory is already set to the temporary one. A test that wants something missing removes
    // it first.
    LinkEngine() {
        fs::create_directories(dir.Path() / "program");
        fs::create_directories(dir.Path() / "run");
        SetProgramDirectory(dir.Path() / "program");
        setenv("XDG_RUNTIME_DIR", (dir.Path() / "run").c_str(), 1);
        fs::copy_file(BWTRANS_LIBRARY, dir.Path() / "program" / "BWTRANS.DLL");
        WriteWholeFile(dir.Path() / "program" / "tax.scd", kLines);
        WriteWholeFile(dir.Path() / "program" / "tax.thp", ".256 Zinsen aus Sparguthaben\n");
        WriteWholeFile(dataFile, kData);
    }

    // The tree, one node a line, indented by depth: "name code linked count total".
    static std::string Tree(const zimLinkTree& tree) {
        std::string text;
        tree.ForEachNode([&](const zimLinkNode& node) {
            int depth = 0;
            for (const zimLinkNode* above = node.parent; above; above = above->parent)
                ++depth;
            // A plus marks a linked node, a minus an unlinked one. The copy in brackets is printed
            // for level 0 alone, which is the level of the transactions, so group nodes can be
            // told from leaves in the expected text.
            text += std::string(depth * 2, ' ') + node.name + " " + std::to_string(node.lineCode) +
                    (node.linked ? "+" : "-") + " " + std::to_string(node.count) + " " + std::to_string(node.total) +
                    (node.level == 0 ? " [" + node.copyText + "]" : "") + "\n";
        });
        return text;
    }

    TempDirectory dir;
    std::string dataFile = dir.File("haushalt.dat");
};

// Overriding the report hook collects the texts, so that a test can compare them and count how
// often the engine reported.
class MissingMap : public zimLinkEngine {
public:
    using zimLinkEngine::zimLinkEngine;
    std::vector<std::string> reports;

protected:
    void ReportMissingMap(const std::string& text) override { reports.push_back(text); }
};

TEST_F(LinkEngine, RecordsAreNormalisedPlacedByTheMapAndGroupedByCategoryAndClass) {
    // The constructor opens no session; the data file comes with OpenApplicationSession, and Load
    // then builds the tree from it.
    zimLinkEngine engine(4, "", zimLinkEngine::kFinanceProgram);
    ASSERT_EQ(engine.OpenApplicationSession(dataFile), kStatusOk);
    ASSERT_TRUE(engine.Load());
    // Category 8's code is in no entry, nor is 50 of category 11, whose capital gain loses code and flag with it.
    EXPECT_EQ(Tree(engine),
              "Markt 0- 1 700\n"
              "  Markt 0- 1 700 [1]\n"
              "Fonds 0- 1 400\n"
              "  Fonds 0- 1 400 [1]\n"
              "sparkasse 256+ 3 3800\n"
              "  Anna 256+ 1 300 [1]\n"
              "  sparkasse 256+ 1 1000 [1]\n"
              "  Bank 256+ 1 2500\n"
              "    Bank 256+ 1 2500 [2]\n"
              "Rotes Kreuz 300+ 1 5000\n"
              "  Rotes Kreuz 300+ 1 5000 [1]\n"
              "3/1/96 3/5/96 Aktien 810+ 1 900\n"
              "  3/1/96 3/5/96 Aktien 810+ 1 900 [1]\n");
    // The expected tree follows from the data. Category 7 stores 4096, and 4096 / 16 = 256. Its
    // node adds up transactions 1, 2 and 9: 1000 + 2500 + 300 = 3800. It bears the name of
    // transaction 1, though Anna is listed before it, and transaction 2 sits one level deeper
    // because it has a class. Category 9 stores 1920, which is 120 and by the map 300.
    const zimLinkNode* interest = engine.FindTransaction(1);
    ASSERT_NE(interest, nullptr);
    EXPECT_EQ(interest->formText, "Anlage KSO");
    EXPECT_EQ(interest->lineText, "Zinsen");
    const zimLinkNode* gain = engine.FindTransaction(5);
    ASSERT_NE(gain, nullptr);
    // Transaction 5 is linked to 810 although its category holds the code 0. A line without a map
    // entry keeps its number and its link here and gets this text in place of a form name.
    EXPECT_EQ(gain->formText, "Not found in TAX.SCD file") << "the map has no entry 810";
    EXPECT_EQ(gain->secondAmount, 800);
    std::string date;
    gain->FormatDate(date);
    // FormatDate writes the month first, so 3/5/96 is the fifth of March, as the next check
    // confirms.
    EXPECT_EQ(date, "3/5/96");
    EXPECT_EQ(std::tuple(gain->date.Day(), gain->date.Month(), gain->date.Year()), std::tuple(5, 3, 1996));
    // Transactions 7 and 8 are left out of the tree altogether, so the lookup answers null, which
    // callers must expect.
    EXPECT_EQ(engine.FindTransaction(7), nullptr) << "no amount";
    EXPECT_EQ(engine.FindTransaction(8), nullptr) << "type 0";
    ASSERT_EQ(engine.GetCategories().size(), 5u);
    // The category list has its own rule for the factor of 16: 4096 becomes 256, but 800 stays
    // 800, while the tree worked with 800 / 16 = 50 for the same category.
    EXPECT_EQ(engine.GetCategories()[0].lineCode, 256) << "a code above 1000 is divided";
    EXPECT_EQ(engine.GetCategories()[4].lineCode, 800) << "one below is kept";
    ASSERT_NE(engine.FindClassName(1), nullptr);
    EXPECT_EQ(*engine.FindClassName(1), "Ehefrau");
    // A class number of 0 means no class, and the answer is a null pointer, not an empty name.
    EXPECT_EQ(engine.FindClassName(0), nullptr);
    engine.CloseSessions();
}

TEST_F(LinkEngine, TheTaxYearIsThePeriodAndTheStampOfTheData) {
    zimLinkEngine engine(4, "", zimLinkEngine::kFinanceProgram);
    zccDate begin;
    zccDate end;
    // The period is known before any session is open.
    engine.GetPeriod(begin, end);
    EXPECT_EQ(std::tuple(begin.Day(), begin.Month(), begin.Year()), std::tuple(1, 1, 1996));
    EXPECT_EQ(std::tuple(end.Day(), end.Month(), end.Year()), std::tuple(31, 12, 1996));
    ASSERT_EQ(engine.OpenApplicationSession(dataFile), kStatusOk);
    // The stamp is read before the change, to be compared with the one after it.
    const int32_t stamp = engine.ReadModificationTime();
    ASSERT_TRUE(engine.Load());
    // Callers pass the plain line number; the file receives it times 16, so 256 is stored as 4096.
    engine.SetLineForCategory(8, 256);
    EXPECT_THAT(ReadWholeFile(dataFile), testing::HasSubstr("category 8|4096|Unbekannt\n"));
    EXPECT_NE(engine.ReadModificationTime(), stamp);
    ASSERT_TRUE(engine.Reload());
    EXPECT_EQ(engine.FindTransaction(3)->lineCode, 256);
    EXPECT_EQ(engine.Roots().size(), 5u) << "the same line, but a category node of its own";

    // Unlinking a line unlinks every category that reaches it, through the map's redirection too.
    engine.UnlinkLine(256);
    ASSERT_TRUE(engine.Reload());
    EXPECT_FALSE(engine.FindTransaction(1)->linked);
    EXPECT_FALSE(engine.FindTransaction(3)->linked);
    // Category 9 stores 120, not 300. It is found because the map leads 120 to 300, and its code
    // then becomes 0.
    engine.UnlinkLine(300);
    EXPECT_THAT(ReadWholeFile(dataFile), testing::HasSubstr("category 9|0|Spenden\n"));
    // The new category gets a number of 4096 or higher, far from the small numbers in the data.
    EXPECT_GT(engine.AddCategory(256, "Zinsen der Volksbank mit einem sehr langen Namen"), 4095);
    EXPECT_THAT(ReadWholeFile(dataFile), testing::HasSubstr("|4096|Zinsen der Volksbank mit ei\n"));
}

TEST_F(LinkEngine, WithoutTheLibraryOrItsDataNothingLoadsAndTheSessionFails) {
    // The library is removed before the engine is made, so this engine never has one to call.
    fs::remove(dir.Path() / "program" / "BWTRANS.DLL");
    zimLinkEngine none(4, "", zimLinkEngine::kFinanceProgram);
    EXPECT_EQ(none.OpenTaxSession(), kStatusNoLinkConnection);
    EXPECT_EQ(none.OpenApplicationSession(dataFile), kStatusNoLinkConnection);
    EXPECT_FALSE(none.Load());
    std::string name = "vorher";
    EXPECT_EQ(none.GetDataFileName(name), kStatusNoDataFileName);
    // On failure the caller's string is left as it was, so the status must be checked before the
    // name is used.
    EXPECT_EQ(name, "vorher");

    fs::copy_file(BWTRANS_LIBRARY, dir.Path() / "program" / "BWTRANS.DLL");
    // A new engine is made once the library is back. It opens the tax session alone, which
    // succeeds but gives Load nothing to read.
    zimLinkEngine closed(4, "", zimLinkEngine::kFinanceProgram);
    ASSERT_EQ(closed.OpenTaxSession(), kStatusOk);
    EXPECT_FALSE(closed.Load()) << "no application session: the library gives no data";
    // A data file that does not exist gives the same status as a missing library; the status alone
    // does not tell the two apart.
    EXPECT_EQ(closed.OpenApplicationSession(dir.File("fehlt.dat")), kStatusNoLinkConnection);
}

TEST_F(LinkEngine, AMissingMapFileIsReportedByName) {
    fs::remove(dir.Path() / "program" / "tax.thp");
    MissingMap engine(4, "", zimLinkEngine::kFinanceProgram);
    ASSERT_EQ(engine.OpenApplicationSession(dataFile), kStatusOk);
    // The session opens without the map; its absence shows when Load needs it.
    EXPECT_FALSE(engine.Load());
    // One file is missing, yet the text names both. The literal is split after the byte E4 because
    // the d that follows is a hexadecimal digit and would be read as part of the escape.
    EXPECT_THAT(engine.reports, testing::ElementsAre("Die Datei tax.scd or tax.thp ist nicht vorhanden oder "
                                                     "besch\xE4"
                                                     "digt. Der Import wird abgebrochen."));
}

TEST_F(LinkEngine, AnAccountingProgramsAccountsUseTheirFormsSectionAndTheirOwnCodes) {
    // The accounting program has its own pair of map files, and its form line carries no name.
    WriteWholeFile(dir.Path() / "program" / "bustax.scd", ".form\n5 S Gewinnermittlung\n40 L Umsatz\n");
    WriteWholeFile(dir.Path() / "program" / "bustax.thp", "");
    WriteWholeFile(dataFile,
                   "category 3|0|Erloese\n"
                   "transaction 1|1|1/5/96|90000|0|3|0|1||Umsatzerloese|40\n"
                   "transaction 2|1|1/6/96|500|0|3|0|1||Privat|9920\n"
                   "transaction 3|0|1/7/96|700|0|3|0|1||Typ null|77\n");
    zimLinkEngine engine(3, "", zimLinkEngine::kAccountingProgram);
    ASSERT_EQ(engine.OpenApplicationSession(dataFile), kStatusOk);
    ASSERT_TRUE(engine.Load());
    // One category node: the accounting program's are told apart by their number alone.
    EXPECT_EQ(Tree(engine),
              "Umsatzerloese 40+ 3 91200\n"
              "  Privat 0- 1 500 [1]\n"
              "  Typ null 0- 1 700 [1]\n"
              "  Umsatzerloese 40+ 1 90000 [1]\n");
    std::string text;
    engine.GetMap()->GetFormText(77, text);
    EXPECT_EQ(text, "Not found in BUSTAX.SCD file");
    // Unlinking clears the code in the transaction's own record, as that is where this program
    // keeps its links.
    engine.UnlinkLine(40);
    EXPECT_THAT(ReadWholeFile(dataFile), testing::HasSubstr("|Umsatzerloese|0\n"));
}

// The tree alone: removing a transaction counts its ancestors down.
TEST(LinkTree, RemovingTransactionsCountsTheAncestorsDownAndEmptiesThem) {
    zimLinkTree tree;
    // One record serves for both calls; number and name change, while category and class stay, so
    // both transactions land under the same class node.
    zimLinkRecord record;
    record.categoryNumber = 4;
    record.lineCode = 256;
    record.amount = 100;
    record.className = "Kind";
    record.classNumber = 1;
    for (const int32_t transaction : {1, 2}) {
        record.transaction = transaction;
        record.name = "Posten " + std::to_string(transaction);
        ASSERT_NE(tree.AddRecord(record), nullptr);
    }
    ASSERT_EQ(tree.Roots().size(), 1u);
    // The reference is used after both removals. That works because the category node stays in the
    // tree even when its last transaction has gone.
    const zimLinkNode& category = *tree.Roots()[0];
    EXPECT_EQ(category.count, 2);
    // A group node carries no transaction number, so it cannot be mistaken for a transaction with
    // one.
    EXPECT_EQ(category.transaction, zimLinkRecord::kNoTransaction);
    EXPECT_TRUE(tree.RemoveTransaction(1));
    EXPECT_EQ(category.count, 1);
    // The class node is counted down along with the category above it.
    EXPECT_EQ(category.children[0]->count, 1);
    EXPECT_TRUE(tree.RemoveTransaction(2));
    // With its last transaction the class node goes as well, so pointers to it must not be kept
    // across a removal.
    EXPECT_TRUE(category.children.empty());
    EXPECT_EQ(category.total, 200) << "totals stay";
    // A number already removed is answered with false and changes nothing.
    EXPECT_FALSE(tree.RemoveTransaction(2));
}

// Found by the fuzz target linkrecords (2026-12-30): two amounts the library may give overflowed a total of 32 bits.
TEST(LinkTree, TotalsHoldTheSumOfLargeAmounts) {
    zimLinkTree tree;
    zimLinkRecord record;
    // Each amount fits into 32 signed bits, whose limit is 2,147,483,647, but the sum of
    // 4,000,000,000 does not. The total therefore needs a wider type than the amount.
    record.amount = 2'000'000'000;
    record.transaction = 1;
    tree.AddRecord(record);
    record.transaction = 2;
    tree.AddRecord(record);
    ASSERT_EQ(tree.Roots().size(), 1u);
    EXPECT_EQ(tree.Roots()[0]->total, 4'000'000'000);
}

// Found by the fuzz target linkrecords (2026-12-30): a transaction without a class whose copy and class number
// equal a class node's was taken for that class node, and removing it freed the parent of others.
TEST(LinkTree, AClassNodeIsNeverATransactionOfTheSameCopy) {
    zimLinkTree tree;
    zimLinkRecord record;
    record.amount = 100;
    record.transaction = 1;
    record.name = "ohne Klasse";
    // The transaction without a class goes in first, so it is already a child of the category when
    // the second one looks for its class node.
    tree.AddRecord(record);
    record.transaction = 2;
    record.name = "mit Klasse";
    record.className = "Kind";
    tree.AddRecord(record);
    const zimLinkNode& category = *tree.Roots()[0];
    // The two children are the transaction itself and a new class node; with a single child the
    // second transaction would hang under the first.
    ASSERT_EQ(category.children.size(), 2u);
    const zimLinkNode* classNode = category.children[1];
    EXPECT_EQ(classNode->level, zimLinkRecord::kLevelClass);
    ASSERT_EQ(classNode->children.size(), 1u);
    EXPECT_EQ(classNode->children[0]->name, "mit Klasse");
    // Removing the first transaction must leave the class node and its child alone, or the next
    // removal would find nothing.
    EXPECT_TRUE(tree.RemoveTransaction(1));
    EXPECT_TRUE(tree.RemoveTransaction(2));
    EXPECT_EQ(category.count, 0);
}

} // namespace
