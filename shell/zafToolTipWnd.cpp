/*
 * Sizes, places and paints a one-line tip window. ShowAt measures the text with m_pFont and
 * OnPaint draws it with the same font, so text and font must be set before ShowAt.
 */
#include "shell/zafToolTipWnd.h"

#include "platform/mfc/dc.h"
#include "platform/mfc/gdiobjects.h"
#include "platform/mfc/winapp.h"

namespace {

constexpr COLORREF kTipColour = RGB(255, 255, 225);
constexpr int kScreenMargin = 6;

} // namespace

BEGIN_MESSAGE_MAP(zafToolTipWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL zafToolTipWnd::ShowAt(int x, int y) {
    CSize extent;
    {
        CClientDC screen(nullptr);
        CFont* previous = m_pFont ? screen.SelectObject(m_pFont) : nullptr;
        // The two spaces are only measured, not drawn; centring in OnPaint splits their width
        // between both sides.
        const CString measured = CString("  ") + m_text;
        extent = screen.GetTextExtent(measured, measured.GetLength());
        if (previous)
            screen.SelectObject(previous);
    }
    const int width = extent.cx + 2;
    // A text 16 pixels high gives 16 + 4 + 2 = 22.
    const int height = extent.cy + extent.cy / 4 + 2;
    // On a screen 1024 wide, a tip of width 100 at x 950 would pass 1018, so it moves to 918.
    if (x + width > GetSystemMetrics(SM_CXSCREEN) - kScreenMargin)
        x = GetSystemMetrics(SM_CXSCREEN) - width - kScreenMargin;
    if (!CreateEx(0, m_className, "", WS_POPUP, x, y, width, height, SafeHandle(AfxGetMainWnd()), nullptr))
        return FALSE;
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

void zafToolTipWnd::OnPaint() {
    CPaintDC dc(this);
    const CRect client = GetClientRect();
    CBrush face(kTipColour);
    CBrush* previousBrush = dc.SelectObject(&face);
    dc.Rectangle(client.left, client.top, client.right, client.bottom);
    // GDI cannot delete a brush that is still selected, and face is destroyed before dc.
    dc.SelectObject(previousBrush);
    CFont* previousFont = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CRect text = client;
    dc.DrawText(m_text, m_text.GetLength(), &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    if (previousFont)
        dc.SelectObject(previousFont);
}
