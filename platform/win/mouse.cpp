#include "platform/win/mouse.h"

#include "platform/display/screen.h"
#include "platform/kernel/reset.h"
#include "platform/win/focus.h"
#include "platform/win/input.h"
#include "platform/win/message.h"
#include "platform/win/system.h"
#include "platform/win/windowtree.h"

#include <cstdlib>
#include <utility>

using namespace wm;
using enum InputEvent::Kind;

namespace {

constexpr UINT kDoubleClickTicks = 500;
constexpr UINT kDoubleClickOffset = WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
constexpr UINT kNonClientOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

struct Click {
    InputEvent event;
    HWND window = nullptr; // null once it cannot become the first half of a double click
} lastClick;

const ResetHook resetMouse(ResetStage::Win, [] { lastClick = {}; });

MouseTarget HitTestTree(const WindowPtr& window, POINT point) {
    if (!window->Has(WS_VISIBLE) || !Contains(window->ScreenRect(), point))
        return {};
    if (window->Has(WS_DISABLED))
        return window->Has(WS_CHILD) ? MouseTarget{} : MouseTarget{window->handle, HTERROR};
    if (Contains(window->ScreenClientRect(), point)) {
        for (const WindowPtr& child : std::vector(window->children)) {
            if (const MouseTarget target = HitTestTree(child, point); target.window)
                return target;
        }
    }
    const int hit = static_cast<int16_t>(SendMessage(window->handle, WM_NCHITTEST, 0, LParamFromPoint(point)));
    return hit == HTTRANSPARENT ? MouseTarget{} : MouseTarget{window->handle, hit};
}

MouseTarget HitTestScreen(POINT point) {
    return HitTestTree(Desktop().shared_from_this(), point);
}

// In the client area, and never a double click.
UINT PlainMessage(const InputEvent& event) {
    if (event.kind == MouseMove)
        return WM_MOUSEMOVE;
    const UINT down = event.key == VK_RBUTTON   ? WM_RBUTTONDOWN
                      : event.key == VK_MBUTTON ? WM_MBUTTONDOWN
                                                : WM_LBUTTONDOWN;
    return event.kind == ButtonDown ? down : down + (WM_LBUTTONUP - WM_LBUTTONDOWN);
}

bool IsDoubleClick(const InputEvent& event, const MouseTarget& target) {
    const InputEvent& first = lastClick.event;
    return event.kind == ButtonDown && target.window == lastClick.window && event.key == first.key &&
           (target.hit != HTCLIENT || (GetClassWord(target.window, GCW_STYLE) & CS_DBLCLKS)) &&
           event.time - first.time <= kDoubleClickTicks &&
           std::abs(event.point.x - first.point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(event.point.y - first.point.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// As they will be once the event has happened.
WPARAM HeldKeys(const InputEvent& event) {
    constexpr std::pair<UINT, UINT> kFlags[] = {{VK_LBUTTON, MK_LBUTTON},
                                                {VK_RBUTTON, MK_RBUTTON},
                                                {VK_MBUTTON, MK_MBUTTON},
                                                {VK_SHIFT, MK_SHIFT},
                                                {VK_CONTROL, MK_CONTROL}};
    WPARAM held = 0;
    for (const auto& [key, flag] : kFlags) {
        if (key == event.key ? event.kind == ButtonDown : GetKeyState(key) < 0)
            held |= flag;
    }
    return held;
}

void NotifyAncestorsOfClick(HWND window, UINT message, POINT screenPoint) {
    while ((GetWindowStyle(window) & WS_CHILD) && !(GetWindowLong(window, GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY)) {
        window = GetParent(window);
        POINT point = screenPoint;
        ScreenToClient(window, &point);
        SendMessage(window, WM_PARENTNOTIFY, message, LParamFromPoint(point));
    }
}

// False when the click is to be dropped.
bool ActivateByClick(const MouseTarget& target, UINT message) {
    const HWND top = GetTopLevelWindow(target.window);
    if (target.window == GetActiveWindow() || top == GetDesktopWindow() || (GetWindowStyle(top) & WS_CHILD))
        return true;
    const LRESULT answer =
        SendMessage(target.window, WM_MOUSEACTIVATE, HandleNumber(top), MAKELPARAM(target.hit, message));
    if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT && IsWindowEnabled(top))
        Activate(top, WA_CLICKACTIVE);
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

} // namespace

MouseTarget wm::FindMouseTarget(POINT point) {
    return GetCapture() ? MouseTarget{GetCapture(), HTCLIENT} : HitTestScreen(point);
}

std::optional<MSG> wm::MouseMessage(const InputEvent& event, const MouseTarget& target) {
    if (target.hit == HTNOWHERE || target.hit == HTERROR || target.window == GetDesktopWindow())
        return std::nullopt;
    const UINT message = PlainMessage(event) + (IsDoubleClick(event, target) ? kDoubleClickOffset : 0);
    if (target.hit != HTCLIENT) {
        return MSG{target.window,
                   message - kNonClientOffset,
                   static_cast<WPARAM>(target.hit),
                   LParamFromPoint(event.point),
                   event.time,
                   event.point};
    }
    POINT point = event.point;
    ScreenToClient(target.window, &point);
    return MSG{target.window, message, HeldKeys(event), LParamFromPoint(point), event.time, event.point};
}

bool wm::AnnounceMouseEvent(const InputEvent& event, const MouseTarget& target) {
    if (event.kind == ButtonDown)
        lastClick = {event, IsDoubleClick(event, target) ? nullptr : target.window};
    if (GetCapture())
        return true;
    const UINT message = PlainMessage(event);
    bool wanted = true;
    if (event.kind == ButtonDown && target.hit != HTERROR && target.hit != HTNOWHERE) {
        NotifyAncestorsOfClick(target.window, message, event.point);
        wanted = ActivateByClick(target, message);
    }
    SendMessage(target.window, WM_SETCURSOR, HandleNumber(target.window), MAKELPARAM(target.hit, message));
    return wanted;
}

void wm::ReplayLastClick() {
    lastClick.window = nullptr;
    if (lastClick.event.kind == ButtonDown)
        PendingInput().push_front(lastClick.event);
}

bool wm::IsMouseMessage(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

bool wm::IsKeyMessage(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

HWND WindowFromPoint(POINT point) {
    return HitTestScreen(point).window;
}

void GetCursorPos(POINT* point) {
    Backend().Poll();
    *point = PointerPosition();
}

UINT GetDoubleClickTime() {
    return kDoubleClickTicks;
}
