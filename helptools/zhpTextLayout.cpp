#include "helptools/zhpTextLayout.h"

#include "helptools/zhpMarkupScanner.h"
#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr char kBlank = ' ';

std::string_view SkipBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlank);
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    const size_t last = text.find_last_not_of(kBlank);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// The parts of a reference line "<<" path ">" label "<" value ">>". A line that is not one of these shows as a label.
struct ReferenceParts {
    std::string_view path;
    std::string_view label;
    std::string_view value;
};

ReferenceParts SplitReferenceLine(std::string_view line) {
    if (!line.starts_with("<<"))
        return {{}, line, {}};
    size_t pathEnd = 2;
    for (int depth = 1; pathEnd < line.size(); ++pathEnd) {
        if (line[pathEnd] == '<')
            ++depth;
        else if (line[pathEnd] == '>' && --depth == 0)
            break;
    }
    if (pathEnd >= line.size())
        return {{}, line.substr(2), {}};
    const std::string_view path = line.substr(2, pathEnd - 2);
    std::string_view rest = line.substr(pathEnd + 1);
    if (rest.ends_with(">>"))
        rest.remove_suffix(2);
    const size_t valueAt = rest.rfind('<');
    if (valueAt == std::string_view::npos)
        return {path, rest, {}};
    return {path, rest.substr(0, valueAt), rest.substr(valueAt + 1)};
}

} // namespace

struct zhpTextLayout::Line {
    int32_t x = 0;
    int32_t y = 0;
    int32_t height = 0;
    int32_t ascent = 0;
    size_t first = 0;
    bool empty = true;
};

zhpTextLayout::~zhpTextLayout() {
    if (m_buffer)
        m_buffer->UnlockForLayout();
}

void zhpTextLayout::SetTextBuffer(zccStatus& status, std::unique_ptr<zhpTextBuffer> buffer) {
    if (m_buffer)
        m_buffer->UnlockForLayout();
    m_segments.clear();
    m_hotSpots.clear();
    m_buffer = std::move(buffer);
    if (m_buffer)
        m_buffer->LockForLayout();
    const zccStatus laidOut = Layout();
    if (status == kStatusOk)
        status = laidOut;
}

void zhpTextLayout::SetValueAndRelayout(zccStatus& status, int32_t width) {
    m_width = std::max(0, width);
    const zccStatus laidOut = Layout();
    if (status == kStatusOk)
        status = laidOut;
}

const zhpTextSegment* zhpTextLayout::FindSegmentOfChar(uint32_t index) const {
    for (const zhpTextSegment& segment : m_segments) {
        if (index >= segment.firstChar && index < uint32_t{segment.firstChar} + segment.length)
            return &segment;
    }
    return nullptr;
}

const zhpHotSpot* zhpTextLayout::HotSpotAt(int32_t x, int32_t y) const {
    // The segments are in line order, so the first whose bottom lies below the point starts the search.
    const auto from = std::partition_point(m_segments.begin(), m_segments.end(),
                                           [y](const zhpTextSegment& s) { return s.y + s.height <= y; });
    for (auto segment = from; segment != m_segments.end() && segment->y <= y; ++segment) {
        if (x >= segment->x && x < segment->x + segment->width && y >= segment->y && y < segment->y + segment->height)
            return segment->hotSpot;
    }
    return nullptr;
}

void zhpTextLayout::DrawRange(HDC dc, int32_t top, int32_t bottom, int32_t left, int32_t right, COLORREF linkColour) {
    top = std::max(top, 0);
    bottom = std::min(bottom, m_height);
    for (const zhpTextSegment& segment : m_segments) {
        if (segment.y >= bottom)
            break;
        if (segment.y + segment.height <= top || segment.x >= right || segment.x + segment.width <= left)
            continue;
        const COLORREF previous = segment.hotSpot ? SetTextColor(dc, linkColour) : 0;
        DrawSegment(dc, segment, 0);
        if (segment.hotSpot)
            SetTextColor(dc, previous);
    }
}

size_t zhpTextLayout::FitCharacters(std::string_view text, bool bold, bool italic, bool hot, int32_t width) {
    if (text.empty() || width <= 0)
        return 0;
    const int32_t average = GetAverageCharWidth();
    size_t position = std::min<size_t>(average > 0 ? static_cast<size_t>(width / average) : 0, text.size() - 1);
    auto stepBack = [&] {
        while (position > 0 && text[position] != kBlank)
            --position;
    };
    stepBack();
    size_t fitting = 0;
    while (position > 0) {
        if (MeasureSegment(text.substr(0, position), bold, italic, hot).width < width) {
            fitting = position;
            const size_t next = text.find(kBlank, position + 1);
            if (next == std::string_view::npos)
                return MeasureSegment(text, bold, italic, hot).width < width ? text.size() : fitting;
            position = next;
        } else if (fitting > 0) {
            return fitting;
        } else {
            --position;
            stepBack();
        }
    }
    return fitting;
}

void zhpTextLayout::Place(Line& line, std::string_view text, uint32_t firstChar, bool bold, bool italic,
                          zhpHotSpot* hot) {
    if (text.empty())
        return;
    const zhpTextExtent extent = MeasureSegment(text, bold, italic, hot != nullptr);
    if (line.empty) {
        line.height = 0;
        line.empty = false;
    }
    if (extent.ascent > line.ascent) {
        for (size_t i = line.first; i < m_segments.size(); ++i)
            m_segments[i].y += extent.ascent - line.ascent;
        line.ascent = extent.ascent;
    }
    m_segments.push_back({text.data(), static_cast<uint16_t>(text.size()), bold, italic, hot,
                          static_cast<uint16_t>(firstChar), line.x, line.y, extent.width, extent.height});
    line.height = std::max(line.height, extent.height);
    line.x += extent.width;
    if (hot)
        hot->AddSegment();
}

void zhpTextLayout::BreakLine(Line& line, int32_t left) {
    line.y += line.height;
    line.x = left;
    line.ascent = 0;
    line.first = m_segments.size();
    line.empty = true;
}

void zhpTextLayout::Wrap(Line& line, std::string_view text, uint32_t firstChar, bool bold, bool italic, zhpHotSpot* hot,
                         int32_t left, int32_t right, int32_t keepTogether) {
    const char* const base = text.data() - firstChar;
    auto charOf = [base](std::string_view piece) { return static_cast<uint32_t>(piece.data() - base); };
    while (!text.empty()) {
        const int32_t width = MeasureSegment(text, bold, italic, hot != nullptr).width;
        if (line.x + width <= right) {
            if (!line.empty && line.x + width + keepTogether > right && left + width + keepTogether <= right)
                BreakLine(line, left);
            Place(line, text, charOf(text), bold, italic, hot);
            return;
        }
        const size_t fitting = FitCharacters(text, bold, italic, hot != nullptr, right - line.x);
        if (fitting > 0) {
            Place(line, TrimTrailingBlanks(text.substr(0, fitting)), charOf(text), bold, italic, hot);
            text = SkipBlanks(text.substr(fitting));
            BreakLine(line, left);
            continue;
        }
        if (!line.empty) {
            BreakLine(line, left);
            text = SkipBlanks(text);
            continue;
        }
        // Not even the first word fits an empty line: it stands there alone.
        const size_t wordEnd = std::min(text.find(kBlank, 1), text.size());
        Place(line, text.substr(0, wordEnd), charOf(text), bold, italic, hot);
        text = SkipBlanks(text.substr(wordEnd));
        if (!text.empty())
            BreakLine(line, left);
    }
}

int32_t zhpTextLayout::KeepTogetherWidth(uint32_t tokenEnd, bool bold, bool italic) {
    const std::string_view all = m_buffer->Text();
    if (tokenEnd == 0 || tokenEnd >= all.size() || all[tokenEnd] == kBlank || all[tokenEnd] == '\r' ||
        all[tokenEnd - 1] == kBlank)
        return 0;
    std::string word;
    for (size_t i = tokenEnd; i < all.size(); ++i) {
        const char c = all[i];
        if (c == kBlank || c == '\r' || c == '\n' || c == '[' || c == '<')
            break;
        if (c != '|' && c != '\\')
            word += c;
    }
    return word.empty() ? 0 : MeasureSegment(word, bold, italic, false).width;
}

zccStatus zhpTextLayout::LayoutReferenceGroup(Line& line, std::vector<std::string_view>& group,
                                              std::vector<uint32_t>& starts) {
    if (!m_buffer->GetFormSet())
        return kStatusReferenceWithoutFormSet;
    const int32_t room = std::max(0, m_width - m_indent);
    int32_t column = 0;
    for (const std::string_view text : group)
        column = std::max(column, MeasureSegment(SplitReferenceLine(text).value, false, false, true).width);
    column = std::min(column, room / 2);
    for (size_t i = 0; i < group.size(); ++i) {
        const ReferenceParts parts = SplitReferenceLine(group[i]);
        auto* hot = new zhpFieldHotSpot(*this, static_cast<uint32_t>(m_segments.size()), std::string(parts.path));
        m_hotSpots.emplace_back(hot);
        const uint32_t base = starts[i];
        auto charOf = [&](std::string_view piece) {
            return base + static_cast<uint32_t>(piece.data() - group[i].data());
        };
        if (!line.empty)
            BreakLine(line, 0);
        Wrap(line, parts.label, charOf(parts.label), false, false, hot, 0, room - column, 0);
        line.x = std::max(line.x, m_width - column);
        Wrap(line, parts.value, charOf(parts.value), false, false, hot, m_width - column, m_width, 0);
        BreakLine(line, 0);
    }
    group.clear();
    starts.clear();
    return kStatusOk;
}

zccStatus zhpTextLayout::Layout() {
    m_segments.clear();
    m_hotSpots.clear();
    m_height = 0;
    if (!m_buffer || m_width <= 0)
        return kStatusOk;
    if (!BeginMeasuring())
        return kStatusFontNotCreated;
    const std::string_view text = m_buffer->Text();
    zhpMarkupScanner scanner(text);
    Line line;
    std::vector<std::string_view> group;
    std::vector<uint32_t> starts;
    zccStatus status = kStatusOk;
    for (zhpToken token = scanner.Next(); token.kind != zhpToken::Kind::End && status == kStatusOk;
         token = scanner.Next()) {
        const std::string_view shown = text.substr(token.start, token.length);
        if (token.kind != zhpToken::Kind::ReferenceLine && !group.empty())
            status = LayoutReferenceGroup(line, group, starts);
        switch (token.kind) {
        case zhpToken::Kind::LineBreak:
            BreakLine(line, 0);
            break;
        case zhpToken::Kind::Text:
            Wrap(line, shown, token.start, scanner.IsBold(), scanner.IsItalic(), nullptr, 0, m_width,
                 KeepTogetherWidth(token.start + token.length, scanner.IsBold(), scanner.IsItalic()));
            break;
        case zhpToken::Kind::Link: {
            auto* hot = new zhpPageHotSpot(*this, static_cast<uint32_t>(m_segments.size()),
                                           static_cast<uint16_t>(std::clamp(token.target, 0, int32_t{UINT16_MAX})));
            m_hotSpots.emplace_back(hot);
            Wrap(line, shown, token.start, scanner.IsBold(), scanner.IsItalic(), hot, 0, m_width,
                 KeepTogetherWidth(scanner.Position(), scanner.IsBold(), scanner.IsItalic()));
            break;
        }
        case zhpToken::Kind::ReferenceLine:
            group.push_back(shown);
            starts.push_back(token.start);
            break;
        case zhpToken::Kind::End:
            break;
        }
    }
    if (status == kStatusOk && !group.empty())
        status = LayoutReferenceGroup(line, group, starts);
    EndMeasuring();
    if (status != kStatusOk) {
        m_segments.clear();
        m_hotSpots.clear();
        return status;
    }
    m_height = line.y + (line.empty ? 0 : line.height) + 1;
    return kStatusOk;
}
