#include "formview/zweEditorSideButton.h"

#include "platform/mfc/dc.h"
#include "platform/win/paint.h"

#include <algorithm>

zweEditorFrame zweEditorFrame::FromSystem() {
    return {std::max(GetSystemMetrics(SM_CXFRAME) - 1, 0), std::max(GetSystemMetrics(SM_CYFRAME) - 1, 0)};
}

void zweEditorFrame::Shrink(RECT& client) const {
    client.right = std::max(client.left, client.right - width);
    client.bottom = std::max(client.top, client.bottom - height);
}

void zweEditorFrame::PaintStrips(HWND window, bool rightStrip, int bottomFrom) const {
    RECT outer{};
    RECT inner{};
    ::GetWindowRect(window, &outer);
    ::GetClientRect(window, &inner);
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    const int w = outer.right - outer.left;
    const int h = outer.bottom - outer.top;
    const int above = outer.top - origin.y;
    const HDC dc = ::GetWindowDC(window);
    if (!dc)
        return;
    const COLORREF gray = RGB(128, 128, 128);
    if (rightStrip)
        FillSolidRect(dc, CRect(w - width, above + width, w, h), gray);
    FillSolidRect(dc, CRect(bottomFrom + (outer.left - origin.x), h - height, w, h), gray);
    ::ReleaseDC(window, dc);
}

// clang-format off
BEGIN_MESSAGE_MAP(zweEditorSideButton, zafBitmapPushButton)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()
// clang-format on

zweEditorSideButton::zweEditorSideButton(zccStatus& status, UINT bitmapId) : zafBitmapPushButton(status, bitmapId) {}

bool zweEditorSideButton::LiesLeftOf(HWND control) const {
    if (!m_hWnd || !control)
        return false;
    RECT mine{};
    RECT other{};
    ::GetWindowRect(m_hWnd, &mine);
    ::GetWindowRect(control, &other);
    return mine.left < other.left;
}

void zweEditorSideButton::OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params) {
    Default();
    if (calcValid && params)
        m_frame.Shrink(params->rgrc[0]);
}

void zweEditorSideButton::OnNcPaint() {
    Default();
    const bool left = LiesLeftOf(m_beside);
    m_frame.PaintStrips(m_hWnd, !left, left ? m_frame.height : 0);
}

void zweEditorSideButton::DrawItem(DRAWITEMSTRUCT* item) {
    const CRect whole = item->rcItem;
    FillSolidRect(item->hDC, whole, RGB(0, 0, 0));
    CDC* dc = CDC::FromHandle(item->hDC);
    DrawButton(dc, whole.left + 1, whole.top + 1, whole.Width() - 1, whole.Height() - 1, item->itemState);
}
