#pragma once

// Window classes and windows. Every function answers a handle that is no window with null, 0 or FALSE.

#include "platform/win/constants.h"
#include "platform/win/types.h"

#include <string>
#include <vector>

// Classes. Names compare without regard to case, and a class serves every module.
ATOM RegisterClass(const WNDCLASS* windowClass);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* windowClass);
int GetClassName(HWND window, LPSTR buffer, int size);
UINT GetClassWord(HWND window, int index);
UINT SetClassWord(HWND window, int index, UINT value);
// A class background that follows a system colour.
inline HBRUSH SysColorBackground(int colorIndex) {
    return HandleFromNumber<HBRUSH>(colorIndex + 1);
}

// Life
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR text, DWORD style, int x, int y, int width, int height,
                    HWND parent, HMENU menuOrId, HINSTANCE instance, void* parameter);
HWND CreateWindow(LPCSTR className, LPCSTR text, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menuOrId, HINSTANCE instance, void* parameter);
inline HMENU ChildId(int id) {
    return HandleFromNumber<HMENU>(static_cast<WORD>(id));
}
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Fields and extra bytes. Each offset into the extra bytes is a slot of its own; a long holds a pointer.
LPARAM GetWindowLong(HWND window, int index);
LPARAM SetWindowLong(HWND window, int index, LPARAM value);
UINT GetWindowWord(HWND window, int index);
UINT SetWindowWord(HWND window, int index, UINT value);
DWORD GetWindowStyle(HWND window);
// Gives the procedure that the window had.
WNDPROC SubclassWindow(HWND window, WNDPROC procedure);
int GetDlgCtrlID(HWND window);
HWND GetDlgItem(HWND parent, int id);
BOOL SetProp(HWND window, LPCSTR name, HANDLE value);
HANDLE GetProp(HWND window, LPCSTR name);
HANDLE RemoveProp(HWND window, LPCSTR name);

// Text
void SetWindowText(HWND window, LPCSTR text);
int GetWindowText(HWND window, LPSTR buffer, int size);
std::string GetWindowText(HWND window);
int GetWindowTextLength(HWND window);

// Relatives. A new child comes last among its siblings, a new top-level window first.
HWND GetDesktopWindow();
// The parent of a child, the owner of a popup.
HWND GetParent(HWND window);
HWND SetParent(HWND window, HWND parent);
HWND GetWindow(HWND window, UINT relation);
HWND GetTopWindow(HWND parent);
// The window itself, or the ancestor of it that is no child.
HWND GetTopLevelWindow(HWND window);
// From the top of the z-order down; of a null parent, the top-level windows.
std::vector<HWND> GetChildWindows(HWND parent);
BOOL IsChild(HWND ancestor, HWND window);
HWND GetLastActivePopup(HWND owner);
HWND FindWindow(LPCSTR className, LPCSTR text);
using WNDENUMPROC = BOOL (*)(HWND window, LPARAM parameter);
BOOL EnumWindows(WNDENUMPROC visit, LPARAM parameter);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC visit, LPARAM parameter);
HWND WindowFromPoint(POINT screenPoint);
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);

// State
BOOL ShowWindow(HWND window, int command);
void ShowOwnedPopups(HWND owner, BOOL show);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);
// Gives whether the window was disabled.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

// Place
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = HandleFromNumber<HWND>(1);
inline const HWND HWND_TOPMOST = HandleFromNumber<HWND>(0xFFFF);
inline const HWND HWND_NOTOPMOST = HandleFromNumber<HWND>(0xFFFE);

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL BringWindowToTop(HWND window);
HDWP BeginDeferWindowPos(int expectedCount);
HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL EndDeferWindowPos(HDWP batch);
UINT ArrangeIconicWindows(HWND parent);

void GetWindowRect(HWND window, RECT* rect);
RECT GetWindowRect(HWND window);
void GetClientRect(HWND window, RECT* rect);
RECT GetClientRect(HWND window);
void ClientToScreen(HWND window, POINT* point);
void ScreenToClient(HWND window, POINT* point);
void ClientToScreen(HWND window, RECT* rect);
void ScreenToClient(HWND window, RECT* rect);
// A null window stands for the screen.
void MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// From the client area to the window around it; scroll bars are not counted.
void AdjustWindowRect(RECT* rect, DWORD style, BOOL hasMenu);
void AdjustWindowRectEx(RECT* rect, DWORD style, BOOL hasMenu, DWORD exStyle);
