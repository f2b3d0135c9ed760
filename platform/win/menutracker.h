#pragma once

// The loop in which the user works a menu. The chosen command is posted after the menu has closed.

#include "platform/win/windowtree.h"

namespace wm {

// After a press on the menu bar or on the box of the system menu.
void TrackMenuByMouse(Window& window, bool onSystemBox, POINT screenPoint);
// `key` is the character typed with Alt: a blank for the system menu, 0 for Alt alone.
void TrackMenuByKey(Window& window, char key);
// Ends the menu that the window or one of its descendants has open.
void CancelMenu(HWND window);

} // namespace wm
