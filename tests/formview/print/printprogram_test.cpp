// The sample return printed the way a user prints it: the program under Xvfb opens the return, "Drucken..." brings the
// print dialog, and the copy for the records goes into a PDF file, whose pages poppler reads back.

#include "formview/print/zflPageContext.h"
#include "formview/print/zflPrintFactory.h"
#include "formview/print/zflPrinterDevice.h"
#include "foundation/zccFileStream.h"
#include "platform/gdi/printer.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/formview/print/printedpdf.h"
#include "tests/formview/print/samplereturn.h"
#include "tests/shell/support/installedprogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Empty when no such window shows within half a minute; the screen is kept then.
std::string FindWindow(const XServer& server, const std::string& title) {
    try {
        const std::string found = server.Run({"timeout", "30", "xdotool", "search", "--sync", "--name", title});
        return found.substr(0, found.find('\n'));
    } catch (const std::exception&) {
        KeepShot(server, "print-missing-window");
        return {};
    }
}

// The sample return, filled and calculated, in a return file.
void SaveSampleReturn(const TestProgram& program, const std::string& path) {
    ScriptedReturn sheet(program);
    sheet.Enter(SampleReturnEntries());
    sheet.Calculate();
    zccStatus status = kStatusOk;
    zccFileOutStream stream(status, path, zccStreamMode::Binary);
    ASSERT_EQ(status, kStatusOk);
    ASSERT_EQ(sheet.FormSet().GetReturnFile()->SaveBinary(stream), kStatusOk);
    ASSERT_EQ(stream.Commit(), kStatusOk);
}

const PrintedWord* FindWord(const PrintedPage& page, const std::string& text) {
    const auto word = std::ranges::find(page.words, text, &PrintedWord::text);
    return word == page.words.end() ? nullptr : &*word;
}

class ProgramPrinting : public testing::Test {
protected:
    ProgramPrinting() {
        program.InstallShipped();
        for (const char* file : {"taldor97", "MEDIA"})
            fs::copy(ShippedDirectory() / file, program.Path() / file, fs::copy_options::recursive);
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        setenv("TALDOR_PDF_FILE", pdf.c_str(), 1);
    }
    ~ProgramPrinting() override {
        unsetenv("TALDOR_PDF_FILE");
        unsetenv("XDG_CONFIG_HOME");
    }

    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments) {
        std::vector<std::string> command{(program.Path() / "taldor97").string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return std::make_unique<ChildProcess>(command);
    }

    // The program over the saved sample return, its window focused; none when it does not show.
    std::unique_ptr<ChildProcess> OpenSampleReturn(const XServer& server) {
        if (Start({"/BUILDCACHE"})->Wait() != 0)
            return nullptr;
        auto running = Start({returnFile});
        const std::string main = FindWindow(server, "Fiscalon$");
        if (main.empty())
            return nullptr;
        server.Run({"xdotool", "windowfocus", "--sync", main});
        server.Run({"xdotool", "sleep", "1"});
        return running;
    }
    // Keys as the user types them, a pause for the program to answer, and the screen kept under the name.
    static void Keys(const XServer& server, const std::vector<std::string>& keys, const char* pause,
                     const std::string& shot = {}) {
        std::vector<std::string> command{"xdotool", "key", "--delay", "200"};
        command.insert(command.end(), keys.begin(), keys.end());
        server.Run(command);
        server.Run({"xdotool", "sleep", pause});
        if (!shot.empty())
            KeepShot(server, shot);
    }
    void WaitForPdf(const XServer& server) const {
        try {
            server.Run({"timeout", "60", "sh", "-c", "while [ ! -s '" + pdf + "' ]; do sleep 0.2; done"});
        } catch (const std::exception&) {
            ADD_FAILURE() << "no PDF within a minute";
        }
        server.Run({"xdotool", "sleep", "1"});
    }

    TestProgram program;
    TempDirectory config;
    TempDirectory output;
    std::string returnFile = (program.Path() / "MUSTER.STE").string();
    std::string pdf = output.File("muster.pdf");
};

TEST_F(ProgramPrinting, TheSampleReturnPrintsThroughThePrintDialogIntoAPdfFile) {
    SaveSampleReturn(program, returnFile);
    const std::string before = ReadWholeFile(returnFile);
    XServer server;
    const auto running = OpenSampleReturn(server);
    ASSERT_TRUE(running);
    KeepShot(server, "print-return-open");
    // The dialogs are drawn inside the program's one window.
    Keys(server, {"ctrl+p"}, "1");
    // "Kopie für Ihre Unterlagen" with the worksheets, in one copy from front to back.
    Keys(server, {"alt+u"}, "0.5", "print-program-dialog");
    // The print-run dialog lists the forms, all chosen; on blank paper one press prints them all.
    Keys(server, {"Return"}, "1.5", "print-run-dialog");
    Keys(server, {"Return"}, "0");
    WaitForPdf(server);
    KeepShot(server, "print-done");
    // The summary, then "Beenden".
    Keys(server, {"Return", "Escape"}, "0");

    const std::vector<PrintedPage> pages = ReadPrintedPdf(pdf);
    if (const char* shots = std::getenv("TALDOR_SHOTS"))
        fs::copy_file(pdf, fs::path(shots) / "print-program.pdf", fs::copy_options::overwrite_existing);
    ASSERT_FALSE(pages.empty()) << "no PDF was printed";
    EXPECT_EQ(PdfInfoPageCount(pdf), static_cast<int>(pages.size()));
    for (const PrintedPage& page : pages) {
        EXPECT_NEAR(page.width, 595.3, 0.5);
        EXPECT_NEAR(page.height, 841.9, 0.5);
    }
    // In print order: the Mantelbogen's two pages, N, KSO, the computation and its Vorsorge worksheet, then the two
    // continuation pages of the Mantelbogen's table of costs.
    ASSERT_EQ(pages.size(), 8u);
    EXPECT_TRUE(pages[0].Has("Mantelbogen ESt 1 A"));
    EXPECT_TRUE(pages[0].Has("Name 7 Muster Vorname 8 Erika"));
    EXPECT_TRUE(pages[2].Has("Anlage N"));
    EXPECT_TRUE(pages[3].Has("Anlage KSO"));
    EXPECT_TRUE(pages[4].Has("Steuerberechnung"));
    EXPECT_TRUE(pages[1].Has("Übertrag von Andere außergewöhnliche Belastungen"));
    EXPECT_TRUE(pages[1].Has("8.700"));
    EXPECT_TRUE(pages[6].Has("Muster, Erika 1 Andere außergewöhnliche Belastungen"));
    EXPECT_TRUE(pages[7].Has("Muster, Erika 2 Fortsetzung"));
    EXPECT_TRUE(pages[7].Has("Kosten90"));
    // Printing leaves the return as it was.
    EXPECT_EQ(ReadWholeFile(returnFile), before);
}

// "Steuererklärung zum Einreichen" on plain paper: the official forms of the return, and none of the program's own.
TEST_F(ProgramPrinting, TheReturnForFilingPrintsItsOfficialForms) {
    SaveSampleReturn(program, returnFile);
    XServer server;
    const auto running = OpenSampleReturn(server);
    ASSERT_TRUE(running);
    Keys(server, {"ctrl+p"}, "1");
    Keys(server, {"alt+e", "alt+n"}, "0.5", "filing-print-dialog");
    Keys(server, {"Return"}, "1.5", "filing-run-dialog");
    Keys(server, {"Return"}, "0");
    WaitForPdf(server);
    KeepShot(server, "filing-done");
    Keys(server, {"Return", "Escape"}, "0");

    const std::vector<PrintedPage> pages = ReadPrintedPdf(pdf);
    if (const char* shots = std::getenv("TALDOR_SHOTS"))
        fs::copy_file(pdf, fs::path(shots) / "filing.pdf", fs::copy_options::overwrite_existing);
    ASSERT_FALSE(pages.empty()) << "something was printed";
    const auto printed = [&](const char* text) {
        return std::ranges::any_of(pages, [&](const PrintedPage& page) { return page.Has(text); });
    };
    EXPECT_TRUE(pages[0].Has("Mantelbogen ESt 1 A"));
    EXPECT_TRUE(pages[0].Has("Name 7 Muster Vorname 8 Erika"));
    EXPECT_TRUE(printed("Anlage N"));
    EXPECT_TRUE(printed("Anlage KSO"));
    EXPECT_FALSE(printed("Steuerberechnung"));
}

// The Mantelbogen's pages go into the pre-printed form one at a time, through the print dialog and the print-run
// dialog, at the alignment the profile keeps for the page: 10 mm to the right and 5 mm down of where the same page
// prints without one.
TEST_F(ProgramPrinting, AnOfficialPagePrintsAloneMovedByItsAdjustment) {
    SaveSampleReturn(program, returnFile);
    const fs::path profile = config.Path() / "taldor97";
    fs::create_directories(profile);
    std::ofstream(profile / "ZELDOR97.INI") << "[Druckeinstellungen]\nESt 1 A - Seite 1=10 5 100\n";

    // The same page at no adjustment, printed here.
    const std::string unmoved = output.File("unmoved.pdf");
    {
        ScriptedReturn sheet(program);
        sheet.Enter(SampleReturnEntries());
        sheet.Calculate();
        setenv("TALDOR_PDF_FILE", unmoved.c_str(), 1);
        zflPrintFactory factory;
        zflPrinterDevice device(factory);
        CDC printer;
        ASSERT_TRUE(printer.CreateDC(kPrinterDriver, kPdfFilePrinter, "FILE:", nullptr));
        device.AttachPrinter(&printer, kPrinterDriver, kPdfFilePrinter, "FILE:");
        zflPageContext context(device);
        zccStatus status = kStatusOk;
        bool outside = false;
        zflPrintOfficialPage(status, outside, device, &sheet.Form("EST1A"), 1, 0, 0, 0, "Muster", context);
        device.Attach(nullptr);
        setenv("TALDOR_PDF_FILE", pdf.c_str(), 1);
        ASSERT_EQ(status, kStatusOk);
    }

    XServer server;
    const auto running = OpenSampleReturn(server);
    ASSERT_TRUE(running);
    // The active form, the Mantelbogen, goes into the official form.
    Keys(server, {"ctrl+p"}, "1", "official-print-dialog");
    Keys(server, {"Return"}, "1.5", "official-run-dialog");
    // "Seite drucken", then "Weiter" once the form is in the printer.
    Keys(server, {"Return"}, "1", "official-insert-form");
    Keys(server, {"Return"}, "0");
    WaitForPdf(server);
    KeepShot(server, "official-page-printed");
    if (const char* shots = std::getenv("TALDOR_SHOTS"))
        fs::copy_file(pdf, fs::path(shots) / "official-page.pdf", fs::copy_options::overwrite_existing);

    const std::vector<PrintedPage> reference = ReadPrintedPdf(unmoved);
    const std::vector<PrintedPage> pages = ReadPrintedPdf(pdf);
    ASSERT_EQ(reference.size(), 1u);
    ASSERT_EQ(pages.size(), 1u) << "the page alone";
    // Only the values: no labels of the form.
    EXPECT_FALSE(pages[0].Has("Mantelbogen"));
    for (const char* value : {"Muster", "Erika", "4711"}) {
        const PrintedWord* before = FindWord(reference[0], value);
        const PrintedWord* after = FindWord(pages[0], value);
        ASSERT_TRUE(before && after) << value;
        EXPECT_NEAR(after->left - before->left, 10 / 25.4 * 72, 1.0) << value;
        EXPECT_NEAR(after->top - before->top, 5 / 25.4 * 72, 1.0) << value;
    }
    EXPECT_NE(ReadWholeFile((profile / "ZELDOR97.INI").string()).find("ESt 1 A - Seite 1=10 5 100"), std::string::npos);
}

// Two copies from back to front: each copy is the whole sequence, its last page the Mantelbogen's first.
TEST_F(ProgramPrinting, TwoCopiesFromBackToFrontRepeatTheReversedSequence) {
    SaveSampleReturn(program, returnFile);
    XServer server;
    const auto running = OpenSampleReturn(server);
    ASSERT_TRUE(running);
    Keys(server, {"ctrl+p"}, "1");
    Keys(server, {"alt+u"}, "0.5");
    // The order's list, its second entry; then the copies' up arrow.
    server.Run({"xdotool", "mousemove", "440", "432", "click", "1"});
    Keys(server, {"Down", "Return"}, "0.5");
    server.Run({"xdotool", "mousemove", "722", "427", "click", "1", "sleep", "0.5"});
    KeepShot(server, "print-backward-dialog");
    Keys(server, {"Return"}, "1.5");
    Keys(server, {"Return"}, "0");
    WaitForPdf(server);
    KeepShot(server, "print-backward-done");

    const std::vector<PrintedPage> pages = ReadPrintedPdf(pdf);
    ASSERT_EQ(pages.size(), 16u);
    for (size_t page = 0; page < 8; ++page)
        EXPECT_EQ(pages[page].Text(), pages[page + 8].Text()) << page;
    EXPECT_TRUE(pages[0].Has("Muster, Erika 2 Fortsetzung")) << "the last continuation page first";
    EXPECT_TRUE(pages[6].Has("Übertrag von Andere außergewöhnliche Belastungen"));
    EXPECT_TRUE(pages[7].Has("Mantelbogen ESt 1 A"));
    EXPECT_TRUE(pages[7].Has("Name 7 Muster Vorname 8 Erika"));
}

} // namespace
