// The shipped forms as the user meets them: on the screen and printed, with the numbers of their lines.

#include "platform/gdi/printer.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/formview/formcanvas.h"

#include <gmock/gmock.h>

#include <sstream>

namespace {

using testing::Contains;
using testing::MatchesRegex;

class PrintedForm : public testing::Test {
protected:
    PrintedForm() {
        program.InstallShipped();
        sheet.emplace(program);
        sheet->Enter(
            "EST1A.NAME=Muster EST1A.VORNAME=Erika EST1A.GEBURT=01.01.1932 EST1A.VERWITW=10.10.1995 EST1A.KONTO=4711 "
            "N[1].BRUTTO=50000 "
            "N[1].VERSORG=1200 N[1].RENTNER=X KSO.R_BETRAG[1]=18000 KSO.R_BEGINN[1]=01.07.1994 V[1].LAGE=Ulm "
            "V[1].MIETE=12000 V[1].AFA=3000 V[1].ZINSEN=10500 GSE[1].G_ART[1]=Bäckerei GSE[1].G_GEWINN[1]=45000 "
            "GSE[1].S_ART[1]=Gutachten GSE[1].S_GEWINN[1]=-2500");
        sheet->Calculate();
    }

    // The first page, as pdftotext lays it out in lines.
    std::vector<std::string> PrintedLines(const char* path) {
        const TempDirectory output;
        const std::filesystem::path file = output.File("form.pdf");
        SetPdfFilePrompt([&](const std::string&) { return file.string(); });
        CDC printer;
        EXPECT_TRUE(printer.CreateDC(kPrinterDriver, kPdfFilePrinter, "FILE:", nullptr));
        zweOutputDevice device(false);
        device.Attach(&printer);
        zccStatus status = kStatusOk;
        zweFormPageLayout print(status, &sheet->Form(path), true);
        print.SetDevice(status, &device);
        EXPECT_EQ(device.StartDocument(path), kStatusOk);
        EXPECT_EQ(device.StartPage(), kStatusOk);
        EXPECT_EQ(print.PaintArea(0, 0, 2300, 3300, false, true), kStatusOk);
        EXPECT_EQ(device.EndPage(), kStatusOk);
        EXPECT_EQ(device.EndDocument(), kStatusOk);
        print.SetDevice(status, nullptr);
        device.Attach(nullptr);
        if (const char* shots = std::getenv("TALDOR_SHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(shots) / (std::string(path) + ".pdf"),
                                       std::filesystem::copy_options::overwrite_existing);
        const std::filesystem::path text = output.File("form.txt");
        EXPECT_EQ(std::system(("pdftotext -layout '" + file.string() + "' '" + text.string() + "'").c_str()), 0);
        std::vector<std::string> lines;
        std::istringstream in(ReadWholeFile(text));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
        return lines;
    }

    // The whole form at 100 percent, kept as a picture when TALDOR_SHOTS names a directory.
    void Show(const char* path, const std::string& picture) {
        zccStatus status = kStatusOk;
        zweFormPageLayout layout(status, &sheet->Form(path), false);
        const SIZE extent = FormExtent(layout, 100);
        FormCanvas canvas(extent.cx, extent.cy);
        layout.SetDevice(status, &canvas.Device());
        EXPECT_EQ(layout.PaintArea(0, 0, extent.cx, extent.cy, false, true), kStatusOk);
        layout.SetDevice(status, nullptr);
        EXPECT_TRUE(canvas.Keep(picture));
    }

    TestProgram program;
    std::optional<ScriptedReturn> sheet;
};

// A line of the print that holds a value begins with the number of its line.
TEST_F(PrintedForm, TheMantelbogenPrintsTheNumbersOfItsLines) {
    Show("EST1A", "est1a");
    const std::vector<std::string> lines = PrintedLines("EST1A");
    EXPECT_THAT(lines, Contains(MatchesRegex("7 +Muster")));
    EXPECT_THAT(lines, Contains(MatchesRegex("8 +Erika")));
    EXPECT_THAT(lines, Contains(MatchesRegex("12 +10\\.10\\.1995")));
    EXPECT_THAT(lines, Contains(MatchesRegex("12 +Der frühere Ehegatte .*")));
    EXPECT_THAT(lines, Contains(MatchesRegex("18 +4711")));
}

TEST_F(PrintedForm, TheAttachmentsPrintTheNumbersOfTheirLines) {
    Show("N[1]", "anlage_n");
    Show("KSO", "anlage_kso");
    const std::vector<std::string> wages = PrintedLines("N[1]");
    EXPECT_THAT(wages, Contains(MatchesRegex("3 +Bruttoarbeitslohn[ .]*50\\.000")));
    EXPECT_THAT(wages, Contains(MatchesRegex("8 +Im Bruttoarbeitslohn enthaltene Versorgungsbezüge[ .]*1\\.200")));
    const std::vector<std::string> other = PrintedLines("KSO");
    EXPECT_THAT(other, Contains(MatchesRegex("31 +Jahresbetrag der Rente \\(DM\\)[ .]*18\\.000")));
    EXPECT_THAT(other, Contains(MatchesRegex("33 +Ertragsanteil in %[ .]*30")));
}

TEST_F(PrintedForm, TheAttachmentsForLettingAndBusinessPrintTheNumbersOfTheirLines) {
    Show("V[1]", "anlage_v");
    Show("GSE[1]", "anlage_gse");
    const std::vector<std::string> letting = PrintedLines("V[1]");
    EXPECT_THAT(letting, Contains(MatchesRegex("1 +Ulm")));
    EXPECT_THAT(letting, Contains(MatchesRegex("5 +Mieteinnahmen für Wohnungen.*12\\.000")));
    EXPECT_THAT(letting, Contains(MatchesRegex("33 +Absetzung für Abnutzung.*3\\.000")));
    EXPECT_THAT(letting, Contains(MatchesRegex("37 +Summe der Werbungskosten[ .]*13\\.500")));
    const std::vector<std::string> business = PrintedLines("GSE[1]");
    EXPECT_THAT(business, Contains(MatchesRegex("3 +Bäckerei +45\\.000")));
    EXPECT_THAT(business, Contains(MatchesRegex("31 +Gutachten +-2\\.500")));
}

} // namespace
