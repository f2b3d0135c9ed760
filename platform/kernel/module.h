#pragma once

// Modules (the program, resource libraries, code libraries), their resources, and the program's directories.
// Paths are the program's own: code page 1252, see files.h. A null module handle stands for the program.

#include "platform/kernel/resourcelibrary.h"

#include <string>

DECLARE_HANDLE(HRSRC);
using FARPROC = void (*)();

HINSTANCE GetProgramInstance();

// A data-only library from anywhere. Nothing of the file is ever run. Null when it is missing, foreign or damaged.
HINSTANCE LoadResourceLibrary(std::string_view path);
// A built-in library, or a resource or code library that lies in the program directory itself; null for any other
// place.
HINSTANCE LoadLibrary(LPCSTR fileName);
void FreeLibrary(HINSTANCE module);
FARPROC GetProcAddress(HINSTANCE module, LPCSTR name);

// The bytes stay valid while the module is loaded. Empty when the resource is missing.
ByteSpan ResourceBytes(HINSTANCE module, LPCSTR name, LPCSTR type);

HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type);
DWORD SizeofResource(HINSTANCE module, HRSRC resource);
// A copy of the resource in global memory, which FreeResource releases.
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
void* LockResource(HGLOBAL loaded);
BOOL UnlockResource(HGLOBAL loaded);
BOOL FreeResource(HGLOBAL loaded);

inline constexpr size_t kMaxResourceStringLength = 255;
// A missing id gives the empty text.
std::string LoadString(HINSTANCE module, UINT id);
int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int bufferSize);

std::string GetModuleFileName(HINSTANCE module);
// The directory of the executable, without a trailing separator.
std::string ProgramDirectory();
// The user's configuration directory, $XDG_CONFIG_HOME/taldor97, made on first use; empty when it cannot be made.
std::string GetWindowsDirectory();

// Links the resources that the resource compiler embeds in an executable to the program's module.
struct EmbeddedProgramResources {
    explicit EmbeddedProgramResources(ByteSpan library);
};

// Makes entry points of the executable loadable under the name of the system library they stand in for.
struct BuiltInLibrary {
    BuiltInLibrary(LPCSTR fileName, std::map<std::string, FARPROC> exports);
};

// Test hooks, undone by ResetProgramState. The directory is a native path.
void SetProgramDirectory(const std::string& nativeDirectory);
void SetProgramResources(ResourceLibrary resources);
