#pragma once

// The loops that follow the mouse and the keys while the user works a part of a window's frame.

#include "platform/win/windowtree.h"

#include <functional>

namespace wm {

// Captures the mouse and shows `follow` every message, until it answers false or the capture is lost. Input goes no
// further; other messages are dispatched. `idle` is asked for the window that WM_ENTERIDLE names, if that is wanted.
void TrackInput(HWND window, int loop, const std::function<bool(const MSG&)>& follow,
                const std::function<HWND()>& idle = {});

// Whether the mouse was released over the button (HTMINBUTTON or HTMAXBUTTON) that it pressed.
bool TrackCaptionButton(Window& window, int button);
// `grip` is HTCAPTION or the hit-test code of an edge or corner.
void DragWithMouse(Window& window, int grip, POINT start);
void DragWithKeys(Window& window, bool sizing);

} // namespace wm
