/*
 * Keeps an 8-bit picture as a header with a colour table and a separate block of pixel rows, and
 * loads, recolours, copies and draws it. Bytes from a resource or a file meet in LoadBytes, where
 * zafDibLayout checks and unpacks them before the members are replaced. Mapping to a palette
 * rewrites both the colour table and the pixels, and CreateDDB does this to the picture itself
 * before it makes a device bitmap. Pixel access goes through PixelAddress, which hides whether the
 * rows are stored from the top or from the bottom; the GDI calls get the stored rows as they are.
 */
#include "uikit/zafDib.h"

#include "platform/kernel/files.h"
#include "platform/kernel/module.h"
#include "platform/kernel/reset.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafDibLayout.h"
#include "uikit/zafPalette.h"
#include "uikit/zafPaletteSelector.h"
#include "uikit/zafResourceModuleSwitch.h"

#include <cassert>
#include <cstring>

namespace {

bool s_skipDibColorMapping = false;
// The hook puts the flag back to its initial value; keep the two alike.
const ResetHook s_resetSkip(ResetStage::Application, [] { s_skipDibColorMapping = false; });

size_t RowBytes(int width) {
    // Rounds the bits of a row up to whole 32-bit words: a width of 5 gives (40 + 31) / 32 = 2
    // words, 8 bytes.
    return (static_cast<size_t>(width) * 8 + 31) / 32 * 4;
}

} // namespace

void SetSkipDibColorMapping(bool skip) {
    // Only later calls of MapToPalette see the flag; a picture that is already mapped keeps its
    // colours.
    s_skipDibColorMapping = skip;
}

// make_unique zeroes the structure, so an empty picture has width and height 0, black colours and
// BI_RGB as its compression.
zafDib::zafDib() : m_info(std::make_unique<BITMAPINFO>()) {
    m_info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    m_info->bmiHeader.biPlanes = 1;
    m_info->bmiHeader.biBitCount = 8;
}

zafDib::zafDib(int width, int height, int colorCount, bool topDown) : zafDib() {
    assert(width > 0 && height > 0 && colorCount >= 0 && colorCount <= 256);
    BITMAPINFOHEADER& h = m_info->bmiHeader;
    h.biWidth = width;
    // The sign of the height is the only record of the row order. The buffer is sized from the
    // positive height: 10 by 4 pixels take 4 rows of 12 bytes, 48 in all.
    h.biHeight = topDown ? -height : height;
    h.biClrUsed = static_cast<DWORD>(colorCount);
    m_pixels.assign(RowBytes(width) * static_cast<size_t>(height), 0);
    h.biSizeImage = static_cast<DWORD>(m_pixels.size());
}

zafDib::zafDib(zccStatus& status, UINT resourceId, const zafPalette* palette, HINSTANCE module) : zafDib() {
    if (status == kStatusOk)
        status = LoadResource(resourceId, module);
    if (status == kStatusOk && palette)
        status = MapToPalette(palette);
}

std::unique_ptr<zafDib> zafDib::zafDibFromFile(zccStatus& status, const char* fileName, const zafPalette* palette) {
    // The default constructor is private, so make_unique cannot call it. The object is returned
    // even when loading failed; the caller must look at the status, not for a null pointer.
    std::unique_ptr<zafDib> dib(new zafDib());
    if (status == kStatusOk)
        status = dib->LoadFile(fileName);
    if (status == kStatusOk && palette)
        status = dib->MapToPalette(palette);
    return dib;
}

zccStatus zafDib::LoadResource(UINT resourceId, HINSTANCE module) {
    // Declared before the lookup so that AfxGetResourceHandle is asked while the switch is in
    // effect. It lasts until the function returns, so LoadBytes runs under it too.
    const zafResourceModuleSwitch use(module);
    const ByteSpan bytes = ResourceBytes(AfxGetResourceHandle(), MAKEINTRESOURCE(LOWORD(resourceId)), RT_BITMAP);
    if (bytes.empty())
        return kStatusBitmapMissing;
    return LoadBytes(bytes, false);
}

zccStatus zafDib::LoadFile(const char* fileName) {
    const std::optional<Bytes> file = ReadNativeFile(NativePath(fileName ? fileName : ""));
    if (!file)
        return LastRunTimeError(kStatusOpenFailed);
    return LoadBytes(*file, true);
}

zccStatus zafDib::LoadBytes(ByteSpan bytes, bool isFile) {
    // The work is done in locals, and the members change only once the outcome is known. The
    // layout's pixels are a view into the argument, which must stay valid until Decompress has
    // copied them.
    zafDibLayout layout;
    zccStatus status = isFile ? zafDibLayout::ReadFile(bytes, layout) : zafDibLayout::ReadPacked(bytes, layout);
    // The layout reader accepts other depths as well, 4-bit RLE among them. They are refused here
    // because the rest of the class counts one byte per pixel.
    if (status == kStatusOk && layout.header.biBitCount != 8)
        status = kStatusBadPicture;
    std::vector<uint8_t> rows;
    if (status == kStatusOk)
        status = layout.Decompress(rows);
    if (status != kStatusOk) {
        // A picture that failed to load keeps no pixels.
        m_pixels.clear();
        // Takes over the blank header of a temporary picture, so width and height return to 0
        // along with the pixels.
        m_info = zafDib().m_info;
        return status;
    }
    // PixelAddress steps by this file's RowBytes, so the layout must pad its rows in the same way.
    assert(rows.size() == layout.RowBytes() * static_cast<size_t>(layout.Height()));
    m_info->bmiHeader = layout.header;
    // The rows are unpacked by now. GDI reads m_pixels according to this header, so it must no
    // longer announce RLE.
    m_info->bmiHeader.biCompression = BI_RGB;
    m_info->bmiHeader.biSizeImage = static_cast<DWORD>(rows.size());
    // The new table may be shorter than the one before; clearing it first keeps old colours from
    // showing behind it.
    std::memset(m_info->bmiColors, 0, sizeof m_info->bmiColors);
    std::copy(layout.colors.begin(), layout.colors.end(), m_info->bmiColors);
    m_pixels = std::move(rows);
    return kStatusOk;
}

int zafDib::Height() const {
    const LONG height = m_info->bmiHeader.biHeight;
    return height < 0 ? -height : height;
}

int zafDib::WidthBytes() const {
    return static_cast<int>(RowBytes(Width()));
}

const uint8_t* zafDib::PixelAddress(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height() || m_pixels.empty())
        return nullptr;
    const bool topDown = m_info->bmiHeader.biHeight < 0;
    // In a bottom-up picture of height 10, y = 0 is stored row 9. At a width of 5 its pixels start
    // at byte 9 * 8 = 72.
    const size_t row = static_cast<size_t>(topDown ? y : Height() - 1 - y);
    return m_pixels.data() + row * RowBytes(Width()) + static_cast<size_t>(x);
}

uint8_t* zafDib::PixelAddress(int x, int y) {
    // as_const selects the const overload; without it the function would call itself without end.
    return const_cast<uint8_t*>(std::as_const(*this).PixelAddress(x, y));
}

BOOL zafDib::IsOpaque(CPoint point, int transparentIndex) const {
    const uint8_t* pixel = PixelAddress(point.x, point.y);
    if (!pixel)
        return FALSE;
    // A negative index means that no colour is transparent, so a pixel inside the picture is then
    // opaque whatever its value.
    return transparentIndex < 0 || *pixel != transparentIndex;
}

zccStatus zafDib::CopyBits(zafDib& target, int targetX, int targetY, int width, int height, int sourceX, int sourceY,
                           int transparentIndex) const {
    // Keep only the part that lies inside both pictures.
    auto clip = [&](int& source, int& to, int& length, int sourceLimit, int targetLimit) {
        // Both starts move by the same amount, so the pixels still match up: source -3, target 5
        // and length 10 become 0, 8 and 7. The far ends are limited only afterwards, because they
        // are measured from the moved starts; a target 12 wide then leaves 4.
        const int before = std::max({0, -source, -to});
        source += before;
        to += before;
        length -= before;
        length = std::min({length, sourceLimit - source, targetLimit - to});
    };
    clip(sourceX, targetX, width, Width(), target.Width());
    clip(sourceY, targetY, height, Height(), target.Height());
    // Rectangles with nothing in common count as success, not as an error.
    if (width <= 0 || height <= 0)
        return kStatusOk;
    for (int row = 0; row < height; ++row) {
        // Addresses are taken anew for each row because the two pictures may store their rows in
        // opposite directions.
        const uint8_t* from = PixelAddress(sourceX, sourceY + row);
        uint8_t* to = target.PixelAddress(targetX, targetY + row);
        assert(from && to && PixelAddress(sourceX + width - 1, sourceY + row) &&
               target.PixelAddress(targetX + width - 1, targetY + row));
        if (transparentIndex < 0) {
            // The target may be this same picture, where the two ranges can overlap within a row;
            // memcpy would not allow that.
            std::memmove(to, from, static_cast<size_t>(width));
            continue;
        }
        for (int i = 0; i < width; ++i)
            if (from[i] != transparentIndex)
                to[i] = from[i];
    }
    return kStatusOk;
}

zccStatus zafDib::Draw(CDC* dc, const CRect& destination, const CRect& source, const CRect& clip, CPoint origin,
                       const zafDrawOptions& options) {
    CRect visible, from;
    if (!dc || !ClipDrawRects(destination, source, clip, visible, from))
        return kStatusOk;
    // The origin is shifted for the whole drawing and set back at the end. Leave no early return
    // in between, or the context keeps the shift.
    const CPoint previous = dc->OffsetViewportOrg(origin.x, origin.y);
    // Fills the whole destination with the context's background colour, not just the visible part.
    if (options.erase)
        ::ExtTextOut(dc->GetSafeHdc(), 0, 0, ETO_OPAQUE, &destination, nullptr, 0, nullptr);
    zccStatus status = kStatusOk;
    if (options.device) {
        // The source rows of a bottom-up picture count from its bottom.
        const int sourceY = m_info->bmiHeader.biHeight < 0 ? from.top : Height() - from.bottom;
        // With height 10 and source rows 2 to 5, sourceY is 10 - 5 = 5 in a bottom-up picture and
        // 2 in a top-down one.
        const int drawn = ::StretchDIBits(dc->GetSafeHdc(), visible.left, visible.top, visible.Width(),
                                          visible.Height(), from.left, sourceY, from.Width(), from.Height(),
                                          m_pixels.data(), m_info.get(), DIB_RGB_COLORS, SRCCOPY);
        if (drawn == 0)
            status = kStatusBadPicture;
    } else if (auto* carrier = dynamic_cast<zafDibCarrier*>(dc); carrier && carrier->CarriedDib()) {
        // CopyBits counts target pixels from the top left of the carried picture, so the corner
        // goes from logical to device coordinates, shifted origin included. This branch does not
        // stretch: the visible size serves for source and target alike.
        CPoint at = visible.TopLeft();
        dc->LPtoDP(&at);
        // Only the low byte of the colour is used, as a pixel index: PALETTEINDEX(5) gives 5. The
        // value -1 makes CopyBits copy whole rows.
        const int index = options.transparent ? static_cast<int>(options.transparentColor & 0xFF) : -1;
        status =
            CopyBits(*carrier->CarriedDib(), at.x, at.y, visible.Width(), visible.Height(), from.left, from.top, index);
    } else {
        status = kStatusBadPicture;
    }
    dc->SetViewportOrg(previous.x, previous.y);
    return status;
}

zccStatus zafDib::MapToPalette(const zafPalette* palette) {
    // Having nothing to map to is a success and leaves the picture as it is; CreateDDB relies on
    // this when it gets no palette.
    if (s_skipDibColorMapping || !palette || !palette->GetSafeHandle())
        return kStatusOk;
    const UINT entries = palette->EntryCount();
    const UINT colors = static_cast<UINT>(NumColors());
    if (entries == 0 || entries > 256)
        return kStatusBadPicture;
    // The map is built from the picture's own colours, so this must come before the table is
    // overwritten. If the nearest entry to colour 3 is 12, pixels of value 3 become 12, and slot
    // 12 receives that palette colour.
    uint8_t map[256] = {};
    for (UINT i = 0; i < colors; ++i) {
        const RGBQUAD& c = m_info->bmiColors[i];
        map[i] = static_cast<uint8_t>(palette->GetNearestPaletteIndex(RGB(c.rgbRed, c.rgbGreen, c.rgbBlue)));
    }
    // A pixel beyond the colour table has no colour of its own; it takes that of colour 0.
    for (UINT i = colors; i < 256; ++i)
        map[i] = map[0];
    PALETTEENTRY palette256[256];
    // The entries are fetched before the picture is touched, so a failure here leaves it
    // unchanged.
    if (palette->GetPaletteEntries(0, entries, palette256) != entries)
        return kStatusBadPicture;
    // Mapped pixels can use any palette index, so the count grows with the palette: a 16-colour
    // picture on a 256-entry palette then reports 256.
    if (entries > colors)
        m_info->bmiHeader.biClrUsed = entries;
    for (UINT i = 0; i < entries; ++i) {
        RGBQUAD& c = m_info->bmiColors[i];
        c.rgbRed = palette256[i].peRed;
        c.rgbGreen = palette256[i].peGreen;
        c.rgbBlue = palette256[i].peBlue;
    }
    for (uint8_t& pixel : m_pixels)
        pixel = map[pixel];
    return kStatusOk;
}

zccStatus zafDib::CreateMask(CDC*, COLORREF transparentColor) {
    // A picture gets one mask; a second call is refused instead of replacing it.
    if (m_mask)
        return kStatusBadPicture;
    const int width = Width(), height = Height();
    if (m_pixels.empty() || width <= 0 || height <= 0)
        return kStatusBadPicture;
    // The colour is an index (PALETTEINDEX) or the colour of a table entry.
    int index = -1;
    if ((transparentColor >> 24) == 0x01) {
        index = static_cast<int>(transparentColor & 0xFF);
    } else {
        // The first matching entry wins, so pixels of a later entry with the same colour stay
        // opaque. If none matches, index stays -1 and the mask has no transparent pixel.
        for (int i = 0; i < NumColors() && index < 0; ++i) {
            const RGBQUAD& c = m_info->bmiColors[i];
            if (RGB(c.rgbRed, c.rgbGreen, c.rgbBlue) == (transparentColor & 0xFFFFFF))
                index = i;
        }
    }
    // Monochrome rows are padded to 16 bits, the leftmost pixel in the top bit; white (1) is transparent.
    const size_t rowBytes = (static_cast<size_t>(width) + 15) / 16 * 2;
    std::vector<uint8_t> bits(rowBytes * static_cast<size_t>(height), 0);
    // Rows are written from the top, as CreateBitmap expects them. Pixel x = 10 lands in byte 1 as
    // 0x80 >> 2 = 0x20.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (index >= 0 && *PixelAddress(x, y) == index)
                bits[static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x / 8)] |= 0x80 >> (x % 8);
    auto mask = std::make_unique<CBitmap>();
    if (!mask->CreateBitmap(width, height, 1, 1, bits.data()))
        return kStatusOutOfMemory;
    m_mask = std::move(mask);
    return kStatusOk;
}

HBITMAP zafDib::CreateDDB(CDC* dc, const zafPalette* palette) {
    if (!dc || m_pixels.empty() || MapToPalette(palette) != kStatusOk)
        return nullptr;
    // Keeps the palette selected in the context while the bitmap is made; the mapped pixels were
    // chosen for its entries.
    const zafPaletteSelector selection(dc, palette);
    return ::CreateDIBitmap(dc->GetSafeHdc(), &m_info->bmiHeader, CBM_INIT, m_pixels.data(), m_info.get(),
                            DIB_RGB_COLORS);
}

zccStatus zafDib::ToBitmap(CDC* dc, const zafPalette* palette, CBitmap& target) {
    HBITMAP bitmap = CreateDDB(dc, palette);
    if (!bitmap)
        return kStatusOutOfMemory;
    // The new bitmap exists before the old one is deleted, so a failure above leaves the target as
    // it was. Attach needs an object that holds no handle; if it fails, the new bitmap has no
    // owner and is deleted here.
    target.DeleteObject();
    if (!target.Attach(bitmap)) {
        ::DeleteObject(bitmap);
        return kStatusBadPicture;
    }
    return kStatusOk;
}

std::unique_ptr<zafBitmap> zafDib::CreateBitmap(CDC* dc, const zafPalette* palette) {
    HBITMAP bitmap = CreateDDB(dc, palette);
    return bitmap ? std::make_unique<zafBitmap>(bitmap) : nullptr;
}
