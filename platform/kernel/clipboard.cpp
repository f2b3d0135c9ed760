#include "platform/kernel/clipboard.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/reset.h"

#include <vector>

namespace {

struct Clipboard {
    DesktopClipboard desktop;
    std::string utf8;
    bool open = false;
    std::vector<HGLOBAL> blocks;
} clipboard;

const ResetHook resetClipboard(ResetStage::Kernel, [] {
    CloseClipboard();
    clipboard = {};
});

} // namespace

std::optional<std::string> GetClipboardText() {
    std::string text;
    for (char c : Utf8ToAnsi(clipboard.desktop.read ? clipboard.desktop.read() : clipboard.utf8)) {
        if (c == '\n' && !text.ends_with('\r'))
            text += '\r';
        text += c;
    }
    return text.empty() ? std::nullopt : std::optional(text);
}

void SetClipboardText(std::string_view text) {
    clipboard.utf8 = AnsiToUtf8(text);
    std::erase(clipboard.utf8, '\r');
    if (clipboard.desktop.write)
        clipboard.desktop.write(clipboard.utf8);
}

BOOL OpenClipboard(HWND) {
    if (clipboard.open)
        return FALSE;
    return clipboard.open = true;
}

BOOL CloseClipboard() {
    const bool wasOpen = clipboard.open;
    clipboard.open = false;
    for (HGLOBAL block : clipboard.blocks)
        GlobalFree(block);
    clipboard.blocks.clear();
    return wasOpen;
}

BOOL EmptyClipboard() {
    if (clipboard.open)
        SetClipboardText("");
    return clipboard.open;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return format == CF_TEXT && GetClipboardText();
}

HGLOBAL GetClipboardData(UINT format) {
    const auto text = clipboard.open && format == CF_TEXT ? GetClipboardText() : std::nullopt;
    if (!text)
        return nullptr;
    return clipboard.blocks.emplace_back(GlobalAllocCopy(AsBytes(*text + '\0')));
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL block) {
    if (!clipboard.open || format != CF_TEXT)
        return nullptr;
    const std::string_view text = AsText(GlobalBytes(block));
    SetClipboardText(text.substr(0, text.find('\0')));
    return clipboard.blocks.emplace_back(block);
}

void ConnectDesktopClipboard(DesktopClipboard desktop) {
    clipboard.desktop = std::move(desktop);
}
