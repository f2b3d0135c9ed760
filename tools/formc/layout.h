#pragma once

// A layout on its grid: layout.cpp works it out from the statements, layoutblocks.cpp writes it.

#include "formdefs/zfsLayoutBlocks.h"
#include "tools/formc/definition.h"
#include "tools/formc/typesetting.h"

namespace formc {

// A cell holds one character of a field. The grid cannot be finer: the program spaces the captions and rules of
// continuation pages in grid rows. The page is what is left of A4 inside its margins.
constexpr int kColumnsPerInch = 12;
constexpr int kRowsPerInch = 6;
constexpr int kPageWidth = 90;
constexpr int kPageHeight = 66;
constexpr int kLandscapeHeight = 45;

struct LayoutText {
    zfsGridRect rect;
    TextLine runs;
    zfsTextAlignment alignment = zfsTextAlignment::Left;
    zfsTextFill fill = zfsTextFill::None;
};

struct LayoutArea {
    zfsGridRect rect;
    uint8_t shade = 0;
};

struct LayoutPicture {
    int x = 0;
    int y = 0;
    Bytes record;
};

// Of a field on a line, the rectangle counts from the corner of its row.
struct LayoutBox {
    zfsGridRect rect;
    uint8_t font = 0;
    size_t section = 0;
};

struct LayoutTable {
    bool IsContinued() const { return rows < line->rows; }

    const Line* line = nullptr;
    zfsGridRect rect;
    int rows = 0;
    int gap = 0;
    int headingHeight = 0;
    bool stacked = true;
};

struct LayoutSection {
    int height = 0;
    bool collapsible = false;
    std::vector<zfsGridLine> verticalLines;
    std::vector<zfsGridLine> horizontalLines;
    std::vector<zfsGridLine> rules; // through the middle of a row
    std::vector<LayoutArea> areas;
    std::vector<LayoutPicture> pictures;
    std::vector<LayoutText> texts;
    std::vector<uint16_t> fields; // those outside tables
    std::vector<LayoutTable> tables;
};

struct LayoutPage {
    uint16_t kind = 0;
    bool landscape = false;
    int height = 0;
};

struct Layout {
    std::vector<LayoutSection> sections;
    std::vector<LayoutPage> pages;
    std::map<uint16_t, LayoutBox> boxes; // by field
};

void AddLayoutBlocks(Definition& form, const Layout& layout, uint16_t variant);

} // namespace formc
