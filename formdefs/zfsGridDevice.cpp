/*
 * Clips lines, areas, texts and fields given in grid cells to the optional band of a device, moves
 * them by its offsets, maps them to device units and calls the matching virtual operation. Lines
 * are passed by value because clipping changes them, and MapLine then serves both directions.
 * Without a band nothing is clipped. An element that is left out gives kStatusOk, so the status
 * does not tell whether anything was drawn.
 */
#include "formdefs/zfsGridDevice.h"

namespace {

// Middle runs through the centre of a column or row of cells, Edge along its left or top boundary.
enum class Course { Middle, Edge };

using Mapping = int (zfsGridDevice::*)(int) const;

// Cuts the line, which starts at `start`, to the cells from `first` up to before `end`. False when nothing is left.
bool CutTo(zfsGridLine& line, int& start, int first, int end) {
    // A line from 2 with length 10, cut to the cells from 5 up to before 9, first becomes 5 with
    // length 7 and then length 4. A cut end loses its half flag, because the line goes on beyond
    // the cut and must reach the cell boundary there.
    if (start < first) {
        line.length -= first - start;
        start = first;
        line.halfStart = false;
    }
    if (start + line.length > end) {
        line.length = end - start;
        line.halfEnd = false;
    }
    // A line wholly outside ends with a length of 0 or less.
    return line.length > 0;
}

// The edges on both sides of the band belong to it.
bool ClipVertical(const zfsGridDevice::Band& band, zfsGridLine& line, Course course) {
    const zfsGridRect& cells = band.cells;
    // A band from column 10 with width 5 has middles in 10 to 14 but edges from 10 to 15.
    const int lastColumn = cells.x + cells.width - (course == Course::Middle);
    if (!CutTo(line, line.y, cells.y, cells.y + cells.height) || line.x < cells.x || line.x > lastColumn)
        return false;
    line.x += band.xOffset;
    line.y += band.yOffset;
    return true;
}

// The edge below a row belongs to it and the edge above does not, so that repeated rows draw no line twice. The line is
// cut after it has been moved: a band is printed at the left edge of the page.
bool ClipHorizontal(const zfsGridDevice::Band& band, zfsGridLine& line, Course course) {
    const zfsGridRect& cells = band.cells;
    // For an edge, the row is the one above it. In a band of rows 5 to 7, edges at 6, 7 and 8 are
    // drawn and the one at 5 is not.
    const int row = line.y - (course == Course::Edge);
    if (row < cells.y || row >= cells.y + cells.height || line.x + line.length < cells.x ||
        line.x >= cells.x + cells.width)
        return false;
    line.x += band.xOffset;
    line.y += band.yOffset;
    // With an offset of -20, a line from 15 with length 10 moves to -5 and is cut to start at 0
    // with length 5.
    return CutTo(line, line.x, 0, cells.width);
}

// Measured between two mapped positions, since cells need not map to equal sizes. The division
// drops the remainder: a cell of 7 units gives 3.
int HalfCell(const zfsGridDevice& device, Mapping map, int cell) {
    return ((device.*map)(cell + 1) - (device.*map)(cell)) / 2;
}

struct MappedLine {
    int across;
    int start;
    int length;
};

MappedLine MapLine(const zfsGridDevice& device, const zfsGridLine& line, Course course, bool vertical) {
    const Mapping along = vertical ? &zfsGridDevice::MapY : &zfsGridDevice::MapX;
    const Mapping across = vertical ? &zfsGridDevice::MapX : &zfsGridDevice::MapY;
    const int first = vertical ? line.y : line.x;
    const int track = vertical ? line.x : line.y;
    // A middle line is shortened by half of its own end cell, an edge line by half of cell 0
    // wherever it lies.
    const auto inset = [&](bool half, int cell) {
        return half ? HalfCell(device, along, course == Course::Middle ? cell : 0) : 0;
    };
    const int start = (device.*along)(first) + inset(line.halfStart, first);
    // The end is mapped as a position, not as a length, so rounding does not add up along the
    // line. With cells of 8 units, a middle line from 2 with length 3 and both halves set runs
    // from 20 to 36.
    const int end = (device.*along)(first + line.length) - inset(line.halfEnd, first + line.length - 1);
    return {(device.*across)(track) + (course == Course::Middle ? HalfCell(device, across, track) : 0), start,
            end - start};
}

zccStatus DrawVertical(zfsGridDevice& device, zfsGridLine line, Course course) {
    if (device.band && !ClipVertical(*device.band, line, course))
        return kStatusOk;
    const MappedLine mapped = MapLine(device, line, course, true);
    return device.DrawVerticalLine(mapped.across, mapped.start, mapped.length, line.style);
}

zccStatus DrawHorizontal(zfsGridDevice& device, zfsGridLine line, Course course) {
    if (device.band && !ClipHorizontal(*device.band, line, course))
        return kStatusOk;
    const MappedLine mapped = MapLine(device, line, course, false);
    return device.DrawHorizontalLine(mapped.start, mapped.across, mapped.length, line.style);
}

// Compares the cells before the offsets are added, so callers must pass unmoved form coordinates.
bool LiesInBand(const zfsGridDevice& device, const zfsGridRect& cells) {
    if (!device.band)
        return true;
    const zfsGridRect& band = device.band->cells;
    return cells.x >= band.x && cells.x + cells.width <= band.x + band.width && cells.y >= band.y &&
           cells.y + cells.height <= band.y + band.height;
}

bool StartsInBand(const zfsGridDevice& device, const zfsGridRect& cells) {
    return LiesInBand(device, {cells.x, cells.y, 1, 1});
}

zfsDeviceRect MapRect(const zfsGridDevice& device, const zfsGridRect& cells) {
    const int x = cells.x + (device.band ? device.band->xOffset : 0);
    const int y = cells.y + (device.band ? device.band->yOffset : 0);
    const int left = device.MapX(x);
    const int top = device.MapY(y);
    // Sizes are differences of mapped edges, so that neighbouring rectangles meet without gap or
    // overlap despite rounding.
    return {left, top, device.MapX(x + cells.width) - left, device.MapY(y + cells.height) - top};
}

} // namespace

zccStatus DrawVerticalLineMid(zfsGridDevice& device, zfsGridLine line) {
    return DrawVertical(device, line, Course::Middle);
}

zccStatus DrawHorizontalLineMid(zfsGridDevice& device, zfsGridLine line) {
    return DrawHorizontal(device, line, Course::Middle);
}

zccStatus DrawVerticalLineEdge(zfsGridDevice& device, zfsGridLine line) {
    return DrawVertical(device, line, Course::Edge);
}

zccStatus DrawHorizontalLineEdge(zfsGridDevice& device, zfsGridLine line) {
    return DrawHorizontal(device, line, Course::Edge);
}

zccStatus DrawArea(zfsGridDevice& device, const zfsGridRect& cells, uint8_t shade) {
    return LiesInBand(device, cells) ? device.FillShaded(MapRect(device, cells), shade) : kStatusOk;
}

zccStatus DrawPicture(zfsGridDevice& device, int x, int y, const zfsPictureRecord& picture) {
    return device.band ? kStatusOk : device.DrawBitmap(device.MapX(x), device.MapY(y), picture);
}

zccStatus DrawText(zfsGridDevice& device, const zfsGridRect& cells, const zfsGridText& text) {
    return StartsInBand(device, cells) ? device.DrawText(MapRect(device, cells), text) : kStatusOk;
}

zccStatus DrawField(zfsGridDevice& device, const zfsGridRect& cells, const zfsGridField& field) {
    if (!StartsInBand(device, cells))
        return kStatusOk;
    const zfsDeviceRect rect = MapRect(device, cells);
    // A field without a value cannot set the flag, but one with an empty text can. The flag is
    // never cleared here, so it covers all fields drawn since the watch was set up. A box that
    // ends exactly at the limit still fits, and one that does not is passed to the device all the
    // same.
    if (auto& watch = device.overflowWatch; watch && field.text) {
        watch->overflowed |= rect.left < 0 || rect.top < 0 || rect.left + rect.width > watch->width ||
                             rect.top + rect.height > watch->height;
    }
    return device.DrawBox(rect, field);
}
