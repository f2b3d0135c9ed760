#pragma once

#include "platform/kernel/rect.h"

class CSize : public SIZE {
public:
    constexpr CSize() = default;
    constexpr CSize(int width, int height) : SIZE{width, height} {}
    constexpr CSize(SIZE size) : SIZE(size) {}

    constexpr CSize operator+(SIZE other) const { return {cx + other.cx, cy + other.cy}; }
    constexpr CSize operator-(SIZE other) const { return {cx - other.cx, cy - other.cy}; }
    constexpr CSize operator-() const { return {-cx, -cy}; }
};

class CPoint : public POINT {
public:
    constexpr CPoint() = default;
    constexpr CPoint(int atX, int atY) : POINT{atX, atY} {}
    constexpr CPoint(POINT point) : POINT(point) {}

    constexpr void Offset(int dx, int dy) { *this = *this + CSize(dx, dy); }
    constexpr CPoint operator+(SIZE size) const { return {x + size.cx, y + size.cy}; }
    constexpr CPoint operator-(SIZE size) const { return {x - size.cx, y - size.cy}; }
    constexpr CSize operator-(POINT other) const { return {x - other.x, y - other.y}; }
};

class CRect : public RECT {
public:
    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& rect) : RECT(rect) {}
    constexpr CRect(POINT corner, SIZE size) : RECT{corner.x, corner.y, corner.x + size.cx, corner.y + size.cy} {}

    constexpr int Width() const { return RectWidth(*this); }
    constexpr int Height() const { return RectHeight(*this); }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    constexpr BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    constexpr BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }

    constexpr void SetRect(int l, int t, int r, int b) { *this = {l, t, r, b}; }
    constexpr void SetRectEmpty() { *this = CRect(); }
    constexpr void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    constexpr void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    constexpr BOOL IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b); }
    constexpr BOOL UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b); }
    constexpr BOOL SubtractRect(const RECT* from, const RECT* removed) { return ::SubtractRect(this, from, removed); }
};
