#include "platform/win/scrollbarcontrol.h"

#include "platform/win/placement.h"
#include "platform/win/scrollbarview.h"
#include "platform/win/win.h"

namespace wm {
namespace {

// With an alignment style the control has the standard thickness and keeps to one side of the given rectangle.
void Align(Window& window) {
    const int thickness = GetSystemMetrics(SM_CXVSCROLL);
    RECT rect = window.rect;
    int& near = window.Has(SBS_VERT) ? rect.left : rect.top;
    int& far = window.Has(SBS_VERT) ? rect.right : rect.bottom;
    if (window.Has(SBS_LEFTALIGN))
        far = near + thickness;
    else if (window.Has(SBS_RIGHTALIGN))
        near = far - thickness;
    if (rect != window.rect)
        SetWindowRect(window.handle, rect);
}

std::optional<UINT> RequestOfKey(WPARAM key) {
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT:
        return SB_LINEDOWN;
    case VK_PRIOR:
        return SB_PAGEUP;
    case VK_NEXT:
        return SB_PAGEDOWN;
    case VK_HOME:
        return SB_TOP;
    case VK_END:
        return SB_BOTTOM;
    default:
        return std::nullopt;
    }
}

} // namespace

LRESULT ScrollBarControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowPtr window = Find(m_window);
    ScrollBarView view(*window, SB_CTL);
    switch (message) {
    case WM_CREATE:
        window->scroll[SB_CTL].disabledArrows = window->Has(WS_DISABLED) ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH;
        Align(*window);
        return 0;
    case WM_ENABLE:
        EnableScrollBar(m_window, SB_CTL, wParam ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
        return 0;
    case WM_PAINT:
        ValidateRect(m_window, nullptr);
        view.Redraw();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        view.Redraw();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT point = PointFromLParam(lParam);
        ClientToScreen(m_window, &point);
        if (window->Has(WS_TABSTOP))
            SetFocus(m_window);
        view.Track(point);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (const auto request = RequestOfKey(wParam))
            view.Notify(message == WM_KEYDOWN ? *request : SB_ENDSCROLL);
        return 0;
    default:
        return DefWindowProc(m_window, message, wParam, lParam);
    }
}

} // namespace wm
