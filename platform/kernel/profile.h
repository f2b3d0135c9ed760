#pragma once

// Profile (INI) files. Sections and keys are found without regard to case or surrounding blanks; the first match
// holds. A file name without a directory lies in the configuration directory. Nothing is cached.

#include <string>

#include "platform/kernel/wintypes.h"

// The value loses its surrounding blanks, then one pair of quotes.
std::string GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPCSTR file);
// A null key lists the keys of the section, each zero-terminated, with a further zero at the end.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, int bufferSize, LPCSTR file);
// The leading digits of the value, 0 when it has none.
int GetPrivateProfileInt(LPCSTR section, LPCSTR key, int fallback, LPCSTR file);
// A null value deletes the key, a null key the section; a null section has nothing to flush and succeeds.
// Every other line of the file is kept byte for byte. Fails, changing nothing, for a text that would not read back.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// The same on WIN.INI, with the system's own values for keys the file does not have.
std::string GetProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback);
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, int bufferSize);
int GetProfileInt(LPCSTR section, LPCSTR key, int fallback);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
