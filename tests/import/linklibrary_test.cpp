// The link library reached through its binding: loaded from the program directory only, its exports called by name,
// and its records read within their fields. The library is the tests' stand-in, installed into a program directory
// of the test's own.

#include "import/zimLinkLibrary.h"
#include "import/zimLinkRecords.h"
#include "platform/kernel/module.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kData =
    "stamp 7\n"
    "cash 0\n"
    "lastyear 1\n"
    "category 1|1600|Zinsen\n"
    "category 2|0|Lebensmittel\n"
    "class 1|2|Ehefrau\n"
    "transaction 10|1|3/15/96|12550|0|1|1|2||Sparkasse|0\n"
    "transaction 11|1|12/31/95|500|0|1|0|1||Altes Jahr|0\n"
    "transaction 12|0|6/1/96|-4200|0|2|0|1||Markt|0\n";

class LinkLibrary : public testing::Test {
protected:
    // The constructor does not install a library. Each test chooses the full one, the one lacking
    // exports, or none.
    LinkLibrary() {
        fs::create_directories(dir.Path() / "program");
        fs::create_directories(dir.Path() / "run");
        SetProgramDirectory(dir.Path() / "program");
        setenv("XDG_RUNTIME_DIR", (dir.Path() / "run").c_str(), 1);
        WriteWholeFile(dataFile, kData);
    }
    // Install comes before the zimLinkLibrary object, which looks for the file when it is
    // constructed. An existing copy is overwritten.
    void Install(const char* library) {
        fs::copy_file(library, dir.Path() / "program" / "BWTRANS.DLL", fs::copy_options::overwrite_existing);
    }
    std::string Log() const {
        const fs::path log = dir.Path() / "run" / "bwtrans.log";
        return fs::exists(log) ? ReadWholeFile(log) : "";
    }
    // A note has two lines, the process number and the data file.
    void Note(const char* program, long pid) {
        WriteWholeFile(dir.Path() / "run" / program, std::to_string(pid) + "\n" + dataFile + "\n");
    }

    TempDirectory dir;
    std::string dataFile = dir.File("haushalt.dat");
};

TEST_F(LinkLibrary, WithoutTheLibraryInTheProgramDirectoryNothingIsCalled) {
    // One beside the working directory is not the program's.
    fs::copy_file(BWTRANS_LIBRARY, dir.Path() / "BWTRANS.DLL");
    const fs::path before = fs::current_path();
    // The working directory is the one with the stray copy just while the object is constructed,
    // and is restored before the first check can end the test.
    fs::current_path(dir.Path());
    zimLinkLibrary library;
    fs::current_path(before);
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.OpenTaxSession(zimLinkLibrary::kFinanceProgram, 4), 0);
    EXPECT_EQ(library.GetCategoryData(), nullptr);
    // The buffer starts with a letter so that clearing it can be seen: the call answers 0 and
    // still leaves an empty string.
    char name[zimLinkLibrary::kFileNameSize] = "x";
    EXPECT_EQ(library.GetApplicationFileName(name), 0);
    EXPECT_STREQ(name, "");
    // Closing without a library is allowed and does nothing, so callers need not check IsLoaded
    // first.
    library.CloseTaxSession();
    EXPECT_EQ(Log(), "");
}

TEST_F(LinkLibrary, AnExportTheLibraryLacksAnswersZeroWithoutACall) {
    Install(BWTRANS_LACKING_LIBRARY);
    zimLinkLibrary library;
    ASSERT_TRUE(library.IsLoaded());
    EXPECT_EQ(library.OpenTaxSession(zimLinkLibrary::kFinanceProgram, 4), 0);
    EXPECT_EQ(library.VerifyTaxSession(), 0);
    // The log shows which of the two calls arrived. OpenTaxSession is not exported here and
    // answered 0 from the binding, whereas VerifyTaxSession reached the library and answered 0
    // itself.
    EXPECT_EQ(Log(), "VerifyTaxSession\n");
}

TEST_F(LinkLibrary, ASessionReadsTheRecordsAndEachLinkChangeGoesIntoTheDataFileAtOnce) {
    Install(BWTRANS_LIBRARY);
    zimLinkLibrary library;
    ASSERT_TRUE(library.IsLoaded());
    // The tax session is opened first and the application session within it; they are closed in
    // the reverse order below.
    ASSERT_NE(library.OpenTaxSession(zimLinkLibrary::kFinanceProgram, 4), 0);
    ASSERT_NE(library.OpenApplicationSession(0, dataFile.c_str()), 0);
    EXPECT_NE(library.VerifyApplicationSession(), 0);
    const int32_t stamp = library.GetModificationTime(96);

    const uint8_t* categoryBytes = library.GetCategoryData();
    ASSERT_NE(categoryBytes, nullptr);
    // The library hands out a bare pointer, so the length must be made from the count and the
    // fixed size of a record.
    const auto categories = DecodeCategories(
        ByteSpan(categoryBytes, static_cast<size_t>(library.GetCategoryCount()) * zimCategoryRecord::kSize));
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].number, 1);
    EXPECT_EQ(categories[0].lineCode, 1600);
    EXPECT_EQ(categories[0].name, "Zinsen");
    const uint8_t* classBytes = library.GetClassData();
    const auto classes =
        DecodeClasses(ByteSpan(classBytes, static_cast<size_t>(library.GetClassCount()) * zimClassRecord::kSize));
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0].copy, 2);
    EXPECT_EQ(classes[0].name, "Ehefrau");

    // The period is given as day, month and year of two digits, first the begin and then the end.
    const uint8_t* records = library.GetApplicationData(1, 1, 96, 31, 12, 96);
    ASSERT_NE(records, nullptr);
    // The count is asked after the data, and it covers the records of the period: transaction 11
    // of 12/31/95 is not among them, so it is two, not three.
    const auto transactions = DecodeTransactions(
        ByteSpan(records, static_cast<size_t>(library.GetTransactionCount()) * zimTransactionRecord::kSize));
    ASSERT_EQ(transactions.size(), 2u) << "the period is the tax year";
    EXPECT_EQ(transactions[0].payee, "Sparkasse");
    EXPECT_EQ(transactions[0].lineCode, 1600);
    EXPECT_EQ(transactions[0].amount, 12550);
    EXPECT_EQ(transactions[0].copyText, "2");
    EXPECT_EQ(transactions[0].number, 10);
    EXPECT_EQ(std::tuple(transactions[0].day, transactions[0].month, transactions[0].year), std::tuple(15, 3, 96));
    // A transaction of type 0 is still delivered here, with its negative amount; leaving it out is
    // up to the reader of the records.
    EXPECT_EQ(transactions[1].type, 0);
    EXPECT_EQ(transactions[1].amount, -4200);

    // The code is written as passed, without the factor of 16, and no session has to be closed for
    // it to reach the file.
    library.SetSCDNumForCategory(2, 1700);
    EXPECT_THAT(ReadWholeFile(dataFile), testing::HasSubstr("category 2|1700|Lebensmittel\n"));
    EXPECT_NE(library.GetModificationTime(96), stamp);
    const int32_t added = library.AddCategory("Spenden an Vereine", 1800);
    // AddCategory answers with the number of the new category in 32 bits, while this call takes
    // 16, hence the cast.
    library.SetCategoryForTransaction(12, static_cast<int16_t>(added));
    EXPECT_THAT(ReadWholeFile(dataFile), testing::HasSubstr("|Spenden an Vereine\n"));
    EXPECT_THAT(ReadWholeFile(dataFile),
                testing::HasSubstr("transaction 12|0|6/1/96|-4200|0|" + std::to_string(added) + "|"));

    // Last year's links are carried over by the remap file: 100 was last year's interest.
    EXPECT_EQ(library.DidImportIn1994(), 1);
    // The remap file uses plain line numbers and the data file those times 16: 1600 is 100, 100
    // becomes 120, and 120 * 16 = 1920.
    WriteWholeFile(dir.File("tax.rmp"), "100=120\n");
    library.UpdateMaps(dir.File("tax.rmp").c_str());
    library.MergeAndUpdate();
    EXPECT_THAT(ReadWholeFile(dataFile), testing::HasSubstr("category 1|1920|Zinsen\n"));
    // After the merge the question about last year's import is answered with 0, so the carrying
    // over is not offered twice.
    EXPECT_EQ(library.DidImportIn1994(), 0);

    library.CloseApplicationSession();
    library.CloseTaxSession();
    EXPECT_EQ(library.VerifyTaxSession(), 0);
    EXPECT_THAT(Log(), testing::StartsWith("OpenTaxSession\nOpenApplicationSession\n"));
}

TEST_F(LinkLibrary, TheNoteOfARunningProgramNamesItsDataFile) {
    Install(BWTRANS_LIBRARY);
    zimLinkLibrary library;
    char name[zimLinkLibrary::kFileNameSize];
    EXPECT_EQ(library.ApplicationIsStillRunning(), 0) << "no note";
    // The test's own process number stands for a program that is running.
    Note("pennlow.note", getpid());
    EXPECT_NE(library.ApplicationIsStillRunning(), 0);
    ASSERT_NE(library.GetApplicationFileName(name), 0);
    EXPECT_EQ(std::string(name), dataFile);
    // A note left by a program that ended.
    Note("pennlow.note", 0x7FFFFFF0);
    // The number is above the largest process number Linux gives out, 4194304, so no process can
    // have it. The note is still there, but counts for nothing.
    EXPECT_EQ(library.ApplicationIsStillRunning(), 0);
}

// Texts that fill their field have no zero byte: they end with the field, never in the next one.
TEST(LinkRecords, TextsAreReadWithinTheirFieldsAndShortBuffersGiveWholeRecords) {
    // The buffer holds two whole records and five bytes more, which must not become a third.
    // Filling it with a letter leaves no zero byte by which a text could end early.
    std::vector<uint8_t> bytes(zimTransactionRecord::kSize * 2 + 5, 'x');
    // Numbers in the records have their low byte first.
    const auto put16 = [&](size_t at, uint16_t value) {
        bytes[at] = static_cast<uint8_t>(value);
        bytes[at + 1] = static_cast<uint8_t>(value >> 8);
    };
    // The line code follows directly on the 76 bytes of the payee. Its low byte is 40 hexadecimal,
    // so a payee read too far would show an extra character.
    put16(76, 1600);
    // The date is packed into 16 bits: the day in the lowest five, the month in the next four, the
    // year above. Here that is 15 + 96 + 49152 = 49263.
    put16(126, 15 | 3 << 5 | 96 << 9);
    bytes[82] = '3';
    bytes[83] = 0;
    const auto records = DecodeTransactions(bytes);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].payee, std::string(76, 'x'));
    EXPECT_EQ(records[0].lineCode, 1600);
    // This text is shorter than its field and ends at the zero byte, the other of the two ways a
    // text can end.
    EXPECT_EQ(records[0].copyText, "3");
    EXPECT_EQ(records[0].secondText, std::string(16, 'x'));
    EXPECT_EQ(std::tuple(records[0].day, records[0].month, records[0].year), std::tuple(15, 3, 96));
    // The second record was left as filled, which shows that decoding moved on by exactly one
    // record size.
    EXPECT_EQ(records[1].number, 'x' | 'x' << 8);

    std::vector<uint8_t> categories(zimCategoryRecord::kSize, 'k');
    EXPECT_EQ(DecodeCategories(categories)[0].name, std::string(26, 'k'));
    // One byte less than a record gives no record, not a partly filled one.
    EXPECT_TRUE(DecodeClasses(std::vector<uint8_t>(zimClassRecord::kSize - 1, 0)).empty());
}

} // namespace
