#pragma once

// What must be drawn again. Regions are in screen coordinates.

#include "platform/win/windowtree.h"

#include <functional>

namespace wm {

// Takes the RDW_ flags for erasing, the frame and the children. The desktop is painted at once.
void Invalidate(Window& window, const Region& region, UINT flags);
// Everything of the window and its descendants that lies in the region.
void Expose(Window& window, const Region& region);
void ValidateTree(Window& window);
void MoveScreenPixels(const Region& destination, POINT shift);

// The first accepted window that needs WM_PAINT, parents before children. Draws the frames that it passes.
WindowPtr NextWindowToPaint(const std::function<bool(HWND)>& accepts);
void PaintFrameIfNeeded(Window& window);

// Brings the user's view up to date.
void ShowScreen();

} // namespace wm
