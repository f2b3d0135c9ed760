#pragma once

// From key events to key messages.

#include "platform/display/inputevent.h"
#include "platform/win/types.h"

#include <optional>

namespace wm {

// The message that a key or character event would be now; nothing when no window can take it.
std::optional<MSG> KeyMessage(const InputEvent& event);
// Enters a key or button event that has left the queue into the keyboard state.
void NoteKeyEvent(const InputEvent& event);
// The Alt key that is down has had its use; releasing it must not open the menu.
void SpendAltKey();

} // namespace wm
