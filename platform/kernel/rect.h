#pragma once

#include "platform/kernel/wintypes.h"

#include <algorithm>

constexpr int RectWidth(const RECT& rect) {
    return rect.right - rect.left;
}

constexpr int RectHeight(const RECT& rect) {
    return rect.bottom - rect.top;
}

constexpr void SetRect(RECT* rect, int left, int top, int right, int bottom) {
    *rect = {left, top, right, bottom};
}

constexpr void SetRectEmpty(RECT* rect) {
    *rect = {};
}

constexpr BOOL IsRectEmpty(const RECT* rect) {
    return rect->right <= rect->left || rect->bottom <= rect->top;
}

constexpr BOOL EqualRect(const RECT* a, const RECT* b) {
    return *a == *b;
}

constexpr BOOL PtInRect(const RECT* rect, POINT point) {
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

constexpr void OffsetRect(RECT* rect, int dx, int dy) {
    *rect = {rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
}

constexpr void InflateRect(RECT* rect, int dx, int dy) {
    *rect = {rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
}

constexpr BOOL IntersectRect(RECT* result, const RECT* a, const RECT* b) {
    const RECT common{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                      std::min(a->bottom, b->bottom)};
    *result = IsRectEmpty(&common) ? RECT{} : common;
    return !IsRectEmpty(result);
}

constexpr BOOL UnionRect(RECT* result, const RECT* a, const RECT* b) {
    if (IsRectEmpty(a))
        *result = IsRectEmpty(b) ? RECT{} : *b;
    else if (IsRectEmpty(b))
        *result = *a;
    else
        *result = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                   std::max(a->bottom, b->bottom)};
    return !IsRectEmpty(result);
}

// Takes away only a strip that spans a whole side, so that a rectangle remains.
constexpr BOOL SubtractRect(RECT* result, const RECT* from, const RECT* removed) {
    RECT rest = *from;
    if (RECT strip; IntersectRect(&strip, from, removed)) {
        const bool fullHeight = RectHeight(strip) == RectHeight(rest);
        const bool fullWidth = RectWidth(strip) == RectWidth(rest);
        if (fullHeight && strip.left == rest.left)
            rest.left = strip.right;
        else if (fullHeight && strip.right == rest.right)
            rest.right = strip.left;
        else if (fullWidth && strip.top == rest.top)
            rest.top = strip.bottom;
        else if (fullWidth && strip.bottom == rest.bottom)
            rest.bottom = strip.top;
    }
    *result = IsRectEmpty(&rest) ? RECT{} : rest;
    return !IsRectEmpty(result);
}

// a * b / c, rounded half away from zero; -32768 when c is 0.
constexpr int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -32768;
    const int64_t product = int64_t{a} * b;
    const int64_t half = (c < 0 ? -int64_t{c} : c) / 2;
    return static_cast<int>((product + (product < 0 ? -half : half)) / c);
}
