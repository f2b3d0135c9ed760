/*
 * Draws the rows of a list, either as one text or as a text and a picture per column. The
 * multi-column item puts each column's text into m_text in turn and lets the base class paint it.
 * Column edges are read through shared pointers at each drawing, so a changed number takes effect
 * at the next one without touching the items.
 */
#include "uikit/zafListItem.h"

#include "platform/mfc/dc.h"

namespace {

constexpr int kTextIndent = 4;
constexpr int kPictureGap = 2;

} // namespace

zccPtrArray<int16_t>& zafColumnPositions() {
    // Lives to the end of the program, like the lists that read it.
    static zccPtrArray<int16_t>& s_positions = *new zccPtrArray<int16_t>();
    return s_positions;
}

// The ExtTextOut without text only fills the rectangle. Both flags are ignored, so the caller must
// set the colours of a selected row in the context beforehand.
void zafListItem::DrawText(CDC* dc, const CRect& rect, bool, bool) {
    ::ExtTextOut(dc->GetSafeHdc(), 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    CRect text = rect;
    text.left += kTextIndent;
    ::DrawText(dc->GetSafeHdc(), m_text, -1, &text, DT_SINGLELINE | DT_VCENTER);
}

void zafListItem::DrawFocus(CDC* dc, const CRect& rect, bool, bool) {
    CRect measured = rect;
    ::DrawText(dc->GetSafeHdc(), m_text, -1, &measured, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    const int height = measured.Height();
    // Only the measured height counts: a text 14 high in a row from 100 to 120 gives a band from
    // 103 to 117.
    CRect band(rect.left, rect.top + (rect.Height() - height) / 2, rect.right, 0);
    band.bottom = band.top + height;
    ::DrawFocusRect(dc->GetSafeHdc(), &band);
}

zafMultiColumnItem::zafMultiColumnItem(int columns, int16_t* const* positions, const char* const* texts,
                                       zafBitmap* const* pictures, int height)
    : zafListItem(columns > 0 && texts ? texts[0] : "", height) {
    for (int c = 0; c < columns; ++c) {
        m_texts.push_back(std::make_unique<CString>(texts ? texts[c] : ""));
        m_pictures.push_back(pictures ? pictures[c] : nullptr);
        if (positions)
            zafColumnPositions().Append(positions[c]);
    }
}

// The array keeps the pointers and not the numbers, so the numbers must live as long as items are
// drawn by them.
int zafMultiColumnItem::SetColumnPositions(const std::vector<int16_t*>& positions) {
    zccPtrArray<int16_t>& all = zafColumnPositions();
    all.RemoveAll();
    for (int16_t* position : positions)
        all.Append(position);
    return static_cast<int>(positions.size());
}

// The answer is good only until SetColumn replaces that column's text, which makes a new CString.
const CString* zafMultiColumnItem::GetColumn(int n) const {
    return n >= 0 && n < ColumnCount() ? m_texts[static_cast<size_t>(n)].get() : nullptr;
}

int zafMultiColumnItem::SetColumn(int n, const char* text, zafBitmap* picture) {
    if (n < 0 || n > ColumnCount())
        return -1;
    if (n == ColumnCount()) {
        m_texts.push_back(std::make_unique<CString>(text));
        m_pictures.push_back(picture);
        return 0;
    }
    m_texts[static_cast<size_t>(n)] = std::make_unique<CString>(text);
    // A null picture keeps the old one here, whereas an appended column stores the null.
    if (picture)
        m_pictures[static_cast<size_t>(n)] = picture;
    return 0;
}

CRect zafMultiColumnItem::PicturePart(const zafBitmap& picture, bool) const {
    return picture.GetRect();
}

CRect zafBitmapListItem::PicturePart(const zafBitmap& picture, bool selected) const {
    const CRect whole = picture.GetRect();
    const int half = whole.Width() / 2;
    // A strip 33 wide has halves of 16: 0 to 16 when selected, 16 to 32 otherwise.
    return selected ? CRect(0, 0, half, whole.Height()) : CRect(half, 0, 2 * half, whole.Height());
}

void zafMultiColumnItem::DrawText(CDC* dc, const CRect& rect, bool selected, bool focused) {
    const zccPtrArray<int16_t>& positions = zafColumnPositions();
    for (int c = 0; c < ColumnCount(); ++c) {
        const int16_t* left = positions.At(static_cast<size_t>(c));
        const int16_t* right = positions.At(static_cast<size_t>(c + 1));
        // The last column runs to the row's right edge: positions 0, 80 and 150 in a row ending at
        // 300 give 0-80, 80-150 and 150-300.
        CRect column(left ? *left : rect.left, rect.top, c + 1 < ColumnCount() && right ? *right : rect.right,
                     rect.bottom);
        m_text = *m_texts[static_cast<size_t>(c)];
        zafBitmap* picture = m_pictures[static_cast<size_t>(c)];
        CRect textRect = column;
        ::ExtTextOut(dc->GetSafeHdc(), 0, 0, ETO_OPAQUE, &column, nullptr, 0, nullptr);
        if (picture && !picture->GetRect().IsRectEmpty()) {
            const CRect part = PicturePart(*picture, selected);
            const CPoint at(column.left + kPictureGap, column.top + (column.Height() - part.Height()) / 2);
            zafDrawOptions transparent;
            transparent.transparent = true;
            picture->Draw(dc, CRect(at, part.Size()), part, column, CPoint(0, 0), transparent);
            // Starts the text area after the picture, since the base class fills its whole
            // rectangle and would paint over it.
            textRect.left = at.x + part.Width();
        }
        zafListItem::DrawText(dc, textRect, selected, focused);
    }
    // Text() and DrawFocus read m_text, so the first column's text must be back in it.
    if (ColumnCount() > 0)
        m_text = *m_texts[0];
}
