#pragma once

// Rectangles and colours written as texts: numbers separated by commas, blanks, colons, hyphens or semicolons.
// Too few numbers give kStatusBadProgramResource and leave the target as it was.

#include "foundation/status.h"
#include "foundation/zccTextView.h"
#include "platform/kernel/wintypes.h"

// Left, top, right, bottom.
zccStatus ParseRect(zccTextView text, RECT& rect);
zccStatus ParseRectResource(uint16_t stringId, RECT& rect);
inline void ClearRect(RECT& rect) {
    rect = {};
}

// Red, green, blue; the colour is palette-relative.
zccStatus ParseColor(zccTextView text, COLORREF& color);
zccStatus ParseColorResource(uint16_t stringId, COLORREF& color);

inline int32_t* StoreLong(int32_t value, int32_t* target) {
    *target = value;
    return target;
}
