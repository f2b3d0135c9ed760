// A 1040PC print run over the module files of the fixtures, drawn on the character grid.

#include "tests/print1040pc/returnexport.h"
#include "tests/support/files.h"
#include "usreturn/print1040pc/print1040pcconstants.h"
#include "usreturn/print1040pc/zus1040PCDevicePrinter.h"
#include "usreturn/print1040pc/zusGridDevice.h"

#include <gtest/gtest.h>

namespace {

struct Run {
    zusGridDevice device;
    zus1040PCDevicePrinter printer{device};
    zusPrintStatus status;
    std::string message;
};

// Prints one return of the given forms with the fixture module (or another directory) and gives the run.
std::unique_ptr<Run> Print(const std::vector<ExportForm>& forms, bool notice = false, const ExportHeader& header = {},
                           const std::string& module = PRINT1040PC_MODULE) {
    static TempDirectory directory;
    const std::string data = directory.File("return.dat");
    WriteWholeFile(data, ExportReturn(forms, header));
    auto run = std::make_unique<Run>();
    run->printer.Open(run->status, 1, module);
    run->printer.PrintReturn(run->status, run->message, 1, data, notice);
    zusPrintStatus closed;
    run->printer.Close(closed);
    return run;
}

std::string Row(const zusGridDevice& device, size_t page, int row) {
    std::string text = device.Pages().at(page).rows.at(row);
    return text.erase(text.find_last_not_of(' ') + 1);
}

std::string Cells(const zusGridDevice& device, size_t page, int row, int column, size_t length) {
    return device.Pages().at(page).rows.at(row).substr(column, length);
}

TEST(PrintRun, SingleReturnWithVoucher) {
    const auto run = Print(SingleReturn());
    ASSERT_EQ(run->status.Code(), kPcPrinted) << run->message;
    EXPECT_EQ(run->message, "Successfully sent to the printer");
    const zusGridDevice& grid = run->device;
    ASSERT_EQ(grid.Pages().size(), 2u); // page 1 and the voucher
    EXPECT_EQ(run->printer.PagesCounted(), 1);
    EXPECT_EQ(Cells(grid, 0, 7, 16, 12), "JOHN A<SMITH");
    EXPECT_EQ(Cells(grid, 0, 7, 64, 15), "123-45-6789  45");
    EXPECT_EQ(Cells(grid, 0, 10, 16, 11), "12 MAIN ST ");
    EXPECT_EQ(Cells(grid, 0, 11, 16, 26), "SPRINGFIELD  IL  62701-123");
    EXPECT_EQ(Cells(grid, 0, 4, 39, 9), "010195 16");
    EXPECT_EQ(Cells(grid, 0, 61, 72, 9), "010195 16");
    EXPECT_EQ(Cells(grid, 0, 5, 67, 13), "PAGE 01 OF 01");
    EXPECT_EQ(Cells(grid, 0, 41, 43, 14), "AMOUNT YOU OWE");
    EXPECT_EQ(Cells(grid, 0, 41, 68, 11), "        400");
    EXPECT_EQ(Cells(grid, 0, 40, 29, 11), "      12556");
    // The entries of the forms, in the first column from row 18, each form after two rows.
    EXPECT_EQ(Cells(grid, 0, 18, 6, 22), "    1040 PAGE 2       ");
    EXPECT_EQ(Cells(grid, 0, 19, 6, 22), "7----WAGES-------12345");
    EXPECT_EQ(Cells(grid, 0, 20, 6, 22), "8A---INTEREST------211");
    EXPECT_EQ(Cells(grid, 0, 21, 6, 22), "22---------------12556");
    EXPECT_EQ(Cells(grid, 0, 24, 6, 14), "    SCHEDULE A");
    EXPECT_EQ(Cells(grid, 0, 25, 6, 22), "1----MEDICAL-------800");
    EXPECT_EQ(Cells(grid, 0, 26, 6, 22), "5----NO TAXES--------0");
    EXPECT_EQ(Cells(grid, 0, 27, 6, 22), "17----------------2500");
    EXPECT_EQ(Cells(grid, 0, 18, 30, 1), "!");
    EXPECT_EQ(Cells(grid, 0, 38, 56, 1), "!");
    // The voucher.
    const size_t voucher = 1;
    EXPECT_EQ(Cells(grid, voucher, 10, 13, 9), "123456789");
    EXPECT_EQ(Cells(grid, voucher, 10, 26, 4), "SMIT");
    EXPECT_EQ(Cells(grid, voucher, 10, 45, 3), "400");
    EXPECT_EQ(Cells(grid, voucher, 13, 6, 12), "JOHN A SMITH");
    EXPECT_EQ(Row(grid, voucher, 19), "      " + std::string(75, '-'));
    EXPECT_EQ(Cells(grid, voucher, 33, 45, 24), "Internal Revenue Service");
    EXPECT_EQ(Cells(grid, voucher, 51, 10, 24), "Pittsburg, PA 15250-7361");
}

} // namespace
