#pragma once

// Drawing in grid units: each function clips one element to the device's band, maps it and hands it to the device.

#include "formdefs/zfsLayoutRecords.h"

// In the units of the device.
struct zfsDeviceRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct zfsGridText {
    std::span<const zfsTextRun> runs;
    zfsTextAlignment alignment = zfsTextAlignment::Left;
    zfsTextFill fill = zfsTextFill::None;
    bool inset = true;
    bool fit = true; // shrink it when it is too wide
    uint8_t shade = 0;
};

struct zfsGridField {
    bool framed = false;
    uint8_t font = 0;
    uint8_t type = 0;
    uint16_t cellFlags = 0;
    uint8_t valueFlags = 0;
    zfsTextAlignment alignment = zfsTextAlignment::Left;
    std::optional<std::string_view> text; // nothing for a field without a value
    bool fit = true;
};

// What the drawing functions need of an output device.
class zfsGridDevice {
public:
    // Continuation pages repeat a strip of the form: only what lies in the band is drawn, moved by the offsets.
    struct Band {
        zfsGridRect cells;
        int xOffset = 0;
        int yOffset = 0;
    };

    // Printing on pre-printed paper must know whether a value has missed the printable area.
    struct OverflowWatch {
        int width = 0;
        int height = 0;
        bool overflowed = false;
    };

    virtual ~zfsGridDevice() = default;

    virtual int MapX(int x) const = 0;
    virtual int MapY(int y) const = 0;

    virtual zccStatus DrawVerticalLine(int x, int top, int height, const zfsLineStyle& style) = 0;
    virtual zccStatus DrawHorizontalLine(int left, int y, int width, const zfsLineStyle& style) = 0;
    virtual zccStatus FillShaded(const zfsDeviceRect& rect, uint8_t shade) = 0;
    virtual zccStatus DrawBitmap(int left, int top, const zfsPictureRecord& picture) = 0;
    virtual zccStatus DrawText(const zfsDeviceRect& rect, const zfsGridText& text) = 0;
    virtual zccStatus DrawBox(const zfsDeviceRect& rect, const zfsGridField& field) = 0;

    std::optional<Band> band;
    std::optional<OverflowWatch> overflowWatch;
};

// All answer the status of the device, or 0 when nothing is drawn.
zccStatus DrawVerticalLineMid(zfsGridDevice& device, zfsGridLine line);
zccStatus DrawHorizontalLineMid(zfsGridDevice& device, zfsGridLine line);
zccStatus DrawVerticalLineEdge(zfsGridDevice& device, zfsGridLine line);
zccStatus DrawHorizontalLineEdge(zfsGridDevice& device, zfsGridLine line);
// Only an area that lies wholly in the band is drawn, and no picture at all.
zccStatus DrawArea(zfsGridDevice& device, const zfsGridRect& cells, uint8_t shade);
zccStatus DrawPicture(zfsGridDevice& device, int x, int y, const zfsPictureRecord& picture);
// Their first cell decides whether these lie in the band.
zccStatus DrawText(zfsGridDevice& device, const zfsGridRect& cells, const zfsGridText& text);
zccStatus DrawField(zfsGridDevice& device, const zfsGridRect& cells, const zfsGridField& field);
