#pragma once

// Where windows lie: their rectangles, their stacking, and whether they are minimized or maximized.

#include "platform/win/windowtree.h"

namespace wm {

inline constexpr UINT kKeepRect = SWP_NOMOVE | SWP_NOSIZE;
inline constexpr UINT kKeepOrder = SWP_NOZORDER | SWP_NOACTIVATE;
// What WM_WINDOWPOSCHANGED adds to the flags.
inline constexpr UINT kClientSizeKept = 0x0800;
inline constexpr UINT kClientOriginKept = 0x1000;
inline constexpr UINT kSizeStateChanged = 0x8000;

enum class SizeState { Restored, Minimized, Maximized };

// With its coordinates brought into the 16 bits that messages have for them.
RECT MakeRect(int x, int y, int width, int height);
void SetWindowRect(HWND window, const RECT& rect, UINT flags = kKeepOrder);
// Changes the order and nothing on the screen.
void Restack(Window& window, HWND insertAfter);
void SetSizeState(Window& window, SizeState state, UINT flags);
// After the parent's client area has changed.
void RefitMaximized(Window& window);
void ResizeScreen(SIZE size);

MINMAXINFO AskSizeLimits(Window& window);
// Only windows that the user can size have limits.
SIZE LimitSize(Window& window, SIZE size);
RECT AskClientRect(Window& window, const RECT& rect, WINDOWPOS* change);
void SendSizeMessage(Window& window);
void SendMoveMessage(Window& window);
void SendOwedSizeMessages(Window& window);

} // namespace wm
