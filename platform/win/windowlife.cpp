// Creating and destroying windows.

#include "platform/kernel/rect.h"
#include "platform/win/caret.h"
#include "platform/win/focus.h"
#include "platform/win/hooks.h"
#include "platform/win/input.h"
#include "platform/win/mdiclient.h"
#include "platform/win/menu.h"
#include "platform/win/message.h"
#include "platform/win/messagequeue.h"
#include "platform/win/placement.h"
#include "platform/win/system.h"
#include "platform/win/timers.h"
#include "platform/win/windowtree.h"

#include <algorithm>
#include <utility>

using namespace wm;

namespace {

// The cascade of default places uses the top quarter of the screen.
constexpr int kDefaultCascadeShare = 4;
constexpr int kDefaultScrollRange = 100;

// A size worked out from two default coordinates has the other sign.
bool IsDefault(int value) {
    return value == CW_USEDEFAULT || value == -CW_USEDEFAULT;
}

bool IsOverlapped(DWORD style) {
    return !(style & (WS_CHILD | WS_POPUP));
}

// An overlapped window that asks for the default place gets Windows 3.1's: each one a caption and a frame further
// down and to the right than the overlapped windows before it, starting over near the top left corner, and reaching
// to the screen's right edge and down to the row of icons along the screen's bottom. Other windows get nothing.
void ChooseDefaultPlace(CREATESTRUCT& create) {
    const bool overlapped = IsOverlapped(create.style);
    const RECT screen = Desktop().rect;
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    if (IsDefault(create.x)) {
        int earlier = 0;
        for (const WindowPtr& window : Desktop().children)
            earlier += window->alive && IsOverlapped(window->style);
        const int places = std::max(1, RectHeight(screen) / kDefaultCascadeShare / std::max(step, 1));
        create.x = create.y = overlapped ? step * (earlier % places + 1) : 0;
    }
    if (IsDefault(create.cx)) {
        create.cx = overlapped ? screen.right - create.x : 0;
        create.cy = overlapped ? screen.bottom - GetSystemMetrics(SM_CYICONSPACING) - create.y : 0;
    }
}

WindowPtr MakeWindow(const CREATESTRUCT& create) {
    const WindowPtr relative = Find(create.hwndParent);
    const bool isChild = create.style & WS_CHILD;
    auto window = std::make_shared<Window>();
    window->windowClass = FindClass(create.lpszClass);
    Window& desktop = Desktop();
    if (!window->windowClass || ((isChild || create.hwndParent) && !relative) || !Enroll(window))
        return nullptr;

    const WNDCLASS& fields = window->windowClass->fields;
    window->procedure = fields.lpfnWndProc;
    window->extra.resize(fields.cbWndExtra);
    window->instance = create.hInstance;
    window->style = create.style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    window->exStyle = create.dwExStyle;
    window->scroll[SB_HORZ].maximum = window->Has(WS_HSCROLL) ? kDefaultScrollRange : 0;
    window->scroll[SB_VERT].maximum = window->Has(WS_VSCROLL) ? kDefaultScrollRange : 0;
    if (isChild) {
        window->id = LOWORD(HandleNumber(create.hMenu));
        window->parent = relative.get();
    } else {
        window->style |= WS_CLIPSIBLINGS | (IsOverlapped(create.style) ? WS_CAPTION : 0);
        window->menu = create.hMenu;
        if (!window->menu && fields.lpszMenuName)
            window->menu = LoadMenu(fields.hInstance, fields.lpszMenuName);
        window->parent = &desktop;
        if (relative && !relative->IsDesktop()) {
            window->owner = TopLevelOf(*relative).handle;
            window->exStyle |= TopLevelOf(*relative).exStyle & WS_EX_TOPMOST;
        }
    }
    window->parent->children.push_back(window);
    if (window->IsTopLevel())
        Restack(*window, HWND_TOP);
    return window;
}

void PlaceNewWindow(Window& window, const CREATESTRUCT& create) {
    const auto place = [&](SIZE size) {
        window.rect = window.client = MakeRect(create.x, create.y, size.cx, size.cy);
        NoteLayoutChange();
    };
    place({create.cx, create.cy});
    place(LimitSize(window, SizeOf(window.rect)));
}

void NotifyAncestors(const Window& window, UINT event) {
    const LPARAM child = MAKELPARAM(HandleNumber(window.handle), window.id);
    WindowPtr level = Find(window.handle);
    while (level && level->parent && level->Has(WS_CHILD) && !(level->exStyle & WS_EX_NOPARENTNOTIFY)) {
        level = level->parent->shared_from_this();
        SendMessage(level->handle, WM_PARENTNOTIFY, event, child);
    }
}

void SendDestroyMessages(Window& window) {
    window.beingDestroyed = true;
    if (std::exchange(window.toldOfDestruction, true))
        return;
    SendMessage(window.handle, WM_DESTROY);
    for (const WindowPtr& child : std::vector(window.children))
        SendDestroyMessages(*child);
}

void Release(Window& window) {
    window.beingDestroyed = true;
    for (const WindowPtr& child : std::vector(window.children))
        Release(*child);
    // From its WM_NCDESTROY a window may destroy its parent, which comes by here again.
    if (!std::exchange(window.toldOfRelease, true))
        SendMessage(window.handle, WM_NCDESTROY);
    if (!window.alive)
        return;
    for (const WindowPtr& lateChild : std::vector(window.children))
        Release(*lateChild);

    const HWND parent = window.parent->handle;
    ForgetInputRoles(window.handle);
    ForgetCaret(window.handle);
    ForgetTimers(window.handle);
    ForgetPostedMessages(window.handle);
    Retire(window);
    UpdateMdiClient(parent);
    DestroyMenu(window.menu);
    DestroyMenu(window.systemMenu);
}

bool SendCreateMessages(Window& window, CREATESTRUCT& create) {
    CBT_CREATEWND announcement{&create};
    if (CallHooks(WH_CBT, HCBT_CREATEWND, HandleNumber(window.handle), AsLParam(&announcement)) != 0)
        return false;
    PlaceNewWindow(window, create);
    if (!SendMessage(window.handle, WM_NCCREATE, 0, AsLParam(&create)))
        return false;
    window.client = AskClientRect(window, window.rect, nullptr);
    NoteLayoutChange();
    if (SendMessage(window.handle, WM_CREATE, 0, AsLParam(&create)) == -1)
        DestroyWindow(window.handle);
    return window.alive;
}

} // namespace

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR text, DWORD style, int x, int y, int width, int height,
                    HWND parent, HMENU menuOrId, HINSTANCE instance, void* parameter) {
    CREATESTRUCT create{parameter, instance, menuOrId, parent, height, width, y, x, style, text, className, exStyle};
    ChooseDefaultPlace(create);
    const WindowPtr window = MakeWindow(create);
    if (!window)
        return nullptr;
    if (!SendCreateMessages(*window, create)) {
        Release(*window);
        return nullptr;
    }
    if (!IsOverlapped(style))
        SendOwedSizeMessages(*window);
    if (style & (WS_MINIMIZE | WS_MAXIMIZE))
        SetSizeState(*window, style & WS_MINIMIZE ? SizeState::Minimized : SizeState::Maximized, kKeepOrder);
    NotifyAncestors(*window, WM_CREATE);
    if (style & WS_VISIBLE)
        ShowWindow(window->handle, SW_SHOW);
    return window->alive ? window->handle : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR text, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menuOrId, HINSTANCE instance, void* parameter) {
    return CreateWindowEx(0, className, text, style, x, y, width, height, parent, menuOrId, instance, parameter);
}

BOOL DestroyWindow(HWND handle) {
    const WindowPtr window = Find(handle);
    if (!window || window->IsDesktop() || std::exchange(window->beingDestroyed, true))
        return FALSE;
    NotifyAncestors(*window, WM_DESTROY);
    if (window->Has(WS_CHILD))
        ShowWindow(handle, SW_HIDE);
    else if (window->Has(WS_VISIBLE))
        SetWindowPos(handle, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | kKeepRect | kKeepOrder);
    for (const WindowPtr& other : std::vector(Desktop().children)) {
        if (other->owner == handle)
            DestroyWindow(other->handle);
    }
    GiveUpInput(*window);
    SendDestroyMessages(*window);
    Release(*window);
    return TRUE;
}
