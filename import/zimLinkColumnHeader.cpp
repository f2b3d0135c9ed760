/*
 * Joins the five column titles into one tab-separated string and paints it with the list's tab
 * stops, then draws a frame round each column from the same stops. The titles are ready after
 * construction and need no window, so they can also be read for printing.
 */
#include "import/zimLinkColumnHeader.h"

#include "foundation/zccResString.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/dc.h"

namespace {

constexpr int kTextOffset = 4;
constexpr COLORREF kSeparator = RGB(128, 128, 128);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(0, 0, 0);

void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    // The old pen goes back before the new one is deleted, because a pen still selected into a DC
    // cannot be deleted.
    const HGDIOBJ previous = ::SelectObject(dc, pen);
    ::MoveToEx(dc, x0, y0, nullptr);
    ::LineTo(dc, x1, y1);
    ::SelectObject(dc, previous);
    ::DeleteObject(pen);
}

} // namespace

BEGIN_MESSAGE_MAP(zimLinkColumnHeader, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

zimLinkColumnHeader::zimLinkColumnHeader(bool accounting) {
    // The order here is the order of the columns; the tabs between the titles take them to the
    // stops.
    for (const UINT id :
         {accounting ? kIdsAccountingName : kIdsFinanceName, kIdsAmount, kIdsCount, kIdsForm, kIdsLine}) {
        if (!m_titles.empty())
            m_titles += '\t';
        m_titles += zccResString(static_cast<uint16_t>(id)).View();
    }
}

BOOL zimLinkColumnHeader::Create(const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void zimLinkColumnHeader::SetStops(const std::array<int, kColumns - 1>& stops) {
    m_stops = stops;
    // Stops set before the window exists are only stored, and the first paint uses them.
    if (m_hWnd)
        Invalidate();
}

void zimLinkColumnHeader::OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    FillSolidRect(dc, client, ::GetSysColor(COLOR_BTNFACE));
    const HGDIOBJ font = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    ::TabbedTextOut(dc, kTextOffset, kTextOffset, m_titles.c_str(), static_cast<int>(m_titles.size()),
                    static_cast<int>(m_stops.size()), m_stops.data(), 0);
    if (font)
        ::SelectObject(dc, font);
    // Each column a raised field: a grey separator before it, white above and left, black below and right.
    const int bottom = client.bottom - 1;
    int left = client.left;
    // One column more than there are stops: the last one reaches to the client's right edge.
    for (size_t column = 0; column <= m_stops.size(); ++column) {
        // A stop at 100 ends its column at 96, puts the separator at 97 and begins the next column
        // at 98, two pixels before its text.
        const int right = column < m_stops.size() ? m_stops[column] - kTextOffset : client.right - 1;
        if (column > 0)
            Line(dc, left - 1, client.top, left - 1, bottom + 1, kSeparator);
        Line(dc, left, client.top, right, client.top, kHighlight);
        Line(dc, left, client.top, left, bottom, kHighlight);
        Line(dc, left, bottom, right, bottom, kShadow);
        // LineTo leaves out its end point, so the line runs to bottom + 1 to cover the lower right
        // corner.
        Line(dc, right, client.top, right, bottom + 1, kShadow);
        left = right + 2;
    }
    ::EndPaint(m_hWnd, &paint);
}
