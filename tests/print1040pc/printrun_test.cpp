// A 1040PC print run over the module files of the fixtures, drawn on the character grid.

#include "tests/print1040pc/returnexport.h"
#include "tests/support/files.h"
#include "usreturn/print1040pc/print1040pcconstants.h"
#include "usreturn/print1040pc/zus1040PCDevicePrinter.h"
#include "usreturn/print1040pc/zusGridDevice.h"
#include "usreturn/print1040pc/zusPdfDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

// The printer is given the device when it is built, so the device must be declared first. Runs are
// handed around by unique_ptr, which keeps the device at the address the printer knows.
struct PrintedRun {
    zusGridDevice device;
    zus1040PCDevicePrinter printer{device};
    zusPrintStatus status;
    std::string message;
};

// Prints one return of the given forms with the fixture module (or another directory) and gives the run.
std::unique_ptr<PrintedRun> Print(const std::vector<ExportForm>& forms, bool notice = false,
                                  const ExportHeader& header = {}, const std::string& module = PRINT1040PC_MODULE) {
    // One directory serves all calls, and each call overwrites return.dat. That works because a
    // run has finished with the file before the next one begins.
    static TempDirectory directory;
    const std::string data = directory.File("return.dat");
    WriteWholeFile(data, ExportReturn(forms, header));
    auto run = std::make_unique<PrintedRun>();
    run->printer.Open(run->status, 1, module);
    run->printer.PrintReturn(run->status, run->message, 1, data, notice);
    // Close gets a status of its own, so that run->status still holds the outcome of PrintReturn
    // when the test looks at it.
    zusPrintStatus closed;
    run->printer.Close(closed);
    return run;
}

// The fixture module in a directory of its own, with some files replaced or added.
using Files = std::map<std::string, std::string>;

// Lets a test change single files of the module without touching the shared fixture. The directory
// lives as long as the object, so the object must outlast the print run that reads from Path.
class Module {
public:
    explicit Module(const Files& files = {}) {
        // Copies the files directly in the fixture directory; without the recursive option,
        // subdirectories are not followed.
        std::filesystem::copy(PRINT1040PC_MODULE, m_directory.Path());
        for (const auto& [name, text] : files) {
            // An empty text stands for a file that is to be missing, so a module with a file of no
            // length cannot be set up this way.
            if (text.empty())
                std::filesystem::remove(m_directory.Path() / name);
            else
                WriteWholeFile(m_directory.Path() / name, text);
        }
    }
    std::string Path() const { return m_directory.Path(); }

private:
    TempDirectory m_directory;
};

// Gives the named form, or adds one that already carries the __POR__ mark without which its
// entries are not printed. The reference points into the vector and goes stale when the vector
// grows, so finish with one form before adding another.
ExportForm& FormOf(std::vector<ExportForm>& forms, std::string_view name) {
    for (ExportForm& form : forms)
        if (form.nameLine == name)
            return form;
    forms.push_back({std::string(name), {{"__POR__", "1"}}});
    return forms.back();
}

// Drops the blanks at the end. On a blank row find_last_not_of gives npos, and npos + 1 wraps to
// 0, so the whole text is erased and the result is empty.
std::string Row(const zusGridDevice& device, size_t page, int row) {
    std::string text = device.Pages().at(page).rows.at(row);
    return text.erase(text.find_last_not_of(' ') + 1);
}

// Cuts a stretch of exactly the given width and keeps its blanks, so the expected text must be
// padded to that width. A page or row that does not exist throws through at, which ends the test
// with an error.
std::string Cells(const zusGridDevice& device, size_t page, int row, int column, size_t length) {
    return device.Pages().at(page).rows.at(row).substr(column, length);
}

TEST(PrintRun, SingleReturnWithVoucher) {
    const auto run = Print(SingleReturn());
    ASSERT_EQ(run->status.Code(), kPcPrinted) << run->message;
    EXPECT_EQ(run->message, "Successfully sent to the printer");
    const zusGridDevice& grid = run->device;
    ASSERT_EQ(grid.Pages().size(), 2u); // page 1 and the voucher
    // The voucher is not in this count: the device has two pages, but the return itself is
    // numbered 01 of 01.
    EXPECT_EQ(run->printer.PagesCounted(), 1);
    EXPECT_EQ(Cells(grid, 0, 7, 16, 12), "JOHN A<SMITH");
    EXPECT_EQ(Cells(grid, 0, 7, 64, 15), "123-45-6789  45");
    EXPECT_EQ(Cells(grid, 0, 10, 16, 11), "12 MAIN ST ");
    // The stretch is 26 cells wide and ends inside the postal code, so its last digit is not
    // compared.
    EXPECT_EQ(Cells(grid, 0, 11, 16, 26), "SPRINGFIELD  IL  62701-123");
    EXPECT_EQ(Cells(grid, 0, 4, 39, 9), "010195 16");
    EXPECT_EQ(Cells(grid, 0, 61, 72, 9), "010195 16");
    EXPECT_EQ(Cells(grid, 0, 5, 67, 13), "PAGE 01 OF 01");
    EXPECT_EQ(Cells(grid, 0, 41, 43, 14), "AMOUNT YOU OWE");
    EXPECT_EQ(Cells(grid, 0, 41, 68, 11), "        400");
    EXPECT_EQ(Cells(grid, 0, 40, 29, 11), "      12556");
    // The entries of the forms, in the first column from row 18, each form after two rows.
    EXPECT_EQ(Cells(grid, 0, 18, 6, 22), "    1040 PAGE 2       ");
    // An entry fills 22 cells: the line number padded with dashes to five, then the text, then the
    // value pushed to the right edge. Here that is 5 cells for 7----, 5 for WAGES, 7 dashes and 5
    // for 12345.
    EXPECT_EQ(Cells(grid, 0, 19, 6, 22), "7----WAGES-------12345");
    EXPECT_EQ(Cells(grid, 0, 20, 6, 22), "8A---INTEREST------211");
    EXPECT_EQ(Cells(grid, 0, 21, 6, 22), "22---------------12556");
    EXPECT_EQ(Cells(grid, 0, 24, 6, 14), "    SCHEDULE A");
    EXPECT_EQ(Cells(grid, 0, 25, 6, 22), "1----MEDICAL-------800");
    EXPECT_EQ(Cells(grid, 0, 26, 6, 22), "5----NO TAXES--------0");
    EXPECT_EQ(Cells(grid, 0, 27, 6, 22), "17----------------2500");
    // The rules between the entry columns stand at 30 and 56. The columns begin at 6, 32 and 58
    // and are 22 wide, so a rule falls in the gap after cell 27 or 53.
    EXPECT_EQ(Cells(grid, 0, 18, 30, 1), "!");
    EXPECT_EQ(Cells(grid, 0, 38, 56, 1), "!");
    // The voucher.
    const size_t voucher = 1;
    EXPECT_EQ(Cells(grid, voucher, 10, 13, 9), "123456789");
    // The voucher takes the first four letters of the last name. Its address block below has the
    // name with plain blanks, not with the < signs of page 1.
    EXPECT_EQ(Cells(grid, voucher, 10, 26, 4), "SMIT");
    EXPECT_EQ(Cells(grid, voucher, 10, 45, 3), "400");
    EXPECT_EQ(Cells(grid, voucher, 13, 6, 12), "JOHN A SMITH");
    EXPECT_EQ(Row(grid, voucher, 19), "      " + std::string(75, '-'));
    EXPECT_EQ(Cells(grid, voucher, 33, 45, 24), "Internal Revenue Service");
    EXPECT_EQ(Cells(grid, voucher, 51, 10, 24), "Pittsburg, PA 15250-7361");
}

} // namespace

namespace {

TEST(PrintRun, JointReturnWithARefundHasNoVoucher) {
    std::vector<ExportForm> forms = SingleReturn();
    auto& info = FormOf(forms, "FINFOWKS").items;
    info.insert(info.end(), {{"FS", "2"}, {"SFN", "Mary"}, {"SMI", "B"}, {"SLN", "Smith"}, {"SSSN", "987654321"}});
    // The new status 2 is already in the list, so the old item is picked out by its value 1;
    // erasing by name alone would take both.
    std::erase_if(info, [](const auto& item) { return item.first == "FS" && item.second == "1"; });
    auto& main = FormOf(forms, "1040").items;
    std::erase_if(main, [](const auto& item) { return item.first == "L65"; });
    main.insert(main.end(), {{"L63", "250"}, {"L6B", "X"}, {"SECN", "X"}});
    const auto run = Print(forms);
    ASSERT_EQ(run->status.Code(), kPcPrinted) << run->message;
    const zusGridDevice& grid = run->device;
    ASSERT_EQ(grid.Pages().size(), 1u);
    EXPECT_EQ(Cells(grid, 0, 7, 16, 21), "JOHN A & MARY B<SMITH");
    EXPECT_EQ(Cells(grid, 0, 8, 64, 15), "987-65-4321  45");
    EXPECT_EQ(Cells(grid, 0, 15, 16, 46), "PPECF Y  SPECF N  FS 2  6A-SELF X  6B-SPOUSE X");
    EXPECT_EQ(Cells(grid, 0, 41, 43, 36), "REFUND            LINE 63        250");
}

TEST(PrintRun, EntriesRunDownThreeColumnsAndOnToTheNextPage) {
    // The bracket repeats one define line over the items L5-1 to L5-80, so a single line gives 80
    // entries. The replaced WhatToDo names just this form, and nothing else shares the columns.
    const Module module(
        Files{{"WhatToDo", "MANY.def\tMANY FORM\t.\t0\tMANY\t0\t0\t0\t1\n"}, {"MANY.def", "5\tNM\tL5\tLL\t[1 80]\n"}});
    std::vector<ExportForm> forms = SingleReturn();
    auto& many = FormOf(forms, "MANY").items;
    // The value tells the number of the entry. The title takes row 18, so rows 19 to 38 hold 20
    // entries up to 200. The next two columns hold 21 each and end at 410 and 620. Page 2 has its
    // title on row 7, entry 63 on row 8 and entry 80 on row 25.
    for (int i = 1; i <= 80; ++i)
        many.emplace_back("L5-" + std::to_string(i), std::to_string(i * 10));
    const auto run = Print(forms, false, {}, module.Path());
    ASSERT_EQ(run->status.Code(), kPcPrinted) << run->message;
    const zusGridDevice& grid = run->device;
    // The count and the draw agree: two pages of entries, then the voucher.
    EXPECT_EQ(run->printer.PagesCounted(), 2);
    ASSERT_EQ(grid.Pages().size(), 3u);
    EXPECT_EQ(Cells(grid, 0, 5, 67, 13), "PAGE 01 OF 02");
    // The code at the top begins with page number and page count, 0102 here and 0202 on the second
    // page, and is repeated on row 61. A wrong total from the count pass would therefore show on
    // both pages.
    EXPECT_EQ(Cells(grid, 0, 4, 39, 9), "010295 17");
    EXPECT_EQ(Cells(grid, 0, 18, 6, 13), "    MANY FORM");
    EXPECT_EQ(Cells(grid, 0, 19, 6, 22), "5-------------------10");
    EXPECT_EQ(Cells(grid, 0, 38, 6, 22), "5------------------200");
    // Past row 38 the next column, past the third the next page, which begins with the title again.
    EXPECT_EQ(Cells(grid, 0, 18, 32, 22), "5------------------210");
    EXPECT_EQ(Cells(grid, 0, 38, 58, 22), "5------------------620");
    EXPECT_EQ(Cells(grid, 1, 5, 8, 12), "JOHN A<SMITH");
    EXPECT_EQ(Cells(grid, 1, 5, 45, 11), "123-45-6789");
    EXPECT_EQ(Cells(grid, 1, 5, 58, 22), "1040PC   PAGE 02 OF 02");
    EXPECT_EQ(Cells(grid, 1, 4, 39, 9), "020295 18");
    EXPECT_EQ(Cells(grid, 1, 61, 72, 9), "020295 18");
    EXPECT_EQ(Cells(grid, 1, 7, 6, 13), "    MANY FORM");
    EXPECT_EQ(Cells(grid, 1, 8, 6, 22), "5------------------630");
    EXPECT_EQ(Cells(grid, 1, 25, 6, 22), "5------------------800");
    EXPECT_EQ(Cells(grid, 1, 59, 56, 1), "!");
    EXPECT_EQ(Cells(grid, 1, 7, 30, 1), "!");
}

TEST(PrintRun, ADataFileThatCannotBeFiledSaysWhy) {
    const struct {
        // The signature, the form set and the error figure each decide on their own. A foreign
        // signature gives kPcInvalidFile, an unknown set kPcNotSetUp, and an error figure of 0.5
        // counts as a tax error just like 1.
        ExportHeader header;
        const char* dropItem;
        int16_t code;
    } cases[] = {
        {{"SOME OTHER PRODUCT", "S1995US1040PER", "0"}, "", kPcInvalidFile},
        {{"TALDOR97 US NETWORK", "", "0"}, "", kPcInvalidFile},
        {{"TALDOR97 US PROFESSIONAL", "S1995US1040PRO", ""}, "", kPcNotSetUp},
        {{"TALDOR97 US PERSONAL", "S1995US1040PER", "1"}, "", kPcTaxError},
        {{"TALDOR97 US PERSONAL", "S1995US1040PER", "0.5"}, "", kPcTaxError},
        {{"TALDOR97 US PERSONAL", "S1995US1040XXX", "0"}, "", kPcNotSetUp},
        {{"TALDOR97 US PERSONAL", "S1995US1040PER", "0"}, "EF2", kPcNotSetUp},
        {{"TALDOR97 US NETWORK", "S1995US1040PRO", "0"}, "", kPcPrinted},
    };
    for (const auto& test : cases) {
        std::vector<ExportForm> forms = SingleReturn();
        // Without EF2, the mark that the check before printing sets, a return with a good header
        // still counts as not set up.
        std::erase_if(FormOf(forms, "FINFOWKS").items, [&](const auto& item) { return item.first == test.dropItem; });
        const auto run = Print(forms, false, test.header);
        EXPECT_EQ(run->status.Code(), test.code) << test.header.signature << " " << test.header.errors;
        char text[zusPrintStatus::kTextBufferSize];
        // The message handed back by PrintReturn has to be the text of the status itself, so a
        // caller may show either one.
        run->status.GetText(text);
        EXPECT_EQ(run->message, text);
    }
    EXPECT_EQ(Print(SingleReturn(), false, {"TALDOR97 US PERSONAL", "S1995US1040PER", "1"})->message,
              "The file has a tax error, and therefore can not be filed in 1040PC format");
    // A line too long for the data file, and a data file that is not there.
    std::vector<ExportForm> forms = SingleReturn();
    FormOf(forms, "SCHA").items.emplace_back("L9", std::string(1020, '1'));
    EXPECT_EQ(Print(forms)->status.Code(), kPcProcessingError);
    PrintedRun missing;
    missing.printer.Open(missing.status, 1, PRINT1040PC_MODULE);
    missing.printer.PrintReturn(missing.status, missing.message, 1, "/nonexistent/return.dat", false);
    // The missing file gives kPcFailed, a different code from the kPcProcessingError of a file
    // that opens but holds a line that is too long.
    EXPECT_EQ(missing.status.Code(), kPcFailed);
}

// Calls the run off as soon as the first line of a define file shows its progress.
class CancellingPrinter : public zus1040PCDevicePrinter {
public:
    using zus1040PCDevicePrinter::zus1040PCDevicePrinter;
    // Runs inside PrintReturn, so Cancel is called in the middle of the work, as a user's click
    // would do it. The position must stay within the total at every report, also at those before
    // the cancel.
    void Progress(std::string_view, std::string_view, std::string_view, std::string_view line, int position,
                  int total) override {
        EXPECT_LE(position, total);
        if (!line.empty())
            Cancel();
    }
};

TEST(PrintRun, ACancelledRunEndsWithActionCanceled) {
    const auto before = std::make_unique<PrintedRun>();
    before->printer.Open(before->status, 1, PRINT1040PC_MODULE);
    // A cancel between Open and PrintReturn stays in force. The data file named next does not
    // exist, and the code is still kPcCancelled and not kPcFailed, so the cancel is looked at
    // first.
    before->printer.Cancel();
    before->printer.PrintReturn(before->status, before->message, 1, "unused", false);
    EXPECT_EQ(before->status.Code(), kPcCancelled);
    EXPECT_EQ(before->message, "Action Canceled");

    TempDirectory directory;
    WriteWholeFile(directory.File("return.dat"), ExportReturn(SingleReturn()));
    zusGridDevice device;
    CancellingPrinter printer(device);
    zusPrintStatus status;
    std::string message;
    // Opened for two returns, so the cancel arrives with work still outstanding.
    printer.Open(status, 2, PRINT1040PC_MODULE);
    printer.PrintReturn(status, message, 1, directory.File("return.dat"), false);
    EXPECT_EQ(status.Code(), kPcCancelled);
    EXPECT_EQ(message, "Action Canceled");
    EXPECT_TRUE(device.Pages().empty()) << "the count pass was stopped, nothing was drawn";
    printer.Close(status);
    // Close must give back what the broken-off run had taken; a block left over here would mean
    // that the cancel path skipped a release.
    EXPECT_EQ(printer.BlocksInUse(), 0);
}

TEST(PrintRun, DefinesNamesOfUpTo31Characters) {
    {
        zusGridDevice device;
        zus1040PCDevicePrinter printer(device);
        zusPrintStatus status;
        printer.Open(status, 1, PRINT1040PC_MODULE);
        EXPECT_EQ(status.Code(), 0);
        EXPECT_TRUE(printer.IsDefined("THIRTY_ONE_CHARACTERS_ARE_FINE1"));
        EXPECT_TRUE(printer.IsDefined("STATE_NY"));
        EXPECT_FALSE(printer.IsDefined("state_ny")) << "case counts";
        printer.Close(status);
        EXPECT_FALSE(printer.IsDefined("STATE_NY")) << "gone with the close";
    }
    // The "defined" condition of page 2 prints line 9.
    std::vector<ExportForm> forms = SingleReturn();
    FormOf(forms, "1040").items.emplace_back("L9", "77");
    EXPECT_EQ(Cells(Print(forms)->device, 0, 21, 6, 22), "9----NY-------------77");
    const Module tooLong(Files{{"Defines", "# a name of 32 characters\nTHIRTY_TWO_CHARACTERS_ARE_TOO_MA\n"}});
    zusGridDevice device;
    zus1040PCDevicePrinter printer(device);
    zusPrintStatus status;
    printer.Open(status, 1, tooLong.Path());
    EXPECT_EQ(status.Code(), kPcDefineTooLong);
    // Open has failed, but the printer is closed all the same before it is opened again. The same
    // object then serves three more Open calls in this test, and the block count at the end covers
    // them together.
    printer.Close(status);
    const Module none(Files{{"Defines", ""}});
    zusPrintStatus missing;
    printer.Open(missing, 1, none.Path());
    EXPECT_EQ(missing.Code(), kPcNoDefines);
    printer.Close(missing);
    const Module comments(Files{{"Defines", "# only\n\n  two words  \n\tTABBED\t\n"}});
    zusPrintStatus read;
    printer.Open(read, 1, comments.Path());
    EXPECT_EQ(read.Code(), 0);
    // Tabs and blanks around a name are cut off, and comment and empty lines are passed over
    // without an error. A line with a blank inside is not split, so its first word does not become
    // a name.
    EXPECT_TRUE(printer.IsDefined("TABBED"));
    EXPECT_FALSE(printer.IsDefined("two"));
    printer.Close(read);
    EXPECT_EQ(printer.BlocksInUse(), 0);
}

TEST(PrintRun, CopiesOfAFormAreCountedAndTooManyAreReported) {
    std::vector<ExportForm> forms = SingleReturn();
    for (const char* copy : {"SCHC-1", "SCHC-2", "SCHC-3"})
        forms.push_back({copy, {{"__POR__", "1"}, {"L1", "5000"}, {"L31", "1200"}}});
    // Its __POR__ is 0, so this copy must neither be printed nor raise the number of copies.
    forms.push_back({"SCHC-4", {{"__POR__", "0"}, {"L1", "99"}}});
    const auto run = Print(forms);
    ASSERT_EQ(run->status.Code(), kPcPrinted) << run->message;
    const zusGridDevice& grid = run->device;
    std::vector<std::string> titles;
    // The columns are read left to right and each from top to bottom, the order in which the
    // entries flow, so the titles are collected in printing order.
    for (int column : {6, 32, 58})
        for (int row = 18; row <= 38; ++row)
            if (Cells(grid, 0, row, column, 14) == "    SCHEDULE C")
                titles.push_back(Cells(grid, 0, row, column, 22));
    EXPECT_EQ(titles,
              (std::vector<std::string>{"    SCHEDULE C - 01A 1", "    SCHEDULE C - 02A 2", "    SCHEDULE C - 03A 3"}))
        << "the hidden fourth copy is not printed";
    // Going over the limit is reported but does not stop the run: the third copy is printed
    // although two are allowed, and the status is still kPcPrinted.
    EXPECT_EQ(run->printer.Reports(),
              (std::vector<std::string>{"Too Many Copies of 'SCHEDULE C' to File 1040PC, 2 Allowed"}));

    // Two lines of one index name share its copy count.
    const std::string w2 = "W2.def\tFORM W-2\tWAGES\t0\tW2\t0\t0\t0\t3\nW2.def\tFORM W-2G\tWAGES\t0\tW2G\t0\t0\t0\t3\n";
    const Module shared(Files{{"WhatToDo", w2}});
    std::vector<ExportForm> two = SingleReturn();
    two.push_back({"W2G", {{"__POR__", "1"}, {"L1", "700"}}});
    const auto sharing = Print(two, false, {}, shared.Path());
    ASSERT_EQ(sharing->status.Code(), kPcPrinted) << sharing->message;
    EXPECT_EQ(Cells(sharing->device, 0, 18, 6, 22), "    FORM W-2 1        ");
    EXPECT_EQ(Cells(sharing->device, 0, 25, 6, 22), "    FORM W-2G 1       ");
}

TEST(PrintRun, NoticeOnPagesOfItsOwnWithEmphasis) {
    const auto run = Print(SingleReturn(), true);
    ASSERT_EQ(run->status.Code(), kPcPrinted) << run->message;
    const zusGridDevice& grid = run->device;
    ASSERT_EQ(grid.Pages().size(), 3u);
    EXPECT_FALSE(grid.Pages()[1].notice);
    const zusGridDevice::Page& notice = grid.Pages()[2];
    EXPECT_TRUE(notice.notice);
    EXPECT_EQ(Row(grid, 2, 4), "      NOTICE 974 - TALDOR97 FILING NOTE");
    EXPECT_EQ(Row(grid, 2, 6), "      This return was printed in 1040PC format.");
    // Holds the rows that are printed with emphasis. The marking is kept apart from the text, so
    // the row compared above shows no sign of it.
    EXPECT_EQ(notice.emphasised, (std::vector<int>{6}));

    // A long notice goes on over further pages from row 4.
    std::string text;
    // A notice page takes rows 4 to 59, which is 56 lines. Sixty lines therefore fill one page and
    // leave four for a second, giving four pages with page 1 and the voucher.
    for (int i = 1; i <= 60; ++i)
        text += "LINE " + std::to_string(i) + "\n";
    const Module longer(Files{{"Note_974", text}});
    const auto pages = Print(SingleReturn(), true, {}, longer.Path());
    ASSERT_EQ(pages->device.Pages().size(), 4u);
    EXPECT_EQ(Row(pages->device, 2, 59), "      LINE 56");
    EXPECT_EQ(Row(pages->device, 3, 4), "      LINE 57");

    const Module without(Files{{"Note_974", ""}});
    const auto missing = Print(SingleReturn(), true, {}, without.Path());
    EXPECT_EQ(missing->status.Code(), kPcInternalError);
    EXPECT_EQ(missing->message, "Could Not Find The 'Note_974' File (Please reinstall the program)");
    // The missing notice is noticed before anything is drawn, so the user does not end up with a
    // return on paper that lacks its last page.
    EXPECT_TRUE(missing->device.Pages().empty());
}

TEST(PrintRun, AMissingWhatToDoOrDefineFileEndsTheRun) {
    const Module noList(Files{{"WhatToDo", ""}});
    EXPECT_EQ(Print(SingleReturn(), false, {}, noList.Path())->message,
              "Could Not Find The 'WhatToDo' File (Please reinstall the program)");
    const Module noDefine(Files{{"W2.def", ""}});
    const auto run = Print(SingleReturn(), false, {}, noDefine.Path());
    // A define file that WhatToDo names but that is missing ends the run as an internal error, and
    // the message carries the file name so that the broken entry can be found.
    EXPECT_EQ(run->status.Code(), kPcInternalError);
    EXPECT_EQ(run->message, "(**Internal Error** Could Not Open File @0 W2.def)");
    const Module longLine(Files{{"WhatToDo", std::string(260, 'x') + "\n"}});
    EXPECT_EQ(Print(SingleReturn(), false, {}, longLine.Path())->message, "WhatToDo buf is too small");
}

TEST(PrintRun, ToAPdfFileReadBack) {
    TempDirectory directory;
    const std::string pdf = directory.File("1040pc.pdf");
    const DEVMODE letter = zusPdfDevice::LetterMode();
    const HDC printer = CreateDC(kPrinterDriver, kPdfFilePrinter, "FILE:", &letter);
    ASSERT_NE(printer, nullptr);
    {
        // The inner block destroys the engine and then the device before DeleteDC releases the
        // handle they draw on, and the file is read only after that.
        zusPdfDevice device(printer, "1040PC", pdf);
        zus1040PCDevicePrinter engine(device);
        zusPrintStatus status;
        std::string message;
        WriteWholeFile(directory.File("return.dat"), ExportReturn(SingleReturn()));
        engine.Open(status, 1, PRINT1040PC_MODULE);
        engine.PrintReturn(status, message, 1, directory.File("return.dat"), true);
        EXPECT_EQ(status.Code(), kPcPrinted) << message;
        engine.Close(status);
        EXPECT_EQ(device.Failure(), 0);
    }
    DeleteDC(printer);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    if (const char* shots = std::getenv("TALDOR_SHOTS"))
        std::filesystem::copy_file(pdf, std::filesystem::path(shots) / "1040pc.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    // Needs pdftotext on the path. The layout option keeps the cells of a row together on one
    // line, without which an entry such as 7----WAGES-------12345 might not be found whole.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + directory.File("1040pc.txt") + "'").c_str()), 0);
    const std::string text = ReadWholeFile(directory.File("1040pc.txt"));
    for (const char* expected :
         {"1040PC FORMAT U.S. INDIVIDUAL INCOME TAX RETURN", "7----WAGES-------12345", "JOHN A<SMITH", "FORM 1040-V",
          "Saint Louis, MO 63197-0016", "This return was printed in 1040PC format."})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // pdftotext ends each page with a form feed, so counting them counts the pages.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3) << "page 1, the voucher and the notice";
}

} // namespace

namespace {

TEST(PrintRun, FormsWithoutTheirMarkPrintNoEntriesButStillGivePageOne) {
    std::vector<ExportForm> forms = SingleReturn();
    for (const char* name : {"FINFOWKS", "1040", "SCHA"})
        std::erase_if(FormOf(forms, name).items, [](const auto& item) { return item.first == "__POR__"; });
    const auto run = Print(forms);
    ASSERT_EQ(run->status.Code(), kPcPrinted) << run->message;
    const zusGridDevice& grid = run->device;
    EXPECT_EQ(Cells(grid, 0, 7, 16, 12), "JOHN A<SMITH");
    // Page 1 takes its figures from the items whether or not their form carries the mark; the mark
    // decides just about the entries in the columns.
    EXPECT_EQ(Cells(grid, 0, 41, 68, 11), "        400");
    EXPECT_EQ(Cells(grid, 0, 18, 6, 12), "    FORM W-2") << "page 2 of Form 1040 and Schedule A are left out";
}

} // namespace

namespace {

// Compares each page with its fixture; with TALDOR_SHOTS set the pages as printed are left there for a look.
void ExpectPages(const zusGridDevice& grid, const std::vector<std::string>& names) {
    // A failed ASSERT leaves this helper but not the test that called it. It is needed here
    // because the loop reads a page for each name.
    ASSERT_EQ(grid.Pages().size(), names.size());
    for (size_t page = 0; page < names.size(); ++page) {
        if (const char* shots = std::getenv("TALDOR_SHOTS"))
            WriteWholeFile(std::filesystem::path(shots) / names[page], grid.PageText(page));
        const auto fixture = SourcePath("tests/fixtures/print1040pc/pages") / names[page];
        // A page without a fixture is compared with an empty text, so a forgotten fixture shows up
        // as a failure with the printed page in the message instead of passing unseen.
        EXPECT_EQ(grid.PageText(page), std::filesystem::exists(fixture) ? ReadWholeFile(fixture) : "") << names[page];
    }
}

TEST(PrintRun, WholePagesAsTheFixturesShowThem) {
    ExpectPages(Print(SingleReturn())->device, {"single-page1.txt", "single-voucher.txt"});
    std::vector<ExportForm> forms = SingleReturn();
    auto& info = FormOf(forms, "FINFOWKS").items;
    // Here the old status goes before the new one is added, so erasing by name is enough. The
    // different last names make this the joint return whose spouse is written out in full.
    std::erase_if(info, [](const auto& item) { return item.first == "FS"; });
    info.insert(info.end(), {{"FS", "2"}, {"SFN", "Mary"}, {"SLN", "Jones"}, {"SSSN", "987654321"}});
    auto& main = FormOf(forms, "1040").items;
    std::erase_if(main, [](const auto& item) { return item.first == "L65"; });
    main.insert(main.end(), {{"L63", "250"}, {"L6B", "X"}, {"SECY", "X"}, {"N6C1", "2"}, {"L6DX", "X"}});
    forms.push_back({"SCHC-1",
                     {{"__POR__", "1"},
                      {"PRINC", "Consulting and software development"},
                      {"BNAME", "Smith Tools"},
                      {"L1", "50000"},
                      {"L31", "12000"}}});
    // The lines behind an entry travel as a form of their own, whose name carries the copy SCHC-1
    // and the line L27 they belong to.
    forms.push_back({"EXP:SCHC-1:L27", {{"DET-a", "OFFICE RENT AND TELEPHONE"}, {"DET-b", "COSTS"}}});
    ExpectPages(Print(forms)->device, {"joint-page1.txt"});
}

} // namespace

namespace {

// Writes down where the progress stands at each report.
class ProgressPrinter : public zus1040PCDevicePrinter {
public:
    using zus1040PCDevicePrinter::zus1040PCDevicePrinter;
    // Positions and totals are kept for every report, so a step backwards cannot hide. Form names
    // are kept just when they change, as one form reports many times.
    void Progress(std::string_view, std::string_view step, std::string_view form, std::string_view, int position,
                  int total) override {
        positions.push_back(position);
        totals.push_back(total);
        if (!step.empty())
            steps.emplace_back(step);
        if (!form.empty() && (forms.empty() || forms.back() != form))
            forms.emplace_back(form);
    }

    std::vector<int> positions;
    std::vector<int> totals;
    std::vector<std::string> steps;
    std::vector<std::string> forms;
};

TEST(PrintRun, ProgressCountsTheStepsOfEachReturnAndCharacterModeDrawsTheSamePages) {
    TempDirectory directory;
    WriteWholeFile(directory.File("return.dat"), ExportReturn(SingleReturn()));
    zusGridDevice device;
    ProgressPrinter printer(device);
    zusPrintStatus status;
    std::string message;
    printer.Open(status, 2, PRINT1040PC_MODULE);
    printer.PrintReturn(status, message, 1, directory.File("return.dat"), true);
    ASSERT_EQ(status.Code(), kPcPrinted) << message;
    // Five forms in WhatToDo: 2 x 5 + 4 steps a return, two returns.
    EXPECT_EQ(printer.totals.back(), 28);
    // Open was told of two returns but one is printed, so the position stops at half of the total:
    // 2 x 5 + 4 = 14 of 28.
    EXPECT_EQ(printer.positions.back(), 14) << "the end of the first return";
    // Progress may stand still but must not fall back, not even where the run passes from counting
    // to drawing.
    EXPECT_TRUE(std::is_sorted(printer.positions.begin(), printer.positions.end()));
    EXPECT_EQ(printer.steps, (std::vector<std::string>{"Formating Data", "Drawing", "Payment Voucher", "Notice 974"}));
    EXPECT_EQ(printer.forms.back(), "Notice 974");
    printer.Close(status);

    zusGridDevice characters;
    zus1040PCDevicePrinter byCharacter(characters);
    byCharacter.Open(status, 1, PRINT1040PC_MODULE);
    byCharacter.SetCharacterMode(true);
    EXPECT_TRUE(byCharacter.IsCharacterMode());
    byCharacter.PrintReturn(status, message, 1, directory.File("return.dat"), true);
    byCharacter.Close(status);
    // Asserted before the loop, which reads the same page number from both devices. Character mode
    // may change how the text reaches the device, but not one cell of the result.
    ASSERT_EQ(characters.Pages().size(), device.Pages().size());
    for (size_t page = 0; page < device.Pages().size(); ++page)
        EXPECT_EQ(characters.PageText(page), device.PageText(page));
}

} // namespace

namespace {

// The lines of the first entry column of page 1 below the fixed part, empty rows left out.
std::vector<std::string> FirstColumn(const zusGridDevice& grid) {
    std::vector<std::string> lines;
    // Rows 18 to 38 are the first column of page 1. Empty rows are dropped, so the result proves
    // the order of the lines but not the row they stand on.
    for (int row = 18; row <= 38; ++row) {
        std::string line = Cells(grid, 0, row, 6, 22);
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

TEST(PrintRun, TheCallbacksOfTheFormTypes) {
    // The replaced WhatToDo leaves three forms, so the first column holds nothing but their output
    // and can be compared as a whole.
    const Module module(Files{
        {"WhatToDo",
         "CAR.def\tCAR EXPENSES\t.\t0\t2106\t0\t13\t0\t1\nCHK.def\tCHECKS\t.\t0\tPCWK\t0\t19\t0\t1\n"
         "T.def\tTITLES\t.\t0\tSCHA\t0\t23\t0\t1\n"},
        {"CAR.def", "40\tNM\tL40\n.\tSP1\n"},
        {"CHK.def", "1\tSP10\n2\tLJ\tSP20\n3\tAN\tX\tEA\t-\tSP20\n4\tAN\tX\tET\tA\tB\tC\t#\tSP30\n"},
        {"T.def", "1\tTL\tPART II\tSP1\n1\tNM\tL1\n"},
    });
    std::vector<ExportForm> forms = SingleReturn();
    forms.push_back({"2106", {{"__POR__", "1"}, {"L40", "300"}}});
    forms.push_back(
        {"FAUTOCW:2106", {{"__POR__", "1"}, {"DTPS-1", "1/15/95"}, {"L5-1", "1000"}, {"L11Y-1", "X"}, {"L14Y", "X"}}});
    forms.push_back({"PCWK", {{"__POR__", "1"}, {"CK2", "X"}, {"CK0", "X"}}});
    const auto run = Print(forms, false, {}, module.Path());
    ASSERT_EQ(run->status.Code(), kPcPrinted) << run->message;
    EXPECT_EQ(
        FirstColumn(run->device),
        (std::vector<std::string>{"    CAR EXPENSES", "40-----------------300", "41--------------011595",
                                  "42A---------------1000", "43-------------------Y", "45A------------------Y",
                                  "    CHECKS", "1----1100000001-------", "3---------------------",
                                  "4----C----------------", "    PART II", "    TITLES", "1------------------800"}));
}

} // namespace
