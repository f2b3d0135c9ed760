/*
 * Draws list boxes whose rows show a column of numbers or bitmaps beside wrapped text, and opens a
 * context menu on the right button. In an undecided list the first entry's data fixes the column's
 * kind, and SetMeasureDC sizes the column. Row heights and drawing both use that size, so it has
 * to be settled before rows are measured. Page Down arrives through OnChildNotify and moves by the
 * rows' own heights.
 */
#include "uikit/zafOwnerDrawListBox.h"

#include "platform/mfc/winapp.h"
#include "uikit/zafDrawingResources.h"
#include "uikit/zafMemoryDC.h"

#include <cstring>
#include <optional>
#include <utility>

BEGIN_MESSAGE_MAP(zafOwnerDrawListBox, CListBox)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

int zafOwnerDrawListBox::ItemFromPoint(CPoint point) const {
    const int count = GetCount();
    CRect client;
    GetClientRect(&client);
    const int top = GetTopIndex();
    if (count <= 0 || !client.PtInRect(point) || top >= count)
        return -1;
    // Rows may differ in height, so each rectangle is asked for, starting at the first visible
    // row; a point below the last row gives -1.
    for (int i = top; i < count; ++i) {
        CRect rect;
        if (GetItemRect(i, &rect) == LB_ERR)
            return -1;
        if (rect.PtInRect(point))
            return i;
    }
    return -1;
}

void zafOwnerDrawListBox::OnRButtonDown(UINT, CPoint point) {
    if (m_menuId != -1 && ItemFromPoint(point) >= 0) {
        // The left click sent first lets the list box select the row under the pointer and release
        // the mouse before the menu opens.
        const LPARAM at = MAKELONG(point.x, point.y);
        SendMessage(WM_LBUTTONDOWN, MK_RBUTTON, at);
        SendMessage(WM_LBUTTONUP, MK_RBUTTON, at);
        CMenu menu;
        if (menu.LoadMenu(static_cast<UINT>(m_menuId))) {
            if (CMenu* popup = menu.GetSubMenu(0)) {
                CPoint screen = point;
                ClientToScreen(&screen);
                CWnd* owner = m_owner ? m_owner : AfxGetMainWnd();
                popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, owner ? owner : this);
            }
        }
    }
    Default();
}

BEGIN_MESSAGE_MAP(zafNumberedListBox, zafOwnerDrawListBox)
    ON_WM_PAINT()
END_MESSAGE_MAP()

int zafNumberedListBox::AddEntry(const char* text, UINT data) {
    return InsertEntry(-1, text, data);
}

int zafNumberedListBox::InsertEntry(int index, const char* text, UINT data) {
    // Runs before the row is added, because a list box with variable heights asks for the new
    // row's height during the insertion. Data 0 picks numbers; another value is taken as a bitmap
    // id.
    if (m_mode == kUndecided)
        SetMode(data, nullptr);
    const int at = index < 0 ? AddString(text) : InsertString(index, text);
    if (at >= 0)
        SetItemData(at, static_cast<LPARAM>(data));
    return at;
}

void zafNumberedListBox::SetMode(UINT bitmapId, CDC* dc) {
    m_mode = bitmapId ? kBitmaps : kNumbers;
    m_firstBitmap = bitmapId;
    SetMeasureDC(dc, bitmapId);
}

void zafNumberedListBox::MeasureColumn(CDC* dc, UINT bitmapId) {
    CSize size(0, 0);
    // A 16 by 16 bitmap with margins of 2 gives a column of 20 by 20; one that cannot be loaded
    // gives 0.
    if (m_mode == kBitmaps) {
        CBitmap bitmap;
        BITMAP description{};
        if (bitmap.LoadBitmap(bitmapId ? bitmapId : m_firstBitmap) &&
            bitmap.GetObject(sizeof description, &description))
            size = CSize(description.bmWidth + 2 * m_marginX, description.bmHeight + 2 * m_marginY);
    } else if (m_mode == kNumbers) {
        if (dc) {
            size = dc->GetTextExtent(kSample);
        } else if (m_hWnd) {
            CClientDC client(this);
            const HGDIOBJ font = client.SelectObject(reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
            size = client.GetTextExtent(kSample);
            if (font)
                client.SelectObject(font);
        }
    }
    m_columnWidth = m_marginX < 0 ? 0 : size.cx;
    m_columnHeight = m_marginY < 0 ? 0 : size.cy;
}

// Returns the previous context so that a caller can put it back.
CDC* zafNumberedListBox::SetMeasureDC(CDC* dc, UINT bitmapId) {
    CDC* previous = std::exchange(m_measureDC, dc);
    MeasureColumn(dc, bitmapId);
    return previous;
}

CString zafNumberedListBox::NumberText(int index) {
    // Index 41 gives "42. ", cut to the length of kSample, the text that sets the column's width.
    std::string text = std::to_string(index + 1) + ". ";
    text.resize(std::min(text.size(), std::strlen(kSample)));
    return CString(text);
}

int zafNumberedListBox::MeasureItem(CDC* dc, int width, int index) {
    CString text;
    if (index >= 0 && index < GetCount())
        GetText(index, text);
    // The width must match the text rectangle in DrawItem, or the text wraps into another number
    // of lines than the height allows for. The minimum of 1 keeps the rectangle valid in a narrow
    // list.
    CRect rect(0, 0, std::max(width - 2 * m_marginX - m_columnWidth, 1), 0);
    ::DrawText(dc->GetSafeHdc(), text, -1, &rect, DT_CALCRECT | DT_WORDBREAK);
    return std::max(m_columnHeight, 2 * m_marginY + rect.Height());
}

void zafNumberedListBox::MeasureItem(MEASUREITEMSTRUCT* item) {
    CRect client;
    GetClientRect(&client);
    const int width = std::max(client.Width() - GetSystemMetrics(SM_CXVSCROLL), 0);
    if (width == 0) {
        item->itemHeight = 0;
        return;
    }
    CClientDC dc(this);
    const HGDIOBJ font = dc.SelectObject(reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    item->itemHeight = static_cast<UINT>(MeasureItem(&dc, width, static_cast<int>(item->itemID)));
    if (font)
        dc.SelectObject(font);
}

void zafNumberedListBox::DrawItem(DRAWITEMSTRUCT* item) {
    DrawItem(CDC::FromHandle(item->hDC), item->rcItem, static_cast<int>(item->itemID), item->itemState);
}

void zafNumberedListBox::DrawItem(CDC* target, const CRect& r, int index, UINT state) {
    if (index < 0 || index >= GetCount())
        return;
    const bool printing = target->IsPrinting();
    zccStatus status = kStatusOk;
    std::optional<zafMemoryDC> composed;
    // A selected row is composed off screen in normal colours, inverted as a whole and copied in
    // one blit. The status has to start as kStatusOk, or the constructor creates nothing.
    if (!printing && (state & ODS_SELECTED)) {
        composed.emplace(status, target, r.Width(), r.Height());
        if (status != kStatusOk)
            composed.reset();
    }
    CDC* dc = composed ? &*composed : target;
    // The bitmap has its own origin: a row at (0, 40, 200, 60) is composed in (0, 0, 200, 20).
    const CRect rect = composed ? CRect(0, 0, r.Width(), r.Height()) : r;
    if (!printing) {
        const bool shaded = m_alternateRows && index % 2 == 1;
        const COLORREF background = zafDrawingResources::Color(shaded ? COLOR_BTNFACE : COLOR_WINDOW);
        FillSolidRect(dc->GetSafeHdc(), rect, background);
        dc->SetBkColor(background);
        dc->SetTextColor(zafDrawingResources::Color(shaded ? COLOR_BTNTEXT : COLOR_WINDOWTEXT));
    }
    const HGDIOBJ font = m_hWnd ? dc->SelectObject(reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT))) : nullptr;
    const int mode = dc->SetBkMode(TRANSPARENT);
    if (m_mode == kBitmaps) {
        CBitmap bitmap;
        if (bitmap.LoadBitmap(static_cast<UINT>(GetItemData(index)))) {
            CDC picture;
            picture.CreateCompatibleDC(dc);
            CBitmap* previous = picture.SelectObject(&bitmap);
            // Taking the margins off the column gives back the size of the measured bitmap, which
            // is used for each row's picture.
            dc->BitBlt(rect.left + m_marginX, rect.top + m_marginY, m_columnWidth - 2 * m_marginX,
                       m_columnHeight - 2 * m_marginY, &picture, 0, 0, SRCCOPY);
            picture.SelectObject(previous);
        }
    } else if (m_mode == kNumbers) {
        CRect number(rect.left, rect.top + m_marginY, rect.left + m_columnWidth, rect.bottom);
        const CString text = NumberText(index);
        ::DrawText(dc->GetSafeHdc(), text, -1, &number, DT_RIGHT);
    }
    CString text;
    GetText(index, text);
    CRect textRect(rect.left + m_marginX + m_columnWidth, rect.top + m_marginY,
                   rect.right - m_marginX - GetSystemMetrics(SM_CXVSCROLL), rect.bottom);
    ::DrawText(dc->GetSafeHdc(), text, -1, &textRect, DT_WORDBREAK);
    if (state & ODS_FOCUS)
        ::DrawFocusRect(dc->GetSafeHdc(), &rect);
    dc->SetBkMode(mode);
    if (font)
        dc->SelectObject(font);
    if (composed) {
        ::InvertRect(composed->GetSafeHdc(), &rect);
        composed->CopyTo(target, r, rect);
    }
}

// Finds the first row whose bottom reaches the client height, counting one pixel between rows.
// With height 100 and rows of 30 the sums are 30, 61, 92, 123, so from row 0 in a long list it is
// row 3. The last row is returned unmeasured.
int zafNumberedListBox::LastFitting(int from) const {
    CRect client;
    GetClientRect(&client);
    const int count = GetCount();
    int sum = 0;
    for (int k = from; k <= count - 2; ++k) {
        sum += GetItemHeight(k) + (k > from ? 1 : 0);
        if (sum >= client.Height())
            return k;
    }
    return count - 1;
}

BOOL zafNumberedListBox::PageDown() {
    const int count = GetCount();
    int current = std::max(GetCurSel(), 0);
    if (count == 0 || current >= count - 1)
        return FALSE;
    const int top = GetTopIndex();
    const int last = LastFitting(top);
    // The step is the number of rows from the top to the last one reached: with top 0, last 3 and
    // row 1 current, the next is row 4.
    int next = std::min(current + (last - top), count - 1);
    if (current >= top && current <= last)
        next = std::min(next, LastFitting(current));
    SetCurSel(-1);
    SetTopIndex(next);
    SetCurSel(next);
    return TRUE;
}

BOOL zafNumberedListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_VKEYTOITEM) {
        // GetKeyState sets its high bit while a key is down. With a modifier, or on the last row,
        // the answer is FALSE and the key is left to the list box.
        const bool modifiers = (::GetKeyState(VK_SHIFT) | ::GetKeyState(VK_CONTROL) | ::GetKeyState(VK_MENU)) & 0x8000;
        return LOWORD(wParam) == VK_NEXT && !modifiers && PageDown();
    }
    return zafOwnerDrawListBox::OnChildNotify(message, wParam, lParam, result);
}

void zafNumberedListBox::OnPaint() {
    if (!m_measureDC) {
        Default();
        return;
    }
    // The other context is put aside while the window paints, so that the column is measured with
    // the window's own font; putting it back measures the column again.
    CDC* kept = m_measureDC;
    SetMeasureDC(nullptr);
    Default();
    SetMeasureDC(kept);
}
