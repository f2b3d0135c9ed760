#include "platform/gdi/region.h"

#include "platform/kernel/rect.h"

#include <algorithm>
#include <climits>

namespace {

using Band = std::span<const RECT>;

// Walks a region's bands downwards.
class BandCursor {
public:
    explicit BandCursor(Band rects) : m_rest(rects) {}

    // The band that covers row y, if any; `nextChange` is lowered to the next row where the answer differs.
    Band At(int y, int& nextChange) {
        while (!m_rest.empty() && m_rest.front().bottom <= y)
            m_rest = m_rest.subspan(1);
        if (m_rest.empty())
            return {};
        const RECT& first = m_rest.front();
        nextChange = std::min(nextChange, first.top > y ? first.top : first.bottom);
        size_t count = 0;
        while (first.top <= y && count < m_rest.size() && m_rest[count].top == first.top)
            ++count;
        return m_rest.first(count);
    }

private:
    Band m_rest;
};

// Left and right edges alternate, so an odd number of edges passed means "inside".
int EdgeAt(Band band, size_t edge) {
    if (edge >= band.size() * 2)
        return INT_MAX;
    return edge % 2 == 0 ? band[edge / 2].left : band[edge / 2].right;
}

template <typename Keep>
void AppendBand(std::vector<RECT>& result, Band a, Band b, int top, int bottom, Keep keep) {
    size_t edgesA = 0;
    size_t edgesB = 0;
    bool inside = false;
    while (edgesA < a.size() * 2 || edgesB < b.size() * 2) {
        const int x = std::min(EdgeAt(a, edgesA), EdgeAt(b, edgesB));
        edgesA += edgesA < a.size() * 2 && EdgeAt(a, edgesA) == x;
        edgesB += edgesB < b.size() * 2 && EdgeAt(b, edgesB) == x;
        if (keep(edgesA % 2 == 1, edgesB % 2 == 1) == inside)
            continue;
        inside = !inside;
        if (inside)
            result.push_back({x, top, x, bottom});
        else
            result.back().right = x;
    }
}

// Joins the last band to the one before it when it only continues that one.
bool JoinBands(std::vector<RECT>& rects, size_t previous, size_t last) {
    const auto continues = [](const RECT& upper, const RECT& lower) {
        return upper.left == lower.left && upper.right == lower.right && upper.bottom == lower.top;
    };
    const std::span<RECT> upper = std::span(rects).subspan(previous, last - previous);
    if (!std::ranges::equal(upper, std::span(rects).subspan(last), continues))
        return false;
    for (RECT& rect : upper)
        rect.bottom = rects.back().bottom;
    rects.resize(last);
    return true;
}

template <typename Keep>
std::vector<RECT> Combine(Band a, Band b, Keep keep) {
    std::vector<RECT> result;
    BandCursor cursorA(a);
    BandCursor cursorB(b);
    size_t previous = 0;
    for (int y = INT_MIN; y != INT_MAX;) {
        int next = INT_MAX;
        const Band bandA = cursorA.At(y, next);
        const Band bandB = cursorB.At(y, next);
        const size_t last = result.size();
        AppendBand(result, bandA, bandB, y, next, keep);
        if (result.size() > last && !JoinBands(result, previous, last))
            previous = last;
        y = next;
    }
    return result;
}

} // namespace

Region::Region(const RECT& rect) {
    if (!IsRectEmpty(&rect))
        m_rects.push_back(rect);
}

Region Region::FromRects(std::span<const RECT> rects) {
    if (rects.size() <= 1)
        return rects.empty() ? Region() : Region(rects.front());
    const size_t half = rects.size() / 2;
    return FromRects(rects.first(half)) | FromRects(rects.subspan(half));
}

RECT Region::Bounds() const {
    RECT bounds;
    for (const RECT& rect : m_rects)
        UnionRect(&bounds, &bounds, &rect);
    return bounds;
}

bool Region::Contains(POINT point) const {
    return std::ranges::any_of(m_rects, [&](const RECT& rect) { return PtInRect(&rect, point); });
}

bool Region::Intersects(const RECT& other) const {
    RECT common;
    return std::ranges::any_of(m_rects, [&](const RECT& rect) { return IntersectRect(&common, &rect, &other); });
}

void Region::Offset(int dx, int dy) {
    for (RECT& rect : m_rects)
        OffsetRect(&rect, dx, dy);
}

Region Region::Moved(int dx, int dy) const {
    Region moved = *this;
    moved.Offset(dx, dy);
    return moved;
}

Region Region::operator|(const Region& other) const {
    Region result;
    result.m_rects = Combine(m_rects, other.m_rects, [](bool a, bool b) { return a || b; });
    return result;
}

Region Region::operator&(const Region& other) const {
    if (m_rects.size() == 1 && other.m_rects.size() == 1) {
        RECT common;
        IntersectRect(&common, &m_rects.front(), &other.m_rects.front());
        return common;
    }
    Region result;
    result.m_rects = Combine(m_rects, other.m_rects, [](bool a, bool b) { return a && b; });
    return result;
}

Region Region::operator-(const Region& other) const {
    Region result;
    result.m_rects = Combine(m_rects, other.m_rects, [](bool a, bool b) { return a && !b; });
    return result;
}

Region Region::operator^(const Region& other) const {
    Region result;
    result.m_rects = Combine(m_rects, other.m_rects, [](bool a, bool b) { return a != b; });
    return result;
}
