#pragma once

// The font of a dialog's controls, their order and the focus among them. Internal to platform/win.

#include "platform/kernel/templates.h"
#include "platform/win/types.h"

#include <memory>
#include <vector>

using OwnedFont = std::shared_ptr<std::remove_pointer_t<HFONT>>;
// Null for a template that uses the system font.
OwnedFont TemplateFont(const DialogTemplate& layout);

// In tab order, hidden and disabled ones included.
std::vector<HWND> DialogControls(HWND dialog);
// The control's group: from one control with WS_GROUP up to the next.
std::vector<HWND> ControlGroup(HWND dialog, HWND control);
// Gives the focus as the keyboard does: the text of a field is selected and a push button becomes the default.
void FocusControl(HWND dialog, HWND control);
// Marks the push button that Enter would press.
void ShowDefaultButton(HWND dialog);
// IDOK for a window that is no dialog.
int DefaultButtonId(HWND dialog);
