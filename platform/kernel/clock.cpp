#include "platform/kernel/clock.h"

#include "platform/kernel/reset.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <thread>

namespace {

std::optional<DWORD> s_frozenTicks;
std::optional<LocalTime> s_frozenTime;

const ResetHook thaw(ResetStage::Kernel, [] {
    s_frozenTicks.reset();
    s_frozenTime.reset();
});

} // namespace

DWORD GetTickCount() {
    using namespace std::chrono;
    if (s_frozenTicks)
        return *s_frozenTicks;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

LocalTime GetLocalTime() {
    if (s_frozenTime)
        return *s_frozenTime;
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

void WaitTicks(DWORD milliseconds) {
    if (s_frozenTicks)
        *s_frozenTicks += milliseconds;
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void FreezeTickCount(DWORD ticks) {
    s_frozenTicks = ticks;
}

bool IsTickCountFrozen() {
    return s_frozenTicks.has_value();
}

void FreezeLocalTime(const LocalTime& time) {
    s_frozenTime = time;
}
