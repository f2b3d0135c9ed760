// The fields, text and relatives of windows.

#include "platform/win/window.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/resourcelibrary.h"
#include "platform/win/input.h"
#include "platform/win/message.h"
#include "platform/win/placement.h"
#include "platform/win/windowtree.h"

#include <utility>

using namespace wm;

namespace {

// Gives the field, and replaces it if there is a value.
template <typename Field>
LPARAM Exchange(Field& field, std::optional<LPARAM> value) {
    if constexpr (std::is_pointer_v<Field>)
        return reinterpret_cast<LPARAM>(value ? std::exchange(field, reinterpret_cast<Field>(*value)) : field);
    else
        return value ? std::exchange(field, static_cast<Field>(*value)) : field;
}

LPARAM ExchangeField(HWND handle, int index, std::optional<LPARAM> value) {
    const WindowPtr window = Find(handle);
    if (!window)
        return 0;
    if (value && index == GWL_STYLE)
        NoteLayoutChange();
    switch (index) {
    case GWL_WNDPROC:
        return Exchange(window->procedure, value);
    case GWL_STYLE:
        return Exchange(window->style, value);
    case GWL_EXSTYLE:
        return Exchange(window->exStyle, value);
    case GWW_HINSTANCE:
        return Exchange(window->instance, value);
    case GWW_ID:
        return Exchange(window->id, value);
    case GWW_HWNDPARENT:
        return HandleNumber(window->Has(WS_CHILD) ? GetParent(handle) : window->owner);
    }
    return index >= 0 && index < std::ssize(window->extra) ? Exchange(window->extra[index], value) : 0;
}

std::string PropertyKey(LPCSTR name) {
    return IsIntResource(name) ? "#" + std::to_string(HandleNumber(name)) : AnsiUpperText(name);
}

HWND HandleAt(const std::vector<WindowPtr>& windows, ptrdiff_t index) {
    return index >= 0 && index < std::ssize(windows) ? windows[index]->handle : nullptr;
}

bool HasStyle(HWND window, DWORD style) {
    return (GetWindowStyle(window) & style) != 0;
}

POINT ClientOriginOf(HWND handle) {
    const WindowPtr window = Find(handle);
    return window ? window->ClientOrigin() : POINT{};
}

void CollectDescendants(const Window& window, std::vector<HWND>& found) {
    for (const WindowPtr& child : window.children) {
        found.push_back(child->handle);
        CollectDescendants(*child, found);
    }
}

BOOL VisitSurvivors(const std::vector<HWND>& windows, WNDENUMPROC visit, LPARAM parameter) {
    return std::ranges::all_of(windows, [&](HWND window) { return !IsWindow(window) || visit(window, parameter); });
}

} // namespace

BOOL IsWindow(HWND window) {
    return Find(window) != nullptr;
}

LPARAM GetWindowLong(HWND window, int index) {
    return ExchangeField(window, index, std::nullopt);
}

LPARAM SetWindowLong(HWND window, int index, LPARAM value) {
    return ExchangeField(window, index, value);
}

UINT GetWindowWord(HWND window, int index) {
    return static_cast<UINT>(GetWindowLong(window, index));
}

UINT SetWindowWord(HWND window, int index, UINT value) {
    return static_cast<UINT>(SetWindowLong(window, index, value));
}

DWORD GetWindowStyle(HWND window) {
    return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
}

WNDPROC SubclassWindow(HWND window, WNDPROC procedure) {
    return reinterpret_cast<WNDPROC>(SetWindowLong(window, GWL_WNDPROC, reinterpret_cast<LPARAM>(procedure)));
}

int GetDlgCtrlID(HWND window) {
    return GetWindowWord(window, GWW_ID);
}

HWND GetDlgItem(HWND parent, int id) {
    if (const WindowPtr window = Find(parent)) {
        for (const WindowPtr& child : window->children) {
            if (child->id == static_cast<WORD>(id))
                return child->handle;
        }
    }
    return nullptr;
}

BOOL SetProp(HWND handle, LPCSTR name, HANDLE value) {
    const WindowPtr window = Find(handle);
    if (window)
        window->properties[PropertyKey(name)] = value;
    return window != nullptr;
}

HANDLE GetProp(HWND handle, LPCSTR name) {
    const WindowPtr window = Find(handle);
    if (!window)
        return nullptr;
    const auto found = window->properties.find(PropertyKey(name));
    return found == window->properties.end() ? nullptr : found->second;
}

HANDLE RemoveProp(HWND handle, LPCSTR name) {
    HANDLE value = GetProp(handle, name);
    if (const WindowPtr window = Find(handle))
        window->properties.erase(PropertyKey(name));
    return value;
}

std::shared_ptr<WindowObject> GetWindowObject(HWND handle) {
    const WindowPtr window = Find(handle);
    return window ? window->object : nullptr;
}

void SetWindowObject(HWND handle, std::shared_ptr<WindowObject> object) {
    if (const WindowPtr window = Find(handle))
        window->object = std::move(object);
}

void SetWindowText(HWND window, LPCSTR text) {
    SendMessage(window, WM_SETTEXT, 0, AsLParam(text ? text : ""));
}

int GetWindowText(HWND window, LPSTR buffer, int size) {
    if (size <= 0)
        return 0;
    buffer[0] = '\0';
    return static_cast<int>(SendMessage(window, WM_GETTEXT, size, AsLParam(buffer)));
}

std::string GetWindowText(HWND window) {
    std::string text(std::max(GetWindowTextLength(window), 0) + 1, '\0');
    GetWindowText(window, text.data(), static_cast<int>(text.size()));
    return text.c_str();
}

int GetWindowTextLength(HWND window) {
    return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH));
}

HWND GetDesktopWindow() {
    return Desktop().handle;
}

HWND GetParent(HWND handle) {
    const WindowPtr window = Find(handle);
    if (!window || !window->parent)
        return nullptr;
    if (window->Has(WS_CHILD))
        return window->parent->handle;
    return window->Has(WS_POPUP) ? window->owner : nullptr;
}

HWND SetParent(HWND handle, HWND parentHandle) {
    const WindowPtr window = Find(handle);
    const WindowPtr parent = Find(parentHandle ? parentHandle : GetDesktopWindow());
    if (!window || !parent || IsWithin(*parent, *window))
        return nullptr;
    const bool wasVisible = ShowWindow(handle, SW_HIDE);
    if (!window->alive || !parent->alive)
        return nullptr;
    Window* previous = std::exchange(window->parent, parent.get());
    const HWND previousHandle = previous->handle;
    std::erase(previous->children, window);
    parent->children.push_back(window);
    Restack(*window, HWND_TOP);
    if (wasVisible)
        ShowWindow(handle, SW_SHOWNA);
    return previousHandle;
}

HWND GetWindow(HWND handle, UINT relation) {
    const WindowPtr window = Find(handle);
    if (!window)
        return nullptr;
    if (relation == GW_CHILD)
        return HandleAt(window->children, 0);
    if (relation == GW_OWNER)
        return IsWindow(window->owner) ? window->owner : nullptr;
    if (!window->parent)
        return nullptr;
    const std::vector<WindowPtr>& siblings = window->parent->children;
    const ptrdiff_t index = std::ranges::find(siblings, window) - siblings.begin();
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.front()->handle;
    case GW_HWNDLAST:
        return siblings.back()->handle;
    case GW_HWNDNEXT:
        return HandleAt(siblings, index + 1);
    case GW_HWNDPREV:
        return HandleAt(siblings, index - 1);
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND parent) {
    return GetWindow(parent ? parent : GetDesktopWindow(), GW_CHILD);
}

HWND GetTopLevelWindow(HWND handle) {
    const WindowPtr window = Find(handle);
    return window ? TopLevelOf(*window).handle : nullptr;
}

std::vector<HWND> GetChildWindows(HWND parent) {
    std::vector<HWND> handles;
    if (const WindowPtr window = Find(parent ? parent : GetDesktopWindow())) {
        for (const WindowPtr& child : window->children)
            handles.push_back(child->handle);
    }
    return handles;
}

BOOL IsChild(HWND ancestorHandle, HWND handle) {
    const WindowPtr ancestor = Find(ancestorHandle);
    const WindowPtr window = Find(handle);
    return ancestor && window && window != ancestor && !ancestor->IsDesktop() && IsWithin(*window, *ancestor);
}

HWND GetLastActivePopup(HWND owner) {
    const WindowPtr window = Find(owner);
    return window && IsWindowVisible(window->lastActivePopup) ? window->lastActivePopup : owner;
}

HWND FindWindow(LPCSTR className, LPCSTR text) {
    const auto windowClass = FindClass(className);
    for (const WindowPtr& window : Desktop().children) {
        if ((!className || window->windowClass == windowClass) && (!text || EqualsIgnoringCase(window->text, text)))
            return window->handle;
    }
    return nullptr;
}

BOOL EnumWindows(WNDENUMPROC visit, LPARAM parameter) {
    return VisitSurvivors(GetChildWindows(nullptr), visit, parameter);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC visit, LPARAM parameter) {
    std::vector<HWND> descendants;
    if (const WindowPtr window = Find(parent))
        CollectDescendants(*window, descendants);
    return !descendants.empty() && VisitSurvivors(descendants, visit, parameter);
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
    const WindowPtr window = Find(parent);
    if (!window || !Contains(GetClientRect(parent), point))
        return nullptr;
    for (const WindowPtr& child : window->children) {
        if (Contains(child->rect, point))
            return child->handle;
    }
    return parent;
}

BOOL IsWindowVisible(HWND handle) {
    const WindowPtr window = Find(handle);
    return window && IsShown(*window);
}

BOOL IsIconic(HWND window) {
    return HasStyle(window, WS_MINIMIZE);
}

BOOL IsZoomed(HWND window) {
    return HasStyle(window, WS_MAXIMIZE);
}

BOOL IsWindowEnabled(HWND window) {
    return IsWindow(window) && !HasStyle(window, WS_DISABLED);
}

BOOL EnableWindow(HWND handle, BOOL enable) {
    const WindowPtr window = Find(handle);
    if (!window)
        return FALSE;
    const bool wasDisabled = window->Has(WS_DISABLED);
    if (wasDisabled == !enable)
        return wasDisabled;
    if (!enable)
        SendMessage(handle, WM_CANCELMODE);
    window->SetStyle(WS_DISABLED, !enable);
    if (!enable && GetFocus() == handle)
        SetFocus(nullptr);
    SendMessage(handle, WM_ENABLE, enable != FALSE);
    return wasDisabled;
}

RECT GetWindowRect(HWND handle) {
    const WindowPtr window = Find(handle);
    return window ? window->ScreenRect() : RECT{};
}

void GetWindowRect(HWND window, RECT* rect) {
    *rect = GetWindowRect(window);
}

RECT GetClientRect(HWND handle) {
    const WindowPtr window = Find(handle);
    return window ? RECT{0, 0, RectWidth(window->client), RectHeight(window->client)} : RECT{};
}

void GetClientRect(HWND window, RECT* rect) {
    *rect = GetClientRect(window);
}

void ClientToScreen(HWND window, POINT* point) {
    MapWindowPoints(window, nullptr, point, 1);
}

void ScreenToClient(HWND window, POINT* point) {
    MapWindowPoints(nullptr, window, point, 1);
}

void ClientToScreen(HWND window, RECT* rect) {
    *rect = Moved(*rect, ClientOriginOf(window));
}

void ScreenToClient(HWND window, RECT* rect) {
    *rect = Moved(*rect, Difference({}, ClientOriginOf(window)));
}

void MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    const POINT shift = Difference(ClientOriginOf(to), ClientOriginOf(from));
    for (UINT i = 0; i < count; ++i)
        points[i] = Difference(points[i], shift);
}
