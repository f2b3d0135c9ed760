#pragma once

// The sizes, colours and sounds of the desktop.

#include "platform/gdi/gdi.h"
#include "platform/win/constants.h"
#include "platform/win/types.h"

#include <vector>

int GetSystemMetrics(int index);
// Tells every top-level window, and has everything drawn again.
void SetSysColors(int count, const int* indexes, const COLORREF* colors);

void MessageBeep(UINT kind);
// The latest beeps since the last call, for tests.
std::vector<UINT> TakeBeeps();
