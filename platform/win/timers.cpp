#include "platform/win/timers.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/reset.h"
#include "platform/win/caret.h"
#include "platform/win/message.h"
#include "platform/win/window.h"

#include <algorithm>
#include <vector>

using namespace wm;

namespace {

struct Timer {
    HWND window;
    UINT message;
    UINT id;
    DWORD period;
    DWORD due;
    TIMERPROC procedure;

    // Negative when it is overdue; right across the wrap of the tick count.
    LONG Remaining() const { return static_cast<LONG>(due - GetTickCount()); }
};

std::vector<Timer> timers;
UINT lastChosenId = 0;
const ResetHook resetTimers(ResetStage::Win, [] { timers.clear(); });

BOOL Stop(HWND window, UINT message, UINT id) {
    const auto matches = [&](const Timer& timer) {
        return timer.window == window && timer.message == message && timer.id == id;
    };
    return std::erase_if(timers, matches) != 0;
}

UINT Start(HWND window, UINT message, UINT id, UINT milliseconds, TIMERPROC procedure) {
    if (window && !IsWindow(window))
        return 0;
    if (!Stop(window, message, id) && !window)
        id = ++lastChosenId;
    const DWORD period = std::clamp<DWORD>(milliseconds, 1, INT32_MAX);
    timers.push_back({window, message, id, period, GetTickCount() + period, procedure});
    return id != 0 ? id : 1;
}

Timer* Earliest(const MessageFilter& filter) {
    Timer* earliest = nullptr;
    for (Timer& timer : timers) {
        if (filter.Accepts(timer.window, timer.message) && (!earliest || timer.Remaining() < earliest->Remaining()))
            earliest = &timer;
    }
    return earliest;
}

} // namespace

std::optional<MSG> wm::NextTimerMessage(const MessageFilter& filter, bool remove) {
    Timer* timer = Earliest(filter);
    if (!timer || timer->Remaining() > 0)
        return std::nullopt;
    // Periods that were missed give no further messages.
    if (remove)
        timer->due += (static_cast<DWORD>(-timer->Remaining()) / timer->period + 1) * timer->period;
    return MakeMessage(timer->window, timer->message, timer->id, reinterpret_cast<LPARAM>(timer->procedure));
}

std::optional<DWORD> wm::TimeToNextTimer(const MessageFilter& filter) {
    const Timer* timer = Earliest(filter);
    return timer ? std::optional<DWORD>(std::max(timer->Remaining(), 0)) : std::nullopt;
}

bool wm::AnyTimerBesidesCaret() {
    return std::ranges::any_of(
        timers, [](const Timer& timer) { return timer.message == WM_TIMER || timer.id != kCaretTimerId; });
}

void wm::CallTimerProcedure(const MSG& message) {
    const auto timer = std::ranges::find(timers, reinterpret_cast<TIMERPROC>(message.lParam), &Timer::procedure);
    if (timer != timers.end())
        timer->procedure(message.hwnd, message.message, static_cast<UINT>(message.wParam), GetTickCount());
}

void wm::ForgetTimers(HWND window) {
    std::erase_if(timers, [&](const Timer& timer) { return timer.window == window; });
}

UINT SetTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC procedure) {
    return Start(window, WM_TIMER, id, milliseconds, procedure);
}

BOOL KillTimer(HWND window, UINT id) {
    return Stop(window, WM_TIMER, id);
}

UINT SetSystemTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC procedure) {
    return Start(window, WM_SYSTIMER, id, milliseconds, procedure);
}

BOOL KillSystemTimer(HWND window, UINT id) {
    return Stop(window, WM_SYSTIMER, id);
}

std::optional<DWORD> TimeToNextTimer() {
    return wm::TimeToNextTimer({});
}
