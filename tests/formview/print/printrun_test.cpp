// The print-run dialog as the user meets it: the list of forms and official pages with its choice kept consistent,
// printing on blank paper in one press, official pages one at a time followed by the rest, and the questions about a
// form's print pages that the dialog asks.

#include "formview/print/printconstants.h"
#include "formview/print/zflPageContext.h"
#include "formview/print/zflPagePrinter.h"
#include "formview/print/zflPrintAdjustments.h"
#include "formview/print/zflPrintFactory.h"
#include "formview/print/zflPrintRunDialog.h"
#include "formview/print/zflPrintStatusReport.h"
#include "formview/print/zflPrinterDevice.h"
#include "platform/display/virtualkeys.h"
#include "platform/gdi/printer.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsFormSet.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/formview/print/printedpdf.h"
#include "tests/formview/print/samplereturn.h"
#include "tests/platform/win/support/user.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr char kRunCaption[] = "Druckeinstellungen";
constexpr char kOfficialCaption[] = "Druck in amtliche Formulare";
constexpr char kBlankCaption[] = "Druck auf Blanko-Papier";

class PrintRun : public testing::Test {
protected:
    PrintRun() {
        program.InstallShipped();
        sheet.emplace(program);
        sheet->Enter(SampleReturnEntries());
        sheet->Calculate();
        setenv("TALDOR_PDF_FILE", file.c_str(), 1);
        EXPECT_TRUE(printer.CreateDC(kPrinterDriver, kPdfFilePrinter, "FILE:", nullptr));
        renderer.AttachPrinter(&printer, kPrinterDriver, kPdfFilePrinter, "FILE:");
        settings.title = "Muster";
        zflPrintRunDialog::ForgetDoNotShowAgain();
    }
    ~PrintRun() override {
        renderer.Attach(nullptr);
        unsetenv("TALDOR_PDF_FILE");
        app.m_pMainWnd = nullptr;
    }

    static HWND Dialog() { return FindWindow(nullptr, kRunCaption); }
    static HWND Item(UINT id) { return GetDlgItem(Dialog(), static_cast<int>(id)); }
    static std::string TextOf(UINT id) {
        char text[256] = {};
        GetWindowText(Item(id), text, sizeof text);
        return text;
    }
    static std::vector<int> Chosen() {
        std::vector<int> chosen;
        const int rows = static_cast<int>(SendMessage(Item(12002), LB_GETCOUNT, 0, 0));
        for (int row = 0; row < rows; ++row)
            chosen.push_back(static_cast<int>(SendMessage(Item(12002), LB_GETSEL, row, 0)));
        return chosen;
    }
    std::vector<std::string> PageTexts() const {
        std::vector<std::string> texts;
        for (const PrintedPage& page : ReadPrintedPdf(file))
            texts.push_back(page.Text());
        return texts;
    }

    CWinApp app{"Taldor97"};
    TestProgram program;
    std::optional<ScriptedReturn> sheet;
    TempDirectory output;
    std::string file = output.File("run.pdf");
    zflPrintFactory factory;
    zflPrinterDevice renderer{factory};
    CDC printer;
    zflPrintSettingsRecord settings;
    User user;
};

TEST_F(PrintRun, OnBlankPaperOnePressPrintsEverythingAndTheSummaryFollows) {
    settings.officialForms = 0;
    settings.selection = {&sheet->Form("EST1A"), &sheet->Form("BERECH")};
    zflPrintRunDialog dialog(12007, settings, renderer);
    user.Then([&] {
        KeepScreenshot("print-run-blank", Dialog());
        EXPECT_EQ(Chosen(), (std::vector<int>{1, 1})) << "no page rows, all chosen";
        EXPECT_EQ(TextOf(12010), "Formulare drucken");
        EXPECT_EQ(TextOf(12000), "Druck auf Blanko-Papier");
        EXPECT_FALSE(IsWindowEnabled(Item(12009))) << "no adjustments for blank paper";
        user.Press(VK_RETURN);
    });
    user.Then([&] {
        // On blank paper the summary is not titled as a print into the official forms, and the line behind it
        // counted both forms that went to the printer.
        EXPECT_NE(FindWindow(nullptr, kBlankCaption), nullptr) << "the summary";
        EXPECT_EQ(FindWindow(nullptr, kOfficialCaption), nullptr);
        EXPECT_NE(TextOf(12000).find("[1 von 2 der zu druckenden Formulare]"), std::string::npos) << TextOf(12000);
        user.Press(VK_RETURN);
    });
    user.Then([&] {
        EXPECT_FALSE(dialog.InPrintMode());
        EXPECT_EQ(TextOf(12012), "Beenden");
        user.Press(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), kStatusOk);
    const std::vector<std::string> pages = PageTexts();
    ASSERT_GE(pages.size(), 3u);
    EXPECT_NE(pages[0].find("Mantelbogen ESt 1 A"), std::string::npos);
    EXPECT_NE(pages[2].find("Steuerberechnung"), std::string::npos);
}

// A print that fails is reported once, by the dialog; the job learns that nothing was printed, without a second
// message.
TEST_F(PrintRun, AFailedPrintIsToldOnceAndEndsAsRefused) {
    settings.officialForms = 0;
    settings.selection = {&sheet->Form("BERECH")};
    zflPrinterDevice unattached(factory);
    zflPrintRunDialog dialog(12007, settings, unattached);
    user.Then([&] { user.Press(VK_RETURN); });
    user.Then([&] {
        EXPECT_NE(GetActiveWindow(), Dialog()) << "the message of the failure";
        user.Press(VK_RETURN);
    });
    user.Then([&] {
        EXPECT_EQ(GetActiveWindow(), Dialog()) << "no summary after a failure";
        EXPECT_FALSE(dialog.InPrintMode());
        user.Press(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), kStatusPrintRefused);
    EXPECT_EQ(PrintStatusMessage(kStatusPrintRefused), 0u);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(PrintRun, OfficialPagesPrintOneByOneAndTheRestInOneGo) {
    settings.selection = {&sheet->Form("EST1A"), &sheet->Form("BERECH")};
    zflPrintRunDialog dialog(12007, settings, renderer);
    user.Then([&] {
        EXPECT_EQ(Chosen(), (std::vector<int>{1, 1, 1, 1})) << "the header, its two pages, the computation";
        EXPECT_EQ(TextOf(12010), "Seite drucken");
        // Never stored before: the dialog has written the natural alignment.
        EXPECT_EQ(zflPrintAdjustments::Read("ESt 1 A - Seite 2"), (zflPrintAdjustment{0, 0, 100}));
        user.Press(VK_RETURN);
    });
    user.Then([&] {
        EXPECT_NE(FindWindow(nullptr, kOfficialCaption), nullptr) << "put the form into the printer";
        user.Press(VK_RETURN);
    });
    user.Then([&] {
        EXPECT_TRUE(dialog.InPrintMode());
        EXPECT_NE(TextOf(12000).find("ESt 1 A - Seite 1 [1 von 3 der zu druckenden Formulare]"), std::string::npos)
            << TextOf(12000);
        EXPECT_EQ(TextOf(12010), "Seite erneut drucken");
        EXPECT_EQ(TextOf(12011), "Zur nächsten Seite"_ansi);
        EXPECT_TRUE(IsWindowVisible(Item(12011)));
        EXPECT_EQ(dialog.List().GetCurrentPrintRow(), 1);
        const std::vector<std::string> pages = PageTexts();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NE(pages[0].find("Muster"), std::string::npos);
        EXPECT_EQ(pages[0].find("Mantelbogen"), std::string::npos) << "only the values go onto the form";
        user.Click(Item(12011));
    });
    user.Then([&] {
        EXPECT_NE(TextOf(12000).find("[2 von 3"), std::string::npos) << TextOf(12000);
        EXPECT_FALSE(IsWindowVisible(Item(12011)));
        user.Press(VK_RETURN);
    });
    user.Then([&] { user.Press(VK_RETURN); });
    user.Then([&] {
        EXPECT_EQ(TextOf(12011), "Formulare drucken") << "after the last official page";
        user.Click(Item(12011));
    });
    user.Then([&] {
        EXPECT_NE(FindWindow(nullptr, kOfficialCaption), nullptr) << "the summary";
        user.Press(VK_RETURN);
    });
    user.Then([&] {
        EXPECT_FALSE(dialog.InPrintMode());
        EXPECT_EQ(dialog.List().GetCurrentPrintRow(), -1);
        user.Press(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), kStatusOk);
    // The rest: the computation, the continuation pages of the Mantelbogen's table and the worksheets, but none of the
    // pages that went into the official form.
    const std::vector<std::string> pages = PageTexts();
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find("Steuerberechnung"), std::string::npos) << pages[0];
    for (const std::string& page : pages)
        EXPECT_EQ(page.find("Mantelbogen ESt 1 A"), std::string::npos) << page;
}

// The rest leaves out exactly the official pages that went alone: the Mantelbogen's second page and the Anlage N,
// which did not, print with it.
TEST_F(PrintRun, TheRestLeavesOutOnlyThePagesPrintedAlone) {
    zflPageContext context(renderer);
    zccStatus status = kStatusOk;
    bool outside = false;
    zflPrintOfficialPage(status, outside, renderer, &sheet->Form("EST1A"), 1, 0, 0, 0, "Muster", context);
    ASSERT_EQ(status, kStatusOk);
    ASSERT_EQ(PageTexts().size(), 1u);
    const std::vector<zfsForm*> forms = {&sheet->Form("EST1A"), &sheet->Form("N[1]")};
    ASSERT_EQ(zflPrintFormList(renderer, forms, true, false, true, 1, "Muster", 0, 0, context), kStatusOk);
    const std::vector<std::string> pages = PageTexts();
    const auto printed = [&](const char* text) {
        return std::ranges::count_if(pages, [&](const std::string& page) { return page.find(text) != page.npos; });
    };
    EXPECT_EQ(printed("Mantelbogen ESt 1 A"), 0) << "the page printed alone";
    EXPECT_EQ(printed("Sonderausgaben"), 1) << "the Mantelbogen's second page";
    EXPECT_EQ(printed("Anlage N"), 1);
}

TEST_F(PrintRun, APagePushedOffTheSheetByItsAlignmentIsReported) {
    settings.selection = {&sheet->Form("KSO")};
    ASSERT_TRUE(zflPrintAdjustments::Write("Anlage KSO: Einkünfte aus Kapitalvermögen, sonstige Einkünfte"_ansi,
                                           {20, 20, 120}));
    zflPrintRunDialog dialog(12007, settings, renderer);
    user.Then([&] {
        EXPECT_EQ(Chosen(), (std::vector<int>{1})) << "a single official page has no page rows";
        EXPECT_TRUE(IsWindowEnabled(Item(12009)));
        user.Press(VK_RETURN);
    });
    user.Then([&] { user.Press(VK_RETURN); });
    user.Then([&] {
        HWND warning = FindWindow(nullptr, kOfficialCaption);
        ASSERT_NE(warning, nullptr) << "the page lies outside the printable area";
        KeepScreenshot("print-run-outside", warning);
        user.Press(VK_RETURN);
    });
    user.Then([&] {
        EXPECT_TRUE(dialog.InPrintMode()) << "the page can be printed again";
        EXPECT_EQ(TextOf(12010), "Seite erneut drucken");
        EXPECT_EQ(TextOf(12011), "Formulare drucken") << "the only official page is the last";
        user.Press(VK_ESCAPE);
    });
    // Ending print mode before the rest has printed asks whether to end all the same.
    user.Then([&] {
        EXPECT_NE(FindWindow(nullptr, kOfficialCaption), nullptr);
        user.Press(VK_RETURN);
    });
    user.Then([&] {
        EXPECT_FALSE(dialog.InPrintMode());
        user.Press(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), kStatusOk);
    EXPECT_EQ(ReadPrintedPdf(file).size(), 1u);
}

TEST_F(PrintRun, AHeaderRowAndItsPageRowsStayConsistent) {
    settings.selection = {&sheet->Form("EST1A")};
    zflPrintRunDialog dialog(12007, settings, renderer);
    const struct {
        UINT key;
        std::vector<int> chosen;
        int caret;
    } steps[] = {
        {VK_DOWN, {1, 1, 1}, 1},  // moving does not change the choice
        {VK_SPACE, {0, 0, 1}, 1}, // clearing a page clears its header
        {VK_SPACE, {1, 1, 1}, 1}, // the last missing page chooses the header again
        {VK_HOME, {1, 1, 1}, 0},  //
        {VK_SPACE, {0, 0, 0}, 0}, // the header takes its pages along
        {VK_NEXT, {0, 0, 0}, 2},  // a page down stops at the last row
        {VK_SPACE, {0, 0, 1}, 2}, //
        {'X', {0, 0, 1}, 2},      // typed characters do not move the caret
        {VK_PRIOR, {0, 0, 1}, 0}, // a page up stops at the first
        {VK_SPACE, {1, 1, 1}, 0}, //
    };
    size_t step = 0;
    std::function<void()> next = [&] {
        if (step > 0) {
            const auto& done = steps[step - 1];
            EXPECT_EQ(Chosen(), done.chosen) << "after step " << step;
            EXPECT_EQ(static_cast<int>(SendMessage(Item(12002), LB_GETCARETINDEX, 0, 0)), done.caret)
                << "after step " << step;
        }
        if (step == std::size(steps)) {
            user.Press(VK_ESCAPE);
            return;
        }
        if (steps[step].key == 'X')
            user.Type("x");
        else
            user.Press(steps[step].key);
        ++step;
        user.Then(next);
    };
    user.Then([&] {
        SetFocus(Item(12002));
        next();
    });
    EXPECT_EQ(dialog.DoModal(), kStatusPrintCancelled) << "nothing printed";
    EXPECT_EQ(step, std::size(steps));
}

TEST_F(PrintRun, PageKindsAndSinglePagesOfFormsThatAreNotOfficialAreRefused) {
    zfsForm* mantel = &sheet->Form("EST1A");
    zfsForm* computation = &sheet->Form("BERECH");
    const struct {
        zfsForm* form;
        uint16_t page;
        zccStatus status;
        uint16_t kind;
    } kinds[] = {
        {mantel, 0, kStatusNullArgument, 0},
        {mantel, 1, kStatusOk, kPageKindOfficial},
        {mantel, 2, kStatusOk, kPageKindOfficial},
        {mantel, 3, kStatusNullArgument, 0},
        {computation, 1, kStatusOk, 0},
        {nullptr, 1, kStatusNullArgument, 0},
    };
    for (const auto& kind : kinds) {
        zccStatus status = kStatusOk;
        uint16_t answer = 99;
        GetFormPageKind(status, answer, kind.form, kind.page);
        EXPECT_EQ(status, kind.status) << kind.page;
        EXPECT_EQ(answer, kind.kind) << kind.page;
    }
    zccStatus status = kStatusOk;
    uint16_t count = 0;
    GetFormPageCount(status, count, mantel);
    EXPECT_EQ(count, 2);

    zflPagePrinter pages({mantel, computation});
    const struct {
        zfsForm* form;
        uint16_t page;
    } refused[] = {{computation, 1}, {mantel, 3}, {mantel, 0}, {&sheet->Form("KSO"), 1}};
    for (const auto& single : refused) {
        zccStatus printed = kStatusOk;
        int16_t offPage = 0;
        pages.PrintSpecialPage(printed, offPage, &renderer, "Muster", single.form, single.page, 0, 0, 0);
        EXPECT_EQ(printed, kStatusNullArgument) << single.page;
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing was printed";
}

} // namespace
