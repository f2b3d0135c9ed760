#pragma once

// Where the screen's events become messages. An event finds its window only when it is asked for, so keys that were
// typed ahead follow the focus.

#include "platform/win/messagequeue.h"

#include <optional>
#include <string>
#include <vector>

namespace wm {

std::optional<MSG> NextInputMessage(const MessageFilter& filter, bool remove);
// Names the program's window on the user's desktop after the main window.
void UpdateDesktopTitle();
// Posts WM_DROPFILES to the nearest window around the point that accepts files.
void DeliverDroppedFiles(POINT screenPoint, const std::vector<std::string>& nativePaths);

} // namespace wm
