// Print jobs of flowing text: the page loop, the progress dialog with its page counter and Cancel, and the text print
// job that lays an error list or a help text out page by page.

#include "formview/print/printconstants.h"
#include "formview/print/zflPrintCancel.h"
#include "formview/print/zflTextPrintJob.h"
#include "platform/gdi/printer.h"
#include "platform/kernel/codepage.h"
#include "tests/formview/print/printedpdf.h"
#include "tests/platform/win/support/user.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Draws the page number; the maximum page and what happens on a page are the test's.
class NumberingJob : public zflPrintJob {
public:
    NumberingJob(uint16_t progress, UINT maxPage) : zflPrintJob(progress, kBmpPrintAnimation, 6), m_maxPage(maxPage) {}

    zccStatus BeginPrinting(CDC&, CPrintInfo& info) override {
        info.SetMaxPage(m_maxPage);
        return kStatusOk;
    }
    zccStatus PrintPage(CDC& dc, CPrintInfo& info) override {
        const std::string text = "Seite " + std::to_string(info.m_nCurPage);
        dc.TextOut(100, 100, text.c_str(), static_cast<int>(text.size()));
        if (onPage)
            onPage(info.m_nCurPage);
        return kStatusOk;
    }

    std::function<void(UINT page)> onPage;

private:
    UINT m_maxPage;
};

class TextPrinting : public testing::Test {
protected:
    // The job asks the print dialog for the default printer, which brings its own question for the file.
    TextPrinting() { setenv("TALDOR_PDF_FILE", file.c_str(), 1); }
    ~TextPrinting() override {
        unsetenv("TALDOR_PDF_FILE");
        SetPrintCancelFlag(0);
    }

    std::vector<PrintedPage> Pages() const { return ReadPrintedPdf(file); }

    TempDirectory output;
    std::string file = output.File("text.pdf");
};

TEST_F(TextPrinting, AJobThatKnowsItsPagesPrintsThemAllWithoutADialog) {
    NumberingJob job(kNoProgressDialog, 3);
    ASSERT_EQ(job.Run("Liste", nullptr), kStatusOk);
    const std::vector<PrintedPage> pages = Pages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[2].Has("Seite 3"));
}

TEST_F(TextPrinting, AJobThatDoesNotKnowItsPagesPrintsOne) {
    NumberingJob job(kNoProgressDialog, 0xFFFF);
    ASSERT_EQ(job.Run("Liste", nullptr), kStatusOk);
    EXPECT_EQ(Pages().size(), 1u);
}

TEST_F(TextPrinting, TheProgressDialogCountsThePagesAndItsCancelDropsTheDocument) {
    NumberingJob job(kDlgPrintProgress, 5);
    std::string shown;
    job.onPage = [&](UINT page) {
        HWND dialog = FindWindow(nullptr, "Drucke...");
        ASSERT_NE(dialog, nullptr);
        char text[64] = {};
        GetDlgItemText(dialog, kIdProgressPageText, text, sizeof text);
        shown = text;
        if (page == 2) {
            UpdateWindow(dialog);
            KeepScreenshot("print-progress", dialog);
            SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDCANCEL)));
        }
    };
    EXPECT_EQ(job.Run("Liste", nullptr), kStatusDeviceFailed);
    EXPECT_EQ(shown, "Drucke Seite 2 von 5");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(FindWindow(nullptr, "Drucke..."), nullptr);

    // The next run starts with the flag cleared.
    job.onPage = nullptr;
    EXPECT_EQ(job.Run("Liste", nullptr), kStatusOk);
    EXPECT_EQ(Pages().size(), 5u);
}

zhpTextBuffer ErrorList(int lines) {
    zccStatus status = kStatusOk;
    zhpTextBuffer text;
    text.AppendText(status, "Fehlerliste der Steuererklärung"_ansi, true);
    for (int line = 1; line <= lines; ++line)
        text.AppendText(status, "\nFehler " + std::to_string(line) + ": Der Betrag fehlt in Zeile " +
                                    std::to_string(line) + " des Mantelbogens.");
    EXPECT_EQ(status, kStatusOk);
    return text;
}

TEST_F(TextPrinting, AnErrorListPrintsPageByPageUnderItsHeading) {
    zccStatus status = kStatusOk;
    zflTextPrintJob job(status, ErrorList(150), kNoProgressDialog, kBmpPrintAnimation, kPrintAnimationFrames);
    ASSERT_EQ(status, kStatusOk);
    ASSERT_EQ(job.Run("Fehlerliste", nullptr), kStatusOk);
    const std::vector<PrintedPage> pages = Pages();
    ASSERT_GE(pages.size(), 3u);
    EXPECT_TRUE(pages[0].Has("Fehlerliste der Steuererklärung Fehler 1: Der Betrag fehlt in Zeile 1"));
    // Every line once, in order, on the pages; each page one inch (72 points) from the top and the left.
    int expected = 1;
    for (const PrintedPage& page : pages) {
        for (const PrintedWord& word : page.words) {
            EXPECT_GE(word.left, 71);
            EXPECT_GE(word.top, 71);
            EXPECT_LE(word.top, page.height - 72);
            if (word.text == "Fehler")
                continue;
            if (word.text == std::to_string(expected) + ":")
                ++expected;
        }
    }
    EXPECT_EQ(expected, 151);
    EXPECT_FALSE(pages[1].Has("Fehlerliste der Steuererklärung"));
}

TEST_F(TextPrinting, AnEmptyTextPrintsNothing) {
    zccStatus status = kStatusOk;
    zflTextPrintJob job(status, zhpTextBuffer(), kNoProgressDialog, kBmpPrintAnimation, kPrintAnimationFrames);
    EXPECT_EQ(job.Run("Leer", nullptr), kStatusDeviceFailed);
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
