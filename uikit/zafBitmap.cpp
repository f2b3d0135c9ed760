#include "uikit/zafBitmap.h"

#include "platform/kernel/module.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafDibLayout.h"
#include "uikit/zafResourceModuleSwitch.h"
#include "uikit/zafViewportShift.h"

zafBitmap::zafBitmap(zccStatus& status, UINT resourceId, HINSTANCE module) {
    if (status != kStatusOk)
        return;
    const zafResourceModuleSwitch use(module);
    const ByteSpan bytes = ResourceBytes(AfxGetResourceHandle(), MAKEINTRESOURCE(LOWORD(resourceId)), RT_BITMAP);
    if (bytes.empty()) {
        status = kStatusBitmapMissing;
        return;
    }
    zafDibLayout layout;
    status = zafDibLayout::ReadPacked(bytes, layout);
    if (status != kStatusOk)
        return;
    const std::vector<uint8_t> packed = layout.Pack();
    if (packed.empty() || !Adopt(CreateBitmapFromPackedDib(packed)))
        status = kStatusBadPicture;
}

zafBitmap::zafBitmap(HBITMAP bitmap) {
    Adopt(bitmap);
}

zafBitmap::~zafBitmap() {
    m_mask.reset();
    DeleteObject();
}

BITMAP zafBitmap::Describe() const {
    BITMAP description;
    if (!m_handle || !GetObject(sizeof description, &description))
        return {};
    return description;
}

int zafBitmap::NumColors() const {
    switch (BitsPerPixel()) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

int zafBitmap::BitsPerPixel() const {
    return Describe().bmBitsPixel;
}

int zafBitmap::Width() const {
    return Describe().bmWidth;
}

int zafBitmap::Height() const {
    return Describe().bmHeight;
}

CRect zafBitmap::GetRect() const {
    return {0, 0, Width(), Height()};
}

int zafBitmap::WidthBytes() const {
    return Describe().bmWidthBytes;
}

CBitmap* zafBitmap::GetMaskWithoutBitmap() const {
    return m_mask && !m_handle ? m_mask.get() : nullptr;
}

BOOL zafBitmap::IsOpaque(CPoint point, int) const {
    if (!m_mask)
        return TRUE;
    BITMAP mask{};
    if (!m_mask->GetObject(sizeof mask, &mask) || point.x < 0 || point.y < 0 || point.x >= mask.bmWidth ||
        point.y >= mask.bmHeight)
        return FALSE;
    std::vector<uint8_t> bits(static_cast<size_t>(mask.bmWidthBytes) * static_cast<size_t>(mask.bmHeight));
    if (m_mask->GetBitmapBits(static_cast<LONG>(bits.size()), bits.data()) != static_cast<LONG>(bits.size()))
        return FALSE;
    const uint8_t byte = bits[static_cast<size_t>(point.y) * mask.bmWidthBytes + point.x / 8];
    return (byte & (0x80 >> point.x % 8)) == 0;
}

zccStatus zafBitmap::DrawAt(CDC* dc, int x, int y, const zafDrawOptions& options) {
    const CRect whole = GetRect();
    if (whole.IsRectEmpty())
        return kStatusBadPicture;
    const CRect destination(CPoint(x, y), whole.Size());
    return Draw(dc, destination, whole, destination, CPoint(0, 0), options);
}

bool zafBitmap::ClipDrawRects(const CRect& destination, const CRect& source, const CRect& clip, CRect& visible,
                              CRect& visibleSource) {
    const CRect placed(destination.TopLeft(), source.Size());
    if (!visible.IntersectRect(&placed, &destination) || !visible.IntersectRect(&visible, &clip))
        return false;
    visibleSource = visible;
    visibleSource.OffsetRect(source.left - destination.left, source.top - destination.top);
    return true;
}

zccStatus zafBitmap::Draw(CDC* dc, const CRect& destination, const CRect& source, const CRect& clip, CPoint origin,
                          const zafDrawOptions& options) {
    CRect visible, from;
    if (!dc || !ClipDrawRects(destination, source, clip, visible, from))
        return kStatusOk;
    if (options.transparent && !m_mask) {
        if (const zccStatus status = CreateMask(dc, options.transparentColor); status != kStatusOk)
            return status;
    }
    CDC picture;
    if (!picture.CreateCompatibleDC(dc))
        return kStatusNotCreated;
    CBitmap* const previous = picture.SelectObject(this);
    const zafViewportShift shift(dc, origin);
    if (options.erase)
        ::ExtTextOut(dc->GetSafeHdc(), 0, 0, ETO_OPAQUE, &destination, nullptr, 0, nullptr);
    BOOL drawn = FALSE;
    if (!options.transparent) {
        drawn = dc->BitBlt(visible.left, visible.top, visible.Width(), visible.Height(), &picture, from.left, from.top,
                           SRCCOPY);
    } else {
        CDC mask;
        if (!mask.CreateCompatibleDC(dc)) {
            picture.SelectObject(previous);
            return kStatusNotCreated;
        }
        CBitmap* const previousMask = mask.SelectObject(m_mask.get());
        const COLORREF background = dc->SetBkColor(RGB(255, 255, 255));
        const COLORREF text = dc->SetTextColor(RGB(0, 0, 0));
        const int x = visible.left, y = visible.top, w = visible.Width(), h = visible.Height();
        drawn = dc->BitBlt(x, y, w, h, &picture, from.left, from.top, SRCINVERT) &&
                dc->BitBlt(x, y, w, h, &mask, from.left, from.top, SRCAND) &&
                dc->BitBlt(x, y, w, h, &picture, from.left, from.top, SRCINVERT);
        dc->SetBkColor(background);
        dc->SetTextColor(text);
        mask.SelectObject(previousMask);
    }
    picture.SelectObject(previous);
    return drawn ? kStatusOk : kStatusBadPicture;
}

zccStatus zafBitmap::Tile(CDC* dc, const CRect& area, const CRect& tile, const CRect& clip, CPoint origin,
                          const std::vector<CRect>* exclude, const zafDrawOptions& options) {
    CRect target;
    if (!dc || !target.IntersectRect(&area, &clip) || tile.IsRectEmpty())
        return kStatusOk;
    const int w = tile.Width(), h = tile.Height();
    // Tiles sit at origin + (column * w, row * h); only those that meet the target are drawn.
    auto first = [](int from, int at, int size) {
        const int offset = from - at;
        return offset >= 0 ? offset / size : -((-offset + size - 1) / size);
    };
    const int firstColumn = first(target.left, origin.x, w);
    const int lastColumn = first(target.right - 1, origin.x, w);
    const int firstRow = first(target.top, origin.y, h);
    const int lastRow = first(target.bottom - 1, origin.y, h);
    if (exclude) {
        for (const CRect& hole : *exclude)
            if (dc->ExcludeClipRect(hole.left, hole.top, hole.right, hole.bottom) == RGN_ERROR)
                return kStatusOutOfMemory;
    }
    zccStatus status = kStatusOk;
    for (int row = firstRow; row <= lastRow && status == kStatusOk; ++row) {
        for (int column = firstColumn; column <= lastColumn && status == kStatusOk; ++column) {
            const CRect placed(CPoint(origin.x + column * w, origin.y + row * h), CSize(w, h));
            status = Draw(dc, placed, tile, target, CPoint(0, 0), options);
        }
    }
    if (exclude) {
        CRgn region;
        if (!region.CreateRectRgnIndirect(&clip))
            return kStatusOutOfMemory;
        if (dc->SelectClipRgn(&region) == RGN_ERROR)
            return kStatusBadPicture;
    }
    return status;
}

zccStatus zafBitmap::MapToPalette(const zafPalette*) {
    return kStatusOk;
}

zccStatus zafBitmap::CreateMask(CDC* dc, COLORREF transparentColor) {
    if (m_mask)
        return kStatusBadPicture;
    const int width = Width(), height = Height();
    if (width <= 0 || height <= 0)
        return kStatusBadPicture;
    auto mask = std::make_unique<CBitmap>();
    if (!mask->CreateBitmap(width, height, 1, 1, nullptr))
        return kStatusOutOfMemory;
    CDC picture, target;
    if (!picture.CreateCompatibleDC(dc) || !target.CreateCompatibleDC(dc))
        return kStatusNotCreated;
    CBitmap* const previousPicture = picture.SelectObject(this);
    CBitmap* const previousTarget = target.SelectObject(mask.get());
    picture.SetBkColor(transparentColor);
    const BOOL made = target.BitBlt(0, 0, width, height, &picture, 0, 0, SRCCOPY);
    target.SelectObject(previousTarget);
    picture.SelectObject(previousPicture);
    if (!made)
        return kStatusBadPicture;
    m_mask = std::move(mask);
    return kStatusOk;
}
