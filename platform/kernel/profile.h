#pragma once

// Profile (INI) files. Sections and keys are found without regard to case or surrounding blanks; the first match
// holds. A file name without a directory lies in the configuration directory. Nothing is cached. A line ends at CR LF,
// LF or a lone CR. A null section, key or file name finds nothing and writes nothing; only the key list below is
// asked for with a null.

#include "platform/kernel/wintypes.h"

#include <string>

// The value loses its surrounding blanks, then one pair of quotes; the default loses its trailing blanks.
std::string GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPCSTR file);
// A null key lists the keys of the section, each zero-terminated, with a further zero at the end.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, int bufferSize, LPCSTR file);
// An optional sign and the leading digits of the value, wrapping beyond 32 bits; 0 when it has none.
int GetPrivateProfileInt(LPCSTR section, LPCSTR key, int fallback, LPCSTR file);
// A null value deletes the key, a null key the section; a null section or file writes nothing and gives FALSE.
// Every other line of the file is kept byte for byte. Fails, changing nothing, for a text that would not read back.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// The same on WIN.INI, with the system's own values for keys the file does not have.
std::string GetProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback);
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, int bufferSize);
int GetProfileInt(LPCSTR section, LPCSTR key, int fallback);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
