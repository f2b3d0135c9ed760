#pragma once

// Device-independent bitmaps. Internal to platform/gdi.
//
// A packed one, as a resource holds it, is little-endian:
//
//     info header (40 bytes or more)            core header (12 bytes)
//     0   u32  header size                      0   u32  12
//     4   i32  width                            4   u16  width
//     8   i32  height; below 0: top row first   6   u16  height
//     12  u16  planes                           8   u16  planes
//     14  u16  bits per pixel                   10  u16  bits per pixel
//     16  u32  compression
//     32  u32  colours in the table; 0: all
//
// The colour table follows (blue, green, red and, after an info header, a spare byte), then the rows, each padded
// to four bytes, the leftmost pixel in the top bits.

#include "platform/gdi/objects.h"
#include "platform/kernel/bytes.h"

namespace gdi {

struct Dib {
    // The bits are whatever follows the colour table.
    static std::optional<Dib> FromPacked(ByteSpan bytes);
    static std::optional<Dib> FromInfo(const BITMAPINFO* info, const void* bits, UINT usage, const Palette& palette);

    size_t RowSize() const { return (static_cast<size_t>(width) * bitCount + 31) / 32 * 4; }
    // A rectangle within the picture, its rows counted from the top. Nothing when the bits are too short.
    std::optional<Image> Decode(const RECT& area) const;
    std::optional<Image> Decode() const { return Decode({0, 0, width, height}); }
    bool IsBlackAndWhite() const;

    int width = 0;
    int height = 0;
    bool isTopDown = false;
    int bitCount = 0;
    DWORD compression = BI_RGB;
    std::vector<Pixel> colors;
    ByteSpan bits;
};

} // namespace gdi
