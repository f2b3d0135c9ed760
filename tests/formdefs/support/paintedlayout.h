#pragma once

#include "formdefs/zfdFormDef.h"
#include "formdefs/zfsGridDevice.h"
#include "formdefs/zfsLayoutBlocks.h"

#include <string>
#include <vector>

// Draws the screen layout of a form with all its sections, through the readers and the grid drawing functions. Each
// box shows the name of its field, as "NAME" or "NAME[row]". Answers the first failure.
zccStatus PaintLayout(const zfdFormDef& form, zfsGridDevice& device);

// Keeps what is drawn on it. Unless told otherwise, its unit is the cell.
class RecordingDevice : public zfsGridDevice {
public:
    struct Item {
        zfsGridRect rect;
        std::string text; // UTF-8; the runs of a text are joined by '|'
    };

    int MapX(int x) const override { return static_cast<int>(x * cellWidth); }
    int MapY(int y) const override { return static_cast<int>(y * cellHeight); }

    zccStatus DrawVerticalLine(int x, int top, int height, const zfsLineStyle& style) override;
    zccStatus DrawHorizontalLine(int left, int y, int width, const zfsLineStyle& style) override;
    zccStatus FillShaded(const zfsDeviceRect& rect, uint8_t shade) override;
    zccStatus DrawBitmap(int left, int top, const zfsPictureRecord& picture) override;
    zccStatus DrawText(const zfsDeviceRect& rect, const zfsGridText& text) override;
    zccStatus DrawBox(const zfsDeviceRect& rect, const zfsGridField& field) override;

    double cellWidth = 1;
    double cellHeight = 1;
    zccStatus answer = kStatusOk;
    std::vector<Item> lines;    // "width code/dashes/shade"
    std::vector<Item> areas;    // the shade
    std::vector<Item> pictures; // the bits as they are
    std::vector<Item> texts;
    std::vector<Item> boxes;

private:
    zccStatus Keep(std::vector<Item>& items, const zfsDeviceRect& rect, std::string text);
};

// "x,y widthxheight text" for each, joined by "; ".
std::string Describe(const std::vector<RecordingDevice::Item>& items);
