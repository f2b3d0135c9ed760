#pragma once

// The printed link list: every page starts with its number, the first one with a block of six lines that says which
// report, when, which outside program and data file and which return it shows; then the column titles in a framed box
// and as many rows of the list as fit, drawn as the list draws them, scaled, with a frame at both ends.
//
// The job fills in the hooks of a print run; the run itself (printer, progress dialog, page loop) is the program's
// common print frame, given to `zimLinkEngine::PrintList` as a `zimLinkPrintRunner`.

#include "foundation/status.h"
#include "import/zimLinkTreeListBox.h"

#include <array>
#include <string>

class CDC;
class CWnd;
struct CPrintInfo;

// What the report block names.
struct zimLinkReportFacts {
    std::string title;
    // The version text of the outside program and its data file.
    std::string version;
    std::string dataFile;
    std::string formSetName;
    std::string documentPath;
};

class zimLinkPrintJob {
public:
    static constexpr int kFirstPageBlockLines = 7;
    // The page number line and the two lines of the title box.
    static constexpr int kPageFrameLines = 3;
    // Fewer lines a page leave no room for a row.
    static constexpr int kMinLinesPerPage = kPageFrameLines + 1;
    static constexpr int kRowScale = 5;
    static constexpr int kLeft = 100;
    static constexpr int kFontWeight = 100;
    static constexpr int kFontPerInch = 9;

    // The titles are the column header's, split by tabs.
    zimLinkPrintJob(zimLinkTreeListBox& list, zimLinkReportFacts facts, int16_t programKind, std::string titles);

    // The pages for the rows at that many lines a page; 10250 when a page has room for no row.
    static zccStatus CountPages(int rows, int linesPerPage, int& pages);

    zccStatus BeginPrinting(CDC& dc, CPrintInfo& info);
    zccStatus PrintPage(CDC& dc, CPrintInfo& info);
    zccStatus EndPrinting(CDC& dc, CPrintInfo& info);

    int LinesPerPage() const { return m_linesPerPage; }
    int Pages() const { return m_pages; }

private:
    void PrintBlock(CDC& dc, int& y, int width) const;
    void PrintTitles(CDC& dc, int& y, int width) const;

    zimLinkTreeListBox& m_list;
    zimLinkReportFacts m_facts;
    int16_t m_kind;
    std::string m_titles;
    std::array<int, zimLinkTreeListBox::kColumns - 1> m_stops{};
    int m_linesPerPage = 0;
    int m_lineHeight = 0;
    int m_pages = 0;
    HFONT m_font = nullptr;
    HGDIOBJ m_previousFont = nullptr;
};

// Runs a link print job in the program's print frame.
class zimLinkPrintRunner {
public:
    virtual ~zimLinkPrintRunner() = default;
    // 0, or the run's failure (10250 for no printer or a page that has room for no row).
    virtual zccStatus Run(zimLinkPrintJob& job, const char* documentName, CWnd* parent) = 0;
};
