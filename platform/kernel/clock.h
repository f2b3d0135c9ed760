#pragma once

// The one source of time. Tests freeze it; nothing else in the program asks the system what time it is.

#include "platform/kernel/wintypes.h"

struct LocalTime {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Milliseconds since an arbitrary start; wraps around.
DWORD GetTickCount();
LocalTime GetLocalTime();
// Lets the time pass: sleeps, or moves a frozen tick count on at once.
void WaitTicks(DWORD milliseconds);

void FreezeTickCount(DWORD ticks);
bool IsTickCountFrozen();
void FreezeLocalTime(const LocalTime& time);
