#pragma once

// The multiple-document interface: a frame, its client window of the class "MDICLIENT", and the children in that.

#include "platform/win/constants.h"
#include "platform/win/types.h"

// The creation parameter of the client.
struct CLIENTCREATESTRUCT {
    HMENU hWindowMenu = nullptr;
    UINT idFirstChild = 0;
};

// The lParam of WM_MDICREATE, and the creation parameter of the child.
struct MDICREATESTRUCT {
    LPCSTR szClass = nullptr;
    LPCSTR szTitle = nullptr;
    HINSTANCE hOwner = nullptr;
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int cx = CW_USEDEFAULT;
    int cy = CW_USEDEFAULT;
    DWORD style = 0;
    LPARAM lParam = 0;
};

LRESULT DefFrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefMDIChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
// Ctrl+F4 closes the active child; Ctrl+F6 and Ctrl+Tab go to the next one, with Shift to the one before.
BOOL TranslateMDISysAccel(HWND client, const MSG* message);
