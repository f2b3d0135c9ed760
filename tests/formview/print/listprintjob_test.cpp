// A numbered list printed page by page: the entries are split into pages that fill the paper, and an entry taller than
// a page is printed on the page where it begins, cut off, instead of leaving that page blank.

#include "formview/print/printconstants.h"
#include "formview/print/zflListPrintJob.h"
#include "platform/mfc/winapp.h"
#include "tests/formview/print/printedpdf.h"
#include "tests/platform/win/support/user.h"
#include "uikit/zafDialog.h"
#include "uikit/zafOwnerDrawListBox.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kDlgHost = 12001; // any dialog of the program will do as the list's parent
constexpr UINT kTitle = 12152;   // "Druckeinstellungen"

class ListPrinting : public testing::Test {
protected:
    ListPrinting() {
        setenv("TALDOR_PDF_FILE", file.c_str(), 1);
        m_host = new zafDialog(kDlgHost);
        m_host->CreateModeless(&m_instance);
        EXPECT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | WS_VSCROLL,
                                  CRect(0, 0, 300, 200), m_instance, 900));
    }
    ~ListPrinting() override {
        unsetenv("TALDOR_PDF_FILE");
        if (m_instance)
            m_instance->DestroyWindow();
    }

    std::vector<PrintedPage> Print(UINT title) {
        zflListPrintJob job(m_list, title, kNoProgressDialog, kBmpPrintAnimation, kPrintAnimationFrames);
        EXPECT_EQ(job.Run("Fehlerliste", nullptr), kStatusOk);
        m_pages = job.LinesPerPage();
        if (const char* shots = std::getenv("TALDOR_SHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(shots) / ("list-" + std::to_string(title) + ".pdf"),
                                       std::filesystem::copy_options::overwrite_existing);
        return ReadPrintedPdf(file);
    }

    CWinApp m_app{"Taldor97"};
    User m_user;
    zafDialog* m_host = nullptr;
    zafDialog* m_instance = nullptr;
    zafNumberedListBox m_list;
    std::vector<uint16_t> m_pages;
    TempDirectory output;
    std::string file = output.File("list.pdf");
};

TEST_F(ListPrinting, ALongListFillsPagesUnderItsTitleAndKeepsEveryEntry) {
    constexpr int kEntries = 150;
    for (int entry = 1; entry <= kEntries; ++entry)
        m_list.AddEntry(("Meldung" + std::to_string(entry)).c_str());
    const std::vector<PrintedPage> pages = Print(kTitle);
    ASSERT_GE(pages.size(), 2u);
    ASSERT_EQ(m_pages.size(), pages.size());
    int printed = 0;
    for (size_t page = 0; page < pages.size(); ++page) {
        EXPECT_TRUE(pages[page].Has("Druckeinstellungen")) << page;
        printed += m_pages[page];
        EXPECT_TRUE(pages[page].Has("Meldung" + std::to_string(printed))) << page;
    }
    EXPECT_EQ(printed, kEntries);
    EXPECT_FALSE(pages[0].Has("Meldung" + std::to_string(m_pages[0] + 1)));
    EXPECT_TRUE(pages[1].Has("Meldung" + std::to_string(m_pages[0] + 1)));
}

TEST_F(ListPrinting, AnEntryTallerThanAPageIsPrintedOnTheFirstPageCutOff) {
    std::string huge;
    for (int word = 0; word < 3000; ++word)
        huge += "Riesig" + std::to_string(word) + " ";
    m_list.AddEntry(huge.c_str());
    m_list.AddEntry("Danach");
    const std::vector<PrintedPage> pages = Print(0);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(m_pages, (std::vector<uint16_t>{1, 1}));
    EXPECT_TRUE(pages[0].Has("Riesig0"));
    EXPECT_FALSE(pages[0].Has("Riesig2999")); // below the page's foot
    EXPECT_TRUE(pages[1].Has("Danach"));
}

TEST_F(ListPrinting, AnEmptyListPrintsOneEmptyPage) {
    EXPECT_EQ(Print(0).size(), 1u);
    EXPECT_EQ(m_pages, (std::vector<uint16_t>{0}));
}

} // namespace
