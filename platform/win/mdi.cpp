#include "platform/win/mdi.h"

#include "platform/win/mdiclient.h"
#include "platform/win/menumodel.h"
#include "platform/win/win.h"

using namespace wm;

namespace {

constexpr WPARAM kCommandBits = 0xFFF0;
// Answers to WM_MENUCHAR.
constexpr LRESULT kCloseMenu = MAKELONG(0, 1);
constexpr LRESULT kOpenFirstItem = MAKELONG(0, 2);

// The window list, and the items that a maximized child has in the frame's menu bar.
bool RunFrameCommand(const MdiClient& client, UINT command) {
    if (const HWND child = client.ChildOfCommand(command)) {
        BringWindowToTop(child);
        if (IsIconic(child))
            ShowWindow(child, SW_RESTORE);
        return true;
    }
    if (command < SC_SIZE || command > SC_RESTORE || !client.MaximizedChild())
        return false;
    SendMessage(client.MaximizedChild(), WM_SYSCOMMAND, command);
    return true;
}

} // namespace

LRESULT DefFrameProc(HWND frame, HWND clientWindow, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto client = MdiClient::Of(clientWindow);
    if (!client)
        return DefWindowProc(frame, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        if (RunFrameCommand(*client, static_cast<UINT>(wParam)))
            return 0;
        break;
    case WM_NCACTIVATE:
        SendMessage(clientWindow, message, wParam, lParam);
        break;
    case WM_SETFOCUS:
        SetFocus(clientWindow);
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            MoveWindow(clientWindow, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_MENUCHAR:
        if (wParam != '-' || (LOWORD(lParam) & MF_POPUP) || !(GetWindowStyle(client->ActiveChild()) & WS_SYSMENU))
            break;
        if (client->MaximizedChild())
            return kOpenFirstItem;
        PostMessage(client->ActiveChild(), WM_SYSCOMMAND, SC_KEYMENU, '-');
        return kCloseMenu;
    }
    return DefWindowProc(frame, message, wParam, lParam);
}

LRESULT DefMDIChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND clientWindow = GetParent(child);
    const auto client = MdiClient::Of(clientWindow);
    if (!client)
        return DefWindowProc(child, message, wParam, lParam);
    switch (message) {
    case WM_CHILDACTIVATE:
    case WM_SETFOCUS:
        if (!Find(child)->beingDestroyed)
            client->Activate(child);
        // The client holds the focus while the active child is an icon.
        if (GetFocus() == clientWindow)
            SendMessage(clientWindow, WM_SETFOCUS);
        return 0;
    case WM_WINDOWPOSCHANGED:
        client->RequestScrollBarUpdate();
        break;
    case WM_MOUSEACTIVATE:
        if (child != client->ActiveChild()) {
            SetActiveWindow(GetTopLevelWindow(child));
            BringWindowToTop(child);
        }
        break;
    case WM_CLOSE:
        SendMessage(clientWindow, WM_MDIDESTROY, HandleNumber(child));
        return 0;
    case WM_SYSCOMMAND:
        if (const WPARAM command = wParam & kCommandBits; command == SC_NEXTWINDOW || command == SC_PREVWINDOW) {
            SendMessage(clientWindow, WM_MDINEXT, HandleNumber(child), command == SC_PREVWINDOW);
            return 0;
        }
        break;
    }
    return DefWindowProc(child, message, wParam, lParam);
}

BOOL TranslateMDISysAccel(HWND clientWindow, const MSG* message) {
    const auto client = MdiClient::Of(clientWindow);
    const WindowPtr child = client ? Find(client->ActiveChild()) : nullptr;
    if (!child || child->Has(WS_DISABLED) || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) ||
        GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0)
        return FALSE;
    if (message->wParam == VK_F6 || message->wParam == VK_TAB)
        SendMessage(child->handle, WM_SYSCOMMAND, GetKeyState(VK_SHIFT) < 0 ? SC_PREVWINDOW : SC_NEXTWINDOW);
    else if (message->wParam != VK_F4)
        return FALSE;
    else if (AllowsClosing(*child))
        SendMessage(child->handle, WM_SYSCOMMAND, SC_CLOSE);
    return TRUE;
}
