#pragma once

// Focus, activation, mouse capture, keyboard state and the caret.

#include "platform/win/constants.h"
#include "platform/win/types.h"

HWND GetFocus();
HWND SetFocus(HWND window);
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);

HWND GetCapture();
HWND SetCapture(HWND window);
void ReleaseCapture();
void GetCursorPos(POINT* point);
UINT GetDoubleClickTime();

// Negative while the key is down; bit 0 toggles with each press. As of the input message retrieved last.
int GetKeyState(int key);
// As of now.
int GetAsyncKeyState(int key);
// The key in the low byte; in the high byte 1 for Shift, 2 for Ctrl, 4 for Alt. 0xFFFF when no key types it.
UINT VkKeyScan(UINT character);

// The caret is a solid block; a width or height of 0 is one pixel. It starts hidden, and hiding is counted.
void CreateCaret(HWND window, HANDLE bitmap, int width, int height);
void DestroyCaret();
void SetCaretPos(int x, int y);
void GetCaretPos(POINT* point);
void ShowCaret(HWND window);
void HideCaret(HWND window);
UINT GetCaretBlinkTime();
