#pragma once

// What stands behind the handles. Internal to platform/gdi.

#include "platform/gdi/surface.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace gdi {

constexpr Pixel kBlack = 0x000000;
constexpr Pixel kWhite = 0xFFFFFF;

struct Image {
    Image() = default;
    Image(int columns, int rows) : width(columns), height(rows), pixels(static_cast<size_t>(columns) * rows) {}

    // Sizes come from files and from callers' arithmetic.
    static bool IsSensibleSize(int64_t columns, int64_t rows);

    Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    Pixel At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    PixelView View() { return {pixels.data(), width, height, width}; }

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

struct Object {
    virtual ~Object() = default;
    HGDIOBJ handle = nullptr;
};

struct Pen : Object {
    LOGPEN description;
};

constexpr int kTileSize = 8;
using Tile = std::array<Pixel, kTileSize * kTileSize>;

struct Brush : Object {
    LOGBRUSH description;
    std::optional<int> systemColor;
    // Of pattern and hatched brushes. In a monochrome tile white is the background.
    Tile tile = {};
    bool isMonochrome = false;
};

struct Font : Object {
    LOGFONT description;
};

// A monochrome bitmap holds only kBlack and kWhite.
struct Bitmap : Object {
    Image image;
    bool isMonochrome = false;
};

struct Palette : Object {
    size_t NearestIndex(COLORREF color) const;
    // The first colour for an index that is out of range.
    Pixel ColorAt(size_t index) const;
    std::vector<PALETTEENTRY> entries;
};

struct RegionObject : Object {
    Region region;
};

// Null when all handles are in use.
HGDIOBJ AddObject(std::shared_ptr<Object> object);
std::shared_ptr<Object> FindObject(const void* handle);
bool RemoveObject(const void* handle);

template <typename Kind>
std::shared_ptr<Kind> Find(const void* handle) {
    return std::dynamic_pointer_cast<Kind>(FindObject(handle));
}

HBITMAP AddBitmap(Image image, bool isMonochrome);
// The bitmap of one pixel that a new memory context starts with.
std::shared_ptr<Bitmap> PlaceholderBitmap();
// The twenty colours that every palette device keeps for the system.
const std::vector<PALETTEENTRY>& StaticColors();
DisplayColors CurrentDisplayColors();

} // namespace gdi
