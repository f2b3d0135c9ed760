#pragma once

#include "platform/win/types.h"

namespace wm {

// The messages that a caller of PeekMessage or GetMessage asks for.
struct MessageFilter {
    HWND window = nullptr; // with its descendants
    UINT first = 0;
    UINT last = 0;

    bool Accepts(HWND target, UINT message) const;
};

// With the time and the pointer's position of now.
MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostBeforeOthers(const MSG& message);
bool HasPostedMessage(const MessageFilter& filter);
void ForgetPostedMessages(HWND window);

} // namespace wm
