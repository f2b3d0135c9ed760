#pragma once

#include "platform/win/messagequeue.h"

#include <optional>

namespace wm {

// The message of the timer that has been due longest.
std::optional<MSG> NextTimerMessage(const MessageFilter& filter, bool remove);
std::optional<DWORD> TimeToNextTimer(const MessageFilter& filter);
bool AnyTimerBesidesCaret();
// Calls the procedure that a timer message names, if a running timer has it.
void CallTimerProcedure(const MSG& message);
void ForgetTimers(HWND window);

} // namespace wm
