#include "platform/gdi/printer.h"

#include "platform/display/surface.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/rect.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/platform/gdi/support/privatescheduler.h"
#include "tests/support/files.h"

#include <cstdlib>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class Printing : public testing::Test {
protected:
    // No print service answers unless a test starts one of its own.
    Printing() {
        unsetenv("TALDOR_PDF_FILE");
        setenv("CUPS_SERVER", m_output.File("no-scheduler.sock").c_str(), 1);
    }
    ~Printing() override { unsetenv("CUPS_SERVER"); }

    void Run(const std::string& command) const {
        ASSERT_EQ(std::system(("cd '" + m_output.Path().string() + "' && " + command).c_str()), 0) << command;
    }

    HDC StartJob(LPCSTR device = kPdfFilePrinter, const DEVMODE* mode = nullptr) const {
        const HDC dc = CreateDC(kPrinterDriver, device, "FILE:", mode);
        SetPdfFilePrompt([this](const std::string&) { return FileNameToAnsi(m_file); });
        const DOCINFO document{sizeof document, "-Erklärung; $(touch x)"_ansi};
        EXPECT_GT(StartDoc(dc, &document), 0);
        EXPECT_GT(StartPage(dc), 0);
        return dc;
    }

    TempDirectory m_output;
    std::string m_file = m_output.File("job.pdf");
};

void DrawShapes(HDC dc) {
    SelectObject(dc, CreateSolidBrush(RGB(204, 204, 204)));
    SelectObject(dc, CreatePen(PS_INSIDEFRAME, 6, kBlack));
    Rectangle(dc, 0, 0, 900, 500);
    SelectObject(dc, CreatePen(PS_SOLID, 5, kRed));
    MoveToEx(dc, 50, 600);
    LineTo(dc, 800, 900);
    SaveDC(dc);
    ExcludeClipRect(dc, 300, 200, 400, 300);
    PatBlt(dc, 200, 100, 300, 300, BLACKNESS);
    RestoreDC(dc, -1);
    PatBlt(dc, 450, 350, 600, 100, DSTINVERT);

    Canvas picture({"rg#", "b.r"});
    StretchBlt(dc, 1000, 700, 300, 200, picture, 0, 0, 3, 2, SRCCOPY);
    StretchBlt(dc, 550, 50, 300, 200, picture, 0, 0, 3, 2, SRCAND);
}

void DrawTexts(HDC dc) {
    int y = 0;
    SetBkMode(dc, TRANSPARENT);
    for (LPCSTR face : {"Arial", "Times New Roman", "Courier New"}) {
        SelectObject(dc, MakeFont(face, -MulDiv(14, 300, 72), y == 0 ? FW_BOLD : FW_NORMAL, y == 100));
        TextOut(dc, 20, y, "Einkünfte aus nichtselbständiger Arbeit 1.234,56 DM"_ansi, -1);
        y += 100;
    }
}

bool IsSimilar(uint32_t a, uint32_t b) {
    const auto near = [&](int shift) { return std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) < 40; };
    return near(0) && near(8) && near(16);
}

// The pixels of one picture whose colour the other does not have within two pixels. The page is rendered by
// another program and without hinting, so edges differ that much.
int CountStrays(const Surface& a, const Surface& b) {
    int strays = 0;
    for (int y = 2; y < a.Height() - 2; ++y) {
        for (int x = 2; x < a.Width() - 2; ++x) {
            bool isMatched = a.Pixel(x, y) == b.Pixel(x, y);
            for (int i = 0; !isMatched && i < 25; ++i)
                isMatched = IsSimilar(a.Pixel(x, y), b.Pixel(x + i % 5 - 2, y + i / 5 - 2));
            strays += !isMatched;
        }
    }
    return strays;
}

constexpr SIZE kCompared{1900, 1000};

Surface OnScreen(void (*draw)(HDC)) {
    const HBITMAP bitmap = CreateBitmap(kCompared.cx, kCompared.cy, 1, 32, nullptr);
    const HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, kCompared.cx, kCompared.cy, WHITENESS);
    draw(dc);
    Surface surface(kCompared.cx, kCompared.cy);
    GetBitmapBits(bitmap, kCompared.cx * kCompared.cy * sizeof(Pixel), surface.Row(0));
    return surface;
}

TEST_F(Printing, PagesLookLikeTheSameDrawingOnTheScreen) {
    const HDC dc = StartJob();
    DrawShapes(dc);
    DEVMODE landscape;
    ASSERT_EQ(ExtDeviceMode(nullptr, &landscape, kPdfFilePrinter, nullptr, DM_COPY), 1);
    landscape.dmOrientation = DMORIENT_LANDSCAPE;
    EXPECT_EQ(ResetDC(dc, &landscape), nullptr);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_EQ(ResetDC(dc, &landscape), dc);
    StartPage(dc);
    DrawTexts(dc);
    EndPage(dc);
    EXPECT_FALSE(fs::exists(m_file));
    ASSERT_GT(EndDoc(dc), 0);

    POINT offset;
    Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset);
    Run("pdftoppm -r 300 -aa no -aaVector no -png job.pdf page && pdftotext job.pdf");
    EXPECT_FALSE(fs::exists(m_output.File("page-3.png")));
    EXPECT_THAT(ReadWholeFile(m_output.File("job.txt")), HasSubstr("Einkünfte aus nichtselbständiger"));
    // The file holds glyph widths in whole thousandths, which moves the end of a long line by a dot or two.
    const std::tuple<const char*, SIZE, void (*)(HDC), int> pages[] = {{"page-1.png", {2480, 3508}, DrawShapes, 0},
                                                                       {"page-2.png", {3508, 2480}, DrawTexts, 400}};
    for (const auto& [name, paper, draw, allowedStrays] : pages) {
        const Surface page = Surface::LoadPng(m_output.File(name)).value();
        EXPECT_NEAR(page.Width(), paper.cx, 1);
        EXPECT_NEAR(page.Height(), paper.cy, 1);
        const Surface printed = page.Crop({offset.x, offset.y, offset.x + kCompared.cx, offset.y + kCompared.cy});
        const Surface shown = OnScreen(draw);
        ASSERT_GT(CountStrays(shown, Surface(kCompared.cx, kCompared.cy, 0xFFFFFF)), 20'000) << name;
        EXPECT_LE(CountStrays(shown, printed) + CountStrays(printed, shown), allowedStrays) << name;
    }
}

TEST_F(Printing, AJobThatIsNotFinishedLeavesTheDirectoryAsItWas) {
    WriteWholeFile(m_file, "old");
    const std::function<void(HDC)> endings[] = {
        [](HDC dc) { EXPECT_GT(AbortDoc(dc), 0); },
        [](HDC dc) { DeleteDC(dc); },
        [](HDC dc) {
            SetAbortProc(dc, [](HDC, int) { return FALSE; });
            EXPECT_EQ(EndPage(dc), SP_APPABORT);
        },
    };
    for (const auto& end : endings) {
        const HDC dc = StartJob();
        DrawTexts(dc);
        EndPage(dc);
        DrawTexts(dc);
        end(dc);
        EXPECT_EQ(EndDoc(dc), SP_ERROR);
        EXPECT_EQ(ReadWholeFile(m_file), "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(m_output.Path()), {}), 1);
    }
}

TEST_F(Printing, TheFileComesFromTheSettingOrThePromptAndFailuresAreReported) {
    const HDC dc = CreateDC(kPrinterDriver, kPdfFilePrinter, "FILE:", nullptr);
    const DOCINFO document;
    const auto print = [&] { return StartDoc(dc, &document) > 0 && EndPage(dc) > 0 && EndDoc(dc) > 0; };
    SetPdfFilePrompt([](const std::string&) { return std::nullopt; });
    EXPECT_EQ(StartDoc(dc, &document), SP_USERABORT);
    setenv("TALDOR_PDF_FILE", m_output.File("missing/job.pdf").c_str(), 1);
    EXPECT_FALSE(print());
    setenv("TALDOR_PDF_FILE", m_file.c_str(), 1);
    EXPECT_TRUE(print());
    EXPECT_THAT(ReadWholeFile(m_file), testing::StartsWith("%PDF"));
}

TEST_F(Printing, AnswersAsANonBandingA4Printer) {
    const HDC dc = StartJob();
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
    EXPECT_FALSE(GetDeviceCaps(dc, RASTERCAPS) & RC_BANDING);
    for (int escape : {GETPHYSPAGESIZE, GETPRINTINGOFFSET, BANDINFO, DRAWPATTERNRECT})
        EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof escape, &escape, nullptr) > 0, escape < BANDINFO) << escape;
    POINT paper;
    POINT offset;
    Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &paper);
    Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset);
    EXPECT_EQ(paper, (POINT{2480, 3508}));
    RECT band;
    Escape(dc, NEXTBAND, 0, nullptr, &band);
    EXPECT_EQ(band, (RECT{0, 0, paper.x - 2 * offset.x, GetDeviceCaps(dc, VERTRES)}));
    Escape(dc, NEXTBAND, 0, nullptr, &band);
    EXPECT_EQ(band, RECT{});
}

TEST_F(Printing, SetupChangesPaperAndOrientationUnlessCancelled) {
    bool accepts = false;
    SetPrinterSetupPrompt([&](HWND, DEVMODE& mode) {
        mode.dmPaperSize = DMPAPER_A5;
        mode.dmOrientation = DMORIENT_LANDSCAPE;
        return accepts;
    });
    const auto widthAfterSetup = [] {
        ExtDeviceMode(nullptr, nullptr, kPdfFilePrinter, nullptr, DM_PROMPT | DM_UPDATE);
        POINT paper;
        Escape(CreateDC(kPrinterDriver, kPdfFilePrinter, "", nullptr), GETPHYSPAGESIZE, 0, nullptr, &paper);
        return paper;
    };
    EXPECT_EQ(widthAfterSetup(), (POINT{2480, 3508}));
    accepts = true;
    EXPECT_EQ(widthAfterSetup(), (POINT{2480, 1748}));
}

TEST_F(Printing, WithoutAPrintServiceOnlyTheFileIsAPrinter) {
    EXPECT_EQ(ListPrinters().size(), 1u);
    EXPECT_EQ(DefaultPrinter().device, kPdfFilePrinter);
    EXPECT_EQ(CreateDC(kPrinterDriver, "Laser", "CUPS:", nullptr), nullptr);
}

// The library of the print service keeps the server it first talked to, so the scheduler starts before any question.
TEST_F(Printing, QueuesOfThePrintServiceGetTheDocumentAndItsSettings) {
    PrivateScheduler scheduler;
    if (!scheduler.Failure().empty())
        GTEST_SKIP() << "no private print scheduler on this machine: " << scheduler.Failure();
    EXPECT_EQ(ListPrinters().size(), 2u);
    const std::optional<PrinterInfo> printer = ReadDevNames(CreateDevNames(DefaultPrinter()));
    ASSERT_TRUE(printer && printer->isDefault);
    EXPECT_EQ(printer->device, PrivateScheduler::kQueue);
    EXPECT_EQ(printer->port, "CUPS:");

    DEVMODE mode = ReadDevMode(CreateDevMode(GetPrinterDevMode(printer->device))).value();
    mode.dmCopies = 2;
    HDC dc = StartJob(printer->device.c_str(), &mode);
    EndPage(dc);
    EXPECT_GT(EndDoc(dc), 0);
    ASSERT_TRUE(scheduler.WaitForOutput(std::chrono::seconds(20))) << scheduler.Errors();
    EXPECT_THAT(ReadWholeFile(scheduler.OutputFile()), testing::StartsWith("%PDF"));
    EXPECT_EQ(ReadWholeFile(scheduler.ArgumentsFile()), "-Erklärung; $(touch x)|2|");

    dc = StartJob(PrivateScheduler::kQueue);
    EndPage(dc);
    scheduler.Stop();
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
}

} // namespace
