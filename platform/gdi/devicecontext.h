#pragma once

// The state behind an HDC. Internal to platform/gdi.

#include "platform/gdi/device.h"

namespace gdi {

struct Mapping {
    POINT ToDevice(POINT logical) const;
    POINT ToLogical(POINT device) const;
    // Both answer a rectangle whose edges are in order.
    RECT ToDevice(const RECT& logical) const;
    RECT ToLogical(const RECT& device) const;
    // Lengths keep their sign, whichever way the axes point.
    int WidthToDevice(int width) const;
    int HeightToDevice(int height) const;
    int WidthToLogical(int width) const;
    int HeightToLogical(int height) const;

    int mode = MM_TEXT;
    POINT windowOrigin;
    POINT viewportOrigin;
    SIZE windowExtent{1, 1};
    SIZE viewportExtent{1, 1};
};

// All that SaveDC saves.
struct Attributes {
    std::shared_ptr<Device> device;
    std::shared_ptr<Pen> pen = Find<Pen>(GetStockObject(BLACK_PEN));
    std::shared_ptr<Brush> brush = Find<Brush>(GetStockObject(WHITE_BRUSH));
    std::shared_ptr<Font> font = Find<Font>(GetStockObject(SYSTEM_FONT));
    std::shared_ptr<Palette> palette = Find<Palette>(GetStockObject(DEFAULT_PALETTE));
    bool isBackgroundPalette = false;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    int mixMode = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int breakExtra = 0;
    int breakCount = 0;
    POINT position;
    POINT brushOrigin;
    Mapping mapping;
    std::optional<Region> clipRegion;
};

struct DeviceContext : Object, Attributes {
    // What may be drawn on now.
    Region Clip() const;
    // The colour after the palette has been asked, and what the device makes of it.
    Pixel TrueColor(COLORREF color) const;
    Pixel DeviceColor(COLORREF color) const;
    // Nothing for a hollow brush.
    std::optional<Ink> InkOf(const Brush& paint) const;
    // The mix mode as an operation between pattern and destination.
    Rop MixRop() const;
    void Fill(std::span<const RECT> shape, const Ink& ink, Rop rop = kRopCopyPattern) const;
    void Fill(const Region& shape, const Ink& ink, Rop rop = kRopCopyPattern) const { Fill(shape.Rects(), ink, rop); }

    std::vector<Attributes> saved;
};

using Context = std::shared_ptr<DeviceContext>;

inline Context FindContext(HDC dc) {
    return Find<DeviceContext>(dc);
}

HDC AddContext(std::shared_ptr<Device> device);

} // namespace gdi
