#pragma once

// The three-dimensional look: grey dialogs, sunken fields, etched frames. Nothing takes it on before Ctl3dRegister.

#include "platform/win/types.h"

inline constexpr WORD CTL3D_BUTTONS = 0x0001;
inline constexpr WORD CTL3D_LISTBOXES = 0x0002;
inline constexpr WORD CTL3D_EDITS = 0x0004;
inline constexpr WORD CTL3D_COMBOS = 0x0008;
inline constexpr WORD CTL3D_STATICTEXTS = 0x0010;
inline constexpr WORD CTL3D_STATICFRAMES = 0x0020;
inline constexpr WORD CTL3D_ALL = 0xFFFF;

// Counted.
BOOL Ctl3dRegister(HINSTANCE module);
BOOL Ctl3dUnregister(HINSTANCE module);
BOOL Ctl3dEnabled();
// Every dialog created from now on gets the look before WM_INITDIALOG.
BOOL Ctl3dAutoSubclass(HINSTANCE module);
// The children of any window, as far as they are of the given kinds. A dialog also turns grey.
BOOL Ctl3dSubclassDlg(HWND dialog, WORD kinds);
// A field or list trades its border for a sunken edge (WS_EX_CLIENTEDGE) within the same rectangle.
BOOL Ctl3dSubclassCtl(HWND control);
// The answer to WM_CTLCOLOR; null where the usual colours stay.
HBRUSH Ctl3dCtlColorEx(UINT message, WPARAM wParam, LPARAM lParam);
// Default processing of a message that draws the frame, after which a modal frame becomes a raised grey edge.
LRESULT Ctl3dDlgFramePaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// For the dialog manager and the controls.
bool Is3dLookAutomatic();
bool Has3dLook(HWND window);
