#pragma once

// The sizes, colours and sounds of the desktop.

#include <vector>

#include "platform/win/constants.h"
#include "platform/win/types.h"

int GetSystemMetrics(int index);
COLORREF GetSysColor(int index);
// Belongs to the system; never delete it.
HBRUSH GetSysColorBrush(int index);
// Tells every top-level window, and has everything drawn again.
void SetSysColors(int count, const int* indexes, const COLORREF* colors);

void MessageBeep(UINT kind);
// The latest beeps since the last call, for tests.
std::vector<UINT> TakeBeeps();
