/*
 * Keeps a vector of rows in step with the strings of the window's list box and paints the rows
 * itself. Inserting and removing change both at the same index, and drawing looks the row up by
 * the item number Windows passes, so a string added or deleted past these methods would shift the
 * pictures and texts.
 */
#include "import/zimLineListBox.h"

#include "platform/gdi/gdi.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/gdiobjects.h"

#include <algorithm>

namespace {

constexpr int kBitmapSize = 16;
constexpr int kMargin = 2;

} // namespace

void zimLineListBox::InsertRow(int index, Row row) {
    // An index past the end appends: with 3 rows, 9 becomes 3. A negative one becomes 0, because
    // InsertString takes -1 as the end while the vector would need the front.
    index = std::clamp(index, 0, RowCount());
    m_rows.insert(m_rows.begin() + index, std::move(row));
    InsertString(index, m_rows[static_cast<size_t>(index)].text.c_str());
}

void zimLineListBox::RemoveRow(int index) {
    if (index < 0 || index >= RowCount())
        return;
    m_rows.erase(m_rows.begin() + index);
    DeleteString(index);
}

const zimLineListBox::Row* zimLineListBox::RowAt(int index) const {
    return index >= 0 && index < RowCount() ? &m_rows[static_cast<size_t>(index)] : nullptr;
}

zimLineListBox::Row* zimLineListBox::RowAt(int index) {
    return index >= 0 && index < RowCount() ? &m_rows[static_cast<size_t>(index)] : nullptr;
}

void zimLineListBox::MeasureItem(MEASUREITEMSTRUCT* item) {
    item->itemHeight = kBitmapSize + kMargin;
}

void zimLineListBox::DrawItem(DRAWITEMSTRUCT* item) {
    // For an empty list with the focus Windows passes item -1; RowAt then gives null and nothing
    // is drawn.
    const Row* row = RowAt(static_cast<int>(item->itemID));
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!row || !dc)
        return;
    const CRect rect(item->rcItem);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    FillSolidRect(dc->GetSafeHdc(), rect, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // A line stands below its form, one bitmap further in.
    const int left = rect.left + kMargin + (row->kind == kLineRow ? kBitmapSize : 0);
    CBitmap bitmap;
    if (bitmap.LoadBitmap(row->Bitmap())) {
        CDC picture;
        picture.CreateCompatibleDC(dc);
        CBitmap* previous = picture.SelectObject(&bitmap);
        // White is the background: combined with the row's colour it leaves that colour.
        dc->BitBlt(left, rect.top + kMargin / 2, kBitmapSize, kBitmapSize, &picture, 0, 0, SRCAND);
        // The bitmap has to leave the memory DC before both are destroyed, since GDI does not
        // delete a selected bitmap.
        picture.SelectObject(previous);
    }
    const HGDIOBJ font = dc->SelectObject(reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF colour = dc->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // With rect.left 0, a form's text starts at 22 and a line's at 38.
    CRect text(left + kBitmapSize + kMargin * 2, rect.top, rect.right, rect.bottom);
    ::DrawText(dc->GetSafeHdc(), row->text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item->itemState & ODS_FOCUS)
        ::DrawFocusRect(dc->GetSafeHdc(), &rect);
    dc->SetTextColor(colour);
    dc->SetBkMode(mode);
    if (font)
        dc->SelectObject(font);
}
