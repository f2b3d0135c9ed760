#include "platform/win/scrollbar.h"

#include "platform/win/frame.h"
#include "platform/win/scrollbarview.h"

#include <utility>

using namespace wm;

namespace {

WindowPtr FindBar(HWND window, int bar) {
    return bar >= SB_HORZ && bar <= SB_CTL ? Find(window) : nullptr;
}

} // namespace

int SetScrollPos(HWND handle, int bar, int position, BOOL redraw) {
    const WindowPtr window = FindBar(handle, bar);
    if (!window)
        return 0;
    ScrollState& state = window->scroll[bar];
    const int previous = std::exchange(state.position, std::clamp(position, state.minimum, state.maximum));
    if (redraw)
        ScrollBarView(*window, bar).Redraw();
    return previous;
}

int GetScrollPos(HWND handle, int bar) {
    const WindowPtr window = FindBar(handle, bar);
    return window ? window->scroll[bar].position : 0;
}

void SetScrollRange(HWND handle, int bar, int minimum, int maximum, BOOL redraw) {
    const WindowPtr window = FindBar(handle, bar);
    if (!window)
        return;
    ScrollState& state = window->scroll[bar];
    state.minimum = minimum;
    state.maximum = std::max(minimum, maximum);
    SetScrollPos(handle, bar, state.position, redraw);
    if (bar != SB_CTL)
        ShowScrollBar(handle, bar, maximum > minimum);
}

void GetScrollRange(HWND handle, int bar, int* minimum, int* maximum) {
    const WindowPtr window = FindBar(handle, bar);
    *minimum = window ? window->scroll[bar].minimum : 0;
    *maximum = window ? window->scroll[bar].maximum : 0;
}

void ShowScrollBar(HWND handle, int bar, BOOL show) {
    if (bar == SB_CTL) {
        ShowWindow(handle, show ? SW_SHOW : SW_HIDE);
        return;
    }
    const DWORD styles = (bar != SB_VERT ? WS_HSCROLL : 0) | (bar != SB_HORZ ? WS_VSCROLL : 0);
    const WindowPtr window = Find(handle);
    if (!window || (window->style & styles) == (show ? styles : 0))
        return;
    window->SetStyle(styles, show);
    RefreshFrame(handle);
}

BOOL EnableScrollBar(HWND handle, int bar, UINT arrows) {
    if (bar == SB_BOTH)
        return EnableScrollBar(handle, SB_HORZ, arrows) | EnableScrollBar(handle, SB_VERT, arrows);
    const WindowPtr window = FindBar(handle, bar);
    if (!window)
        return FALSE;
    // Disabling one arrow leaves the other as it is.
    UINT& disabled = window->scroll[bar].disabledArrows;
    const UINT wanted = arrows == ESB_ENABLE_BOTH ? ESB_ENABLE_BOTH : (disabled | arrows) & ESB_DISABLE_BOTH;
    if (std::exchange(disabled, wanted) == wanted)
        return FALSE;
    if (bar == SB_CTL)
        EnableWindow(handle, wanted != ESB_DISABLE_BOTH);
    ScrollBarView(*window, bar).Redraw();
    return TRUE;
}
