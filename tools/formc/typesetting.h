#pragma once

// Breaks the texts of a layout into lines. The compiler has no fonts, so widths are estimates; the device shrinks a
// line that turns out a little too long.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formc {

// Arial in one of the sizes of the device's font table.
struct Face {
    uint8_t FontNumber() const;

    int points = 0;
    bool bold = false;
};

struct TextRun {
    uint8_t font = 0;
    std::string text;
};

using TextLine = std::vector<TextRun>;

// At least one line. A star switches bold on and off and a line feed forces a break. Widths count columns of the grid.
std::vector<TextLine> BreakIntoLines(std::string_view text, Face face, int width);
int WidthOfText(std::string_view text, Face face);
int WidthOfLongestWord(std::string_view text, Face face);

} // namespace formc
