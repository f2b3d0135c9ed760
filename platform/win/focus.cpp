#include "platform/win/focus.h"

#include "platform/gdi/gdi.h"
#include "platform/kernel/reset.h"
#include "platform/win/input.h"
#include "platform/win/message.h"
#include "platform/win/paint.h"
#include "platform/win/placement.h"

#include <utility>

using namespace wm;

namespace {

struct Roles {
    HWND active = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND activeBeforeLeaving = nullptr;
    bool programActive = false;
} roles;

const ResetHook resetRoles(ResetStage::Win, [] { roles = {}; });

bool HasFocusWithin(const Window& window) {
    const WindowPtr focus = Find(roles.focus);
    return focus && IsWithin(*focus, window);
}

bool AcceptsFocus(const Window& window) {
    return !window.Has(WS_DISABLED | WS_MINIMIZE) && (!window.parent || AcceptsFocus(*window.parent));
}

bool CanTakeOver(const WindowPtr& window) {
    return window && window->Has(WS_VISIBLE) && !window->Has(WS_DISABLED | WS_CHILD) && !window->beingDestroyed;
}

// The preferred window if it can be active, else the topmost that can.
HWND ChooseActiveWindow(HWND preferred) {
    if (CanTakeOver(Find(preferred)))
        return preferred;
    const auto found = std::ranges::find_if(Desktop().children, CanTakeOver);
    return found == Desktop().children.end() ? nullptr : (*found)->handle;
}

void MoveFocus(HWND window) {
    const HWND previous = std::exchange(roles.focus, window);
    if (previous == window)
        return;
    SendMessage(previous, WM_KILLFOCUS, HandleNumber(window));
    if (roles.focus == window)
        SendMessage(window, WM_SETFOCUS, HandleNumber(previous));
}

void TellOfActivation(HWND window, UINT state, HWND other) {
    SendMessage(window, WM_NCACTIVATE, state != WA_INACTIVE);
    SendMessage(window, WM_ACTIVATE, state, MAKELPARAM(HandleNumber(other), IsIconic(window)));
}

void TellOfProgramActivation(bool active) {
    if (std::exchange(roles.programActive, active) != active)
        SendMessage(HWND_BROADCAST, WM_ACTIVATEAPP, active);
}

void OfferPalette(HWND window) {
    if (GetDeviceCaps(ScopedDC(nullptr), RASTERCAPS) & RC_PALETTE)
        SendMessage(window, WM_QUERYNEWPALETTE);
}

} // namespace

void wm::Activate(HWND handle, UINT how) {
    const HWND previous = roles.active;
    if (handle == previous)
        return;
    // The new window counts as active at once, so that a window which is told cannot be told a second time.
    roles.active = handle;
    TellOfActivation(previous, WA_INACTIVE, handle);
    if (roles.active != handle)
        return;
    const WindowPtr window = Find(handle);
    if (!window) {
        TellOfProgramActivation(false);
        MoveFocus(nullptr);
        return;
    }

    for (WindowPtr owner = window; owner; owner = Find(owner->owner))
        owner->lastActivePopup = handle;
    OfferPalette(handle);
    SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, kKeepRect | SWP_NOACTIVATE);
    TellOfProgramActivation(true);
    if (roles.active == handle)
        TellOfActivation(handle, how, previous);
    if (roles.active == handle && !HasFocusWithin(*window))
        MoveFocus(AcceptsFocus(*window) ? handle : nullptr);
}

void wm::SetProgramActive(bool active) {
    if (active == (roles.active != nullptr))
        return;
    if (active) {
        Activate(ChooseActiveWindow(roles.activeBeforeLeaving), WA_ACTIVE);
        return;
    }
    SendMessage(roles.capture, WM_CANCELMODE);
    ReleaseCapture();
    roles.activeBeforeLeaving = roles.active;
    Activate(nullptr, WA_INACTIVE);
}

void wm::GiveUpFocus(Window& window) {
    if (!HasFocusWithin(window))
        return;
    const bool parentTakesIt = !window.IsTopLevel() && AcceptsFocus(*window.parent);
    MoveFocus(parentTakesIt ? window.parent->handle : nullptr);
}

void wm::GiveUpInput(Window& window) {
    if (window.alive && roles.active == window.handle)
        Activate(ChooseActiveWindow(window.owner), WA_ACTIVE);
    GiveUpFocus(window);
}

void wm::ForgetInputRoles(HWND window) {
    for (HWND* role : {&roles.active, &roles.focus, &roles.capture}) {
        if (*role == window)
            *role = nullptr;
    }
}

HWND GetFocus() {
    return roles.focus;
}

HWND SetFocus(HWND handle) {
    const HWND previous = roles.focus;
    if (handle && handle != previous) {
        const WindowPtr window = Find(handle);
        if (!window || window->IsDesktop() || !AcceptsFocus(*window))
            return nullptr;
        SetActiveWindow(TopLevelOf(*window).handle);
        if (!window->alive)
            return nullptr;
    }
    MoveFocus(handle);
    return IsWindow(previous) ? previous : nullptr;
}

HWND GetActiveWindow() {
    return roles.active;
}

HWND SetActiveWindow(HWND handle) {
    const HWND previous = roles.active;
    if (const WindowPtr window = Find(handle); window && window->IsTopLevel() && !window->Has(WS_CHILD))
        Activate(handle, WA_ACTIVE);
    return previous;
}

HWND GetCapture() {
    return roles.capture;
}

HWND SetCapture(HWND window) {
    return std::exchange(roles.capture, IsWindow(window) ? window : nullptr);
}

void ReleaseCapture() {
    roles.capture = nullptr;
}
