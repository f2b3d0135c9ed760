#pragma once

// Icons and mouse cursors. Loaded ones are shared, and destroying them does nothing.

#include "platform/win/constants.h"
#include "platform/win/types.h"

// Without a module, one of the system's IDI_ and IDC_ pictures.
HICON LoadIcon(HINSTANCE module, LPCSTR name);
HICON LoadIcon(HINSTANCE module, int id);
HCURSOR LoadCursor(HINSTANCE module, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE module, int id);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// How far the visible part of a cursor reaches down from its hot spot.
int GetCursorDepth(HCURSOR cursor);
// Counted; the cursor shows while the count is not negative.
int ShowCursor(BOOL show);
