#pragma once

// The non-client area: frame, caption, menu bar and scroll bars. A minimized window is all frame.

#include "platform/win/windowtree.h"

namespace wm {

int FrameWidth(DWORD style, DWORD exStyle);
// From the rectangle of a window to that of its client area.
RECT DefaultClientRect(const Window& window, const RECT& rect);
// In window coordinates, by its hit-test code; empty when the window has no such part.
RECT FramePart(const Window& window, int part);
int HitTestFrame(const Window& window, POINT screenPoint);

void DrawFrame(Window& window);
// Through WM_NCPAINT, so that a window which draws its own frame gets to.
void RedrawFrame(Window& window);
// Has the client area worked out and the frame drawn again.
void RefreshFrame(HWND window);

} // namespace wm
