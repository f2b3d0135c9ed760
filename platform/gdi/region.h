#pragma once

#include "platform/kernel/wintypes.h"

#include <span>
#include <vector>

// A set of pixels. It is held as rectangles in horizontal bands, top to bottom and left to right, none touching
// another of its band, so two equal sets have equal rectangles.
class Region {
public:
    Region() = default;
    Region(const RECT& rect);
    // The union of rectangles that may overlap.
    static Region FromRects(std::span<const RECT> rects);

    bool IsEmpty() const { return m_rects.empty(); }
    RECT Bounds() const;
    const std::vector<RECT>& Rects() const { return m_rects; }
    bool Contains(POINT point) const;
    bool Intersects(const RECT& rect) const;

    void Clear() { m_rects.clear(); }
    void Offset(int dx, int dy);
    Region Moved(int dx, int dy) const;

    Region operator|(const Region& other) const;
    Region operator&(const Region& other) const;
    Region operator-(const Region& other) const;
    Region operator^(const Region& other) const;
    Region& operator|=(const Region& other) { return *this = *this | other; }
    Region& operator&=(const Region& other) { return *this = *this & other; }
    Region& operator-=(const Region& other) { return *this = *this - other; }
    bool operator==(const Region&) const = default;

private:
    std::vector<RECT> m_rects;
};
