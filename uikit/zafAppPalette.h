#pragma once

// The program's palette. The application object owns it and hands it here, so that every window and picture of
// the kit can select and realise it without knowing the application.

#include "platform/mfc/wnd.h"

// Null while the program has none.
CPalette* zafGetAppPalette();
// Does not take the palette over: the application keeps owning it.
void zafSetAppPalette(CPalette* palette);

// Realises the program palette into the window (the main window when null). TRUE when colours changed; then, with
// redraw, the window (unless it is the main window) and the main window are redrawn completely.
BOOL zafRealizeAppPalette(CWnd* window, BOOL redraw);
