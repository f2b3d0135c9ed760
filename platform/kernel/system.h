#pragma once

// What the program asks about the system it runs on.

#include "platform/kernel/wintypes.h"

#include <string>

// Version 3.10 with WF_WINNT: the combination for which the program needs neither DOS memory nor a task bar.
inline constexpr DWORD WF_WINNT = 0x4000;
constexpr DWORD GetVersion() {
    return 0x0A03;
}
constexpr DWORD GetWinFlags() {
    return WF_WINNT;
}

// The program sees one task, its own: other programs' windows belong to the desktop.
DECLARE_HANDLE(HTASK);
struct TASKENTRY {
    DWORD dwSize = sizeof(TASKENTRY);
    HTASK hTask = nullptr;
    HINSTANCE hInst = nullptr;
    HMODULE hModule = nullptr;
    char szModule[10] = {}; // the executable's name in upper case, at most 8 characters
};
HTASK GetCurrentTask();
HTASK GetWindowTask(HWND window);
BOOL TaskFindHandle(TASKENTRY* entry, HTASK task);

// Creates an empty file that only the user can read, in the directory for temporary files, and gives its path;
// empty when it cannot.
std::string GetTempFileName(LPCSTR prefix);

// Only as a test for a plain file that can be read; nothing stays open. A name without a directory is looked for in the
// current directory, then in that of the settings and in the program's.
inline constexpr UINT OF_EXIST = 0x4000;
inline constexpr int HFILE_ERROR = -1;
struct OFSTRUCT {
    std::string szPathName; // where the file was found
};
int OpenFile(LPCSTR name, OFSTRUCT* found, UINT style);

// The registration database: the key "Value" of the section named like the registry key in REG.INI. Letters are
// registered to open with the desktop's own choice of program.
DECLARE_HANDLE(HKEY);
inline const HKEY HKEY_CLASSES_ROOT = HandleFromNumber<HKEY>(1);
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_BADKEY = 2;
inline constexpr LONG ERROR_MORE_DATA = 234;
LONG RegOpenKey(HKEY parent, LPCSTR subKey, HKEY* key);
// The size counts the terminator. A value that does not fit is refused, because half a command is another command.
LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR buffer, LONG* size);
LONG RegCloseKey(HKEY key);
