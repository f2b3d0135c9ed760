/*
 * Turns a grid of pixels into the bytes of a device-independent bitmap. Pattern fills the grid and
 * the colour table, Packed writes header, colours and rows from them, and File puts the 14-byte
 * file header in front of that. ColorAt reads the same grid, so it gives the colour a correct
 * reader must find at a place, whatever layout was written.
 */
#include "tests/uikit/testpictures.h"

namespace {

// Writes one row in run-length form and closes it with the end-of-line mark 0 0. A literal row
// needs at least 3 pixels, because after a zero byte the values 0, 1 and 2 mean end of line, end
// of bitmap and a move.
void PutRleRow(ByteWriter& out, const std::vector<uint32_t>& row, bool four, bool literal) {
    const int width = static_cast<int>(row.size());
    if (literal && width >= 3) {
        out.U8(0).U8(static_cast<uint32_t>(width));
        size_t written = 0;
        for (int x = 0; x < width; x += four ? 2 : 1, ++written) {
            if (four)
                out.U8(row[x] << 4 | (x + 1 < width ? row[x + 1] : 0));
            else
                out.U8(row[x]);
        }
        // A literal run is filled up to an even number of bytes. Seven pixels take 7 bytes and a
        // zero at 8 bits, but 4 bytes and no zero at 4 bits; the count written before them is in
        // pixels either way.
        if (written % 2)
            out.U8(0);
    } else {
        for (int x = 0; x < width;) {
            int run = 1;
            // At 4 bits each pixel is written as a run of length 1 with its index in the high half
            // of the byte, so a row of 7 takes 14 bytes.
            if (four) {
                // Alternating pairs: a run of two pixels a, b repeated.
                out.U8(1).U8(row[x] << 4);
                ++x;
                continue;
            }
            // The length has to fit in one byte, hence the limit of 255. The indexes 5 5 5 9
            // become 3 5 and 1 9.
            while (x + run < width && row[x + run] == row[x] && run < 255)
                ++run;
            out.U8(static_cast<uint32_t>(run)).U8(row[x]);
            x += run;
        }
    }
    out.U8(0).U8(0);
}

} // namespace

TestPicture TestPicture::Pattern(int bits, bool core, bool topDown, DWORD compression) {
    TestPicture picture;
    picture.bits = bits;
    picture.core = core;
    picture.topDown = topDown;
    picture.compression = compression;
    const int colors = bits <= 8 ? 1 << bits : 0;
    // The casts keep only the low byte, so i = 7 gives a blue of 259 - 256 = 3. As 37 is odd, no
    // two of up to 256 entries share a blue value.
    for (int i = 0; i < colors; ++i)
        picture.colors.push_back(
            {static_cast<BYTE>(i * 37), static_cast<BYTE>(255 - i * 11), static_cast<BYTE>(i * 5 + 3), 0});
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t n = static_cast<uint32_t>(y * picture.width + x);
            // Two equal neighbours on the last row, so that a run encoding has a run to make.
            const uint32_t value = y == picture.height - 1 && x < 3 ? 1 : n;
            // An index wraps at the number of colours: with 16 colours pixel 16 has index 0 again.
            // Without a colour table pixel 1 becomes 0x0A1B2C + 0x102030 = 0x1A3B5C.
            picture.pixels.push_back(colors ? value % static_cast<uint32_t>(colors)
                                            : (value * 0x0A1B2Cu + 0x102030u) & 0xFFFFFFu);
        }
    }
    return picture;
}

COLORREF TestPicture::ColorAt(int x, int y) const {
    const uint32_t value = pixels[static_cast<size_t>(y * width + x)];
    // Pixels hold red in the high byte, a COLORREF holds it in the low one, so the parts are taken
    // out one by one.
    if (bits > 8)
        return RGB(value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF);
    const RGBQUAD& c = colors[value];
    return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
}

Bytes TestPicture::Packed() const {
    ByteWriter out;
    if (core) {
        // This short header has no field for compression or row direction, so a reader can't learn
        // of either from it.
        out.U32(12)
            .U16(static_cast<uint32_t>(width))
            .U16(static_cast<uint32_t>(height))
            .U16(1)
            .U16(static_cast<uint32_t>(bits));
    } else {
        // A negative height marks rows stored from the top down.
        out.U32(40).U32(static_cast<uint32_t>(width)).U32(static_cast<uint32_t>(topDown ? -height : height)).U16(1);
        out.U16(static_cast<uint32_t>(bits)).U32(compression).U32(0).U32(0).U32(0);
        out.U32(static_cast<uint32_t>(colors.size())).U32(0);
    }
    for (const RGBQUAD& c : colors) {
        out.U8(c.rgbBlue).U8(c.rgbGreen).U8(c.rgbRed);
        if (!core)
            out.U8(0);
    }
    // Rows in the order of the picture's layout.
    std::vector<std::vector<uint32_t>> rows;
    for (int y = 0; y < height; ++y)
        rows.emplace_back(pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
    if (!topDown)
        std::reverse(rows.begin(), rows.end());
    // The first stored row is literal and the others are runs, so one picture holds both
    // encodings. The 0 1 at the end marks the end of the bitmap.
    if (compression != BI_RGB) {
        for (size_t i = 0; i < rows.size(); ++i)
            PutRleRow(out, rows[i], compression == BI_RLE4, i == 0);
        out.U8(0).U8(1);
        return out.Data();
    }
    // Rows are filled up to a multiple of 4 bytes: 7 pixels take 4 bytes at 1 bit, 8 at 8 bits,
    // and 24 at 24 bits, of which 21 are pixels.
    const size_t rowBytes = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    for (const auto& row : rows) {
        const size_t start = out.Size();
        uint32_t accumulator = 0;
        int filled = 0;
        for (uint32_t value : row) {
            if (bits == 24) {
                out.U8(value & 0xFF).U8(value >> 8 & 0xFF).U8(value >> 16 & 0xFF);
            } else if (bits == 32) {
                out.U8(value & 0xFF).U8(value >> 8 & 0xFF).U8(value >> 16 & 0xFF).U8(0);
            } else {
                // The leftmost pixel ends up in the highest bits. With 1, 4 or 8 bits a pixel, the
                // byte fills up exactly.
                accumulator = accumulator << bits | value;
                filled += bits;
                if (filled == 8) {
                    out.U8(accumulator);
                    accumulator = 0;
                    filled = 0;
                }
            }
        }
        // Moves a last, partly filled byte up to the high bits: seven 4-bit pixels leave 4 bits,
        // which are shifted by 4.
        if (filled)
            out.U8(accumulator << (8 - filled));
        out.Zeros(rowBytes - (out.Size() - start));
    }
    return out.Data();
}

Bytes TestPicture::File() const {
    const Bytes packed = Packed();
    const size_t headerAndColors = (core ? 12 : 40) + colors.size() * (core ? 3 : 4);
    ByteWriter out;
    // Stored low byte first, this gives the letters BM. The last field is where the pixels start:
    // 14 + 40 + 256 * 4 = 1078 for 8 bits with the long header.
    out.U16(0x4D42)
        .U32(static_cast<uint32_t>(14 + packed.size()))
        .U32(0)
        .U32(static_cast<uint32_t>(14 + headerAndColors));
    out.Append(packed);
    return out.Data();
}
