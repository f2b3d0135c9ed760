/*
 * Holds a picture cut into equal frames, places one of them on the screen, hit-tests it and
 * reports moves, layer and frame changes and its own end to an optional host. LoadPicture or
 * RenderText makes a bitmap, SetPicture stores it and derives the frame size, and HitTest and Draw
 * map the item rectangle onto a frame from that. RealizeColor can exchange a DIB for a device
 * bitmap once. A text item keeps a one-bit picture and colours it at each drawing, so new colours
 * need no new rendering.
 */
#include "uikit/zafGraphicItem.h"

#include "uikit/uikitconstants.h"
#include "uikit/zafDib.h"
#include "uikit/zafPalette.h"
#include "uikit/zafViewportShift.h"

namespace {

// Never reset: a serial number names an item for the whole run.
uint16_t s_nextSerial = 1;

// PALETTEINDEX sets the top byte to 1 and RGB leaves it 0: PALETTEINDEX(5) is 0x01000005, and &
// 0xFF gives the 5 back.
constexpr bool IsPaletteIndex(COLORREF color) {
    return (color >> 24) == 0x01;
}

} // namespace

zafGraphicItem::zafGraphicItem() : m_serial(s_nextSerial++) {}

// Rows and columns are raised to at least 1 before loading, because LoadPicture passes them on to
// SetPicture, which divides by them. If the status already holds an error, the item stays without
// a picture but has used up a serial number.
zafGraphicItem::zafGraphicItem(zccStatus& status, UINT resourceId, bool isDib, int rows, int columns, COLORREF keyColor,
                               HINSTANCE module)
    : m_needsRealisation(isDib),
      m_rows(std::max(rows, 1)),
      m_columns(std::max(columns, 1)),
      m_keyColor(keyColor),
      m_serial(s_nextSerial++) {
    if (status == kStatusOk)
        status = LoadPicture(module, resourceId, isDib);
}

// The host is called through a plain pointer, so it must still exist here or have been taken off
// with SetHost(nullptr). The derived part of the item is already gone, so the host may use it only
// as a zafGraphicItem.
zafGraphicItem::~zafGraphicItem() {
    const CRect rect = GetRect();
    Tell(zafGraphicItemHost::kDeleted, &rect);
}

// The division drops the remainder: a picture 100 wide in 3 columns gives frames of 33, and its
// last pixel column belongs to none. Without a picture the frame size is 0 and the item rectangle
// is empty.
void zafGraphicItem::SetPicture(std::unique_ptr<zafBitmap> picture, int rows, int columns) {
    m_picture = std::move(picture);
    m_rows = std::max(rows, 1);
    m_columns = std::max(columns, 1);
    m_frameWidth = m_picture ? m_picture->Width() / m_columns : 0;
    m_frameHeight = m_picture ? m_picture->Height() / m_rows : 0;
}

zccStatus zafGraphicItem::LoadPicture(HINSTANCE module, UINT resourceId, bool isDib) {
    zccStatus status = kStatusOk;
    std::unique_ptr<zafBitmap> picture;
    if (isDib)
        picture = std::make_unique<zafDib>(status, resourceId, nullptr, module);
    else
        picture = std::make_unique<zafBitmap>(status, resourceId, module);
    if (status != kStatusOk)
        return status;
    // Reached only after a good load, so a failed one leaves the old picture and its frame size in
    // place.
    SetPicture(std::move(picture), m_rows, m_columns);
    return kStatusOk;
}

void zafGraphicItem::Tell(int kind, const CRect* rect, const CRect* second) {
    if (m_host)
        m_host->ItemChanged(this, kind, m_serial, rect, second);
}

BOOL zafGraphicItem::HitTest(CPoint point, int row, int column) {
    if (!m_picture || !GetRect().PtInRect(point))
        return FALSE;
    // One negative number is enough to take the current frame for both.
    if (row < 0 || column < 0) {
        row = m_row;
        column = m_column;
    }
    // From the point's coordinates to those of the picture: with the item at x 100, frames 32 wide
    // and column 2, a point at x 110 becomes 110 - 100 + 64 = 74.
    const CPoint local(point.x - m_x + column * m_frameWidth, point.y - m_y + row * m_frameHeight);
    if (auto* dib = dynamic_cast<zafDib*>(m_picture.get())) {
        // A DIB is tested by colour index, so an RGB key is first looked up in the colour table.
        // The first equal entry counts, and -1 is passed on when there is none.
        int index = -1;
        if (IsPaletteIndex(m_keyColor)) {
            index = static_cast<int>(m_keyColor & 0xFF);
        } else {
            for (int i = 0; i < dib->NumColors(); ++i) {
                const RGBQUAD& c = dib->Colors()[i];
                if (RGB(c.rgbRed, c.rgbGreen, c.rgbBlue) == (m_keyColor & 0xFFFFFF)) {
                    index = i;
                    break;
                }
            }
        }
        return dib->IsOpaque(local, index);
    }
    if (!m_picture->Mask()) {
        CDC screen;
        screen.CreateCompatibleDC(nullptr);
        m_picture->CreateMask(&screen, m_keyColor);
    }
    return m_picture->IsOpaque(local);
}

zccStatus zafGraphicItem::MapToPalette(const zafPalette* palette) {
    return m_picture ? m_picture->MapToPalette(palette) : kStatusOk;
}

// The flag is cleared only at the end, so a call after a failure tries again and a call after
// success returns at once.
zccStatus zafGraphicItem::RealizeColor(CDC* dc, const zafPalette* palette) {
    auto* dib = dynamic_cast<zafDib*>(m_picture.get());
    if (!m_needsRealisation || !dib)
        return kStatusOk;
    std::unique_ptr<zafBitmap> bitmap = dib->CreateBitmap(dc, palette);
    if (!bitmap)
        return kStatusOutOfMemory;
    // Must come before SetPicture, which deletes the DIB whose colour table is read here. The
    // palette's entry goes before the DIB's own; if neither has the index, the key colour stays as
    // it is.
    if (IsPaletteIndex(m_keyColor)) {
        const UINT index = m_keyColor & 0xFF;
        PALETTEENTRY entry{};
        if (palette && palette->GetPaletteEntries(index, 1, &entry) == 1) {
            m_keyColor = RGB(entry.peRed, entry.peGreen, entry.peBlue);
        } else if (index < static_cast<UINT>(dib->NumColors())) {
            const RGBQUAD& c = dib->Colors()[index];
            m_keyColor = RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
        }
    }
    SetPicture(std::move(bitmap), m_rows, m_columns);
    m_needsRealisation = false;
    return kStatusOk;
}

void zafGraphicItem::Invalidate(BOOL now) {
    const CRect rect = GetRect();
    Tell(now ? zafGraphicItemHost::kChangedNow : zafGraphicItemHost::kChanged, &rect);
}

BOOL zafGraphicItem::MoveTo(int x, int y, BOOL now) {
    if (x == m_x && y == m_y)
        return FALSE;
    // Taken before the move, so that the host can repaint the place left as well as the new one.
    const CRect before = GetRect();
    m_x = x;
    m_y = y;
    const CRect after = GetRect();
    Tell(now ? zafGraphicItemHost::kMovedNow : zafGraphicItemHost::kMoved, &before, &after);
    return TRUE;
}

BOOL zafGraphicItem::SetLayer(int layer, BOOL now) {
    if (layer == m_layer)
        return FALSE;
    m_layer = layer;
    const CRect rect = GetRect();
    Tell(now ? zafGraphicItemHost::kLayeredNow : zafGraphicItemHost::kLayered, &rect);
    return TRUE;
}

BOOL zafGraphicItem::SetFrame(int row, int column, BOOL now) {
    if (row == m_row && column == m_column)
        return FALSE;
    m_row = row;
    m_column = column;
    // All frames have the same size, so the item rectangle stays and one notice covers the old and
    // the new frame.
    Invalidate(now);
    return TRUE;
}

void zafGraphicItem::TakeTransparentFromCorner() {
    if (auto* dib = dynamic_cast<zafDib*>(m_picture.get()))
        if (const uint8_t* corner = dib->PixelAddress(0, 0))
            m_keyColor = PALETTEINDEX(*corner);
}

zccStatus zafGraphicItem::Draw(CDC* dc, const CRect& clip, BOOL device, BOOL transparent, CPoint origin) {
    if (!m_picture)
        return kStatusBadPicture;
    zafDrawOptions options;
    options.device = device;
    options.transparent = transparent;
    options.transparentColor = m_keyColor;
    return m_picture->Draw(dc, GetRect(), FrameRect(m_row, m_column), clip, origin, options);
}

// Measures the text, draws it into a one-bit bitmap and makes that the picture. The old picture
// goes first, so if the context or the bitmap cannot be made the item has none, and Draw answers
// kStatusBadPicture. A failing DrawText is only reported: the picture is still taken over.
zccStatus zafTextItem::RenderText(const char* text, const CFont* font, const CRect& layout, UINT format,
                                  bool withFocusRow) {
    m_picture.reset();
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return kStatusNotCreated;
    const HGDIOBJ previousFont = font ? dc.SelectObject(font->GetSafeHandle()) : nullptr;
    zccStatus status = kStatusOk;
    // With DT_NOCLIP nothing is measured, and the size of the layout rectangle stands.
    CRect measured(0, 0, layout.Width(), layout.Height());
    if (!(format & DT_NOCLIP) &&
        ::DrawText(dc.GetSafeHdc(), text, -1, &measured, format | DT_CALCRECT | DT_EXPANDTABS) == 0)
        status = kStatusBadPicture;
    CRect picture(0, 0, std::max(measured.Width(), 1), std::max(measured.Height(), 1));
    const int shift = withFocusRow ? 4 : 0;
    // With the shift of 4 this leaves 4 pixels free on both sides: a text 60 wide gets a frame of
    // 68 and stands from 4 to 64.
    if (withFocusRow)
        picture.right += 8;
    const int rows = withFocusRow ? 2 : 1;
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->CreateBitmap(picture.Width(), picture.Height() * rows, 1, 1, nullptr)) {
        if (previousFont)
            dc.SelectObject(previousFont);
        return kStatusOutOfMemory;
    }
    CBitmap* const previousBitmap = dc.SelectObject(bitmap.get());
    // The bitmap is created without initial bits, and DrawText fills the background only behind
    // the text, so all of it must be made white first.
    dc.PatBlt(0, 0, picture.Width(), picture.Height() * rows, WHITENESS);
    dc.SetBkColor(RGB(255, 255, 255));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(OPAQUE);
    CRect textRect(shift, 0, shift + measured.Width(), measured.Height());
    if (::DrawText(dc.GetSafeHdc(), text, -1, &textRect, format | DT_EXPANDTABS | DT_EXTERNALLEADING) == 0 && text &&
        *text)
        status = kStatusBadPicture;
    if (withFocusRow) {
        // The plain text is copied down before the focus rectangle is drawn, which keeps the first
        // frame free of it.
        dc.BitBlt(0, picture.Height(), picture.Width(), picture.Height(), &dc, 0, 0, SRCCOPY);
        const CRect focus(0, picture.Height(), picture.Width(), 2 * picture.Height());
        ::DrawFocusRect(dc.GetSafeHdc(), &focus);
    }
    // A bitmap can be selected into only one context at a time, so it must leave this one before
    // Draw can select it into another.
    dc.SelectObject(previousBitmap);
    if (previousFont)
        dc.SelectObject(previousFont);
    const int row = m_row, column = m_column;
    SetPicture(std::make_unique<zafBitmap>(bitmap->Detach()), rows, 1);
    m_x = layout.left;
    m_y = layout.top;
    m_row = row;
    m_column = column;
    m_keyColor = RGB(255, 255, 255);
    m_needsRealisation = false;
    return status;
}

BOOL zafTextItem::SetColors(COLORREF text, COLORREF shadow, BOOL now) {
    if (text == m_textColor)
        return FALSE;
    m_textColor = text;
    m_shadowColor = shadow;
    Invalidate(now);
    return TRUE;
}

zccStatus zafTextItem::Draw(CDC* dc, const CRect& clip, BOOL, BOOL, CPoint origin) {
    if (!m_picture || !dc)
        return kStatusBadPicture;
    const CRect rect = GetRect();
    const CRect source = FrameRect(m_row, m_column);
    CRect visible;
    if (!visible.IntersectRect(&rect, &clip))
        return kStatusOk;
    // Skips in the picture what the clip cuts off: with the item at x 10 and the clip from x 15,
    // copying starts 5 pixels into the frame.
    const CPoint from(source.left + visible.left - rect.left, source.top + visible.top - rect.top);
    CDC mask;
    if (!mask.CreateCompatibleDC(dc))
        return kStatusNotCreated;
    CBitmap* const previousBitmap = mask.SelectObject(m_picture.get());
    const zafViewportShift shift(dc, origin);
    // Copying one-bit pixels to a colour context gives 0 bits the text colour and 1 bits the
    // background colour. Black and white thus turn letters into all zeros and paper into all ones,
    // as SRCAND below needs.
    const COLORREF background = dc->SetBkColor(RGB(255, 255, 255));
    const COLORREF textColor = dc->SetTextColor(RGB(0, 0, 0));
    // Colours the letters alone by XOR with the brush, AND with the mask, and XOR again. For a
    // destination byte 0x5A and a brush byte 0x0F the first step gives 0x55; paper keeps that and
    // returns to 0x5A, while a letter becomes 0 and then 0x0F.
    auto paint = [&](COLORREF color, int dy) {
        CBrush brush(color);
        CBrush* const previous = dc->SelectObject(&brush);
        const int x = visible.left, y = visible.top + dy, w = visible.Width(), h = visible.Height();
        dc->PatBlt(x, y, w, h, PATINVERT);
        dc->BitBlt(x, y, w, h, &mask, from.x, from.y, SRCAND);
        dc->PatBlt(x, y, w, h, PATINVERT);
        dc->SelectObject(previous);
    };
    // The shadow goes first, so that the text covers it where they overlap; equal colours mean no
    // shadow.
    if (m_shadowColor != m_textColor)
        paint(m_shadowColor, 1);
    paint(m_textColor, 0);
    dc->SetBkColor(background);
    dc->SetTextColor(textColor);
    mask.SelectObject(previousBitmap);
    return kStatusOk;
}
