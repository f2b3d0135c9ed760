#include "platform/gdi/dib.h"

#include "platform/kernel/rect.h"

#include <cstdlib>

namespace gdi {
namespace {

constexpr DWORD kCoreHeaderSize = 12;
constexpr DWORD kInfoHeaderSize = 40;

std::optional<Dib> FromHeader(const BITMAPINFOHEADER& header) {
    const int depth = header.biBitCount;
    const bool isPlain =
        header.biCompression == BI_RGB && (depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 32);
    const bool isRunLength =
        (header.biCompression == BI_RLE8 && depth == 8) || (header.biCompression == BI_RLE4 && depth == 4);
    const DWORD maxColors = depth <= 8 ? 1u << depth : 256;
    if (!(isPlain || isRunLength) || header.biClrUsed > maxColors ||
        !Image::IsSensibleSize(header.biWidth, std::abs(int64_t{header.biHeight})))
        return std::nullopt;
    Dib dib;
    dib.width = header.biWidth;
    dib.height = std::abs(header.biHeight);
    dib.isTopDown = header.biHeight < 0;
    dib.bitCount = depth;
    dib.compression = header.biCompression;
    dib.colors.resize(header.biClrUsed != 0 || depth > 8 ? header.biClrUsed : maxColors);
    return dib;
}

BITMAPINFOHEADER ReadHeader(ByteReader& reader) {
    BITMAPINFOHEADER header = {};
    header.biSize = reader.U32();
    const bool isCore = header.biSize == kCoreHeaderSize;
    header.biWidth = isCore ? reader.U16() : reader.I32();
    header.biHeight = isCore ? reader.U16() : reader.I32();
    header.biPlanes = reader.U16();
    header.biBitCount = reader.U16();
    if (isCore)
        return header;
    if (header.biSize < kInfoHeaderSize)
        reader.Fail();
    header.biCompression = reader.U32();
    header.biSizeImage = reader.U32();
    header.biClrUsed = reader.Seek(offsetof(BITMAPINFOHEADER, biClrUsed)).U32();
    reader.Seek(header.biSize);
    return header;
}

size_t ColorEntrySize(const BITMAPINFOHEADER& header) {
    return header.biSize == kCoreHeaderSize ? 3 : sizeof(RGBQUAD);
}

void ReadColors(ByteReader& reader, size_t entrySize, std::span<Pixel> colors) {
    for (Pixel& color : colors) {
        color = reader.U16();
        color |= Pixel{reader.U8()} << 16;
        reader.Skip(entrySize - 3);
    }
}

unsigned Nibble(unsigned byte, unsigned index) {
    return index % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// Pairs of (count, value). Count 0 is an escape: value 0 ends the row, 1 the picture, 2 moves by the next two
// bytes, and any other is a number of literal pixels, padded to an even number of bytes.
Bytes ExpandRuns(const Dib& dib, size_t rowSize) {
    enum Escape { EndOfRow, EndOfPicture, Move };
    Bytes indices(rowSize * dib.height);
    const bool isNibbles = dib.compression == BI_RLE4;
    size_t x = 0;
    size_t y = 0;
    const auto put = [&](unsigned byte, unsigned position) {
        if (x < static_cast<size_t>(dib.width))
            indices[y * rowSize + x] = static_cast<uint8_t>(isNibbles ? Nibble(byte, position) : byte);
        ++x;
    };
    for (ByteReader reader(dib.bits); reader.Remaining() >= 2 && y < static_cast<size_t>(dib.height);) {
        const unsigned count = reader.U8();
        const unsigned value = reader.U8();
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i)
                put(value, i);
        } else if (value == EndOfRow) {
            x = 0;
            ++y;
        } else if (value == EndOfPicture) {
            break;
        } else if (value == Move) {
            x += reader.U8();
            y += reader.U8();
        } else {
            const unsigned size = isNibbles ? (value + 1) / 2 : value;
            const ByteSpan literal = reader.Take(size + size % 2);
            for (unsigned i = 0; reader.Ok() && i < value; ++i)
                put(literal[isNibbles ? i / 2 : i], i);
        }
    }
    return indices;
}

// A pair of bytes gives at most 255 pixels, so runs cannot fill more than that many per two bytes; a picture that
// claims more is damaged, and must be refused before its pixels are allocated.
bool RunsCanFill(const Dib& dib) {
    constexpr uint64_t kMostPixelsPerPair = 255;
    return uint64_t(dib.width) * uint64_t(dib.height) <= dib.bits.size() / 2 * kMostPixelsPerPair;
}

Pixel PixelOfRow(const Dib& dib, const uint8_t* row, size_t x) {
    if (dib.bitCount > 8) {
        const uint8_t* const blue = row + x * (dib.bitCount / 8);
        return Pixel{blue[2]} << 16 | Pixel{blue[1]} << 8 | blue[0];
    }
    const size_t bit = x * dib.bitCount;
    const size_t index = row[bit / 8] >> (8 - dib.bitCount - bit % 8) & ((1 << dib.bitCount) - 1);
    return index < dib.colors.size() ? dib.colors[index] : kBlack;
}

} // namespace

std::optional<Dib> Dib::FromPacked(ByteSpan bytes) {
    ByteReader reader(bytes);
    const BITMAPINFOHEADER header = ReadHeader(reader);
    std::optional<Dib> dib = FromHeader(header);
    if (!dib)
        return std::nullopt;
    ReadColors(reader, ColorEntrySize(header), dib->colors);
    dib->bits = reader.Take(reader.Remaining());
    return reader.Ok() && (dib->compression == BI_RGB || RunsCanFill(*dib)) ? dib : std::nullopt;
}

std::optional<Dib> Dib::FromInfo(const BITMAPINFO* info, const void* bits, UINT usage, const Palette& palette) {
    if (!info || !bits)
        return std::nullopt;
    // Read as bytes: the caller's block may be shorter than the record and need not be aligned.
    const auto* const block = reinterpret_cast<const uint8_t*>(info);
    ByteReader reader({block, ByteReader({block, sizeof(DWORD)}).U32()});
    const BITMAPINFOHEADER header = ReadHeader(reader);
    std::optional<Dib> dib = reader.Ok() ? FromHeader(header) : std::nullopt;
    if (!dib)
        return std::nullopt;
    const bool isIndexed = usage == DIB_PAL_COLORS;
    const size_t entrySize = isIndexed ? sizeof(WORD) : ColorEntrySize(header);
    ByteReader table({block + header.biSize, dib->colors.size() * entrySize});
    if (isIndexed) {
        for (Pixel& color : dib->colors)
            color = palette.ColorAt(table.U16() % palette.entries.size());
    } else {
        ReadColors(table, entrySize, dib->colors);
    }
    const size_t size = header.biCompression == BI_RGB ? dib->RowSize() * dib->height : header.biSizeImage;
    dib->bits = {static_cast<const uint8_t*>(bits), size};
    return dib;
}

std::optional<Image> Dib::Decode(const RECT& area) const {
    if (compression != BI_RGB) {
        if (!RunsCanFill(*this))
            return std::nullopt;
        Dib plain = *this;
        plain.compression = BI_RGB;
        plain.bitCount = 8;
        const Bytes indices = ExpandRuns(*this, plain.RowSize());
        plain.bits = indices;
        return plain.Decode(area);
    }
    if (bits.size() < RowSize() * height)
        return std::nullopt;
    Image image(RectWidth(area), RectHeight(area));
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* const row = bits.data() + RowSize() * (isTopDown ? area.top + y : height - 1 - area.top - y);
        for (int x = 0; x < image.width; ++x)
            image.At(x, y) = PixelOfRow(*this, row, area.left + x);
    }
    return image;
}

bool Dib::IsBlackAndWhite() const {
    return bitCount == 1 && std::ranges::all_of(colors, [](Pixel color) { return color == kBlack || color == kWhite; });
}

} // namespace gdi
