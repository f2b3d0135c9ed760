#pragma once

// Requests for help. They are recorded, and shown by the viewer that the program connects.

#include "platform/kernel/wintypes.h"

#include <functional>
#include <string>
#include <vector>

inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_KEY = 0x0101;
inline constexpr UINT HELP_COMMAND = 0x0102;
inline constexpr UINT HELP_MULTIKEY = 0x0201;

struct HelpRequest {
    std::string file;
    std::string windowName; // from "file>window"
    UINT command = 0;
    DWORD context = 0;     // HELP_CONTEXT
    std::string text = {}; // the key, or the macro of HELP_COMMAND
    char keyList = 0;      // HELP_MULTIKEY
    bool operator==(const HelpRequest&) const = default;
};

// The data is a context number, the address of a text, or for HELP_MULTIKEY the address of a block: its size
// (2 bytes, least significant first), the key list (1), the key (zero-terminated). False when no viewer shows it.
BOOL WinHelp(HWND window, LPCSTR file, UINT command, uintptr_t data);

void ConnectHelpViewer(std::function<bool(const HelpRequest&)> viewer);
const std::vector<HelpRequest>& RecordedHelpRequests();
