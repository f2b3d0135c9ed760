#include "uikit/zafBarRouter.h"

namespace {

constexpr DWORD kAlongBottom = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD kAlongTop = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;

} // namespace

BOOL zafBarRouter::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    for (CControlBar* bar : m_bars)
        if (bar->OnCmdMsg(id, code, extra, info))
            return TRUE;
    return FALSE;
}

void zafBarRouter::AdjustClientRect(RECT& rect) const {
    for (CControlBar* bar : m_bars) {
        RECT barRect{};
        bar->GetWindowRect(&barRect);
        if (HWND parent = ::GetParent(bar->m_hWnd))
            MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&barRect), 2);
        const int height = barRect.bottom - barRect.top;
        const DWORD style = bar->GetStyle();
        if (style & kAlongBottom)
            rect.bottom -= height;
        if (style & kAlongTop)
            rect.top += height;
    }
}
