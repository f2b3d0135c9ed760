// Forms printed to a PDF file as the user gets them: the forms' pages, continuation pages of long tables with their
// carried totals, worksheet parts on shared pages, copies and backward order, and a cancel part way.

#include "formview/print/printconstants.h"
#include "formview/print/zCalcRefStack.h"
#include "formview/print/zflFormPrintRun.h"
#include "formview/print/zflPrintCancel.h"
#include "formview/print/zflPrintFactory.h"
#include "formview/print/zflPrinterDevice.h"
#include "platform/gdi/printer.h"
#include "returndata/zfsFormSet.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/formview/print/printedpdf.h"
#include "tests/formview/print/samplereturn.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace {

using testing::ElementsAreArray;

// Sets the print-cancel flag once a number of pages has been printed, as the progress dialog's Cancel does.
class CancellingDevice : public zflPrinterDevice {
public:
    CancellingDevice(zflPrintFactory& factory, int cancelAfter) : zflPrinterDevice(factory), m_after(cancelAfter) {}

    zccStatus EndPage() override {
        const zccStatus status = zflPrinterDevice::EndPage();
        if (++m_pages == m_after)
            SetPrintCancelFlag(1);
        return status;
    }

private:
    int m_after;
    int m_pages = 0;
};

// A sheet whose printable area is only a few lines high.
class StubbyDevice : public zflPrinterDevice {
public:
    using zflPrinterDevice::zflPrinterDevice;

    zccStatus GetPrintableSize(int& width, int& height) override {
        const zccStatus status = zflPrinterDevice::GetPrintableSize(width, height);
        height = std::min(height, 300);
        return status;
    }
};

struct Options {
    bool worksheets = true;
    bool forward = true;
    uint16_t copies = 1;
};

class FormPrinting : public testing::Test {
protected:
    FormPrinting() {
        program.InstallShipped();
        sheet.emplace(program);
        sheet->Enter(SampleReturnEntries());
        sheet->Calculate();
        for (zfsForm* form : sheet->FormSet().GetForms())
            forms.push_back(form);
        SetPdfFilePrompt([this](const std::string&) { return file; });
    }
    ~FormPrinting() override {
        SetPdfFilePrompt(nullptr);
        SetPrintCancelFlag(0);
    }

    zccStatus Print(zflPrinterDevice& device, Options options, std::span<zfsForm* const> list = {},
                    zflPrintSettings settings = {}) {
        CDC printer;
        EXPECT_TRUE(printer.CreateDC(kPrinterDriver, kPdfFilePrinter, "FILE:", nullptr));
        device.AttachPrinter(&printer, kPrinterDriver, kPdfFilePrinter, "FILE:");
        zccStatus status = kStatusOk;
        int16_t offPage = 0;
        zflFormPrintRun(status, offPage, list.empty() ? forms : list, &device, true, options.worksheets,
                        options.forward, options.copies, "Return", 0, 0, false, false, settings);
        device.Attach(nullptr);
        return status;
    }
    zccStatus Print(Options options = {}) {
        zflPrinterDevice device(factory);
        return Print(device, options);
    }

    // Each page by its words, in print order.
    std::vector<std::string> PageTexts() {
        std::vector<std::string> texts;
        for (const PrintedPage& page : ReadPrintedPdf(file))
            texts.push_back(page.Text());
        return texts;
    }

    TestProgram program;
    std::optional<ScriptedReturn> sheet;
    std::vector<zfsForm*> forms;
    zflPrintFactory factory;
    TempDirectory output;
    std::string file = output.File("return.pdf");
};

const PrintedWord* FindWord(const PrintedPage& page, const std::string& text) {
    const auto word = std::ranges::find(page.words, text, &PrintedWord::text);
    return word == page.words.end() ? nullptr : &*word;
}

TEST_F(FormPrinting, TheSampleReturnPrintsItsPagesContinuationsAndWorksheets) {
    ASSERT_EQ(Print(), kStatusOk);
    const std::vector<PrintedPage> pages = ReadPrintedPdf(file);
    if (const char* shots = std::getenv("TALDOR_SHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(shots) / "sample-return.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    // The computation, two pages of the Mantelbogen, KSO, N and the Vorsorge worksheet; two continuation pages; one
    // page of worksheet parts.
    ASSERT_EQ(pages.size(), 9u);
    EXPECT_EQ(PdfInfoPageCount(file), 9);
    for (const PrintedPage& page : pages) {
        EXPECT_NEAR(page.width, 595.3, 0.5);
        EXPECT_NEAR(page.height, 841.9, 0.5);
    }
    EXPECT_TRUE(pages[1].Has("Name 7 Muster Vorname 8 Erika"));
    // The form's last row of the table carries the sum of the rows that follow on continuation pages.
    EXPECT_TRUE(pages[2].Has("Kosten03"));
    EXPECT_FALSE(pages[2].Has("Kosten04"));
    EXPECT_TRUE(pages[2].Has("8.700"));

    const PrintedPage& first = pages[6];
    const PrintedPage& second = pages[7];
    EXPECT_TRUE(first.Has("Muster, Erika 1 Andere außergewöhnliche Belastungen"));
    EXPECT_FALSE(first.Has("Fortsetzung"));
    EXPECT_TRUE(first.Has("Kosten04") && first.Has("Kosten62"));
    EXPECT_TRUE(second.Has("Muster, Erika 2 Fortsetzung"));
    EXPECT_FALSE(second.Has("Kosten62"));
    const PrintedWord* last = FindWord(second, "Kosten90");
    ASSERT_NE(last, nullptr);
    int sums = 0;
    for (const PrintedWord& word : second.words) {
        if (word.text == "8.700") {
            ++sums;
            EXPECT_GT(word.top, last->top + 5) << "the sums lie below the last row";
            EXPECT_GT(word.left, last->left + 100);
        }
    }
    EXPECT_EQ(sums, 2) << "costs and own share; the refunds have no value";

    const PrintedPage& worksheets = pages[8];
    EXPECT_TRUE(worksheets.Has("Muster, Erika Arbeitsblatt ESt 1 A Zeile Voraussichtliches Ergebnis"));
    EXPECT_TRUE(worksheets.Has("Arbeitsblatt Anlage KSO: Einkünfte aus Kapitalvermögen"));
    EXPECT_TRUE(worksheets.Has("Arbeitsblatt Anlage N (ohne Titel)"));
    EXPECT_TRUE(worksheets.Has("Anlage zur Einkommensteuererklärung 1996"));
    const PrintedWord* footer = FindWord(worksheets, "Einkommensteuererklärung");
    ASSERT_NE(footer, nullptr);
    EXPECT_GT(footer->top, 800) << "the footer stands at the foot of the page";
    for (const PrintedPage& page : pages)
        EXPECT_EQ(&page == &worksheets, page.Has("Arbeitsblatt ESt 1 A")) << "the worksheet part is no form page";
}

TEST_F(FormPrinting, CopiesRepeatTheWholeSequenceAndBackwardOrderReversesIt) {
    ASSERT_EQ(Print(), kStatusOk);
    const std::vector<std::string> once = PageTexts();
    ASSERT_EQ(once.size(), 9u);
    ASSERT_EQ(Print({.copies = 2}), kStatusOk);
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_THAT(PageTexts(), ElementsAreArray(twice));

    ASSERT_EQ(Print({.forward = false, .copies = 2}), kStatusOk);
    std::vector<std::string> backward(twice.rbegin(), twice.rend());
    EXPECT_THAT(PageTexts(), ElementsAreArray(backward));
}

TEST_F(FormPrinting, WithoutWorksheetsNeitherPartsNorTheirPagePrint) {
    ASSERT_EQ(Print({.worksheets = false}), kStatusOk);
    const std::vector<std::string> pages = PageTexts();
    EXPECT_EQ(pages.size(), 8u);
    EXPECT_EQ(std::ranges::count_if(
                  pages, [](const std::string& page) { return page.find("Arbeitsblatt ESt") != std::string::npos; }),
              0);
}

TEST_F(FormPrinting, CancelAfterTheFirstPageLeavesNoFileAndTheReturnAsItWas) {
    const std::string before = sheet->Read("EST1A.A_SUMME");
    CancellingDevice device(factory, 1);
    EXPECT_EQ(Print(device, {}), kStatusPrintCancelled);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(sheet->Read("EST1A.A_SUMME"), before);
    EXPECT_EQ(sheet->Read("EST1A.A_KOSTEN[90]"), "100");

    // The next run starts with the flag cleared.
    EXPECT_EQ(Print(), kStatusOk);
    EXPECT_EQ(PdfInfoPageCount(file), 9);
}

TEST_F(FormPrinting, ACancelKeepsAnEarlierFileOfTheSameName) {
    ASSERT_EQ(Print({.worksheets = false}), kStatusOk);
    CancellingDevice device(factory, 3);
    EXPECT_EQ(Print(device, {}), kStatusPrintCancelled);
    EXPECT_EQ(PdfInfoPageCount(file), 8);
}

TEST_F(FormPrinting, TwoContinuedTablesOfOneLayoutShareAPage) {
    std::string children;
    for (int row = 1; row <= 9; ++row)
        children += " EST1A.K_NAME[" + std::to_string(row) + "]=Kind" + std::to_string(row) + " EST1A.K_GEBURT[" +
                    std::to_string(row) + "]=01.01.19" + std::to_string(80 + row);
    sheet->Enter(children);
    sheet->Calculate();
    zfsForm* const mantel[] = {&sheet->Form("EST1A")};
    zflPrinterDevice device(factory);
    ASSERT_EQ(Print(device, {.worksheets = false}, mantel), kStatusOk);
    const std::vector<PrintedPage> pages = ReadPrintedPdf(file);
    ASSERT_EQ(pages.size(), 4u) << "two pages of the form, two continuation pages";
    if (const char* shots = std::getenv("TALDOR_SHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(shots) / "shared-continuation.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    const PrintedPage& shared = pages[2];
    // The children go on from the last row the form shows, which carries; the costs follow below them.
    EXPECT_FALSE(shared.Has("Kind5"));
    const PrintedWord* child = FindWord(shared, "Kind6");
    const PrintedWord* lastChild = FindWord(shared, "Kind9");
    const PrintedWord* cost = FindWord(shared, "Kosten04");
    ASSERT_TRUE(child && lastChild && cost);
    EXPECT_LT(child->top, lastChild->top);
    EXPECT_LT(lastChild->top, cost->top);
    EXPECT_TRUE(pages[3].Has("Fortsetzung"));
    EXPECT_TRUE(pages[3].Has("Kosten90"));
}

TEST_F(FormPrinting, ThePrinterOffsetMovesEverythingOnThePage) {
    zfsForm* const mantel[] = {&sheet->Form("EST1A")};
    zflPrinterDevice device(factory);
    ASSERT_EQ(Print(device, {.worksheets = false}, mantel), kStatusOk);
    const std::vector<PrintedPage> plain = ReadPrintedPdf(file);
    zflPrinterDevice moved(factory);
    moved.SetPrinterOffset(100, 50); // a third and a sixth of an inch at 300 dots per inch
    ASSERT_EQ(Print(moved, {.worksheets = false}, mantel), kStatusOk);
    const std::vector<PrintedPage> shifted = ReadPrintedPdf(file);
    ASSERT_EQ(plain.size(), shifted.size());
    const PrintedWord* before = FindWord(plain[0], "Muster");
    const PrintedWord* after = FindWord(shifted[0], "Muster");
    ASSERT_TRUE(before && after);
    EXPECT_NEAR(after->left - before->left, 24, 0.5);
    EXPECT_NEAR(after->top - before->top, 12, 0.5);
}

TEST_F(FormPrinting, ASinglePagePrintsAloneWithItsValuesOnly) {
    zfsForm* const mantel[] = {&sheet->Form("EST1A")};
    zflPrinterDevice device(factory);
    ASSERT_EQ(
        Print(device, {.worksheets = false}, mantel, {.offsetX = 30, .offsetY = -20, .zoomDelta = -5, .singlePage = 2}),
        kStatusOk);
    const std::vector<PrintedPage> pages = ReadPrintedPdf(file);
    ASSERT_EQ(pages.size(), 1u) << "no continuation pages";
    EXPECT_TRUE(pages[0].Has("Kosten01 Kosten02 Kosten03"));
    EXPECT_TRUE(pages[0].Has("8.700"));
    EXPECT_FALSE(pages[0].Has("Sonderausgaben")) << "the paper form brings its own texts";
    EXPECT_FALSE(pages[0].Has("Muster"));

    const zflPrintSettings beyond{.singlePage = 3};
    EXPECT_EQ(Print(device, {.worksheets = false}, mantel, beyond), kStatusBadIndex);
}

TEST_F(FormPrinting, ATableWhoseHeadingAndOneRowFitNoPageEndsTheRun) {
    StubbyDevice device(factory);
    EXPECT_EQ(Print(device, {.worksheets = false}), kStatusNoPlacement);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(WorksheetStack, HoldsTwentyPartsAndRefusesOthers) {
    zCalcRefStack stack;
    stack.Init();
    zfsForm* form = reinterpret_cast<zfsForm*>(&stack);
    bool full = false;
    EXPECT_EQ(stack.Push(nullptr, 0, 0, full), kStatusNotSupported);
    for (uint16_t i = 0; i < zCalcRefStack::kCapacity; ++i) {
        EXPECT_FALSE(full);
        ASSERT_EQ(stack.Push(form, i, static_cast<int16_t>(10 * i), full), kStatusOk);
    }
    EXPECT_TRUE(full);
    EXPECT_EQ(stack.Push(form, 20, 0, full), kStatusNotSupported);
    zfsForm* got = nullptr;
    uint16_t section = 0;
    int16_t y = 0;
    ASSERT_EQ(stack.Get(19, got, section, y), kStatusOk);
    EXPECT_EQ(section, 19);
    EXPECT_EQ(y, 190);
    EXPECT_EQ(stack.Get(20, got, section, y), kStatusNotSupported);
    EXPECT_EQ(stack.Get(-1, got, section, y), kStatusNotSupported);
}

} // namespace
