#pragma once

#include "platform/mfc/wnd.h"

#include <optional>

// A list box that is an object of the kit answers the keys it is sent itself (WM_VKEYTOITEM, which reaches its
// dialog first): -2 when it handled the key, -1 when the list box should. Nothing when the list is no such object.
std::optional<int> zafListAnswerToKey(CWnd* list, const MSG& message);
