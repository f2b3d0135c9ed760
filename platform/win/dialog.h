#pragma once

// Dialogs from templates, their keyboard interface, and the message box. The standard controls are reached by the
// messages in constants.h, packed the 16-bit way:
//
//     EM_GETSEL            answers MAKELONG(start, end)
//     EM_SETSEL            lParam = MAKELPARAM(start, end); end -1: to the end; start -1: no selection
//     EM_LINESCROLL        lParam = MAKELPARAM(lines, characters)
//     EM_GETLINE           the buffer starts with its size as a WORD
//     LB_SETSEL            wParam = select, lParam = index or -1 for all
//     LB_SELITEMRANGE      wParam = select, lParam = MAKELPARAM(first, last)
//     LB_SETTABSTOPS       wParam = count, lParam = const int*, in dialog units; EM_SETTABSTOPS likewise
//     LB_GETSELITEMS       wParam = room, lParam = int*
//     LB_SETITEMHEIGHT     wParam = index, lParam = height; CB_SETITEMHEIGHT with -1: of the whole closed box
//     STM_SETICON          wParam = icon

#include "platform/kernel/templates.h"
#include "platform/win/constants.h"
#include "platform/win/types.h"

#include <string>

inline constexpr char kDialogClassName[] = "#32770";

// Answers 0 for a message it leaves to the dialog manager. Otherwise the message's result is what it stored at
// DWL_MSGRESULT, except for WM_INITDIALOG, WM_CTLCOLOR, WM_COMPAREITEM, WM_VKEYTOITEM, WM_CHARTOITEM and
// WM_QUERYDRAGICON, where it is the answer itself. May be null.
using DLGPROC = LRESULT (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Modeless. Null when the template is missing or a control cannot be created.
HWND CreateDialog(HINSTANCE module, LPCSTR name, HWND owner, DLGPROC procedure, LPARAM parameter = 0);
HWND CreateDialogIndirect(HINSTANCE module, const DialogTemplate& layout, HWND owner, DLGPROC procedure,
                          LPARAM parameter = 0);
// Modal. Answers what EndDialog was given, IDCANCEL when the dialog ended otherwise, -1 when it cannot be created.
int DialogBox(HINSTANCE module, LPCSTR name, HWND owner, DLGPROC procedure, LPARAM parameter = 0);
int DialogBoxIndirect(HINSTANCE module, const DialogTemplate& layout, HWND owner, DLGPROC procedure,
                      LPARAM parameter = 0);
// A modeless dialog is only hidden.
void EndDialog(HWND dialog, int result);
// A class of its own for a dialog needs DLGWINDOWEXTRA extra bytes and passes messages on to this.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Of the system font: the width in the low word, the height in the high one. A dialog unit is a quarter of the
// base width and an eighth of the base height.
DWORD GetDialogBaseUnits();
SIZE GetFontBaseUnits(HFONT font);
void MapDialogRect(HWND dialog, RECT* rect);

// These work for any window with controls. The controls of a child with WS_EX_CONTROLPARENT (a page of a sheet)
// count as the dialog's own. IsDialogMessage also dispatches the message when it answers TRUE.
BOOL IsDialogMessage(HWND dialog, MSG* message);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
std::string GetDlgItemText(HWND dialog, int id);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// 0, and FALSE in `translated`, unless the text is a 32-bit decimal number with nothing but blanks around it.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkedId);

// Without an owner it belongs to the active window. 0 when it cannot be shown.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
