#include "platform/gdi/rasterdevice.h"

#include "platform/gdi/scaledfont.h"
#include "platform/kernel/rect.h"
#include "platform/kernel/reset.h"

#include <algorithm>
#include <cstring>

namespace gdi {
namespace {

constexpr SIZE kDefaultDisplaySize{1024, 768};
SIZE displaySize = kDefaultDisplaySize;
const ResetHook resetDisplaySize(ResetStage::Gdi, [] { displaySize = kDefaultDisplaySize; });

class BitmapSurface : public DrawingSurface {
public:
    BitmapSurface(std::shared_ptr<Bitmap> bitmap, Region visible)
        : m_bitmap(std::move(bitmap)), m_visible(std::move(visible)) {}

    PixelView Pixels() override { return m_bitmap->image.View(); }
    POINT Origin() override { return {}; }
    const Region& VisibleRegion() override { return m_visible; }
    void Dirtied(const RECT&) override {}

private:
    std::shared_ptr<Bitmap> m_bitmap;
    Region m_visible;
};

// The image's column or row that shows at a distance from the target's edge: the one under the pixel's middle.
int SampleAt(int distance, int targetLength, int imageLength) {
    return static_cast<int>((2 * int64_t{distance} + 1) * imageLength / (2 * int64_t{targetLength}));
}

} // namespace

// Calls paintRow(first pixel, left, right, y) for every row of the clipped shape.
template <typename PaintRow>
void RasterDevice::Paint(std::span<const RECT> shape, const Region& clip, PaintRow paintRow) {
    const PixelView view = m_surface->Pixels();
    const POINT origin = m_surface->Origin();
    RECT dirty;
    for (const RECT& piece : shape) {
        for (const RECT& window : clip.Rects()) {
            RECT area;
            if (window.top >= piece.bottom)
                break;
            if (!IntersectRect(&area, &piece, &window))
                continue;
            for (int y = area.top; y < area.bottom; ++y)
                paintRow(view.Row(y + origin.y) + area.left + origin.x, area.left, area.right, y);
            UnionRect(&dirty, &dirty, &area);
        }
    }
    OffsetRect(&dirty, origin.x, origin.y);
    if (!IsRectEmpty(&dirty))
        m_surface->Dirtied(dirty);
}

DeviceFacts RasterDevice::Facts() {
    const PixelView view = m_surface->Pixels();
    return {{view.width, view.height}, kScreenDotsPerInch};
}

Region RasterDevice::Drawable() {
    const POINT origin = m_surface->Origin();
    Region drawable = m_surface->VisibleRegion() & m_surface->Pixels().Bounds();
    drawable.Offset(-origin.x, -origin.y);
    return drawable;
}

void RasterDevice::Fill(std::span<const RECT> shape, const Region& clip, const Ink& ink, Rop rop) {
    if (ink.tile) {
        Paint(shape, clip, [&](Pixel* pixel, int left, int right, int y) {
            for (int x = left; x < right; ++x, ++pixel) {
                if (const Pixel pattern = ink.At(x, y); pattern != Ink::kHole)
                    *pixel = ApplyRop(rop, pattern, kBlack, *pixel);
            }
        });
        return;
    }
    const Pixel overBlack = ApplyRop(rop, ink.color, kBlack, kBlack);
    const Pixel depends = overBlack ^ ApplyRop(rop, ink.color, kBlack, kWhite);
    Paint(shape, clip, [&](Pixel* pixel, int left, int right, int) {
        for (Pixel* const end = pixel + (right - left); pixel != end; ++pixel)
            *pixel = (*pixel & depends) ^ overBlack;
    });
}

void RasterDevice::Blit(const Image& image, const RECT& target, const Region& clip, const Ink& ink, Rop rop) {
    const int width = RectWidth(target);
    Paint({&target, 1}, clip, [&](Pixel* pixel, int left, int right, int y) {
        const size_t row = SampleAt(y - target.top, RectHeight(target), image.height);
        const Pixel* const source = image.pixels.data() + row * image.width;
        if (rop == kRopCopySource && width == image.width) {
            std::copy_n(source + (left - target.left), right - left, pixel);
            return;
        }
        for (int x = left; x < right; ++x, ++pixel) {
            const Pixel sample = source[SampleAt(x - target.left, width, image.width)];
            *pixel = rop == kRopCopySource ? sample : ApplyRop(rop, ink.At(x, y), sample, *pixel);
        }
    });
}

void RasterDevice::ShowGlyphs(const ScaledFont& font, std::span<const PlacedGlyph> glyphs, const Region& clip,
                              Pixel color) {
    const RECT bounds = clip.Bounds();
    std::vector<RECT> shape;
    for (const PlacedGlyph& glyph : glyphs) {
        if (glyph.origin.x > bounds.right + font.Reach() || glyph.origin.x < bounds.left - font.Reach())
            continue;
        for (RECT run : font.GlyphShape(glyph.character).Rects()) {
            OffsetRect(&run, glyph.origin.x, glyph.origin.y);
            shape.push_back(run);
        }
    }
    // Neighbours may overlap, which does no harm to a plain copy.
    Fill(shape, clip, color, kRopCopyPattern);
}

RECT RasterDevice::Readable() {
    RECT bounds = m_surface->Pixels().Bounds();
    const POINT origin = m_surface->Origin();
    OffsetRect(&bounds, -origin.x, -origin.y);
    return bounds;
}

Image RasterDevice::Read(const RECT& area) {
    const PixelView view = m_surface->Pixels();
    const POINT origin = m_surface->Origin();
    Image image(RectWidth(area), RectHeight(area));
    for (int y = 0; y < image.height; ++y) {
        const Pixel* const row = view.Row(area.top + origin.y + y) + area.left + origin.x;
        std::transform(row, row + image.width, &image.At(0, y), [](Pixel pixel) { return pixel & kWhite; });
    }
    return image;
}

BitmapDevice::BitmapDevice(std::shared_ptr<Bitmap> bitmap, std::optional<DeviceFacts> model)
    : RasterDevice(std::make_shared<BitmapSurface>(bitmap, bitmap->image.View().Bounds())),
      m_bitmap(std::move(bitmap)),
      m_model(model) {}

DeviceFacts BitmapDevice::Facts() {
    return m_model.value_or(DeviceFacts{displaySize, kScreenDotsPerInch});
}

std::shared_ptr<Device> MakeScreenInformationDevice() {
    struct InformationDevice : RasterDevice {
        using RasterDevice::RasterDevice;
        DeviceFacts Facts() override { return {displaySize, kScreenDotsPerInch}; }
    };
    return std::make_shared<InformationDevice>(std::make_shared<BitmapSurface>(PlaceholderBitmap(), Region()));
}

} // namespace gdi

void SetDisplaySize(SIZE size) {
    gdi::displaySize = size;
}

void MovePixels(const PixelView& view, const Region& destination, int dx, int dy) {
    const Region whole(view.Bounds());
    std::vector<RECT> rects = (destination & whole & whole.Moved(dx, dy)).Rects();
    // Whatever lies furthest in the direction of the move goes first, before it is overwritten.
    std::ranges::sort(rects, [&](const RECT& a, const RECT& b) {
        if (a.top != b.top)
            return dy > 0 ? a.top > b.top : a.top < b.top;
        return dx > 0 ? a.left > b.left : a.left < b.left;
    });
    for (auto band = rects.begin(); band != rects.end();) {
        const auto end = std::find_if(band, rects.end(), [&](const RECT& rect) { return rect.top != band->top; });
        for (int row = 0; row < RectHeight(*band); ++row) {
            const int y = dy > 0 ? band->bottom - 1 - row : band->top + row;
            for (auto rect = band; rect != end; ++rect)
                std::memmove(view.Row(y) + rect->left, view.Row(y - dy) + rect->left - dx,
                             RectWidth(*rect) * sizeof(Pixel));
        }
        band = end;
    }
}
