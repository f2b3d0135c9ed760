#include "import/zimLinkPrintJob.h"

#include "foundation/zccResString.h"
#include "import/zimLinkLibrary.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/commondialogs.h"
#include "platform/mfc/dc.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr zccStatus kStatusNoRoom = 10250;

constexpr UINT kIdsReportName = 24476;
constexpr UINT kIdsDateAndTime = 24370;
constexpr UINT kIdsFinanceVersion = 24371;
constexpr UINT kIdsAccountingVersion = 24477;
constexpr UINT kIdsFinanceFile = 24372;
constexpr UINT kIdsAccountingFile = 24478;
constexpr UINT kIdsFormSetName = 24374;
constexpr UINT kIdsFileName = 24375;

std::string Text(UINT id) {
    return zccResString(static_cast<uint16_t>(id)).ToStdString();
}

void Line(CDC& dc, int fromX, int fromY, int toX, int toY) {
    ::MoveToEx(dc.GetSafeHdc(), fromX, fromY);
    ::LineTo(dc.GetSafeHdc(), toX, toY);
}

void Write(CDC& dc, int x, int y, const std::string& text) {
    ::TextOut(dc.GetSafeHdc(), x, y, text.c_str(), static_cast<int>(text.size()));
}

std::string Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d   %d:%d:%d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                  local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

} // namespace

zimLinkPrintJob::zimLinkPrintJob(zimLinkTreeListBox& list, zimLinkReportFacts facts, int16_t programKind,
                                 std::string titles)
    : m_list(list), m_facts(std::move(facts)), m_kind(programKind), m_titles(std::move(titles)) {}

zccStatus zimLinkPrintJob::CountPages(int rows, int linesPerPage, int& pages) {
    pages = 0;
    if (linesPerPage < kMinLinesPerPage)
        return kStatusNoRoom;
    const int rowsPerPage = linesPerPage - kPageFrameLines;
    pages = (std::max(rows, 0) + kFirstPageBlockLines + rowsPerPage - 1) / rowsPerPage;
    return kStatusOk;
}

zccStatus zimLinkPrintJob::BeginPrinting(CDC& dc, CPrintInfo& info) {
    m_font = ::CreateFont(-(dc.GetDeviceCaps(LOGPIXELSY) / kFontPerInch), 0, 0, 0, kFontWeight, 0, 0, 0, ANSI_CHARSET,
                          0, 0, 0, 0, "Times New Roman");
    m_previousFont = m_font ? ::SelectObject(dc.GetSafeHdc(), m_font) : nullptr;
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    m_lineHeight = metrics.tmHeight;
    m_linesPerPage = m_lineHeight > 0 ? dc.GetDeviceCaps(VERTRES) / m_lineHeight - 1 : 0;
    // A run whose preparation fails does not end its printing: the font goes here.
    if (const zccStatus status = CountPages(m_list.RowCount(), m_linesPerPage, m_pages)) {
        EndPrinting(dc, info);
        return status;
    }
    // The screen's columns, widened as the printer's characters are wider than the screen's.
    const int screenChar = std::max(m_list.AverageCharWidth(), 1);
    const int factor = metrics.tmAveCharWidth / screenChar + 1;
    for (size_t stop = 0; stop < m_stops.size(); ++stop)
        m_stops[stop] = m_list.TabStops()[stop] * factor;
    info.SetMaxPage(static_cast<UINT>(m_pages));
    info.m_nCurPage = 1;
    return kStatusOk;
}

void zimLinkPrintJob::PrintBlock(CDC& dc, int& y, int width) const {
    const bool accounting = m_kind == zimLinkLibrary::kAccountingProgram;
    const std::pair<UINT, std::string> lines[] = {
        {kIdsReportName, m_facts.title},
        {kIdsDateAndTime, Now()},
        {accounting ? kIdsAccountingVersion : kIdsFinanceVersion, m_facts.version},
        {accounting ? kIdsAccountingFile : kIdsFinanceFile, m_facts.dataFile},
        {kIdsFormSetName, m_facts.formSetName},
        {kIdsFileName, m_facts.documentPath},
    };
    for (const auto& [label, value] : lines) {
        Write(dc, kLeft, y, Text(label));
        Write(dc, width / 2, y, value);
        y += m_lineHeight;
    }
    y += m_lineHeight;
}

void zimLinkPrintJob::PrintTitles(CDC& dc, int& y, int width) const {
    const int right = width - 2 * kRowScale;
    Line(dc, kLeft, y, right, y);
    const std::string& joined = m_titles;
    ::TabbedTextOut(dc.GetSafeHdc(), kLeft + kRowScale, y + m_lineHeight / 2, joined.c_str(),
                    static_cast<int>(joined.size()), static_cast<int>(m_stops.size()), m_stops.data(), kLeft);
    const int bottom = y + 2 * m_lineHeight;
    Line(dc, kLeft, bottom, right, bottom);
    Line(dc, kLeft, y, kLeft, bottom);
    Line(dc, right, y, right, bottom);
    y = bottom;
}

zccStatus zimLinkPrintJob::PrintPage(CDC& dc, CPrintInfo& info) {
    const int page = static_cast<int>(info.m_nCurPage);
    const int width = dc.GetDeviceCaps(HORZRES);
    int y = 0;
    const std::string number = "Page " + std::to_string(page) + " of " + std::to_string(m_pages);
    Write(dc, kLeft, y, number);
    y += m_lineHeight;
    if (page == 1)
        PrintBlock(dc, y, width);
    PrintTitles(dc, y, width);
    const int rowsPerPage = m_linesPerPage - kPageFrameLines;
    const int first = std::clamp((page - 1) * rowsPerPage - kFirstPageBlockLines, 0, m_list.RowCount());
    const int end = std::clamp(page * rowsPerPage - kFirstPageBlockLines, 0, m_list.RowCount());
    const int right = width - 2 * kRowScale;
    const int top = y;
    for (int row = first; row < end; ++row) {
        const RECT box{kLeft, y, right, y + m_lineHeight};
        m_list.DrawRow(dc, box, row, false, kRowScale, m_stops);
        y += m_lineHeight;
    }
    Line(dc, kLeft, top, kLeft, y);
    Line(dc, right, top, right, y);
    Line(dc, kLeft, y, right, y);
    return kStatusOk;
}

zccStatus zimLinkPrintJob::EndPrinting(CDC& dc, CPrintInfo&) {
    if (m_previousFont)
        ::SelectObject(dc.GetSafeHdc(), m_previousFont);
    if (m_font)
        ::DeleteObject(m_font);
    m_font = nullptr;
    m_previousFont = nullptr;
    return kStatusOk;
}
