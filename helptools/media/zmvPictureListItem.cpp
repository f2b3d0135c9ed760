/*
 * Draws a list item as a filled background, the picture in its own size and the base class's text
 * in the space left.
 */
#include "helptools/media/zmvPictureListItem.h"

#include "uikit/zafDib.h"

CRect zmvPictureListItem::GetPictureSize() const {
    return m_picture ? CRect(0, 0, m_picture->Width(), m_picture->Height()) : CRect();
}

void zmvPictureListItem::DrawText(CDC* dc, const CRect& rect, bool selected, bool focused) {
    CRect rest = rect;
    if (m_picture) {
        const COLORREF text = dc->GetTextColor();
        const COLORREF background = dc->GetBkColor();
        ::ExtTextOut(dc->GetSafeHdc(), 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
        const int width = m_picture->Width();
        const int height = m_picture->Height();
        StretchDIBits(dc->GetSafeHdc(), rect.left, rect.top, width, height, 0, 0, width, height,
                      m_picture->Pixels().data(), &m_picture->Info(), DIB_RGB_COLORS, SRCCOPY);
        // The base class draws the text in the colours the caller had set.
        dc->SetTextColor(text);
        dc->SetBkColor(background);
        // A picture 16 wide moves the text's left edge from 0 to 16.
        rest.left += width;
    }
    zafListItem::DrawText(dc, rest, selected, focused);
}
