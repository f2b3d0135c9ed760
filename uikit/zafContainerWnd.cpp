#include "uikit/zafContainerWnd.h"

#include "uikit/uikitconstants.h"
#include "uikit/zafDrawingResources.h"

namespace {

constexpr UINT kMsgTitle = WM_USER + 1004;

void Paint(HDC dc, HBRUSH brush, int x, int y, int width, int height) {
    const HGDIOBJ previous = ::SelectObject(dc, brush);
    ::PatBlt(dc, x, y, width, height, PATCOPY);
    ::SelectObject(dc, previous);
}

// A shared brush, or one of the system colour when the shared ones are not made yet.
HBRUSH Brush(CBrush& shared, int systemColor) {
    return shared.GetSafeHandle() ? shared.GetSafeHandle() : GetSysColorBrush(systemColor);
}

} // namespace

BEGIN_MESSAGE_MAP(zafContainerWnd, CWnd)
    ON_WM_NCCALCSIZE()
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(kMsgTitle, OnPassOn)
    ON_MESSAGE(kMsgButtonPressed, OnPassOn)
END_MESSAGE_MAP()

BOOL zafContainerWnd::Create(CWnd* parent, DWORD style, const CRect& rect, UINT id) {
    return CWnd::Create(nullptr, "", style, rect, parent, id);
}

BOOL zafContainerWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_hosted && m_hosted->m_hWnd)
        m_hosted->SendMessage(WM_COMMAND, wParam, lParam);
    return CWnd::OnCommand(wParam, lParam);
}

void zafContainerWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params) {
    CalcBorder(params->rgrc[0]);
    Default();
}

int zafContainerWnd::OnCreate(CREATESTRUCT*) {
    const int result = static_cast<int>(Default());
    if (m_hosted && m_hosted->m_hWnd)
        m_hosted->SetParent(this);
    return result;
}

void zafContainerWnd::OnSize(UINT, int cx, int cy) {
    Default();
    if (m_hosted && m_hosted->m_hWnd && cx >= 1 && cy >= 1)
        ::SetWindowPos(m_hosted->m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOZORDER);
}

void zafContainerWnd::OnSetFocus(CWnd* previous) {
    if (m_hosted && m_hosted->m_hWnd && (!previous || previous->m_hWnd != m_hosted->m_hWnd))
        m_hosted->SetFocus();
}

void zafContainerWnd::OnPaint() {
    ::ValidateRect(m_hWnd, nullptr);
}

LRESULT zafContainerWnd::OnPassOn(WPARAM wParam, LPARAM lParam) {
    const MSG* message = GetCurrentMessage();
    HWND parent = ::GetParent(m_hWnd);
    return parent ? ::SendMessage(parent, message->message, wParam, lParam) : 0;
}

CSize zafContainerWnd::ClientSize() const {
    CRect client;
    GetClientRect(&client);
    return client.Size();
}

BEGIN_MESSAGE_MAP(zafFramedWnd, zafContainerWnd)
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

void zafFramedWnd::CalcBorder(RECT& rect) const {
    const int bx = m_withBorder ? GetSystemMetrics(SM_CXBORDER) : 0;
    const int by = m_withBorder ? GetSystemMetrics(SM_CYBORDER) : 0;
    rect.left += bx;
    rect.top += by;
    rect.right -= m_shadowWidth + bx;
    rect.bottom -= m_shadowWidth + by;
}

void zafFramedWnd::OnNcPaint() {
    Default();
    const int bx = m_withBorder ? GetSystemMetrics(SM_CXBORDER) : 0;
    const int by = m_withBorder ? GetSystemMetrics(SM_CYBORDER) : 0;
    const CSize client = ClientSize();
    const int cw = client.cx, ch = client.cy, s = m_shadowWidth;
    HDC dc = ::GetWindowDC(m_hWnd);
    if (m_withBorder) {
        HBRUSH text = Brush(zafDrawingResources::ButtonTextBrush(), COLOR_BTNTEXT);
        Paint(dc, text, 0, 0, cw + bx, by);
        Paint(dc, text, cw + bx, 0, bx, ch + by);
        Paint(dc, text, bx, ch + by, cw + bx, by);
        Paint(dc, text, 0, by, bx, ch + by);
    }
    CBrush shadow(m_shadowColor);
    Paint(dc, shadow.GetSafeHandle(), s + bx, ch + 2 * by, cw + 2 * bx, s);
    Paint(dc, shadow.GetSafeHandle(), cw + 2 * bx, s + by, s, ch + 2 * by);
    ::ReleaseDC(m_hWnd, dc);
}

BEGIN_MESSAGE_MAP(zafBorderedWnd, zafContainerWnd)
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

void zafBorderedWnd::CalcBorder(RECT& rect) const {
    const int bx = GetSystemMetrics(SM_CXBORDER), by = GetSystemMetrics(SM_CYBORDER);
    rect.left += 2 * bx;
    rect.right -= 2 * bx;
    rect.top += 2 * by;
    rect.bottom -= 2 * by;
}

void zafBorderedWnd::OnNcPaint() {
    Default();
    const int bx = GetSystemMetrics(SM_CXBORDER), by = GetSystemMetrics(SM_CYBORDER);
    const CSize client = ClientSize();
    const int cw = client.cx, ch = client.cy;
    HBRUSH face = Brush(zafDrawingResources::ButtonFaceBrush(), COLOR_BTNFACE);
    HBRUSH highlight = Brush(zafDrawingResources::ButtonHighlightBrush(), COLOR_BTNHIGHLIGHT);
    HBRUSH shadow = Brush(zafDrawingResources::ButtonShadowBrush(), COLOR_BTNSHADOW);
    HBRUSH text = Brush(zafDrawingResources::ButtonTextBrush(), COLOR_BTNTEXT);
    HBRUSH a = m_raised ? face : shadow, b = m_raised ? highlight : text, c = m_raised ? shadow : face,
           d = m_raised ? text : highlight;
    HDC dc = ::GetWindowDC(m_hWnd);
    Paint(dc, a, 0, 0, cw + 3 * bx, by);
    Paint(dc, a, 0, 0, bx, ch + 3 * by);
    Paint(dc, b, bx, by, cw + bx, by);
    Paint(dc, b, bx, by, bx, ch + by);
    Paint(dc, c, cw + 2 * bx, by, bx, ch + 2 * by);
    Paint(dc, c, bx, ch + 2 * by, cw + 2 * bx, by);
    Paint(dc, d, cw + 3 * bx, 0, bx, ch + 4 * by);
    Paint(dc, d, 0, ch + 3 * by, cw + 4 * bx, by);
    ::ReleaseDC(m_hWnd, dc);
}
