#pragma once

#include "platform/win/constants.h"

#include <algorithm>

// The position, between 0 and `last`, that a WM_HSCROLL or WM_VSCROLL message asks for.
inline int RequestedScrollPosition(WPARAM request, LPARAM lParam, int position, int line, int page, int last) {
    switch (request) {
    case SB_LINEUP:
    case SB_LINEDOWN:
        position += request == SB_LINEUP ? -line : line;
        break;
    case SB_PAGEUP:
    case SB_PAGEDOWN:
        position += request == SB_PAGEUP ? -page : page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = LOWORD(lParam);
        break;
    case SB_TOP:
    case SB_BOTTOM:
        position = request == SB_TOP ? 0 : last;
        break;
    }
    return std::clamp(position, 0, std::max(0, last));
}
