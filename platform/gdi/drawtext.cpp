// Text in rectangles and text with tabs, built on the plain text calls.

#include "platform/gdi/gdi.h"
#include "platform/gdi/textview.h"
#include "platform/kernel/rect.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultCharactersPerTab = 8;
constexpr size_t kNone = std::string_view::npos;

int TextWidth(HDC dc, std::string_view text) {
    SIZE extent;
    GetTextExtentPoint(dc, text.data(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

class TabStops {
public:
    // Tabs are ordinary characters.
    TabStops() = default;
    TabStops(int interval, std::span<const int> stops = {}, int origin = 0)
        : m_interval(std::max(1, stops.size() == 1 && stops[0] > 0 ? stops[0] : interval)),
          m_stops(stops),
          m_origin(origin) {}

    // Calls visit(x, piece) for the pieces between the tabs; answers the x of the text's end.
    template <typename Visit>
    int Walk(HDC dc, std::string_view text, int x, Visit visit) const {
        for (;;) {
            const size_t tab = m_interval > 0 ? text.find('\t') : kNone;
            const std::string_view piece = text.substr(0, tab);
            visit(x, piece);
            x += TextWidth(dc, piece);
            if (tab == kNone)
                return x;
            x = m_origin + After(x - m_origin);
            text.remove_prefix(tab + 1);
        }
    }

    int Width(HDC dc, std::string_view text) const {
        return Walk(dc, text, 0, [](int, std::string_view) {});
    }

private:
    int After(int x) const {
        const auto stop = std::ranges::find_if(m_stops, [&](int position) { return position > x; });
        return stop != m_stops.end() ? *stop : x + m_interval - (x % m_interval + m_interval) % m_interval;
    }

    int m_interval = 0;
    std::span<const int> m_stops;
    int m_origin = 0;
};

TEXTMETRIC MetricsOf(HDC dc) {
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    return metrics;
}

TabStops GivenStops(HDC dc, int count, const int* stops, int origin) {
    return {kDefaultCharactersPerTab * MetricsOf(dc).tmAveCharWidth,
            {stops, static_cast<size_t>(stops ? std::max(count, 0) : 0)},
            origin};
}

struct Line {
    std::string text;
    size_t mnemonic = kNone;
};

// "&x" marks x as the mnemonic; "&&" is one ampersand.
Line WithoutPrefixes(std::string_view text) {
    Line line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (++i == text.size())
                break;
            if (text[i] != '&')
                line.mnemonic = line.text.size();
        }
        line.text += text[i];
    }
    return line;
}

class Layout {
public:
    Layout(HDC dc, std::string_view text, int width, UINT format) : m_dc(dc), m_format(format) {
        int charactersPerTab = kDefaultCharactersPerTab;
        if (format & DT_TABSTOP) {
            m_format = LOBYTE(format);
            charactersPerTab = HIBYTE(format) != 0 ? HIBYTE(format) : charactersPerTab;
        }
        if (Has(DT_EXPANDTABS))
            m_tabs = TabStops(charactersPerTab * m_metrics.tmAveCharWidth);
        do {
            const size_t end = Has(DT_SINGLELINE) ? text.size() : std::min(text.find_first_of("\r\n"), text.size());
            AddParagraph(text.substr(0, end), width);
            text.remove_prefix(end);
            const size_t breakLength = text.starts_with("\r\n") || text.starts_with("\n\r") ? 2 : 1;
            text.remove_prefix(std::min(breakLength, text.size()));
        } while (!text.empty());
    }

    bool Has(UINT flag) const { return (m_format & flag) != 0; }
    int LineHeight() const { return m_metrics.tmHeight + (Has(DT_EXTERNALLEADING) ? m_metrics.tmExternalLeading : 0); }
    int Height() const { return static_cast<int>(m_lines.size()) * LineHeight(); }

    int Width() const {
        int width = 0;
        for (const Line& line : m_lines)
            width = std::max(width, m_tabs.Width(m_dc, line.text));
        return width;
    }

    // Answers the distance from the rectangle's top to the text's bottom.
    int Draw(const RECT& rect) const {
        const int spareHeight = Has(DT_SINGLELINE) ? RectHeight(rect) - Height() : 0;
        int y = rect.top + (Has(DT_VCENTER) ? spareHeight / 2 : Has(DT_BOTTOM) ? spareHeight : 0);
        for (const Line& line : m_lines) {
            const int spare = Has(DT_CENTER | DT_RIGHT) ? RectWidth(rect) - m_tabs.Width(m_dc, line.text) : 0;
            DrawLine(line, rect.left + (Has(DT_CENTER) ? spare / 2 : spare), y);
            y += LineHeight();
        }
        return y - rect.top;
    }

private:
    void AddParagraph(std::string_view source, int width) {
        const Line paragraph = Has(DT_NOPREFIX) ? Line{std::string(source)} : WithoutPrefixes(source);
        if (!Has(DT_WORDBREAK) || Has(DT_SINGLELINE)) {
            m_lines.push_back(paragraph);
            return;
        }
        const std::string_view text = paragraph.text;
        size_t start = 0;
        do {
            const size_t length = FittingLength(text.substr(start), width);
            const bool hasMnemonic = paragraph.mnemonic >= start && paragraph.mnemonic < start + length;
            m_lines.push_back(
                {std::string(text.substr(start, length)), hasMnemonic ? paragraph.mnemonic - start : kNone});
            start = text.find_first_not_of(' ', start + length);
        } while (start != kNone);
    }

    // As many words as fit, but at least one.
    size_t FittingLength(std::string_view text, int width) const {
        size_t length = 0;
        while (length < text.size()) {
            const size_t end = std::min(text.find_first_of(" \t", text.find_first_not_of(" \t", length)), text.size());
            if (length > 0 && m_tabs.Width(m_dc, text.substr(0, end)) > width)
                break;
            length = end;
        }
        return length;
    }

    void DrawLine(const Line& line, int left, int top) const {
        m_tabs.Walk(m_dc, line.text, 0, [&](int x, std::string_view piece) {
            TextOut(m_dc, left + x, top, piece.data(), static_cast<int>(piece.size()));
        });
        if (line.mnemonic == kNone)
            return;
        const std::string_view text = line.text;
        const int x = left + m_tabs.Width(m_dc, text.substr(0, line.mnemonic));
        const int y = top + m_metrics.tmAscent + 1;
        FillSolidRect(m_dc, {x, y, x + TextWidth(m_dc, text.substr(line.mnemonic, 1)), y + 1}, GetTextColor(m_dc));
    }

    HDC m_dc;
    UINT m_format;
    TEXTMETRIC m_metrics = MetricsOf(m_dc);
    TabStops m_tabs;
    std::vector<Line> m_lines;
};

} // namespace

int DrawText(HDC dc, LPCSTR text, int length, RECT* rect, UINT format) {
    if (!rect || !IsGDIObject(dc))
        return 0;
    const Layout layout(dc, gdi::TextView(text, length), RectWidth(*rect), format);
    if (layout.Has(DT_CALCRECT)) {
        rect->right = rect->left + layout.Width();
        rect->bottom = rect->top + layout.Height();
        return layout.Height();
    }
    SaveDC(dc);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    if (!layout.Has(DT_NOCLIP))
        IntersectClipRect(dc, rect->left, rect->top, std::max(rect->left, rect->right),
                          std::max(rect->top, rect->bottom));
    const int height = layout.Draw(*rect);
    RestoreDC(dc, -1);
    return height;
}

LONG TabbedTextOut(HDC dc, int x, int y, LPCSTR text, int length, int stopCount, const int* stops, int stopOrigin) {
    const int height = MetricsOf(dc).tmHeight;
    int drawnTo = x;
    const auto draw = [&](int left, std::string_view piece) {
        const RECT gap{drawnTo, y, left, y + height};
        const UINT options = GetBkMode(dc) == OPAQUE ? ETO_OPAQUE : 0;
        ExtTextOut(dc, left, y, options, &gap, piece.data(), static_cast<int>(piece.size()), nullptr);
        drawnTo = left + TextWidth(dc, piece);
    };
    return MAKELONG(GivenStops(dc, stopCount, stops, stopOrigin).Walk(dc, gdi::TextView(text, length), x, draw) - x,
                    height);
}

DWORD GetTabbedTextExtent(HDC dc, LPCSTR text, int length, int stopCount, const int* stops) {
    return MAKELONG(GivenStops(dc, stopCount, stops, 0).Width(dc, gdi::TextView(text, length)), MetricsOf(dc).tmHeight);
}
