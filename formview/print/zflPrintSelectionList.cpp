/*
 * Draws the rows of the print list and turns clicks and keys into caret moves and choices. The
 * input handlers go through SetCaretIndex and Toggle, which notify the parent before they return.
 * For painting, DrawItem hands the base class a changed copy of the draw request and sets
 * s_drawAsSelected meanwhile, which the item's DrawFocus reads. The fonts belong to a list object
 * but are reached through statics, so SubclassDlgItem has to run before rows can be drawn in them.
 */
#include "formview/print/zflPrintSelectionList.h"

#include "platform/display/virtualkeys.h"
#include "platform/gdi/gdi.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafDrawingResources.h"

#include <algorithm>

namespace {

constexpr COLORREF kHeaderText = RGB(128, 0, 128);
constexpr COLORREF kOtherWorksheetText = RGB(0, 0, 255);
constexpr COLORREF kStatementText = RGB(0, 128, 0);
// A shade lighter than the usual weights, so that the list's fonts are not the dialog's own.
constexpr LONG kNormalWeight = 399;
constexpr LONG kBoldWeight = 699;

// What every list and its items share: the fonts of the last list made, and whether the row being drawn is drawn as
// the one that prints.
HFONT s_normalFont = nullptr;
HFONT s_boldFont = nullptr;
// True only during the DrawItem call for the current print row; left set, it would change how
// other rows draw their focus.
bool s_drawAsSelected = false;

COLORREF CategoryColor(int16_t category) {
    switch (category) {
    case kCategoryOtherWorksheet:
        return kOtherWorksheetText;
    case kCategoryStatement:
        return kStatementText;
    default:
        return RGB(0, 0, 0);
    }
}

// Category 0, which a new item starts with, is not among these, so such a row is bold and, by
// CategoryColor, black.
bool IsNormalWeight(int16_t category) {
    return category == kCategoryItemization || category == kCategoryWorksheet || category == kCategoryOtherWorksheet;
}

} // namespace

zflPrintSelectionItem::zflPrintSelectionItem(const char* name, const char* type, zafBitmap* picture, int height)
    : zafBitmapListItem(name, height) {
    SetColumn(0, name, picture);
    SetColumn(1, type, nullptr);
}

// The header test comes before the selected test, so a chosen header keeps its own colours. A
// category 4 row is blue on white in the normal font; once selected it takes the highlight colours
// but keeps that font.
HFONT zflPrintSelectionItem::Prepare(CDC* dc, bool selected) const {
    if (IsHeader()) {
        dc->SetTextColor(kHeaderText);
        dc->SetBkColor(zafDrawingResources::Color(COLOR_WINDOW));
    } else if (selected) {
        dc->SetTextColor(zafDrawingResources::Color(COLOR_HIGHLIGHTTEXT));
        dc->SetBkColor(zafDrawingResources::Color(COLOR_HIGHLIGHT));
    } else {
        dc->SetTextColor(CategoryColor(category));
        dc->SetBkColor(RGB(255, 255, 255));
    }
    const HFONT font = IsHeader() || !IsNormalWeight(category) ? s_boldFont : s_normalFont;
    return font ? static_cast<HFONT>(dc->SelectObject(font)) : nullptr;
}

void zflPrintSelectionItem::DrawText(CDC* dc, const CRect& rect, bool selected, bool focused) {
    const COLORREF text = dc->GetTextColor();
    const COLORREF back = dc->GetBkColor();
    const HFONT previous = Prepare(dc, selected);
    zafMultiColumnItem::DrawText(dc, rect, selected, focused);
    // Null means Prepare selected no font, so there is none to put back.
    if (previous)
        dc->SelectObject(previous);
    dc->SetTextColor(text);
    dc->SetBkColor(back);
}

// For the current print row the focus step draws the whole text again instead of the base class's
// focus drawing.
void zflPrintSelectionItem::DrawFocus(CDC* dc, const CRect& rect, bool selected, bool focused) {
    if (!s_drawAsSelected) {
        zafListItem::DrawFocus(dc, rect, selected, focused);
        return;
    }
    DrawText(dc, rect, selected, focused);
}

BEGIN_MESSAGE_MAP(zflPrintSelectionListBox, zafBitmapColumnListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

zflPrintSelectionListBox::~zflPrintSelectionListBox() {
    // The statics are cleared only if they still hold this list's fonts. A list made later has put
    // its own there, and those must stay.
    if (s_normalFont == m_normalFont.GetSafeHandle())
        s_normalFont = nullptr;
    if (s_boldFont == m_boldFont.GetSafeHandle())
        s_boldFont = nullptr;
}

BOOL zflPrintSelectionListBox::SubclassDlgItem(UINT id, CWnd* dialog) {
    if (!zafBitmapColumnListBox::SubclassDlgItem(id, dialog))
        return FALSE;
    LOGFONT face = {};
    // Without a font the structure stays zeroed apart from the weight, and GDI picks a default
    // face.
    if (CFont* font = GetFont(); font && font->GetSafeHandle())
        ::GetObject(font->GetSafeHandle(), sizeof face, &face);
    face.lfWeight = kNormalWeight;
    m_normalFont.CreateFontIndirect(&face);
    face.lfWeight = kBoldWeight;
    m_boldFont.CreateFontIndirect(&face);
    s_normalFont = static_cast<HFONT>(m_normalFont.GetSafeHandle());
    s_boldFont = static_cast<HFONT>(m_boldFont.GetSafeHandle());
    return TRUE;
}

// SendMessage is synchronous: the parent's handler has finished before the calling method goes on.
void zflPrintSelectionListBox::Notify(UINT message, int row) {
    ::SendMessage(::GetParent(m_hWnd), message, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(this));
}

void zflPrintSelectionListBox::RedrawPlain(int row) {
    CRect rect;
    if (row >= 0 && GetItemRect(row, &rect) != LB_ERR)
        ::InvalidateRect(m_hWnd, &rect, TRUE);
}

int zflPrintSelectionListBox::SetCurrentPrintRow(int row) {
    if (row == -1) {
        // Clearing answers the row last drawn as printing, or -1 if none was, and not the row that
        // was set.
        const int drawn = m_drawnPrintRow;
        m_currentPrintRow = -1;
        m_drawnPrintRow = -1;
        // Every row goes back to showing whether it is chosen.
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return drawn;
    }
    if (row < 0 || row >= GetCount())
        return -1;
    // m_drawnPrintRow is left alone here. Going from row 3 to row 5, it stays 3 until row 5 is
    // painted, and DrawItem then uses it to repaint row 3 plain.
    m_currentPrintRow = row;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return row;
}

int zflPrintSelectionListBox::SetTopIndex(int row) {
    const int result = zafBitmapColumnListBox::SetTopIndex(row);
    if (result != LB_ERR)
        m_topIndex = row;
    return result;
}

int zflPrintSelectionListBox::SetCaretIndex(int row) {
    const int result = zafBitmapColumnListBox::SetCaretIndex(row, TRUE);
    if (result != LB_ERR) {
        // Moving the caret can scroll the list, so the top row is read again before the parent
        // hears of the move.
        m_topIndex = GetTopIndex();
        Notify(kMsgCaretMoved, row);
    }
    return result;
}

// A row outside the list, or one without an item, is left alone and the parent gets no message.
void zflPrintSelectionListBox::Toggle(int row) {
    const int state = GetSel(row);
    const zflPrintSelectionItem* item = Row(row);
    if (state == LB_ERR || !item)
        return;
    const BOOL chosen = !state;
    if (item->IsHeader()) {
        // The range includes both ends: a header in row 4 with three pages sets rows 4 to 7.
        SelItemRange(chosen, row, row + item->pageCount);
    } else {
        // A page row finds its header by its page number: page 2 in row 6 gives row 4. A form row
        // has page 0 and so finds itself, and the header steps below then have no further effect
        // on it.
        const int header = row - item->page;
        const zflPrintSelectionItem* head = Row(header);
        if (!chosen) {
            SetSel(header, FALSE);
        } else if (head && head->IsHeader()) {
            bool all = true;
            // The row itself counts as chosen because its own SetSel comes only after the loop.
            // With pages 5 and 7 chosen, choosing 6 also chooses header 4.
            for (int page = header + 1; page <= header + head->pageCount && all; ++page)
                all = page == row || GetSel(page) > 0;
            if (all)
                SetSel(header, TRUE);
        }
        SetSel(row, chosen);
    }
    m_topIndex = GetTopIndex();
    Notify(kMsgSelectionChanged, row);
}

// The click is not passed on to the list box's own handling, so focus, caret and choice are all
// set here. The parent hears of the caret first, then of the choice.
void zflPrintSelectionListBox::OnLButtonDown(UINT, CPoint point) {
    SetFocus();
    const int row = ItemFromPoint(point);
    if (row < 0)
        return;
    SetCaretIndex(row);
    Toggle(row);
}

void zflPrintSelectionListBox::OnKeyDown(UINT key, UINT, UINT) {
    const int page = CountFullyVisible();
    const int caret = GetCaretIndex();
    const int last = GetCount() - 1;
    switch (key) {
    case VK_SPACE:
        Toggle(caret);
        return;
    case VK_PRIOR:
        // One row of the old view is kept: with 10 visible rows, the caret goes from 20 to 11, and
        // from 5 to 0.
        SetCaretIndex(std::max(caret - page + 1, 0));
        return;
    case VK_NEXT:
        if (last >= 0)
            SetCaretIndex(std::min(caret + page - 1, last));
        return;
    case VK_END:
        if (last >= 0)
            SetCaretIndex(last);
        return;
    case VK_HOME:
        SetCaretIndex(0);
        return;
    case VK_LEFT:
    case VK_UP:
        if (caret > 0)
            SetCaretIndex(caret - 1);
        return;
    case VK_RIGHT:
    case VK_DOWN:
        if (caret < last)
            SetCaretIndex(caret + 1);
        return;
    default:
        // Only keys not handled above reach the list box itself, so its own selection rules cannot
        // act on the others.
        Default();
    }
}

void zflPrintSelectionListBox::DrawItem(DRAWITEMSTRUCT* item) {
    const int row = static_cast<int>(item->itemID);
    DRAWITEMSTRUCT drawn = *item;
    s_drawAsSelected = false;
    if (m_currentPrintRow >= 0) {
        if (row == m_currentPrintRow) {
            // The first paint of a new print row asks for the row before it to be repainted;
            // RedrawPlain ignores the -1 that stands for no such row. Later paints of the same row
            // add the focus state.
            if (m_drawnPrintRow != row) {
                RedrawPlain(m_drawnPrintRow);
                m_drawnPrintRow = row;
                drawn.itemState = ODS_SELECTED;
            } else {
                drawn.itemState = ODS_SELECTED | ODS_FOCUS;
            }
            drawn.itemAction |= ODA_DRAWENTIRE;
            s_drawAsSelected = true;
        } else {
            // While a row prints, chosen rows look unchosen. Only the copy is changed, so the
            // choice itself is kept.
            drawn.itemState &= ~ODS_SELECTED;
        }
    }
    zafBitmapColumnListBox::DrawItem(&drawn);
    s_drawAsSelected = false;
}
