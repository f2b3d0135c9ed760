#pragma once

#include "platform/win/types.h"

namespace wm {

inline constexpr UINT kCaretTimerId = 0xFFFF;

// Tells the screen which pixels the caret inverts just now.
void UpdateCaretOverlay();
// Takes the caret along if it lies in the scrolled part of this window.
void ScrollCaret(HWND window, const RECT& scrolled, POINT shift);
void ForgetCaret(HWND window);

} // namespace wm
