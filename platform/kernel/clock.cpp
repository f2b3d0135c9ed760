#include "platform/kernel/clock.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <thread>

#include "platform/kernel/reset.h"

namespace {

std::optional<DWORD> frozenTicks;
std::optional<LocalTime> frozenTime;

const ResetHook thaw(ResetStage::Kernel, [] {
    frozenTicks.reset();
    frozenTime.reset();
});

} // namespace

DWORD GetTickCount() {
    using namespace std::chrono;
    if (frozenTicks)
        return *frozenTicks;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

LocalTime GetLocalTime() {
    if (frozenTime)
        return *frozenTime;
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

void WaitTicks(DWORD milliseconds) {
    if (frozenTicks)
        *frozenTicks += milliseconds;
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void FreezeTickCount(DWORD ticks) {
    frozenTicks = ticks;
}

bool IsTickCountFrozen() {
    return frozenTicks.has_value();
}

void FreezeLocalTime(const LocalTime& time) {
    frozenTime = time;
}
