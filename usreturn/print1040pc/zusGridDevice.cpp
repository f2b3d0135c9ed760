/*
 * Keeps the print output as rows of characters, one grid per page, and hands a page back as
 * trimmed text. Characters go to the page begun last; those outside the grid or before the first
 * BeginPage are dropped.
 */
#include "usreturn/print1040pc/zusGridDevice.h"

void zusGridDevice::BeginPage(bool notice) {
    Page page;
    page.notice = notice;
    page.rows.assign(kHeight, std::string(kWidth, ' '));
    m_pages.push_back(std::move(page));
}

void zusGridDevice::PutChar(int x, int y, char c) {
    if (m_pages.empty() || x < 0 || y < 0 || x >= kWidth || y >= kHeight)
        return;
    Page& page = m_pages.back();
    page.rows[y][x] = c;
    if (m_emphasis && (page.emphasised.empty() || page.emphasised.back() != y))
        page.emphasised.push_back(y);
}

void zusGridDevice::PutText(int x, int y, std::string_view text) {
    for (char c : text)
        PutChar(x++, y, c);
}

std::string zusGridDevice::PageText(size_t index) const {
    if (index >= m_pages.size())
        return {};
    std::vector<std::string> rows = m_pages[index].rows;
    // In a row of blanks the search gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    for (std::string& row : rows)
        row.erase(row.find_last_not_of(' ') + 1);
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    std::string text;
    for (const std::string& row : rows)
        text += row + '\n';
    return text;
}
