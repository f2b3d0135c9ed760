#pragma once

// The scroll bars of a window (SB_HORZ, SB_VERT) and controls of the class "SCROLLBAR" (SB_CTL).
// A window's bar shows while its range is not empty.

#include "platform/win/constants.h"
#include "platform/win/types.h"

// Gives the position before.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
int GetScrollPos(HWND window, int bar);
void SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
void GetScrollRange(HWND window, int bar, int* minimum, int* maximum);
void ShowScrollBar(HWND window, int bar, BOOL show);
// FALSE when the arrows already were as asked.
BOOL EnableScrollBar(HWND window, int bar, UINT arrows);
