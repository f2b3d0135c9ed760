#pragma once

// Menus and accelerator tables. An item is named by its command id, which is also looked for in the submenus, or
// with MF_BYPOSITION by its position.

#include "platform/win/constants.h"
#include "platform/win/types.h"

#include <cstdint>
#include <span>
#include <string>

HMENU CreateMenu();
HMENU CreatePopupMenu();
HMENU LoadMenu(HINSTANCE module, LPCSTR name);
// From the bytes of a MENU resource.
HMENU LoadMenuIndirect(std::span<const uint8_t> bytes);
// With its submenus.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// With MF_POPUP, `idOrPopup` is the number of the submenu's handle.
BOOL AppendMenu(HMENU menu, UINT flags, uintptr_t idOrPopup, LPCSTR text);
BOOL InsertMenu(HMENU menu, UINT item, UINT flags, uintptr_t idOrPopup, LPCSTR text);
BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, uintptr_t idOrPopup, LPCSTR text);
// RemoveMenu leaves a submenu alive, DeleteMenu destroys it.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
// Both give the state before, or -1.
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
int CheckMenuItem(HMENU menu, UINT item, UINT flags);

inline constexpr UINT kNoMenuItem = static_cast<UINT>(-1);
int GetMenuItemCount(HMENU menu);
// 0 for a separator, kNoMenuItem for a submenu.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The MF_ flags, for a submenu with its item count in the high byte; kNoMenuItem when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
std::string GetMenuString(HMENU menu, UINT item, UINT flags);
// Where an item is on the screen; FALSE while its menu is not showing.
BOOL GetMenuItemRect(HMENU menu, int position, RECT* rect);

HMENU GetMenu(HWND window);
BOOL SetMenu(HWND window, HMENU menu);
void DrawMenuBar(HWND window);
HMENU GetSystemMenu(HWND window, BOOL revert);
// The chosen command has been sent to the owner, and may have destroyed it, when this returns.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* noDismiss);

struct ACCEL {
    BYTE fVirt = 0; // FVIRTKEY, FSHIFT, FCONTROL, FALT
    WORD key = 0;
    WORD cmd = 0;
};
HACCEL LoadAccelerators(HINSTANCE module, LPCSTR name);
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
int TranslateAccelerator(HWND window, HACCEL table, const MSG* message);
