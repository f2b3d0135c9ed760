#pragma once

// From mouse events to mouse messages.

#include "platform/display/inputevent.h"
#include "platform/win/constants.h"
#include "platform/win/types.h"

#include <optional>

namespace wm {

struct MouseTarget {
    HWND window = nullptr;
    int hit = HTNOWHERE;
};

// The window that has captured the mouse, else the one under the point; a disabled top-level window with HTERROR.
MouseTarget FindMouseTarget(POINT screenPoint);
// The message that a move or button event would be now; nothing when the target takes none.
std::optional<MSG> MouseMessage(const InputEvent& event, const MouseTarget& target);
// What comes before the message of an event that has left the queue: notices, activation and the cursor.
// False when the activation has used up the click.
bool AnnounceMouseEvent(const InputEvent& event, const MouseTarget& target);
// Puts the click retrieved last back into the queue, for a loop that it has ended but that has no use for it.
void ReplayLastClick();

bool IsMouseMessage(UINT message);
bool IsKeyMessage(UINT message);

} // namespace wm
