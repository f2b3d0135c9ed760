#include "platform/gdi/devicecontext.h"
#include "platform/gdi/dib.h"
#include "platform/kernel/module.h"
#include "platform/kernel/rect.h"

#include <algorithm>
#include <cstring>

using namespace gdi;

namespace {

size_t MonochromeRowSize(const Image& image) {
    return static_cast<size_t>(image.width + 15) / 16 * 2;
}

size_t BitsSize(const Bitmap& bitmap) {
    const Image& image = bitmap.image;
    return bitmap.isMonochrome ? MonochromeRowSize(image) * image.height : image.pixels.size() * sizeof(Pixel);
}

// Calls visit(pixel, index of its byte, its bit) for the pixels that the first `size` bytes of the bits hold.
template <typename Visit>
void ForEachBit(Image& image, size_t size, Visit visit) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (const size_t byte = y * MonochromeRowSize(image) + x / 8; byte < size)
                visit(image.At(x, y), byte, static_cast<uint8_t>(0x80 >> x % 8));
        }
    }
}

// One axis of a blit, in device units. Either length may be negative, which mirrors.
struct Axis {
    Axis(int targetFrom, int targetTo, int sourceFrom, int sourceTo)
        : targetStart(std::min(targetFrom, targetTo)),
          targetEnd(std::max(targetFrom, targetTo)),
          sourceStart(std::min(sourceFrom, sourceTo)),
          sourceEnd(std::max(sourceFrom, sourceTo)),
          isMirrored((targetTo < targetFrom) != (sourceTo < sourceFrom)) {}

    // Leaves out what lies beyond the source's edges, and the part of the target that it would cover.
    bool CutTo(int low, int high) {
        const int sourceLength = sourceEnd - sourceStart;
        const int targetLength = targetEnd - targetStart;
        const int before = std::max(0, low - sourceStart);
        const int after = std::max(0, sourceEnd - high);
        if (before + after >= sourceLength)
            return false;
        sourceStart += before;
        sourceEnd -= after;
        targetStart += MulDiv(isMirrored ? after : before, targetLength, sourceLength);
        targetEnd -= MulDiv(isMirrored ? before : after, targetLength, sourceLength);
        return targetStart < targetEnd;
    }

    int targetStart;
    int targetEnd;
    int sourceStart;
    int sourceEnd;
    bool isMirrored;
};

class Transfer {
public:
    // The corners of both rectangles may be in any order.
    Transfer(const RECT& target, const RECT& source)
        : m_x(target.left, target.right, source.left, source.right),
          m_y(target.top, target.bottom, source.top, source.bottom) {}

    bool CutTo(const RECT& bounds) {
        return m_x.CutTo(bounds.left, bounds.right) && m_y.CutTo(bounds.top, bounds.bottom);
    }
    RECT Source() const { return {m_x.sourceStart, m_y.sourceStart, m_x.sourceEnd, m_y.sourceEnd}; }
    RECT Target() const { return {m_x.targetStart, m_y.targetStart, m_x.targetEnd, m_y.targetEnd}; }

    void Draw(const DeviceContext& context, Image image, Rop rop) const {
        if (m_y.isMirrored)
            std::ranges::reverse(image.pixels);
        for (int y = 0; m_x.isMirrored != m_y.isMirrored && y < image.height; ++y)
            std::reverse(&image.At(0, y), &image.At(0, y) + image.width);
        if (const auto ink = UsesPattern(rop) ? context.InkOf(*context.brush) : Ink())
            context.device->Blit(image, Target(), context.Clip(), *ink, rop);
    }

private:
    Axis m_x;
    Axis m_y;
};

RECT DeviceCorners(const DeviceContext& context, int x, int y, int width, int height) {
    const POINT from = context.mapping.ToDevice(POINT{x, y});
    const POINT to = context.mapping.ToDevice(POINT{x + width, y + height});
    return {from.x, from.y, to.x, to.y};
}

// Shrinks a monochrome image so that no pixel of the given colour is lost: thin strokes survive.
Image ShrinkKeeping(Image image, const RECT& target, Pixel kept) {
    if (image.width <= RectWidth(target) && image.height <= RectHeight(target))
        return image;
    Image result(std::min(image.width, RectWidth(target)), std::min(image.height, RectHeight(target)));
    std::ranges::fill(result.pixels, kept ^ kWhite);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y) == kept)
                result.At(x * result.width / image.width, y * result.height / image.height) = kept;
        }
    }
    return result;
}

void Recolor(Image& image, Pixel match, Pixel matching, Pixel others) {
    for (Pixel& pixel : image.pixels)
        pixel = pixel == match ? matching : others;
}

BOOL DrawDib(const DeviceContext& context, const RECT& target, const Dib& dib, const RECT& source, Rop rop) {
    Transfer transfer(target, source);
    if (!transfer.CutTo({0, 0, dib.width, dib.height}))
        return TRUE;
    std::optional<Image> image = dib.Decode(transfer.Source());
    if (!image)
        return FALSE;
    if (context.device->IsMonochrome()) {
        for (Pixel& pixel : image->pixels)
            pixel = context.DeviceColor(ColorFromPixel(pixel));
    }
    transfer.Draw(context, std::move(*image), rop);
    return TRUE;
}

RECT SourceOfDib(const Dib& dib, int x, int y, int width, int height) {
    const int top = dib.isTopDown ? y : dib.height - y - height;
    return {x, top, x + width, top + height};
}

HBITMAP BitmapFromDib(const std::optional<Dib>& dib) {
    std::optional<Image> image = dib ? dib->Decode() : std::nullopt;
    return image ? AddBitmap(std::move(*image), dib->IsBlackAndWhite()) : nullptr;
}

HBITMAP CreateBlankBitmap(int width, int height, bool isMonochrome) {
    if (width == 0 || height == 0)
        return AddBitmap(Image(1, 1), true);
    return Image::IsSensibleSize(width, height) ? AddBitmap(Image(width, height), isMonochrome) : nullptr;
}

} // namespace

HBITMAP gdi::AddBitmap(Image image, bool isMonochrome) {
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->image = std::move(image);
    bitmap->isMonochrome = isMonochrome;
    return static_cast<HBITMAP>(AddObject(std::move(bitmap)));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    const UINT depth = planes * bitsPerPixel;
    if (bits && depth != 1 && depth != 32)
        return nullptr;
    const HBITMAP bitmap = CreateBlankBitmap(width, height, depth == 1);
    if (bitmap && bits && width > 0 && height > 0)
        SetBitmapBits(bitmap, static_cast<DWORD>(BitsSize(*Find<Bitmap>(bitmap))), bits);
    return bitmap;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    const Context context = FindContext(dc);
    return context ? CreateBlankBitmap(width, height, context->device->IsMonochrome()) : nullptr;
}

HBITMAP CreateBitmapFromPackedDib(std::span<const uint8_t> dib) {
    return BitmapFromDib(Dib::FromPacked(dib));
}

HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name) {
    return CreateBitmapFromPackedDib(ResourceBytes(module, name, RT_BITMAP));
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
    const Context context = FindContext(dc);
    if (!context || !header)
        return nullptr;
    if (init & CBM_INIT)
        return BitmapFromDib(Dib::FromInfo(info, bits, usage, *context->palette));
    return CreateBlankBitmap(header->biWidth, std::abs(header->biHeight), false);
}

LONG GetBitmapBits(HBITMAP handle, LONG size, void* bits) {
    const auto bitmap = Find<Bitmap>(handle);
    if (!bitmap || !bits || size <= 0)
        return 0;
    const size_t count = std::min<size_t>(size, BitsSize(*bitmap));
    auto* const bytes = static_cast<uint8_t*>(bits);
    if (bitmap->isMonochrome) {
        std::fill_n(bytes, count, 0);
        ForEachBit(bitmap->image, count, [&](Pixel pixel, size_t byte, uint8_t bit) { bytes[byte] |= pixel & bit; });
    } else {
        std::memcpy(bytes, bitmap->image.pixels.data(), count);
    }
    return static_cast<LONG>(count);
}

LONG SetBitmapBits(HBITMAP handle, DWORD size, const void* bits) {
    const auto bitmap = Find<Bitmap>(handle);
    if (!bitmap || !bits)
        return 0;
    const size_t count = std::min<size_t>(size, BitsSize(*bitmap));
    const auto* const bytes = static_cast<const uint8_t*>(bits);
    if (bitmap->isMonochrome) {
        ForEachBit(bitmap->image, count,
                   [&](Pixel& pixel, size_t byte, uint8_t bit) { pixel = bytes[byte] & bit ? kWhite : kBlack; });
    } else {
        std::memcpy(bitmap->image.pixels.data(), bytes, count);
        for (Pixel& pixel : bitmap->image.pixels)
            pixel &= kWhite;
    }
    return static_cast<LONG>(count);
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
    return StretchBlt(dc, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, DWORD rop) {
    if (!UsesSource(RopFromCode(rop)))
        return PatBlt(dc, x, y, width, height, rop);
    const Context to = FindContext(dc);
    const Context from = FindContext(source);
    if (!to || !from)
        return FALSE;
    Transfer transfer(DeviceCorners(*to, x, y, width, height),
                      DeviceCorners(*from, sourceX, sourceY, sourceWidth, sourceHeight));
    if (!transfer.CutTo(from->device->Readable()))
        return TRUE;

    Image image = from->device->Read(transfer.Source());
    if (from->device->IsMonochrome()) {
        if (to->stretchMode != COLORONCOLOR)
            image =
                ShrinkKeeping(std::move(image), transfer.Target(), to->stretchMode == BLACKONWHITE ? kBlack : kWhite);
        if (!to->device->IsMonochrome())
            Recolor(image, kWhite, to->DeviceColor(to->backgroundColor), to->DeviceColor(to->textColor));
    } else if (to->device->IsMonochrome()) {
        Recolor(image, from->DeviceColor(from->backgroundColor), kWhite, kBlack);
    }
    transfer.Draw(*to, std::move(image), RopFromCode(rop));
    return TRUE;
}

int StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    const Context context = FindContext(dc);
    const std::optional<Dib> dib = context ? Dib::FromInfo(info, bits, usage, *context->palette) : std::nullopt;
    if (!dib)
        return 0;
    const RECT source = SourceOfDib(*dib, sourceX, sourceY, sourceWidth, sourceHeight);
    const RECT target = DeviceCorners(*context, x, y, width, height);
    return DrawDib(*context, target, *dib, source, RopFromCode(rop)) ? std::abs(sourceHeight) : 0;
}

int SetDIBitsToDevice(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, UINT firstRow,
                      UINT rowCount, const void* bits, const BITMAPINFO* info, UINT usage) {
    const Context context = FindContext(dc);
    std::optional<Dib> dib = context ? Dib::FromInfo(info, bits, usage, *context->palette) : std::nullopt;
    if (!dib || firstRow >= static_cast<UINT>(dib->height))
        return 0;
    // The bits hold only a band of the picture, which is drawn as a picture of its own.
    dib->height = static_cast<int>(std::min(rowCount, dib->height - firstRow));
    const RECT source = SourceOfDib(*dib, sourceX, sourceY - static_cast<int>(firstRow), width, height);
    const POINT at = context->mapping.ToDevice(POINT{x, y});
    return DrawDib(*context, {at.x, at.y, at.x + width, at.y + height}, *dib, source, kRopCopySource) ? dib->height : 0;
}
