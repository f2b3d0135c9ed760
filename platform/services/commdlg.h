#pragma once

// The common dialogs: choosing a file, and choosing a printer.

#include "platform/gdi/printer.h"
#include "platform/kernel/wintypes.h"

// Files

inline constexpr DWORD OFN_READONLY = 0x0001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x0002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x0004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x0008;
inline constexpr DWORD OFN_SHOWHELP = 0x0010;
inline constexpr DWORD OFN_ENABLEHOOK = 0x0020;
inline constexpr DWORD OFN_ENABLETEMPLATE = 0x0040;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x0200;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x0800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;

// The controls, which a template of the program's own has too.
inline constexpr int kFileHelpButton = 1038;
inline constexpr int kFileReadOnlyBox = 1040;
inline constexpr int kFileDirectoryText = 1088;
inline constexpr int kFileTypeLabel = 1089;
inline constexpr int kFileNameLabel = 1090;
inline constexpr int kFileDriveLabel = 1091;
inline constexpr int kFileList = 1120;
inline constexpr int kFileDirectoryList = 1121;
inline constexpr int kFileTypeBox = 1136;
inline constexpr int kFileDriveBox = 1137;
inline constexpr int kFileNameEdit = 1152;

// Names of the registered messages that a hook gets. A changed selection: wParam is the list, lParam
// MAKELPARAM(index, CD_ code). A name that passed the dialog's own checks: a non-zero answer refuses it.
inline constexpr char LBSELCHSTRING[] = "commdlg_LBSelChangedNotify";
inline constexpr char FILEOKSTRING[] = "commdlg_FileNameOK";
// To the owner, when the help button is pressed.
inline constexpr char HELPMSGSTRING[] = "commdlg_help";
inline constexpr UINT CD_LBSELCHANGE = 0;

// Sees each message first and answers non-zero to take it; WM_INITDIALOG it sees last, with the structure in lParam.
using CommonDialogHook = LRESULT (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

struct OPENFILENAME {
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCSTR lpstrFilter = nullptr; // pairs of description and patterns ("*.a;*.b"), each zero-terminated; then a zero
    DWORD nFilterIndex = 0;       // from 1
    LPSTR lpstrFile = nullptr;    // the full path; for several files their directory and names, blanks between
    DWORD nMaxFile = 0;
    LPSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCSTR lpstrInitialDir = nullptr;
    LPCSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    UINT nFileOffset = 0;
    UINT nFileExtension = 0; // without an extension: the end of the path
    LPCSTR lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    CommonDialogHook lpfnHook = nullptr;
    LPCSTR lpTemplateName = nullptr;
};

// While the dialog is open the directory it shows is the current one.
BOOL GetOpenFileName(OPENFILENAME* request);
BOOL GetSaveFileName(OPENFILENAME* request);

// Printers

inline constexpr DWORD PD_ALLPAGES = 0x00000000;
inline constexpr DWORD PD_PAGENUMS = 0x00000002;
inline constexpr DWORD PD_NOSELECTION = 0x00000004;
inline constexpr DWORD PD_NOPAGENUMS = 0x00000008;
inline constexpr DWORD PD_PRINTSETUP = 0x00000040;
inline constexpr DWORD PD_RETURNDC = 0x00000100;
inline constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
inline constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
inline constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

struct PRINTDLG {
    HWND hwndOwner = nullptr;
    HGLOBAL hDevMode = nullptr; // both blocks are freed and made anew when the user accepts
    HGLOBAL hDevNames = nullptr;
    HDC hDC = nullptr;
    DWORD Flags = 0;
    UINT nFromPage = 0;
    UINT nToPage = 0;
    UINT nMinPage = 0;
    UINT nMaxPage = 0;
    UINT nCopies = 0;
};

inline constexpr int kPrintAllPages = 1056;
inline constexpr int kPrintPageRange = 1058;
inline constexpr int kPrintPortrait = 1060;
inline constexpr int kPrintLandscape = 1061;
inline constexpr int kPrintPrinterBox = 1136;
inline constexpr int kPrintPaperBox = 1137;
inline constexpr int kPrintFromEdit = 1152;
inline constexpr int kPrintToEdit = 1153;
inline constexpr int kPrintCopiesEdit = 1154;

BOOL PrintDlg(PRINTDLG* request);

// Gives the printer driver its two dialogs: its settings, and the name of the file for "PDF-Datei".
// AfxWinMain and PrintDlg do this themselves.
void ConnectPrinterDialogs();
