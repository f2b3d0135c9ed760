/*
 * Checks the bytes of a bitmap and describes them as one uniform header, a colour table and a view
 * of the pixel data. ReadPacked and ReadFile differ only in where the header starts and whether a
 * pixel offset is given; both end in Read, which refuses bad values before it computes sizes from
 * them. Decompress then makes plain rows, through RleDecoder when the data is compressed, and Pack
 * writes those rows out uncompressed. The layout does not own its pixels, so the source bytes must
 * outlive it.
 */
#include "uikit/zafDibLayout.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr zccStatus kBad = kStatusBadProgramResource;
constexpr uint16_t kBmpSignature = 0x4D42; // "BM"

bool IsAllowedBitCount(uint16_t bits, bool core) {
    switch (bits) {
    case 1:
    case 4:
    case 8:
    case 24:
        return true;
    // Depth 32 is taken only with the longer header; 16 bits are refused with either.
    case 32:
        return !core;
    default:
        return false;
    }
}

// Unpacks RLE8 or RLE4 runs into rows of the same bit count, bottom row first as they come.
class RleDecoder {
public:
    RleDecoder(const zafDibLayout& layout, std::vector<uint8_t>& rows)
        : m_width(layout.Width()),
          m_height(layout.Height()),
          m_rowBytes(layout.RowBytes()),
          m_isFour(layout.header.biCompression == BI_RLE4),
          m_rows(rows) {
        // Jumps and early row ends leave pixels unwritten, and those must read as colour 0. Put
        // also depends on the zeros, because it merges 4-bit pixels into the byte with an OR.
        m_rows.assign(m_rowBytes * static_cast<size_t>(m_height), 0);
    }

    zccStatus Run(ByteSpan bytes) {
        ByteReader in(bytes);
        // Codes come in pairs, so a single byte left at the end is ignored.
        while (in.Remaining() >= 2) {
            const uint8_t count = in.U8();
            const uint8_t value = in.U8();
            if (count > 0) {
                // An RLE4 run alternates between the two halves of its value, high half first:
                // count 5 with 0x12 gives 1, 2, 1, 2, 1.
                for (int i = 0; i < count; ++i)
                    if (!Put(m_isFour ? (i % 2 ? value & 0x0F : value >> 4) : value))
                        return kBad;
                continue;
            }
            switch (value) {
            case 0: // end of row
                m_x = 0;
                // The row is not checked here. An end mark after the last row is harmless, and Put
                // refuses a pixel that would lie beyond it.
                ++m_y;
                break;
            case 1: // end of picture
                return kStatusOk;
            case 2: { // jump
                const uint8_t dx = in.U8();
                const uint8_t dy = in.U8();
                if (!in.Ok())
                    return kBad;
                m_x += dx;
                m_y += dy;
                // Standing exactly on the edge is allowed, since an end mark may follow; only a
                // pixel written there is an error.
                if (m_x > m_width || m_y > m_height)
                    return kBad;
                break;
            }
            default: { // literal pixels, padded to a whole number of 16-bit words
                // Five RLE4 pixels take 3 bytes and one byte of padding. The padding must be
                // skipped, or the next pair would be read one byte too early.
                const size_t length = m_isFour ? (value + 1) / 2 : value;
                const ByteSpan literal = in.Take(length);
                in.Skip(length % 2);
                if (!in.Ok())
                    return kBad;
                for (int i = 0; i < value; ++i) {
                    const uint8_t byte = literal[m_isFour ? i / 2 : i];
                    if (!Put(m_isFour ? (i % 2 ? byte & 0x0F : byte >> 4) : byte))
                        return kBad;
                }
                break;
            }
            }
        }
        // Runs that stop without their end mark leave the rest of the picture in colour 0.
        return kStatusOk;
    }

private:
    bool Put(uint8_t pixel) {
        // A run does not wrap into the next row; going past the right edge fails the whole
        // picture.
        if (m_x >= m_width || m_y >= m_height)
            return false;
        uint8_t& byte = m_rows[static_cast<size_t>(m_y) * m_rowBytes + (m_isFour ? m_x / 2 : m_x)];
        // The left pixel of a pair sits in the high half: x = 3 goes to the low half of byte 1.
        // The position only moves forward, so a half is never merged twice.
        if (m_isFour)
            byte |= m_x % 2 ? pixel : static_cast<uint8_t>(pixel << 4);
        else
            byte = pixel;
        ++m_x;
        return true;
    }

    int m_width;
    int m_height;
    size_t m_rowBytes;
    bool m_isFour;
    std::vector<uint8_t>& m_rows;
    int m_x = 0;
    int m_y = 0;
};

} // namespace

zccStatus zafDibLayout::ReadPacked(ByteSpan bytes, zafDibLayout& layout) {
    return Read(bytes, 0, std::nullopt, layout);
}

zccStatus zafDibLayout::ReadFile(ByteSpan bytes, zafDibLayout& layout) {
    ByteReader file(bytes);
    const uint16_t signature = file.U16();
    // Passes over the fields between the signature and the pixel offset, which stands at byte 10.
    file.Skip(8);
    const uint32_t pixelOffset = file.U32();
    if (!file.Ok() || signature != kBmpSignature)
        return kBad;
    return Read(bytes, kFileHeaderSize, pixelOffset, layout);
}

zccStatus zafDibLayout::Read(ByteSpan bytes, size_t headerStart, std::optional<size_t> pixelOffset,
                             zafDibLayout& layout) {
    // Starts from a blank layout. The short header has no compression field, so that value stays
    // as reset here and must mean BI_RGB. After a failure the layout may be half filled and is not
    // to be used.
    layout = {};
    ByteReader in(bytes);
    in.Seek(headerStart);
    const uint32_t headerSize = in.U32();
    if (!in.Ok())
        return kBad;
    const bool core = headerSize == kCoreHeaderSize;
    if (!core && (headerSize < kInfoHeaderSize || headerSize > kMaxHeaderSize))
        return kBad;
    BITMAPINFOHEADER& h = layout.header;
    h.biSize = static_cast<DWORD>(kInfoHeaderSize);
    if (core) {
        // The short header has unsigned 16-bit sizes, so its pictures are never top-down.
        h.biWidth = in.U16();
        h.biHeight = in.U16();
        h.biPlanes = in.U16();
        h.biBitCount = in.U16();
    } else {
        h.biWidth = in.I32();
        h.biHeight = in.I32();
        h.biPlanes = in.U16();
        h.biBitCount = in.U16();
        h.biCompression = in.U32();
        h.biSizeImage = in.U32();
        h.biXPelsPerMeter = in.I32();
        h.biYPelsPerMeter = in.I32();
        h.biClrUsed = in.U32();
        h.biClrImportant = in.U32();
        // A longer header has fields that are not read; the colour table begins after the
        // announced size, not after the last field read.
        in.Seek(headerStart + headerSize);
    }
    if (!in.Ok())
        return kBad;

    // Dimensions, planes, bit count and compression.
    const int64_t height = h.biHeight < 0 ? -int64_t{h.biHeight} : h.biHeight;
    // The height was negated in 64 bits, because the smallest 32-bit number has no positive
    // counterpart. With both sides bounded here, the products below work on limited numbers.
    if (h.biWidth <= 0 || h.biWidth > kMaxSide || height <= 0 || height > kMaxSide)
        return kBad;
    if (static_cast<size_t>(h.biWidth) * static_cast<size_t>(height) > kMaxPixels)
        return kBad;
    if (h.biPlanes != 1 || !IsAllowedBitCount(h.biBitCount, core))
        return kBad;
    const bool compressed = h.biCompression != BI_RGB;
    if (compressed) {
        const bool matches =
            (h.biCompression == BI_RLE8 && h.biBitCount == 8) || (h.biCompression == BI_RLE4 && h.biBitCount == 4);
        // Compressed rows are defined only from the bottom up, so a negative height is refused
        // along with a depth that does not fit the method.
        if (!matches || h.biHeight < 0)
            return kBad;
    }

    // The colour table.
    const uint32_t allColors = h.biBitCount <= 8 ? 1u << h.biBitCount : 0;
    // A stored count of 0 means the full table: 16 colours for 4 bits, 256 for 8. Depths of 24 and
    // 32 have none unless the header asks for up to 256.
    uint32_t colorCount = allColors;
    if (!core && h.biClrUsed != 0) {
        if (h.biClrUsed > 256 || (allColors != 0 && h.biClrUsed > allColors))
            return kBad;
        colorCount = h.biClrUsed;
    }
    const size_t entrySize = core ? 3 : 4;
    const ByteSpan table = in.Take(colorCount * entrySize);
    if (!in.Ok())
        return kBad;
    layout.colors.resize(colorCount);
    for (uint32_t i = 0; i < colorCount; ++i) {
        const uint8_t* entry = table.data() + i * entrySize;
        // Entries are stored blue, green, red, the order of RGBQUAD's fields; the fourth byte,
        // where there is one, is dropped.
        layout.colors[i] = {entry[0], entry[1], entry[2], 0};
    }
    // Writes the real count back, so that a full table stored as 0 reads as 256 to users such as
    // zafDib::NumColors.
    h.biClrUsed = colorCount;

    // The pixels, which must not begin inside the header or the table.
    const size_t start = pixelOffset.value_or(in.Position());
    if (start < in.Position() || start > bytes.size())
        return kBad;
    const ByteSpan rest = bytes.subspan(start);
    const size_t rowBytes = layout.RowBytes();
    if (!compressed) {
        const size_t needed = rowBytes * static_cast<size_t>(height);
        if (rest.size() < needed)
            return kBad;
        layout.pixels = rest.first(needed);
        // The size comes from the dimensions, whatever the header said, and bytes after the last
        // row are left out.
        h.biSizeImage = static_cast<DWORD>(needed);
        return kStatusOk;
    }
    // A size of 0 means that the runs reach to the end of the data. Fewer than 2 bytes cannot hold
    // even one code pair.
    size_t length = h.biSizeImage != 0 ? h.biSizeImage : rest.size();
    if (length > rest.size() || length < 2)
        return kBad;
    // A few bytes of runs cannot stand for a large picture: refuse what they could not fill.
    const size_t pixels = static_cast<size_t>(h.biWidth) * static_cast<size_t>(height);
    if (pixels > length * kMaxRlePixelsPerByte + static_cast<size_t>(h.biWidth))
        return kBad;
    layout.pixels = rest.first(length);
    h.biSizeImage = static_cast<DWORD>(length);
    return kStatusOk;
}

zccStatus zafDibLayout::Decompress(std::vector<uint8_t>& rows) const {
    if (header.biCompression == BI_RGB) {
        rows.assign(pixels.begin(), pixels.end());
        return kStatusOk;
    }
    const zccStatus status = RleDecoder(*this, rows).Run(pixels);
    // Rows decoded before the error are dropped, so the caller gets a whole picture or none.
    if (status != kStatusOk)
        rows.clear();
    return status;
}

std::vector<uint8_t> zafDibLayout::Pack() const {
    std::vector<uint8_t> rows;
    if (Decompress(rows) != kStatusOk)
        return {};
    ByteWriter out;
    // Writes the form that ReadPacked takes, without a file header. Compression and image size
    // describe the unpacked rows, while the height keeps its sign and with it the row order.
    out.U32(static_cast<uint32_t>(kInfoHeaderSize));
    out.U32(static_cast<uint32_t>(header.biWidth));
    out.U32(static_cast<uint32_t>(header.biHeight));
    out.U16(1);
    out.U16(header.biBitCount);
    out.U32(BI_RGB);
    out.U32(static_cast<uint32_t>(rows.size()));
    out.U32(0);
    out.U32(0);
    out.U32(static_cast<uint32_t>(colors.size()));
    out.U32(0);
    for (const RGBQUAD& color : colors) {
        out.U8(color.rgbBlue);
        out.U8(color.rgbGreen);
        out.U8(color.rgbRed);
        out.U8(0);
    }
    // The rows follow the table directly, because without a pixel offset Read looks for them right
    // there.
    Bytes packed = out.Data();
    packed.insert(packed.end(), rows.begin(), rows.end());
    return packed;
}
