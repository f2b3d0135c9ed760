#pragma once

// What a device context finally draws on. Every shape reaches a device as rectangles of pixels, so the screen and
// the printer cannot disagree about a drawing. Internal to platform/gdi; all coordinates are the device's.

#include "platform/gdi/objects.h"

#include <span>

namespace gdi {

class ScaledFont;

// The truth table of a raster operation: bit (4 * pattern + 2 * source + destination) is the result.
using Rop = uint8_t;

constexpr Rop RopFromCode(DWORD code) {
    return static_cast<Rop>(code >> 16);
}

constexpr Rop kRopCopyPattern = RopFromCode(PATCOPY);
constexpr Rop kRopCopySource = RopFromCode(SRCCOPY);

constexpr bool UsesSource(Rop rop) {
    return ((rop >> 2 ^ rop) & 0x33) != 0;
}

constexpr bool UsesPattern(Rop rop) {
    return ((rop >> 4 ^ rop) & 0x0F) != 0;
}

constexpr Pixel ApplyRop(Rop rop, Pixel pattern, Pixel source, Pixel destination) {
    Pixel result = 0;
    for (int term = 0; term < 8; ++term) {
        if (rop >> term & 1)
            result |= (term & 4 ? pattern : ~pattern) & (term & 2 ? source : ~source) &
                      (term & 1 ? destination : ~destination);
    }
    return result & kWhite;
}

// A colour, or a tile that repeats from the device's origin.
struct Ink {
    // In a tile: leaves the pixel as it is.
    static constexpr Pixel kHole = 0xFF000000;

    Ink(Pixel solid = kBlack) : color(solid) {}

    Pixel At(int x, int y) const {
        return tile ? (*tile)[(y & (kTileSize - 1)) * kTileSize + (x & (kTileSize - 1))] : color;
    }

    Pixel color;
    std::optional<Tile> tile;
};

struct PlacedGlyph {
    char character;
    POINT origin; // on the baseline
};

struct DeviceFacts {
    SIZE size;
    int dotsPerInch = 0;
    bool isPrinter = false;
};

class Device {
public:
    virtual ~Device() = default;

    virtual DeviceFacts Facts() = 0;
    virtual bool IsMonochrome() const { return false; }
    // Every `clip` below lies within it.
    virtual Region Drawable() = 0;

    // The rectangles of the shape do not overlap.
    virtual void Fill(std::span<const RECT> shape, const Region& clip, const Ink& ink, Rop rop) = 0;
    // Stretches the image over `target`.
    virtual void Blit(const Image& image, const RECT& target, const Region& clip, const Ink& ink, Rop rop) = 0;
    virtual void ShowGlyphs(const ScaledFont& font, std::span<const PlacedGlyph> glyphs, const Region& clip,
                            Pixel color) = 0;

    // Where pixels can be read back, and the pixels of a rectangle within that.
    virtual RECT Readable() { return {}; }
    virtual Image Read(const RECT&) { return {}; }
};

} // namespace gdi
