#include "tools/resc/pictures.h"

#include "platform/gdi/gdi.h"

#include <png.h>

#include <cstdlib>
#include <map>
#include <stdexcept>

namespace resc {

namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kPaletteSize = 256;
constexpr uint32_t kMaxSide = 4096;

size_t RowBytes(size_t width, size_t bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// size (4), width (4), height (4), planes (2), bits per pixel (2), compression (4), size of the pixels (4),
// resolution (8), colours used (4), colours that matter (4); the colour table; the rows, bottom first.
Bytes Dib(int32_t width, int32_t height, uint16_t depth, ByteSpan colours, ByteSpan rows) {
    ByteWriter dib;
    dib.U32(kInfoHeaderSize).U32(width).U32(height).U16(1).U16(depth).U32(0).U32(rows.size()).Zeros(8);
    dib.U32(colours.size() / 4).U32(0).Append(colours).Append(rows);
    return dib.Data();
}

// A BMP file is a file header and a packed bitmap:
//
//     0   2   "BM"
//     2   4   size of the file
//     6   4   reserved
//     10  4   where the pixels start
//     14      the bitmap's header (a 12-byte core header or an info header), its colour table, then the pixels
//
// The resource is the packed bitmap as the file has it, with the pixels moved up to the colour table when the file
// leaves a gap. Whether the program can show it is decided by the program's own reader, here at compile time.
Bytes DibFromBmp(ByteSpan file) {
    constexpr size_t kFileHeaderSize = 14;
    constexpr uint32_t kCoreHeaderSize = 12;
    ByteReader reader(file);
    const uint32_t pixelOffset = reader.Seek(10).U32();
    const uint32_t headerSize = reader.U32();
    const bool isCore = headerSize == kCoreHeaderSize;
    reader.Skip(isCore ? 6 : 10);
    const uint16_t depth = reader.U16();
    const uint32_t compression = isCore ? 0 : reader.U32();
    uint32_t coloursUsed = 0;
    if (!isCore) {
        reader.Skip(12);
        coloursUsed = reader.U32();
    }
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24)
        throw std::invalid_argument("expected a bitmap of 1, 4, 8 or 24 bits");
    const size_t colourCount = depth > 8 ? coloursUsed : coloursUsed > 0 ? coloursUsed : 1u << depth;
    const size_t tableEnd = kFileHeaderSize + headerSize + colourCount * (isCore ? 3 : 4);
    if (!reader.Ok() || (!isCore && headerSize < kInfoHeaderSize) || compression > 2 || pixelOffset < tableEnd ||
        pixelOffset > file.size())
        throw std::invalid_argument("the bitmap is damaged");
    Bytes dib(file.begin() + kFileHeaderSize, file.begin() + static_cast<std::ptrdiff_t>(tableEnd));
    dib.insert(dib.end(), file.begin() + pixelOffset, file.end());
    const HBITMAP shown = CreateBitmapFromPackedDib(dib);
    if (!shown)
        throw std::invalid_argument("the bitmap is damaged");
    DeleteObject(shown);
    return dib;
}

Bytes DibFromImage(const IconImage& image) {
    const auto width = static_cast<size_t>(image.width);
    const size_t stride = RowBytes(width, 8);
    Bytes rows(stride * image.height);
    std::map<uint32_t, size_t> indexes;
    ByteWriter colours;
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint32_t pixel = image.pixels[i];
        if (pixel >> 24 != 0xFF)
            throw std::invalid_argument("a bitmap cannot have transparent pixels");
        const auto [entry, isNew] = indexes.emplace(pixel, indexes.size());
        if (indexes.size() > kPaletteSize)
            throw std::invalid_argument("a bitmap cannot have more than 256 colours");
        if (isNew)
            colours.U32(pixel & 0xFFFFFF);
        rows[(image.height - 1 - i / width) * stride + i % width] = static_cast<uint8_t>(entry->second);
    }
    colours.Zeros(kPaletteSize * 4 - colours.Size());
    return Dib(image.width, image.height, 8, colours.Data(), rows);
}

} // namespace

IconImage DecodePng(ByteSpan file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size()))
        throw std::invalid_argument("expected a PNG picture");
    if (png.width > kMaxSide || png.height > kMaxSide) {
        png_image_free(&png);
        throw std::invalid_argument("the picture is too large");
    }
    png.format = PNG_FORMAT_BGRA;
    Bytes bgra(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bgra.data(), 0, nullptr))
        throw std::invalid_argument("the picture is damaged");
    IconImage image{static_cast<int>(png.width), static_cast<int>(png.height)};
    for (ByteReader reader(bgra); reader.Remaining() > 0;)
        image.pixels.push_back(reader.U32());
    return image;
}

Bytes BitmapResource(ByteSpan file) {
    return AsText(file).starts_with("BM") ? DibFromBmp(file) : DibFromImage(DecodePng(file));
}

Bytes WaveResource(ByteSpan file) {
    ByteReader reader(file);
    if (reader.Text(4) != "RIFF" || reader.U32() > file.size() - 8 || reader.Text(4) != "WAVE")
        throw std::invalid_argument("expected a whole WAVE file");
    return {file.begin(), file.end()};
}

} // namespace resc
