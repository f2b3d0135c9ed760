#pragma once

// How the window manager gets device contexts that draw on the screen. The program itself uses gdi.h only.

#include "platform/gdi/gdi.h"
#include "platform/gdi/region.h"

#include <memory>
#include <vector>

// A pixel is 0x00RRGGBB (cairo's RGB24); the top byte is ignored when read.
using Pixel = uint32_t;

constexpr Pixel PixelFromColor(COLORREF color) {
    return Pixel{GetRValue(color)} << 16 | Pixel{GetGValue(color)} << 8 | GetBValue(color);
}

constexpr COLORREF ColorFromPixel(Pixel pixel) {
    return RGB(pixel >> 16, pixel >> 8, pixel);
}

// Pixels that someone else owns, top row first.
struct PixelView {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // in pixels

    Pixel* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * stride; }
    RECT Bounds() const { return {0, 0, width, height}; }
};

// What a device context draws on. It asks again for every operation, so a context stays right when its window
// moves or the screen changes its size. All coordinates are those of the pixels.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual PixelView Pixels() = 0;
    // Where the context's device point (0, 0) lies.
    virtual POINT Origin() = 0;
    // The pixels the context may change; it may reach beyond Pixels().
    virtual const Region& VisibleRegion() = 0;
    // Called after every operation that changed pixels.
    virtual void Dirtied(const RECT& area) = 0;
};

// The context lives until DeleteDC.
HDC CreateSurfaceDC(std::shared_ptr<DrawingSurface> surface);
// Null for a context that was not made by CreateSurfaceDC.
DrawingSurface* GetDCSurface(HDC dc);

// HORZRES and VERTRES of contexts that are compatible with the screen but do not draw on it.
void SetDisplaySize(SIZE size);

// The set behind a region handle, or null; and a new handle for a set.
Region* RegionFromHandle(HRGN handle);
HRGN CreateRegionHandle(Region region);

// Moves the pixels that end up in `destination` by (dx, dy) within one surface, as scrolling and moving windows do.
void MovePixels(const PixelView& view, const Region& destination, int dx, int dy);
