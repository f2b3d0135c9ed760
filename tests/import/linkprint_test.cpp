// The printed link list, printed to a PDF file and read back: page numbers, the report block on the first page, the
// column titles on every page and every row once; a page with room for no row fails.

#include "formview/print/printconstants.h"
#include "formview/print/zflPrintJob.h"
#include "import/zimLinkColumnHeader.h"
#include "import/zimLinkEngine.h"
#include "import/zimLinkPrintJob.h"
#include "import/zimLinkTreeListBox.h"
#include "platform/kernel/module.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/winapp.h"
#include "tests/formview/print/printedpdf.h"
#include "tests/platform/win/support/user.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The program's print frame around a link print job, without the progress dialog.
class FramedLinkPrint : public zflPrintJob {
public:
    // The frame keeps a reference to the job, so the job must outlive it. It passes the three
    // printing calls on and returns the job's status unchanged.
    explicit FramedLinkPrint(zimLinkPrintJob& job)
        : zflPrintJob(kNoProgressDialog, kBmpPrintAnimation, kPrintAnimationFrames), m_job(job) {}
    zccStatus BeginPrinting(CDC& dc, CPrintInfo& info) override { return m_job.BeginPrinting(dc, info); }
    zccStatus PrintPage(CDC& dc, CPrintInfo& info) override { return m_job.PrintPage(dc, info); }
    zccStatus EndPrinting(CDC& dc, CPrintInfo& info) override { return m_job.EndPrinting(dc, info); }

private:
    zimLinkPrintJob& m_job;
};

class Runner : public zimLinkPrintRunner {
public:
    // The engine makes the job inside PrintList and lends it for this call, so the page count is
    // copied out here for the test to read later.
    zccStatus Run(zimLinkPrintJob& job, const char* documentName, CWnd* parent) override {
        FramedLinkPrint framed(job);
        const zccStatus status = framed.Run(documentName, parent);
        pages = job.Pages();
        return status;
    }
    int pages = 0;
};

// The words printed on the line of the word that starts with the prefix, left to right.
std::string LineWith(const PrintedPage& page, const std::string& prefix) {
    // The search takes the first word that starts with the prefix, in the order of the page's
    // words. A short prefix may fit several: Zeile1 also fits Zeile10.
    const auto found = std::find_if(page.words.begin(), page.words.end(),
                                    [&](const PrintedWord& word) { return word.text.rfind(prefix, 0) == 0; });
    // An empty answer means that no such word is on the page; the tests use it to show that
    // something was not printed.
    if (found == page.words.end())
        return {};
    std::vector<PrintedWord> line;
    for (const PrintedWord& word : page.words)
        if (std::abs(word.top - found->top) < 2)
            line.push_back(word);
    // The words need not come in reading order, so they are sorted by their left edge before they
    // are joined.
    std::sort(line.begin(), line.end(), [](const PrintedWord& a, const PrintedWord& b) { return a.left < b.left; });
    std::string text;
    for (const PrintedWord& word : line)
        text += (text.empty() ? "" : " ") + word.text;
    return text;
}

int RowsOn(const PrintedPage& page) {
    return static_cast<int>(std::count_if(page.words.begin(), page.words.end(), [](const PrintedWord& word) {
        // The column title is the bare word with five letters. Asking for more than five leaves it
        // out and counts just the numbered rows.
        return word.text.size() > 5 && word.text.rfind("Zeile", 0) == 0;
    }));
}

class LinkPrinting : public testing::Test {
protected:
    LinkPrinting() {
        // The output path is set before anything is printed, and removed in the destructor so that
        // later tests do not write there.
        setenv("TALDOR_PDF_FILE", pdf.c_str(), 1);
        fs::create_directories(dir.Path() / "program");
        fs::create_directories(dir.Path() / "run");
        SetProgramDirectory(dir.Path() / "program");
        setenv("XDG_RUNTIME_DIR", (dir.Path() / "run").c_str(), 1);
        fs::copy_file(BWTRANS_LIBRARY, dir.Path() / "program" / "BWTRANS.DLL");
        WriteWholeFile(dir.Path() / "program" / "tax.scd", ".form KSO\n20 S Anlage KSO\n256 L Zinsen\n");
        WriteWholeFile(dir.Path() / "program" / "tax.thp", ".256 Zinsen aus Sparguthaben\n");
        WriteWholeFile(dataFile, "stamp 3\ncategory 7|4096|Zinsen\n");
        // The frame is made with new and never deleted here: an MFC frame window deletes itself
        // when its window is destroyed.
        m_parent = new CFrameWnd;
        m_parent->Create(nullptr, "Liste", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 400));
        m_app.m_pMainWnd = m_parent;
        m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY,
                      CRect(0, 0, 600, 300), m_parent, 1000);
    }
    ~LinkPrinting() override {
        unsetenv("TALDOR_PDF_FILE");
        // The list is a child of the frame, so its window is destroyed first, while the frame
        // still exists.
        m_list.DestroyWindow();
        m_parent->DestroyWindow();
        // The frame object is gone by now, and the application must not keep a pointer to it.
        m_app.m_pMainWnd = nullptr;
    }
    // The rows, in columns made as wide as the titles, as the list's page makes them.
    void AddRows(int count, const std::string& titles = zimLinkColumnHeader(false).Titles()) {
        // The columns get their widths from the titles before the first row is added. The tabs in
        // each row then lead to these columns, on the screen and in print.
        m_list.Widen(titles);
        for (int row = 1; row <= count; ++row)
            m_list.AddRow("Zeile" + std::to_string(row) + "\t-12.50\t1\tAnlage KSO\tZinsen", 24241, 0, nullptr);
    }
    std::vector<PrintedPage> Printed(const char* name) {
        // A copy of the PDF is kept for viewing when the variable names a directory; otherwise
        // nothing is copied.
        if (const char* shots = std::getenv("TALDOR_SHOTS"))
            fs::copy_file(pdf, fs::path(shots) / name, fs::copy_options::overwrite_existing);
        return ReadPrintedPdf(pdf);
    }

    CWinApp m_app{"Taldor97"};
    User m_user;
    TempDirectory dir;
    std::string dataFile = dir.File("haushalt.dat");
    std::string pdf = dir.File("liste.pdf");
    CFrameWnd* m_parent = nullptr;
    zimLinkTreeListBox m_list;
};

TEST(LinkPrintPages, TheFirstPageLosesSevenRowsToItsBlockAndAPageNeedsRoomForARow) {
    struct Case {
        int rows;
        int linesPerPage;
        zccStatus status;
        int pages;
    };
    // A page loses 3 lines to its frame, and the block of 7 lines counts like rows, so the pages
    // are (rows + 7) / (lines - 3), rounded up. With 60 lines, 50 rows give 57 / 57 = 1 page and
    // 51 rows give 2. With 4 lines a page holds a single row, so 5 rows need 12 pages. With 3
    // lines nothing is left for a row, and the status is an error.
    for (const Case& c : {Case{100, 60, kStatusOk, 2}, Case{50, 60, kStatusOk, 1}, Case{51, 60, kStatusOk, 2},
                          Case{0, 60, kStatusOk, 1}, Case{0, 4, kStatusOk, 7}, Case{5, 4, kStatusOk, 12},
                          Case{10, 3, 10250, 0}, Case{10, 0, 10250, 0}, Case{10, -1, 10250, 0}}) {
        // The count starts at -1 so that the 0 expected on failure must come from CountPages.
        int pages = -1;
        EXPECT_EQ(zimLinkPrintJob::CountPages(c.rows, c.linesPerPage, pages), c.status) << c.linesPerPage;
        EXPECT_EQ(pages, c.pages) << c.rows << " rows, " << c.linesPerPage << " lines a page";
    }
}

TEST_F(LinkPrinting, PagesAreNumberedTheFirstNamesTheReportAndEveryRowIsPrintedOnce) {
    // The running finance program's note names its open file.
    WriteWholeFile(dir.Path() / "run" / "pennlow.note", std::to_string(getpid()) + "\n" + dataFile + "\n");
    zimLinkEngine engine(4, "", zimLinkEngine::kFinanceProgram);
    ASSERT_EQ(engine.OpenApplicationSession(dataFile), kStatusOk);
    AddRows(90);
    Runner runner;
    // The third fact, the name of the data file, is left empty. The printed report still shows the
    // name, which the engine takes from the note of the running program.
    zimLinkReportFacts facts{"Zinsen 1996", "4.0", "", "Einkommensteuer 1996", "/daten/meier.st6"};
    ASSERT_EQ(engine.PrintList(m_list, facts, runner, nullptr), kStatusOk);
    engine.CloseSessions();
    const std::vector<PrintedPage> pages = Printed("linklist.pdf");
    ASSERT_EQ(pages.size(), 2u);
    // The job's own count must agree with the pages found in the PDF, as the first page already
    // prints the total.
    ASSERT_EQ(runner.pages, 2);
    const PrintedPage& first = pages[0];
    EXPECT_EQ(LineWith(first, "Page"), "Page 1 of 2");
    EXPECT_EQ(LineWith(first, "Berichtname:"), "Berichtname: Zinsen 1996");
    EXPECT_THAT(LineWith(first, "Datum"), testing::MatchesRegex(R"(Datum und Zeit: [0-9]+/[0-9]+/[0-9]{4} [0-9:]+)"));
    EXPECT_EQ(LineWith(first, "Pennlow"), "Pennlow Version: 4.0");
    EXPECT_EQ(LineWith(first, "Pennlow-Dateiname:"), "Pennlow-Dateiname: " + dataFile);
    EXPECT_EQ(LineWith(first, "Formularsatzname:"), "Formularsatzname: Einkommensteuer 1996");
    EXPECT_EQ(LineWith(first, "Dateiname:"), "Dateiname: /daten/meier.st6");
    // The tabs separate the fields into columns, and LineWith joins their words again with single
    // blanks.
    EXPECT_EQ(LineWith(first, "Zeile1"), "Zeile1 -12.50 1 Anlage KSO Zinsen");
    const PrintedPage& second = pages[1];
    EXPECT_EQ(LineWith(second, "Page"), "Page 2 of 2");
    // The report block is printed on the first page alone; its lines are free for rows on the
    // next.
    EXPECT_EQ(LineWith(second, "Berichtname:"), "");
    for (const PrintedPage& page : pages)
        EXPECT_THAT(LineWith(page, "Betrag"), testing::HasSubstr("Betrag")) << "the column titles on every page";
    // The sum shows that no row was lost or doubled in number. The two checks below show that the
    // break is in the right place: the row after the last one of page one is found on page two and
    // not on page one.
    EXPECT_EQ(RowsOn(first) + RowsOn(second), 90);
    EXPECT_EQ(LineWith(second, "Zeile" + std::to_string(RowsOn(first) + 1)).rfind("Zeile", 0), 0u)
        << "the second page goes on where the first ended";
    EXPECT_EQ(LineWith(first, "Zeile" + std::to_string(RowsOn(first) + 1)), "");
}

TEST_F(LinkPrinting, ThePagesOfALongListHoldSevenRowsMoreThanTheFirst) {
    AddRows(200);
    // The job is made directly, without an engine, so the facts are printed as given. The list
    // must live until the printing is done.
    zimLinkPrintJob job(m_list, {"Zinsen", "4.0", "", "", ""}, zimLinkEngine::kFinanceProgram, "Name\tBetrag");
    FramedLinkPrint framed(job);
    ASSERT_EQ(framed.Run("Zinsen", nullptr), kStatusOk);
    const std::vector<PrintedPage> pages = Printed("longlist.pdf");
    // At least three pages are needed, because the second is then a full page. If it were the
    // last, its number of rows would say nothing about how many fit.
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(static_cast<int>(pages.size()), job.Pages());
    EXPECT_EQ(RowsOn(pages[1]) - RowsOn(pages[0]), zimLinkPrintJob::kFirstPageBlockLines);
    // A full page holds what is left of its lines after the frame: titles and page number take the
    // same room on every page.
    EXPECT_EQ(RowsOn(pages[1]), job.LinesPerPage() - zimLinkPrintJob::kPageFrameLines);
    int rows = 0;
    for (const PrintedPage& page : pages)
        rows += RowsOn(page);
    EXPECT_EQ(rows, 200);
}

TEST_F(LinkPrinting, TheAccountingProgramsReportNamesItsVersionAndCompanyFile) {
    const std::string titles = "Konto\tBetrag\tAnzahl\tFormular\tZeile";
    // The same titles widen the list and go to the print job, so the printed titles and the rows
    // share one set of columns.
    AddRows(3, titles);
    zimLinkReportFacts facts{"Konten", "Version 3.0", "firma.kxw", "Einkommensteuer 1996", "/daten/firma.st6"};
    zimLinkPrintJob job(m_list, facts, zimLinkEngine::kAccountingProgram, titles);
    FramedLinkPrint framed(job);
    ASSERT_EQ(framed.Run("Konten", nullptr), kStatusOk);
    const std::vector<PrintedPage> pages = Printed("accountlist.pdf");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(LineWith(pages[0], "Page"), "Page 1 of 1");
    EXPECT_EQ(LineWith(pages[0], "Kontorix"), "Kontorix Version: Version 3.0");
    // For this program the data file name comes from the facts, and the version text is printed as
    // given, even where it repeats the word.
    EXPECT_EQ(LineWith(pages[0], "Data"), "Kontorix Data File Name: firma.kxw");
    EXPECT_EQ(LineWith(pages[0], "Betrag"), "Konto Betrag Anzahl Formular Zeile");
    EXPECT_EQ(RowsOn(pages[0]), 3);
    // The titles stand over their columns: the form title where the rows' forms begin.
    const auto leftOf = [&](const std::string& text) {
        for (const PrintedWord& word : pages[0].words)
            if (word.text == text)
                return word.left;
        return -1.0;
    };
    // Each row's form text begins with this word, so its left edge is the left edge of the fourth
    // column.
    EXPECT_NEAR(leftOf("Formular"), leftOf("Anlage"), 1.0);
    // The labels depend on the program the job was made for; those of the finance program must not
    // appear in this report.
    EXPECT_FALSE(pages[0].Has("Pennlow"));
}

} // namespace
