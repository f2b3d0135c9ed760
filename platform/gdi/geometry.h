#pragma once

// Which pixels belong to a shape. Internal to platform/gdi.

#include "platform/gdi/region.h"

#include <span>

namespace gdi {

// With corners as large as the rectangle this is an ellipse.
Region RoundedRectangle(const RECT& bounds, SIZE corner);
Region PolygonInterior(std::span<const POINT> corners, int fillMode);
// A line of more than one pixel's width, with round ends.
Region WideLine(POINT from, POINT to, int width);

// Calls visit(point) for each pixel of a thin line, except the last.
template <typename Visit>
void WalkLine(POINT from, POINT to, Visit visit) {
    const int width = to.x > from.x ? to.x - from.x : from.x - to.x;
    const int height = to.y > from.y ? to.y - from.y : from.y - to.y;
    int error = width - height;
    while (from != to) {
        visit(from);
        const int doubled = 2 * error;
        if (doubled > -height) {
            error -= height;
            from.x += to.x > from.x ? 1 : -1;
        }
        if (doubled < width) {
            error += width;
            from.y += to.y > from.y ? 1 : -1;
        }
    }
}

} // namespace gdi
