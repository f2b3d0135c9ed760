#include "platform/win/ctl3d.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/reset.h"
#include "platform/win/look.h"
#include "platform/win/win.h"

namespace {

constexpr char kLookProperty[] = "3-D look";

int registrations = 0;
bool isAutomatic = false;

const ResetHook resetLook(ResetStage::Win, [] {
    registrations = 0;
    isAutomatic = false;
});

// A CTL3D_ flag, or 0 for a window of any other class.
WORD KindOf(HWND control) {
    constexpr std::pair<const char*, WORD> kClasses[] = {
        {"BUTTON", CTL3D_BUTTONS}, {"LISTBOX", CTL3D_LISTBOXES}, {"EDIT", CTL3D_EDITS}, {"COMBOBOX", CTL3D_COMBOS}};
    char name[32] = "";
    GetClassName(control, name, sizeof name);
    for (const auto& [className, kind] : kClasses) {
        if (EqualsIgnoringCase(name, className))
            return kind;
    }
    if (!EqualsIgnoringCase(name, "STATIC"))
        return 0;
    const DWORD shape = GetWindowStyle(control) & 0x0F;
    return shape >= SS_BLACKRECT && shape <= SS_WHITEFRAME ? CTL3D_STATICFRAMES : CTL3D_STATICTEXTS;
}

void Mark(HWND window) {
    SetProp(window, kLookProperty, window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

} // namespace

BOOL Ctl3dRegister(HINSTANCE) {
    ++registrations;
    return TRUE;
}

BOOL Ctl3dUnregister(HINSTANCE) {
    if (!Ctl3dEnabled())
        return FALSE;
    isAutomatic &= --registrations > 0;
    return TRUE;
}

BOOL Ctl3dEnabled() {
    return registrations > 0;
}

BOOL Ctl3dAutoSubclass(HINSTANCE) {
    return isAutomatic = Ctl3dEnabled();
}

BOOL Ctl3dSubclassDlg(HWND dialog, WORD kinds) {
    if (!Ctl3dEnabled() || !IsWindow(dialog))
        return FALSE;
    Mark(dialog);
    for (HWND control : GetChildWindows(dialog)) {
        if (KindOf(control) & kinds)
            Ctl3dSubclassCtl(control);
    }
    return TRUE;
}

BOOL Ctl3dSubclassCtl(HWND control) {
    if (!Ctl3dEnabled() || KindOf(control) == 0)
        return FALSE;
    Mark(control);
    const DWORD style = GetWindowStyle(control);
    if (style & WS_BORDER && KindOf(control) != CTL3D_BUTTONS) {
        SetWindowLong(control, GWL_STYLE, style & ~WS_BORDER);
        SetWindowLong(control, GWL_EXSTYLE, GetWindowLong(control, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
        SetWindowPos(control, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return TRUE;
}

HBRUSH Ctl3dCtlColorEx(UINT message, WPARAM wParam, LPARAM lParam) {
    const UINT kind = HIWORD(lParam);
    if (!Ctl3dEnabled() || message != WM_CTLCOLOR || kind == CTLCOLOR_EDIT || kind == CTLCOLOR_LISTBOX ||
        kind == CTLCOLOR_SCROLLBAR)
        return nullptr;
    const HDC dc = HandleFromNumber<HDC>(wParam);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT Ctl3dDlgFramePaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefWindowProc(window, message, wParam, lParam);
    if (!Ctl3dEnabled() || !(GetWindowLong(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME) ||
        (GetWindowStyle(window) & (WS_MINIMIZE | WS_THICKFRAME)))
        return result;
    const ScopedDC dc(window, ScopedDC::kWholeWindow);
    const RECT place = GetWindowRect(window);
    POINT clientCorner;
    ClientToScreen(window, &clientCorner);
    RECT ring{0, 0, RectWidth(place), RectHeight(place)};
    DrawBevel(dc, ring, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_WINDOWFRAME));
    InflateRect(&ring, -1, -1);
    DrawBevel(dc, ring, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    while (InflateRect(&ring, -1, -1), ring.left < clientCorner.x - place.left)
        FrameSysColor(dc, ring, COLOR_BTNFACE);
    return result;
}

bool Is3dLookAutomatic() {
    return isAutomatic;
}

bool Has3dLook(HWND window) {
    return GetProp(window, kLookProperty) != nullptr;
}
