#include "formview/zweEditorSideButton.h"

#include "platform/mfc/dc.h"
#include "platform/win/paint.h"

#include <algorithm>

zweWindowPlacement::zweWindowPlacement(HWND hwnd) {
    ::GetWindowRect(hwnd, &window);
    ::GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ::ClientToScreen(hwnd, &origin);
    ::OffsetRect(&client, origin.x, origin.y);
}

zweEditorFrame zweEditorFrame::FromSystem() {
    return {std::max(GetSystemMetrics(SM_CXFRAME) - 1, 0), std::max(GetSystemMetrics(SM_CYFRAME) - 1, 0)};
}

void zweEditorFrame::Shrink(RECT& client) const {
    client.right = std::max(client.left, client.right - width);
    client.bottom = std::max(client.top, client.bottom - height);
}

void zweEditorFrame::PaintStrips(HWND window, bool rightStrip, int bottomFrom) const {
    const zweWindowPlacement place(window);
    const int w = place.window.right - place.window.left;
    const int h = place.window.bottom - place.window.top;
    const int above = place.window.top - place.client.top;
    const HDC dc = ::GetWindowDC(window);
    if (!dc)
        return;
    const COLORREF gray = RGB(128, 128, 128);
    if (rightStrip)
        FillSolidRect(dc, CRect(w - width, above + width, w, h), gray);
    FillSolidRect(dc, CRect(bottomFrom + (place.window.left - place.client.left), h - height, w, h), gray);
    ::ReleaseDC(window, dc);
}

// clang-format off
BEGIN_MESSAGE_MAP(zweEditorSideButton, zafBitmapPushButton)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()
// clang-format on

zweEditorSideButton::zweEditorSideButton(zccStatus& status, UINT bitmapId) : zafBitmapPushButton(status, bitmapId) {}

zccStatus zweEditorSideButton::Make(std::unique_ptr<zweEditorSideButton>& button, UINT bitmapId, CWnd& parent, UINT id,
                                    HWND control) {
    zccStatus status = kStatusOk;
    button = std::make_unique<zweEditorSideButton>(status, bitmapId);
    if (status != kStatusOk || !button->Create("", WS_CHILD | BS_OWNERDRAW, CRect(), &parent, id)) {
        button.reset();
        return kStatusNotSupported;
    }
    button->SetBeside(control);
    return kStatusOk;
}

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
