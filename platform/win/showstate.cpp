// Showing, minimizing and maximizing windows, and following the size of the screen.

#include "platform/display/screen.h"
#include "platform/gdi/surface.h"
#include "platform/win/focus.h"
#include "platform/win/frame.h"
#include "platform/win/input.h"
#include "platform/win/invalidation.h"
#include "platform/win/message.h"
#include "platform/win/placement.h"
#include "platform/win/system.h"

using namespace wm;

namespace {

SizeState StateOf(const Window& window) {
    if (window.Has(WS_MINIMIZE))
        return SizeState::Minimized;
    return window.Has(WS_MAXIMIZE) ? SizeState::Maximized : SizeState::Restored;
}

SizeState StateAfter(const Window& window, int command) {
    switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
        return SizeState::Minimized;
    case SW_SHOWMAXIMIZED:
        return SizeState::Maximized;
    case SW_SHOWNORMAL:
    case SW_SHOWNOACTIVATE:
    case SW_RESTORE:
        return window.Has(WS_MINIMIZE) && window.restoresToMaximized ? SizeState::Maximized : SizeState::Restored;
    default:
        return StateOf(window);
    }
}

bool Activates(int command) {
    return command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_RESTORE || command == SW_SHOWMAXIMIZED ||
           command == SW_SHOWMINIMIZED;
}

// Icons fill the parent in rows from the bottom left.
RECT IconSlot(const Window& parent, int index) {
    const int width = GetSystemMetrics(SM_CXICONSPACING);
    const int height = GetSystemMetrics(SM_CYICONSPACING);
    const int perRow = std::max(RectWidth(parent.client) / width, 1);
    return MakeRect(index % perRow * width, RectHeight(parent.client) - (index / perRow + 1) * height, width, height);
}

RECT FreeIconSlot(const Window& parent) {
    for (int index = 0;; ++index) {
        const RECT slot = IconSlot(parent, index);
        const auto takesSlot = [&](const WindowPtr& other) { return other->Has(WS_MINIMIZE) && other->rect == slot; };
        if (index >= std::ssize(parent.children) || std::ranges::none_of(parent.children, takesSlot))
            return slot;
    }
}

RECT MaximizedRect(Window& window) {
    const MINMAXINFO limits = AskSizeLimits(window);
    return MakeRect(limits.ptMaxPosition.x, limits.ptMaxPosition.y, limits.ptMaxSize.x, limits.ptMaxSize.y);
}

// A main window keeps its distances to the edges of the screen; any other window only stays within reach.
RECT FollowScreen(const Window& window, RECT rect, SIZE growth) {
    if (window.Has(WS_THICKFRAME) && !window.owner) {
        rect.right += growth.cx;
        rect.bottom += growth.cy;
    }
    const RECT& screen = Desktop().rect;
    return Moved(rect, {-std::clamp(rect.right - screen.right, 0, std::max(rect.left, 0)),
                        -std::clamp(rect.bottom - screen.bottom, 0, std::max(rect.top, 0))});
}

} // namespace

MINMAXINFO wm::AskSizeLimits(Window& window) {
    if (!window.alive)
        return {};
    // The frame of a maximized window lies outside its parent, and so does the caption of a child.
    RECT maximized = GetClientRect(window.parent->handle);
    const int frame = FrameWidth(window.style, window.exStyle);
    if (window.Has(WS_CHILD))
        AdjustWindowRectEx(&maximized, window.style, FALSE, window.exStyle);
    else
        InflateRect(&maximized, frame, frame);
    MINMAXINFO limits;
    limits.ptMaxPosition = TopLeft(maximized);
    limits.ptMaxSize = {RectWidth(maximized), RectHeight(maximized)};
    limits.ptMinTrackSize = window.HasCaption()
                                ? POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)}
                                : POINT{2 * frame, 2 * frame};
    limits.ptMaxTrackSize = {INT16_MAX, INT16_MAX};
    SendMessage(window.handle, WM_GETMINMAXINFO, 0, AsLParam(&limits));
    return limits;
}

SIZE wm::LimitSize(Window& window, SIZE size) {
    if (window.Has(WS_MINIMIZE) || (!window.Has(WS_THICKFRAME) && window.Has(WS_CHILD | WS_POPUP)))
        return size;
    const MINMAXINFO limits = AskSizeLimits(window);
    return {std::max(std::min(size.cx, limits.ptMaxTrackSize.x), limits.ptMinTrackSize.x),
            std::max(std::min(size.cy, limits.ptMaxTrackSize.y), limits.ptMinTrackSize.y)};
}

void wm::SetSizeState(Window& window, SizeState state, UINT flags) {
    const SizeState previous = StateOf(window);
    if (!window.alive || state == previous)
        return;
    if (previous == SizeState::Minimized && !SendMessage(window.handle, WM_QUERYOPEN))
        return;
    if (previous == SizeState::Restored)
        window.restoredRect = window.rect;
    RECT rect = window.restoredRect;
    if (state == SizeState::Minimized) {
        window.restoresToMaximized = previous == SizeState::Maximized;
        rect = FreeIconSlot(*window.parent);
    } else if (state == SizeState::Maximized) {
        rect = MaximizedRect(window);
    }
    window.SetStyle(WS_MINIMIZE, state == SizeState::Minimized);
    window.SetStyle(WS_MAXIMIZE, state == SizeState::Maximized);
    if (state == SizeState::Minimized) {
        ShowOwnedPopups(window.handle, FALSE);
        GiveUpFocus(window);
    }
    SetWindowRect(window.handle, rect, flags | SWP_FRAMECHANGED | kSizeStateChanged);
    if (previous == SizeState::Minimized) {
        ShowOwnedPopups(window.handle, TRUE);
        // As an icon it had no use for the focus.
        if (GetActiveWindow() == window.handle && !GetFocus())
            SendMessage(window.handle, WM_ACTIVATE, WA_ACTIVE);
    }
}

void wm::RefitMaximized(Window& window) {
    if (window.Has(WS_MAXIMIZE))
        SetWindowRect(window.handle, MaximizedRect(window));
}

void wm::ResizeScreen(SIZE size) {
    Window& desktop = Desktop();
    const RECT before = desktop.rect;
    if (size == SizeOf(before) || size.cx <= 0 || size.cy <= 0)
        return;
    ScreenSurface().Resize(size.cx, size.cy);
    SetDisplaySize(size);
    desktop.rect = desktop.client = ScreenSurface().Bounds();
    NoteLayoutChange();
    Expose(desktop, Region(desktop.rect) - before);

    const SIZE growth{size.cx - before.right, size.cy - before.bottom};
    for (const WindowPtr& window : std::vector(desktop.children)) {
        if (StateOf(*window) != SizeState::Restored)
            window->restoredRect = FollowScreen(*window, window->restoredRect, growth);
        else if (const RECT rect = FollowScreen(*window, window->rect, growth); rect != window->rect)
            SetWindowRect(window->handle, rect);
        RefitMaximized(*window);
    }
    ArrangeIconicWindows(desktop.handle);
}

BOOL ShowWindow(HWND handle, int command) {
    const WindowPtr window = Find(handle);
    if (!window || window->IsDesktop())
        return FALSE;
    const bool wasVisible = window->Has(WS_VISIBLE);
    const bool show = command != SW_HIDE;
    window->hiddenWithOwner = false;
    if (show != wasVisible)
        SendMessage(handle, WM_SHOWWINDOW, show);
    if (!show) {
        if (wasVisible)
            SetWindowPos(handle, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | kKeepRect | kKeepOrder);
        return wasVisible;
    }

    const SizeState state = StateAfter(*window, command);
    const UINT order = Activates(command) ? 0 : kKeepOrder;
    if (state != StateOf(*window))
        SetSizeState(*window, state, SWP_SHOWWINDOW | order);
    else if (!window->Has(WS_CHILD))
        SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | kKeepRect | order);
    else if (!wasVisible)
        SetWindowPos(handle, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | kKeepRect | kKeepOrder);
    SendOwedSizeMessages(*window);
    return wasVisible;
}

void ShowOwnedPopups(HWND owner, BOOL show) {
    for (const WindowPtr& window : std::vector(Desktop().children)) {
        if (!owner || window->owner != owner || !(show ? window->hiddenWithOwner : window->Has(WS_VISIBLE)))
            continue;
        window->hiddenWithOwner = !show;
        SendMessage(window->handle, WM_SHOWWINDOW, show != FALSE, show ? SW_PARENTOPENING : SW_PARENTCLOSING);
        SetWindowPos(window->handle, nullptr, 0, 0, 0, 0,
                     (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | kKeepRect | kKeepOrder);
    }
}

UINT ArrangeIconicWindows(HWND parentHandle) {
    const WindowPtr parent = Find(parentHandle);
    if (!parent)
        return 0;
    int count = 0;
    for (const WindowPtr& child : std::vector(parent->children)) {
        if (child->Has(WS_MINIMIZE))
            SetWindowRect(child->handle, IconSlot(*parent, count++));
    }
    return count == 0 ? 0 : RectHeight(parent->client) - IconSlot(*parent, count - 1).top;
}
