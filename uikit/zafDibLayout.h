#pragma once

// The layout of a picture as a bitmap resource or a .BMP file holds it, and its checking reader. Every number is
// least significant byte first, and every byte is outside input: a picture is used only after all of the checks
// below have passed, so that nothing is read beyond the bytes that are there and nothing is allocated beyond
// what they can fill.
//
//     file header (.BMP files only, 14 bytes)
//     0   u16  "BM"
//     2   u32  file size (not trusted)
//     6   u32  reserved
//     10  u32  offset of the pixels from the start of the file
//
//     info header (40 bytes or more)            core header (12 bytes)
//     0   u32  header size                      0   u32  12
//     4   i32  width                            4   u16  width
//     8   i32  height; below 0: top row first   6   u16  height
//     12  u16  planes, 1                        8   u16  planes, 1
//     14  u16  bits per pixel: 1 4 8 24 32      10  u16  bits per pixel: 1 4 8 24
//     16  u32  compression: none, RLE8 (8 bits), RLE4 (4 bits); compressed ones are bottom-up
//     20  u32  bytes of pixels; 0 for uncompressed ones
//     32  u32  colours in the table; 0: all that the bit count allows
//
// The colour table follows the header: 4 bytes (blue, green, red, spare) per colour after an info header, 3 after
// a core header. Then the pixels: rows from the bottom unless the height is negative, each padded to 4 bytes, the
// leftmost pixel in the top bits. RLE8 and RLE4 pixels are runs of two bytes (count, value), or escapes after a 0:
// 0 end of row, 1 end of picture, 2 dx dy a jump, n >= 3 n literal pixels padded to two bytes.

#include "foundation/status.h"
#include "platform/gdi/gditypes.h"
#include "platform/kernel/bytes.h"

#include <optional>
#include <vector>

struct zafDibLayout {
    static constexpr size_t kFileHeaderSize = 14;
    static constexpr size_t kCoreHeaderSize = 12;
    static constexpr size_t kInfoHeaderSize = 40;
    static constexpr size_t kMaxHeaderSize = 124;
    // Far beyond any screen of the program's time, and still small enough to allocate without a second thought.
    static constexpr int kMaxSide = 16384;
    static constexpr size_t kMaxPixels = size_t{16} << 20;
    // A run of two bytes gives at most 255 pixels.
    static constexpr size_t kMaxRlePixelsPerByte = 128;

    // The picture as the reader found it: a header widened to an info header, the colours, and the pixels.
    BITMAPINFOHEADER header{};
    std::vector<RGBQUAD> colors;
    ByteSpan pixels;

    int Width() const { return header.biWidth; }
    int Height() const { return header.biHeight < 0 ? -header.biHeight : header.biHeight; }
    bool IsTopDown() const { return header.biHeight < 0; }
    size_t RowBytes() const { return (static_cast<size_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4; }

    // The bytes of a bitmap resource: header, colours, then the pixels up to the end.
    static zccStatus ReadPacked(ByteSpan bytes, zafDibLayout& layout);
    // A whole .BMP file; the pixels start where its file header says.
    static zccStatus ReadFile(ByteSpan bytes, zafDibLayout& layout);

    // The pixels as uncompressed rows of the same bit count and row order. Runs that leave the picture, or pixels
    // beyond the bytes there are, give kStatusBadProgramResource. What the runs leave out is colour 0.
    zccStatus Decompress(std::vector<uint8_t>& rows) const;
    // A packed picture (header, colours, uncompressed pixels) of this one, for the platform's bitmap calls.
    std::vector<uint8_t> Pack() const;

private:
    static zccStatus Read(ByteSpan bytes, size_t headerStart, std::optional<size_t> pixelOffset, zafDibLayout& layout);
};
