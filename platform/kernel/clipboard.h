#pragma once

// The clipboard. It holds text only, and lies this low because the string class reads it.

#include "platform/kernel/wintypes.h"

#include <functional>
#include <optional>
#include <string>

inline constexpr UINT CF_TEXT = 1;

// Texts are code page 1252 with CR LF line ends.
std::optional<std::string> GetClipboardText();
void SetClipboardText(std::string_view text);

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
// Zero-terminated text in a block that stays the clipboard's and lasts until the clipboard is closed.
HGLOBAL GetClipboardData(UINT format);
// The block becomes the clipboard's.
HGLOBAL SetClipboardData(UINT format, HGLOBAL text);

// The desktop's clipboard, in UTF-8 with LF line ends. Without one the text stays inside the program.
struct DesktopClipboard {
    std::function<std::string()> read;
    std::function<void(const std::string&)> write;
};
void ConnectDesktopClipboard(DesktopClipboard desktop);
