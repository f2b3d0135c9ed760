#pragma once

// How menus are laid out and drawn.

#include "platform/win/menumodel.h"

namespace wm {

inline constexpr char kPopupMenuClass[] = "#32768";
LRESULT PopupMenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Places the items of the window's menu from the top of `area` down, and gives the height of the bar; 0 without one.
int LayOutMenuBar(const Window& window, const RECT& area);
void DrawMenuBarItems(HDC windowDC, const Window& window, const RECT& bar);

SIZE LayOutPopup(Menu& menu);
// In a window of its own that never becomes active.
void ShowPopup(Menu& menu, HWND owner, const RECT& place);
void HidePopup(Menu& menu);
void RedrawMenu(const Menu& menu);

} // namespace wm
