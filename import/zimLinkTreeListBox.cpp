/*
 * Draws tree nodes as rows of an owner-drawn list box, with indentation, connectors and tabbed
 * columns. m_rows runs parallel to the items of the list box, index for index, so insertions and
 * removals have to go through InsertRow and RemoveRow. Inserting measures the row first, which may
 * widen columns and move the tab stops that DrawRow then uses. The same drawing code serves screen
 * and printer, told apart by the scale. A click on an expand box is passed to the parent, which
 * has to do the opening and shutting.
 */
#include "import/zimLinkTreeListBox.h"

#include "import/zimLinkTree.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/gdiobjects.h"

#include <algorithm>

namespace {

constexpr int kBoxSize = 9;
constexpr int kBoxTop = 4;
// Columns are two average characters apart.
constexpr int kColumnGap = 2;

// Gives at least one column, and keeps empty ones: "a\t\tb" makes three.
std::vector<std::string> Columns(const std::string& text) {
    std::vector<std::string> columns(1);
    for (const char c : text) {
        if (c == '\t')
            columns.emplace_back();
        else
            columns.back() += c;
    }
    return columns;
}

void DrawBitmap(CDC& dc, UINT id, int x, int y, int width, int height) {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(id))
        return;
    CDC picture;
    picture.CreateCompatibleDC(&dc);
    CBitmap* previous = picture.SelectObject(&bitmap);
    // White is the background: combined with the row's colour it leaves that colour.
    dc.BitBlt(x, y, width, height, &picture, 0, 0, SRCAND);
    // A bitmap cannot be deleted while it is selected into a context, so it is taken out before
    // both objects are destroyed.
    picture.SelectObject(previous);
}

void DrawLine(CDC& dc, int fromX, int fromY, int toX, int toY) {
    ::MoveToEx(dc.GetSafeHdc(), fromX, fromY);
    ::LineTo(dc.GetSafeHdc(), toX, toY);
}

} // namespace

BEGIN_MESSAGE_MAP(zimLinkTreeListBox, CListBox)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void zimLinkTreeListBox::Measure(Row& row) {
    // The bitmap's size is read before the text is measured, because the indentation of the first
    // column depends on it. Without a bitmap the size stays 0 and the level adds no width.
    CBitmap bitmap;
    if (row.bitmap && bitmap.LoadBitmap(row.bitmap)) {
        BITMAP info{};
        ::GetObject(bitmap.GetSafeHandle(), sizeof info, &info);
        row.bitmapWidth = info.bmWidth;
        row.bitmapHeight = info.bmHeight;
    }
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return;
    // The widths must be taken in the list's own font, the one DrawRow uses on the screen; a fresh
    // context has the system font.
    const HGDIOBJ font = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    TEXTMETRIC metrics{};
    ::GetTextMetrics(dc, &metrics);
    m_averageChar = metrics.tmAveCharWidth;
    const std::vector<std::string> columns = Columns(row.text);
    bool wider = false;
    for (size_t column = 0; column < columns.size() && column < m_widths.size(); ++column) {
        SIZE extent{};
        ::GetTextExtentPoint(dc, columns[column].c_str(), static_cast<int>(columns[column].size()), &extent);
        int width = extent.cx;
        if (column == 0)
            width += row.level * row.bitmapWidth / 2;
        // Widths only grow; removing the widest row does not narrow its column.
        if (width > m_widths[column]) {
            m_widths[column] = width;
            wider = true;
        }
    }
    if (font)
        ::SelectObject(dc, font);
    ::ReleaseDC(m_hWnd, dc);
    if (!wider)
        return;
    // With an average character of 6 and widths of 50, 30 and 70 for columns 1 to 3, the stops are
    // 212, 274, 316 and 398. The widths of columns 0 and 4 are recorded but move no stop.
    m_stops[0] = kFirstTabStop;
    for (size_t stop = 1; stop < m_stops.size(); ++stop)
        m_stops[stop] = m_stops[stop - 1] + m_widths[stop] + kColumnGap * m_averageChar;
    Invalidate();
}

// The row is only measured, never stored, and has neither bitmap nor level.
void zimLinkTreeListBox::Widen(const std::string& text) {
    Row row;
    row.text = text;
    Measure(row);
}

int zimLinkTreeListBox::AddRow(std::string text, UINT bitmap, uint16_t level, const zimLinkNode* node) {
    return InsertRow(RowCount(), std::move(text), bitmap, level, node);
}

int zimLinkTreeListBox::InsertRow(int index, std::string text, UINT bitmap, uint16_t level, const zimLinkNode* node) {
    // An index out of range is moved to the nearest end instead of being refused.
    index = std::clamp(index, 0, RowCount());
    Row row{std::move(text), bitmap, level, kCollapsed, node};
    if (node && node->level == zimLinkRecord::kLevelTransaction)
        row.state = kNoChildren;
    Measure(row);
    // The row has to be stored before InsertString, as the list box may ask for the item's height
    // during that call and MeasureItem looks it up in m_rows.
    m_rows.insert(m_rows.begin() + index, std::move(row));
    return InsertString(index, m_rows[static_cast<size_t>(index)].text.c_str());
}

void zimLinkTreeListBox::RemoveRow(int index) {
    if (index < 0 || index >= RowCount())
        return;
    m_rows.erase(m_rows.begin() + index);
    DeleteString(index);
}

// The pointer holds only until the next row is inserted or removed, since either can move the rows
// in the vector.
zimLinkTreeListBox::Row* zimLinkTreeListBox::RowAt(int index) {
    return index >= 0 && index < RowCount() ? &m_rows[static_cast<size_t>(index)] : nullptr;
}

// For a row with left 0 and top 40, level 2 and a bitmap 32 wide, the box runs from 32, 44 to 41,
// 53; the right and bottom edges no longer count as a hit.
RECT zimLinkTreeListBox::ExpandBox(const RECT& row, uint16_t level, int bitmapWidth) {
    const int left = row.left + level * bitmapWidth / 2;
    return {left, row.top + kBoxTop, left + kBoxSize, row.top + kBoxTop + kBoxSize};
}

void zimLinkTreeListBox::MeasureItem(MEASUREITEMSTRUCT* item) {
    const Row* row = RowAt(static_cast<int>(item->itemID));
    item->itemHeight = row && row->bitmapHeight ? static_cast<UINT>(row->bitmapHeight) : kNoBitmapHeight;
}

void zimLinkTreeListBox::DrawItem(DRAWITEMSTRUCT* item) {
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc)
        return;
    // An empty list can ask for item -1 to show its focus; RowAt then answers null and only the
    // focus rectangle is drawn.
    DrawRow(*dc, item->rcItem, static_cast<int>(item->itemID), (item->itemState & ODS_SELECTED) != 0, 1);
    if (item->itemState & ODS_FOCUS)
        ::DrawFocusRect(item->hDC, &item->rcItem);
}

void zimLinkTreeListBox::DrawRow(CDC& dc, const RECT& rect, int index, bool selected, int scale) {
    DrawRow(dc, rect, index, selected, scale, m_stops);
}

// The stops are used as given, in units of the target context, while bitmap widths and the small
// offsets are multiplied by the scale. A caller that prints must therefore pass stops already in
// printer units.
void zimLinkTreeListBox::DrawRow(CDC& dc, const RECT& rect, int index, bool selected, int scale,
                                 const std::array<int, kColumns - 1>& stops) {
    const bool printer = scale > 1;
    const Row* row = RowAt(index);
    if (!row)
        return;
    FillSolidRect(dc.GetSafeHdc(), rect, ::GetSysColor(COLOR_WINDOW));
    const int step = scale * row->bitmapWidth / 2;
    // The levels above the row that go on below it: their ancestor is not the last child of its parent.
    int level = row->level;
    // Climbs one ancestor and one level at a time. For a row at level 2 under a class under a
    // category, the class is looked at with level 1 and draws its connector there if it has later
    // siblings; the category has no parent, so nothing is drawn at level 0.
    for (const zimLinkNode* above = row->node ? row->node->parent : nullptr; above && level > 0;
         above = above->parent) {
        --level;
        if (!above->lastVisibleChild && above->parent) {
            if (printer)
                DrawLine(dc, rect.left + level * step, rect.top, rect.left + level * step, rect.bottom);
            else
                DrawBitmap(dc, kBitmapConnector, rect.left + level * step, rect.top, row->bitmapWidth,
                           row->bitmapHeight);
        }
    }
    int x = rect.left + row->level * step;
    if (printer) {
        const int middle = (rect.top + rect.bottom) / 2;
        const bool last = row->node && row->node->lastVisibleChild;
        // The vertical line stops halfway down for a last child, which makes a corner, and
        // otherwise runs on to the next sibling. An expanded row gets a further line half a bitmap
        // to the right, leading down to its children.
        DrawLine(dc, x, rect.top, x, last ? middle : rect.bottom);
        DrawLine(dc, x, middle, x + scale * row->bitmapWidth, middle);
        if (row->state == kExpanded)
            DrawLine(dc, x + step, middle, x + step, rect.bottom);
    } else if (row->bitmap) {
        DrawBitmap(dc, row->bitmap, x, rect.top, row->bitmapWidth, row->bitmapHeight);
    }
    x += scale * (row->bitmapWidth + 5);
    const HDC handle = dc.GetSafeHdc();
    const int dotted = rect.left + stops[0] - 7 * scale;
    for (int y = rect.top; y < rect.bottom; y += 2)
        ::SetPixel(handle, dotted, y, ::GetSysColor(COLOR_WINDOWTEXT));
    // On the printer no font is selected, and the null left here also skips the restoring at the
    // end.
    const HGDIOBJ font = printer ? nullptr : ::SelectObject(handle, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    const int mode = ::SetBkMode(handle, TRANSPARENT);
    const std::vector<std::string> columns = Columns(row->text);
    // A row with fewer than five columns yields empty texts for the rest.
    const auto column = [&](size_t at) { return at < columns.size() ? columns[at] : std::string(); };
    // DT_NOPREFIX keeps an ampersand in a name from being taken as an underline mark.
    const auto draw = [&](const std::string& text, int left, int right, UINT format, COLORREF colour) {
        ::SetTextColor(handle, colour);
        RECT area{left, rect.top, right, rect.bottom};
        ::DrawText(handle, text.c_str(), -1, &area, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    };
    const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
    // A right-aligned column ends where the gap before the next stop begins, so that its widest text fits.
    // On the printer the gap is in the printer's characters, as its stops are.
    TEXTMETRIC printed{};
    if (printer)
        ::GetTextMetrics(handle, &printed);
    // With the stops 212 and 274 and a gap of 12, the amount is drawn between 212 and 262, just
    // the 50 pixels of the widest one.
    const int gap = printer ? kColumnGap * printed.tmAveCharWidth : scale * kColumnGap * m_averageChar;
    draw(column(0), x, rect.left + stops[0] - 4 * scale, DT_LEFT, text);
    const std::string amount = column(1);
    // The row's level is its indentation, 0 for the outermost; it is not the level of the node,
    // where 0 means a transaction.
    const bool accountingCategory = m_accounting && row->level == 0;
    // A negative amount is red only in an unselected row, as the inversion below would turn red
    // into cyan.
    if (!accountingCategory || GetDlgCtrlID() == kAllRowsList)
        draw(amount, rect.left + stops[0], rect.left + stops[1] - gap, DT_RIGHT,
             !amount.empty() && amount[0] == '-' && !selected ? RGB(255, 0, 0) : text);
    draw(column(2), rect.left + stops[1], rect.left + stops[2] - gap, DT_RIGHT, text);
    if (!accountingCategory) {
        draw(column(3), rect.left + stops[2], rect.left + stops[3], DT_LEFT, text);
        draw(column(4), rect.left + stops[3], rect.right, DT_LEFT, text);
    }
    ::SetBkMode(handle, mode);
    if (font)
        ::SelectObject(handle, font);
    // Comes last, so that background, connectors and text are inverted together.
    if (selected)
        ::InvertRect(handle, &rect);
}

void zimLinkTreeListBox::OnLButtonDown(UINT, CPoint point) {
    // The list box handles the press first, so the clicked row is already selected when the parent
    // gets the notification.
    Default();
    int index = GetTopIndex();
    RECT rect{};
    // If no row is hit, index ends at RowCount and RowAt answers null. On a hit, rect still holds
    // that row's rectangle for the box test.
    for (; index < RowCount(); ++index)
        if (GetItemRect(index, &rect) != LB_ERR && ::PtInRect(&rect, point))
            break;
    const Row* row = RowAt(index);
    if (!row || row->state == kNoChildren)
        return;
    const RECT box = ExpandBox(rect, row->level, row->bitmapWidth);
    // Built like the list box's own double-click notification, with the control's id in the low
    // word and the code in the high one, so the parent needs no separate handler.
    if (::PtInRect(&box, point) && GetParent())
        GetParent()->SendMessage(WM_COMMAND, MAKELONG(GetDlgCtrlID(), LBN_DBLCLK), reinterpret_cast<LPARAM>(m_hWnd));
}
