#include "platform/kernel/module.h"
#include "platform/kernel/reset.h"
#include "platform/kernel/templates.h"
#include "platform/win/handletable.h"
#include "platform/win/menumodel.h"
#include "platform/win/win.h"

using namespace wm;

namespace {

constexpr WORD kFromAccelerator = 1;

HandleTable<HACCEL, std::vector<ACCEL>> tables;
const ResetHook resetTables(ResetStage::Win, [] { tables = {}; });

bool Matches(const ACCEL& entry, const MSG& message) {
    if (entry.key != message.wParam)
        return false;
    const BYTE held = (GetKeyState(VK_SHIFT) < 0 ? FSHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? FCONTROL : 0) |
                      (GetKeyState(VK_MENU) < 0 ? FALT : 0);
    if (!(entry.fVirt & FVIRTKEY))
        return message.message == (entry.fVirt & FALT ? WM_SYSCHAR : WM_CHAR);
    return (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
           held == (entry.fVirt & (FSHIFT | FCONTROL | FALT));
}

// Lets the window bring the command's item up to date, as if its menu opened.
bool IsAvailable(HWND window, HMENU menu, UINT command) {
    if (GetCapture() || !IsWindowEnabled(window))
        return false;
    SendMessage(window, WM_INITMENU, HandleNumber(menu));
    auto place = LocateMenuItem(menu, command, MF_BYCOMMAND);
    if (place && (place->menu->handle != menu || place->menu->systemMenuOf))
        InitPopup(window, *place->menu, place->positionInParent);
    place = LocateMenuItem(menu, command, MF_BYCOMMAND);
    return !place || place->Item().IsEnabled();
}

void RunCommand(const Window& window, UINT command) {
    const HWND handle = window.handle;
    const LPARAM source = MAKELPARAM(0, kFromAccelerator);
    if (command >= SC_SIZE && LocateMenuItem(GetSystemMenu(handle, FALSE), command, MF_BYCOMMAND)) {
        if (IsAvailable(handle, window.systemMenu, command))
            SendMessage(handle, WM_SYSCOMMAND, command, source);
    } else if (!LocateMenuItem(window.menu, command, MF_BYCOMMAND) ||
               (!window.Has(WS_MINIMIZE) && IsAvailable(handle, window.menu, command))) {
        SendMessage(handle, WM_COMMAND, command, source);
    }
}

} // namespace

HACCEL LoadAccelerators(HINSTANCE module, LPCSTR name) {
    std::vector<ACCEL> entries;
    if (const auto parsed = ParseAccelerators(ResourceBytes(module, name, RT_ACCELERATOR))) {
        for (const AcceleratorTemplate& entry : *parsed)
            entries.push_back({entry.flags, entry.key, entry.command});
    }
    return CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
}

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
    return count > 0 ? tables.Add(std::make_shared<std::vector<ACCEL>>(entries, entries + count)) : nullptr;
}

int TranslateAccelerator(HWND handle, HACCEL table, const MSG* message) {
    const WindowPtr window = Find(handle);
    const auto entries = tables.Find(table);
    if (!window || !entries)
        return FALSE;
    const auto entry = std::ranges::find_if(*entries, [&](const ACCEL& each) { return Matches(each, *message); });
    if (entry == entries->end())
        return FALSE;
    RunCommand(*window, entry->cmd);
    return TRUE;
}
