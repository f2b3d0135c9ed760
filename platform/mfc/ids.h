#pragma once

// The framework's own numbers. Resource scripts include this file, so each constant is a plain number.

#include "platform/kernel/wintypes.h"

// Commands
inline constexpr UINT ID_SEPARATOR = 0;
inline constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
inline constexpr UINT ID_FILE_MRU_FILE4 = 0xE113;
inline constexpr UINT ID_EDIT_CLEAR = 0xE120;
inline constexpr UINT ID_EDIT_COPY = 0xE122;
inline constexpr UINT ID_EDIT_CUT = 0xE123;
inline constexpr UINT ID_EDIT_PASTE = 0xE125;
inline constexpr UINT ID_EDIT_SELECT_ALL = 0xE12A;
inline constexpr UINT ID_EDIT_UNDO = 0xE12B;
inline constexpr UINT ID_WINDOW_ARRANGE = 0xE131;
inline constexpr UINT ID_WINDOW_CASCADE = 0xE132;
inline constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
inline constexpr UINT ID_WINDOW_TILE_VERT = 0xE134;
inline constexpr UINT ID_APP_ABOUT = 0xE140;
inline constexpr UINT ID_APP_EXIT = 0xE141;
inline constexpr UINT ID_CONTEXT_HELP = 0xE144;
inline constexpr UINT ID_HELP = 0xE145;
inline constexpr UINT ID_VIEW_TOOLBAR = 0xE800;
inline constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;
inline constexpr UINT ID_APPLY_NOW = 0xEA00;
inline constexpr UINT AFX_IDM_FIRST_SYSTEM = 0xF000; // from here on the ids are the window manager's
inline constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;

// Child windows
inline constexpr UINT AFX_IDC_TAB_CONTROL = 301;
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

// Strings and cursors
inline constexpr UINT AFX_IDS_APP_TITLE = 0xE000;
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;
inline constexpr UINT AFX_IDC_HSPLITBAR = 30980;
inline constexpr UINT AFX_IDC_VSPLITBAR = 30981;

// Help contexts
inline constexpr DWORD HID_BASE_COMMAND = 0x10000;
inline constexpr DWORD HID_BASE_RESOURCE = 0x20000;

// Messages
inline constexpr UINT WM_SIZEPARENT = 0x0361;       // lParam: AFX_SIZEPARENTPARAMS
inline constexpr UINT WM_SETMESSAGESTRING = 0x0362; // wParam: string id, or lParam: text
inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;  // wParam: disable commands without a handler
inline constexpr UINT WM_COMMANDHELP = 0x0365;      // lParam: context or 0; answers whether help was shown
inline constexpr UINT WM_HELPHITTEST = 0x0366;      // lParam: client point; answers a context or 0

// Control bar styles, in the low word of the window style
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_LEFT = 0x1400;
inline constexpr DWORD CBRS_TOP = 0x2800;
inline constexpr DWORD CBRS_RIGHT = 0x4100;
inline constexpr DWORD CBRS_BOTTOM = 0x8200;

// Toolbar buttons and status bar panes
inline constexpr UINT TBBS_BUTTON = 0x0000;
inline constexpr UINT TBBS_SEPARATOR = 0x0001;
inline constexpr UINT TBBS_CHECKED = 0x0100;
inline constexpr UINT TBBS_DISABLED = 0x0400;
inline constexpr UINT TBBS_PRESSED = 0x0800;
inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_POPOUT = 0x0200;
inline constexpr UINT SBPS_DISABLED = 0x0400;
inline constexpr UINT SBPS_STRETCH = 0x0800;
