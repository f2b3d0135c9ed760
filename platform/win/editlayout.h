#pragma once

#include "platform/gdi/gdi.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the characters of an edit control lie: its lines, and the x of each position within its line.
class EditLayout {
public:
    // Without the line break.
    struct Line {
        int start;
        int end;
    };

    void SetFont(HFONT font);
    // In pixels; a single stop is repeated.
    void SetTabStops(std::vector<int> stops) { m_tabStops = std::move(stops); }
    void SetSingleLine(std::string text);
    // Without a width, lines end only where the text says so.
    void SetLines(std::string text, std::optional<int> width);

    const std::string& Text() const { return m_text; }
    int LineHeight() const { return m_lineHeight; }
    int LineCount() const { return static_cast<int>(m_lines.size()); }
    const Line& LineAt(int index) const { return m_lines[index]; }
    // A position where a line wraps belongs to the line after it.
    int LineOf(int position) const;
    int XOf(int line, int position) const;
    // Where a piece of a line that starts at x ends.
    int XAfter(int x, std::string_view text) const;
    int LineWidth(int line) const { return XOf(line, m_lines[line].end); }
    int WidestLine() const;
    // The position on the line that is nearest to x.
    int PositionAt(int line, int x) const;

private:
    int Advance(int x, char character) const;
    int WrapAt(int start, int end, int width) const;

    std::array<int, 256> m_widths = {};
    int m_lineHeight = 1;
    std::vector<int> m_tabStops;
    std::string m_text;
    std::vector<Line> m_lines{{0, 0}};
};
