#include "platform/gdi/geometry.h"

#include "platform/gdi/gditypes.h"
#include "platform/kernel/rect.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace gdi {

Region RoundedRectangle(const RECT& bounds, SIZE corner) {
    if (IsRectEmpty(&bounds))
        return {};
    const double radiusX = std::clamp(corner.cx, 0, RectWidth(bounds)) / 2.0;
    const double radiusY = std::clamp(corner.cy, 0, RectHeight(bounds)) / 2.0;
    const int curvedRows = static_cast<int>(radiusY);
    std::vector<RECT> rows{{bounds.left, bounds.top + curvedRows, bounds.right, bounds.bottom - curvedRows}};
    for (int row = 0; row < curvedRows; ++row) {
        const double rise = (radiusY - row - 0.5) / radiusY;
        const int inset = static_cast<int>(std::lround(radiusX * (1 - std::sqrt(1 - rise * rise))));
        rows.push_back({bounds.left + inset, bounds.top + row, bounds.right - inset, bounds.top + row + 1});
        rows.push_back({bounds.left + inset, bounds.bottom - row - 1, bounds.right - inset, bounds.bottom - row});
    }
    return Region::FromRects(rows);
}

Region PolygonInterior(std::span<const POINT> corners, int fillMode) {
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (const POINT& corner : corners) {
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    std::vector<RECT> runs;
    std::vector<std::pair<int, int>> crossings; // x, and whether the edge runs down (1) or up (-1)
    for (int y = top; y < bottom; ++y) {
        crossings.clear();
        for (size_t i = 0; i < corners.size(); ++i) {
            const POINT a = corners[i];
            const POINT b = corners[(i + 1) % corners.size()];
            if ((a.y <= y) == (b.y <= y))
                continue;
            const double x = a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y);
            crossings.emplace_back(static_cast<int>(std::ceil(x)), b.y > a.y ? 1 : -1);
        }
        std::ranges::sort(crossings);
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].second;
            if (fillMode == WINDING ? winding != 0 : i % 2 == 0)
                runs.push_back({crossings[i].first, y, crossings[i + 1].first, y + 1});
        }
    }
    return Region::FromRects(runs);
}

Region WideLine(POINT from, POINT to, int width) {
    const int before = width / 2;
    const Region nib = RoundedRectangle({-before, -before, width - before, width - before}, {width, width});
    const Region ends = nib.Moved(from.x, from.y) | nib.Moved(to.x, to.y);
    if (from.y == to.y)
        return ends | RECT{std::min(from.x, to.x), from.y - before, std::max(from.x, to.x), from.y - before + width};
    if (from.x == to.x)
        return ends | RECT{from.x - before, std::min(from.y, to.y), from.x - before + width, std::max(from.y, to.y)};

    const double scale = width / 2.0 / std::hypot(to.x - from.x, to.y - from.y);
    const int dx = static_cast<int>(std::lround((from.y - to.y) * scale));
    const int dy = static_cast<int>(std::lround((to.x - from.x) * scale));
    const POINT body[] = {
        {from.x + dx, from.y + dy}, {to.x + dx, to.y + dy}, {to.x - dx, to.y - dy}, {from.x - dx, from.y - dy}};
    return ends | PolygonInterior(body, ALTERNATE);
}

} // namespace gdi
