#include "platform/win/editlayout.h"

#include "platform/win/paint.h"

#include <algorithm>

void EditLayout::SetFont(HFONT font) {
    const ScopedDC dc(nullptr);
    const ScopedSelection selection(dc, font);
    GetCharWidth(dc, 0, static_cast<UINT>(m_widths.size() - 1), m_widths.data());
    m_lineHeight = std::max<int>(1, HIWORD(GetTextExtent(dc, " ", 1)));
}

void EditLayout::SetSingleLine(std::string text) {
    m_text = std::move(text);
    m_lines = {{0, static_cast<int>(m_text.size())}};
}

void EditLayout::SetLines(std::string text, std::optional<int> width) {
    m_text = std::move(text);
    m_lines.clear();
    for (int start = 0; start <= static_cast<int>(m_text.size()); start += 2) {
        const int paragraphEnd = static_cast<int>(std::min(m_text.find("\r\n", start), m_text.size()));
        do {
            const int end = width ? WrapAt(start, paragraphEnd, *width) : paragraphEnd;
            m_lines.push_back({start, end});
            start = end;
        } while (start < paragraphEnd);
    }
}

// After the last blank that leaves the line short enough; within a word that is too long for any line. Blanks may
// hang over the edge.
int EditLayout::WrapAt(int start, int end, int width) const {
    int x = 0;
    int afterBlank = start;
    for (int position = start; position < end; ++position) {
        x = Advance(x, m_text[position]);
        if (m_text[position] == ' ' || m_text[position] == '\t')
            afterBlank = position + 1;
        else if (x > width && position > start)
            return afterBlank > start ? afterBlank : position;
    }
    return end;
}

int EditLayout::Advance(int x, char character) const {
    if (character != '\t' || m_tabStops.empty())
        return x + m_widths[static_cast<unsigned char>(character)];
    const auto stop = std::ranges::find_if(m_tabStops, [&](int position) { return position > x; });
    const int interval = std::max(1, m_tabStops.front());
    return stop != m_tabStops.end() ? *stop : (x / interval + 1) * interval;
}

int EditLayout::LineOf(int position) const {
    const auto after = std::ranges::upper_bound(m_lines, position, {}, &Line::start);
    return std::max(0, static_cast<int>(after - m_lines.begin()) - 1);
}

int EditLayout::XAfter(int x, std::string_view text) const {
    for (char character : text)
        x = Advance(x, character);
    return x;
}

int EditLayout::XOf(int line, int position) const {
    const auto [start, end] = m_lines[line];
    return XAfter(0, std::string_view(m_text).substr(start, std::clamp(position, start, end) - start));
}

int EditLayout::WidestLine() const {
    int widest = 0;
    for (int line = 0; line < LineCount(); ++line)
        widest = std::max(widest, LineWidth(line));
    return widest;
}

int EditLayout::PositionAt(int line, int x) const {
    const auto [start, end] = m_lines[line];
    const bool wraps = line + 1 < LineCount() && m_lines[line + 1].start == end;
    const int last = wraps ? end - 1 : end;
    int left = 0;
    for (int position = start; position < last; ++position) {
        const int right = Advance(left, m_text[position]);
        if (x < (left + right + 1) / 2)
            return position;
        left = right;
    }
    return last;
}
