#pragma once

// Which window is active and which has the focus.

#include "platform/win/windowtree.h"

namespace wm {

// `how` is WA_ACTIVE or WA_CLICKACTIVE. With a null window the whole program becomes inactive.
void Activate(HWND window, UINT how);
// The desktop has given the program's window the keyboard, or taken it away.
void SetProgramActive(bool active);
// Moves the focus out of a window, to its parent.
void GiveUpFocus(Window& window);
// The same for a window that is leaving the screen, which also hands on the activation.
void GiveUpInput(Window& window);
// Without any message.
void ForgetInputRoles(HWND window);

} // namespace wm
