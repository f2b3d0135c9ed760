#include "shell/zafControlBar.h"

#include "platform/mfc/dc.h"
#include "platform/mfc/winapp.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"
#include "shell/zafMainFrame.h"
#include "shell/zafTargetWnd.h"
#include "uikit/zafDrawingResources.h"

#include <algorithm>

namespace {

constexpr int kSmallest = 12;
constexpr UINT kHostedId = static_cast<UINT>(-1);

// The sizing edge that a bar's alignment and border bits give, first match wins.
int EdgeOfStyle(DWORD style) {
    struct Pair {
        DWORD bits;
        int edge;
    };
    constexpr Pair kPairs[] = {{CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, HTBOTTOM},
                               {CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, HTTOP},
                               {CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT, HTRIGHT},
                               {CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT, HTLEFT}};
    for (const Pair& pair : kPairs) {
        if ((style & pair.bits) == pair.bits)
            return pair.edge;
    }
    return HTERROR;
}

} // namespace

BEGIN_MESSAGE_MAP(zafControlBar, CControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

zafControlBar::zafControlBar(zafTargetWnd* hosted, BOOL resizable) : m_hosted(hosted), m_resizable(resizable) {}

zafBarRouter* zafControlBar::GetBarRouter() {
    auto* frame = dynamic_cast<zafMainFrameBase*>(AfxGetMainWnd());
    return frame ? &frame->GetBarRouter() : nullptr;
}

BOOL zafControlBar::Create(CSize size, DWORD style, UINT id) {
    if (!m_hosted)
        return FALSE;
    m_edge = EdgeOfStyle(style);
    if (!CWnd::Create("AfxControlBar", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, CRect(), AfxGetMainWnd(),
                      id))
        return FALSE;
    if (CFrameWnd* frame = GetParentFrame()) {
        const bool visible = frame->IsWindowVisible();
        if (visible)
            frame->SetRedraw(FALSE);
        if (size.cx == 0 && size.cy == 0)
            size = m_hosted->GetMinimumSize();
        m_sizeFixedLayout = CSize(size.cx + StripWidth(), size.cy + StripWidth());
        frame->RecalcLayout();
        frame->SendMessage(kMsgBarsChanged);
        ComputeStrip();
        FitHosted();
        if (visible) {
            frame->SetRedraw(TRUE);
            frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASENOW | RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    }
    return TRUE;
}

int zafControlBar::OnCreate(CREATESTRUCT* creation) {
    const int result = static_cast<int>(Default());
    if (result < 0)
        return result;
    (void)creation;
    if (zafBarRouter* router = GetBarRouter())
        router->AddBar(this);
    if (m_hosted && !m_hosted->GetSafeHwnd()) {
        if (zafDocTarget* document = m_hosted->GetDocument())
            document->AddWindow(m_hosted);
        m_hosted->Create(nullptr, nullptr, 0, CRect(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0), this, kHostedId);
        m_hosted->SetHost(this);
    }
    return result;
}

void zafControlBar::OnDestroy() {
    m_hosted = nullptr;
    if (zafBarRouter* router = GetBarRouter())
        router->RemoveBar(this);
    Default();
    RelayoutFrame(true);
}

void zafControlBar::RelayoutFrame(bool recalculate) {
    CFrameWnd* frame = GetParentFrame();
    if (!frame)
        return;
    frame->SetRedraw(FALSE);
    if (recalculate)
        frame->RecalcLayout();
    frame->SendMessage(kMsgBarsChanged);
    frame->SetRedraw(TRUE);
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASENOW | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL zafControlBar::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    const zafDocTarget* document = m_hosted ? m_hosted->GetDocument() : nullptr;
    if (m_hosted && (!document || document->GetActiveWindow() != m_hosted) && m_hosted->OnCmdMsg(id, code, extra, info))
        return TRUE;
    return CControlBar::OnCmdMsg(id, code, extra, info);
}

BOOL zafControlBar::PreTranslateMessage(MSG* message) {
    if (message->message != WM_KEYDOWN)
        return FALSE;
    if (message->wParam == VK_ESCAPE) {
        if (auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd())) {
            if (CMDIChildWnd* child = frame->MDIGetActive()) {
                frame->MDIActivate(child);
                child->SetFocus();
            }
        }
        return TRUE;
    }
    zafAppBase* app = GetAppBase();
    if (app && app->IsPaneSwitchKey(static_cast<UINT>(message->wParam))) {
        const HWND main = SafeHandle(AfxGetMainWnd());
        for (HWND child = ::GetWindow(main, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            CWnd* window = CWnd::FromHandlePermanent(child);
            if (child != m_hWnd && ::IsWindowVisible(child) && dynamic_cast<CControlBar*>(window) &&
                !dynamic_cast<CToolBar*>(window) && !dynamic_cast<CStatusBar*>(window)) {
                ::SetFocus(child);
                break;
            }
        }
        return TRUE;
    }
    return FALSE;
}

void zafControlBar::OnSetFocus(CWnd*) {
    if (m_hosted && m_hosted->GetSafeHwnd())
        m_hosted->SetFocus();
    else
        Default();
}

void zafControlBar::OnSize(UINT, int, int) {
    Default();
    ComputeStrip();
    FitHosted();
}

void zafControlBar::FitHosted() {
    if (!m_hosted || !m_hosted->GetSafeHwnd())
        return;
    const CRect client = GetClientRect();
    CRect now = m_hosted->GetWindowRect();
    ScreenToClient(&now);
    if (now != client)
        m_hosted->MoveWindow(&client, TRUE);
}

void zafControlBar::ComputeStrip() {
    CRect window = GetWindowRect();
    CRect client = GetClientRect();
    ClientToScreen(&client);
    const int s = StripWidth();
    const CPoint origin(window.left, window.top);
    window.OffsetRect(-origin.x, -origin.y);
    client.OffsetRect(-origin.x, -origin.y);
    switch (m_edge) {
    case HTTOP:
        m_strip = CRect(0, 0, window.right, s);
        break;
    case HTBOTTOM:
        m_strip = CRect(0, window.bottom - s, window.right, window.bottom);
        break;
    case HTLEFT:
        m_strip = CRect(0, 0, s, window.bottom);
        break;
    case HTRIGHT:
        m_strip = CRect(window.right - s, 0, window.right, window.bottom);
        break;
    default:
        m_strip = CRect();
    }
}

void zafControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* parameters) {
    RECT& proposed = parameters->rgrc[0];
    const int s = StripWidth();
    switch (m_edge) {
    case HTTOP:
        proposed.top += s;
        break;
    case HTBOTTOM:
        proposed.bottom -= s;
        break;
    case HTLEFT:
        proposed.left += s;
        break;
    case HTRIGHT:
        proposed.right -= s;
        break;
    default:
        break;
    }
    Default();
}

void zafControlBar::OnNcMouseMove(UINT, CPoint) {
    if (m_dragging)
        return;
    HCURSOR cursor = nullptr;
    if (m_resizable && m_edge != HTERROR)
        cursor =
            ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(Vertical() ? AFX_IDC_VSPLITBAR : AFX_IDC_HSPLITBAR));
    if (!cursor)
        cursor = ::LoadCursor(nullptr, IDC_ARROW);
    if (cursor)
        ::SetCursor(cursor);
}

void zafControlBar::OnNcLButtonDown(UINT hit, CPoint point) {
    if (!m_resizable || m_edge == HTERROR || static_cast<int>(hit) != m_edge)
        return;
    ScreenToClient(&point);
    m_lastPoint = point;
    SetCapture();
    UpdateWindow();
    m_dragging = true;
    ComputeStrip();
    DrawTrackingStrip();
}

void zafControlBar::OnMouseMove(UINT, CPoint point) {
    if (!m_dragging)
        return;
    if (Vertical() ? point.y == m_lastPoint.y : point.x == m_lastPoint.x)
        return;
    m_lastPoint = point;
    DrawTrackingStrip();
    const CRect bar = GetClientRect();
    CRect pane;
    if (CFrameWnd* frame = GetParentFrame()) {
        pane = frame->GetClientRect();
        if (auto* main = dynamic_cast<zafMainFrameBase*>(frame))
            main->GetBarRouter().AdjustClientRect(pane);
    }
    switch (m_edge) {
    case HTTOP:
        m_strip.top = std::clamp<int>(point.y, bar.top - pane.Height(),
                                      std::max(bar.top - pane.Height(), bar.bottom - kSmallest));
        m_strip.bottom = m_strip.top + 6;
        break;
    case HTBOTTOM:
        m_strip.bottom = std::clamp<int>(point.y, std::min(bar.top + kSmallest, bar.bottom + pane.Height()),
                                         bar.bottom + pane.Height());
        m_strip.top = m_strip.bottom - 6;
        break;
    case HTLEFT:
        m_strip.left =
            std::clamp<int>(point.x, bar.left - pane.Width(), std::max(bar.left - pane.Width(), bar.right - kSmallest));
        m_strip.right = m_strip.left + 6;
        break;
    case HTRIGHT:
        m_strip.right = std::clamp<int>(point.x, std::min(bar.left + kSmallest, bar.right + pane.Width()),
                                        bar.right + pane.Width());
        m_strip.left = m_strip.right - 6;
        break;
    default:
        break;
    }
    DrawTrackingStrip();
}

void zafControlBar::OnLButtonUp(UINT, CPoint) {
    if (!m_dragging)
        return;
    ReleaseCapture();
    DrawTrackingStrip();
    m_dragging = false;
    CRect size = GetClientRect();
    switch (m_edge) {
    case HTTOP:
        size.top = m_strip.top + size.top;
        break;
    case HTBOTTOM:
        size.bottom = m_strip.bottom;
        break;
    case HTLEFT:
        size.left = m_strip.left + size.left;
        break;
    case HTRIGHT:
        size.right = m_strip.right;
        break;
    default:
        break;
    }
    CRect window = GetWindowRect();
    const CRect client = GetClientRect();
    const CSize grown(size.Width() + window.Width() - client.Width(),
                      size.Height() + window.Height() - client.Height());
    if (grown == window.Size()) {
        ComputeStrip();
        return;
    }
    SetWindowPos(nullptr, 0, 0, grown.cx, grown.cy, SWP_NOMOVE | SWP_NOZORDER);
    m_sizeFixedLayout = grown;
    RelayoutFrame(true);
}

void zafControlBar::DrawTrackingStrip() const {
    if (m_strip.IsRectEmpty())
        return;
    CRect strip = m_strip;
    ClientToScreen(&strip);
    const HDC screen = ::GetDC(nullptr);
    ::PatBlt(screen, strip.left, strip.top, strip.Width(), strip.Height(), DSTINVERT);
    ::ReleaseDC(nullptr, screen);
}

void zafControlBar::OnNcPaint() {
    Default();
    if (m_edge == HTERROR)
        return;
    CWindowDC dc(this);
    const CRect s = m_strip;
    const int w = s.Width();
    const int h = s.Height();
    const auto fill = [&](int x, int y, int cx, int cy, CBrush& brush) {
        const CRect part(x, y, x + cx, y + cy);
        ::FillRect(dc.GetSafeHandle(), &part, SafeHandle(&brush));
    };
    CBrush& face = zafDrawingResources::ButtonFaceBrush();
    CBrush& light = zafDrawingResources::ButtonHighlightBrush();
    CBrush& shadow = zafDrawingResources::ButtonShadowBrush();
    CBrush& text = zafDrawingResources::ButtonTextBrush();
    if (!Vertical()) {
        if (m_resizable) {
            fill(s.left + 1, s.top, 1, h, light);
            fill(s.right - 2, s.top, 1, h, shadow);
            fill(s.right - 1, s.top, 1, h, text);
            fill(s.left, s.top, 1, h, face);
            fill(s.left + 2, s.top, w - 4, h, face);
        } else {
            fill(s.left, s.top, 1, h, m_edge == HTRIGHT ? shadow : light);
        }
    } else if (m_resizable) {
        fill(s.left, s.top + 1, w, 1, light);
        fill(s.left, s.bottom - 2, w, 1, shadow);
        fill(s.left, s.bottom - 1, w, 1, text);
        fill(s.left, s.top, w, 1, face);
        fill(s.left, s.top + 2, w, h - 4, face);
    } else {
        fill(s.left, s.top, w, 1, m_edge == HTBOTTOM ? shadow : light);
    }
}

BEGIN_MESSAGE_MAP(zafSizedControlBar, zafControlBar)
    ON_WM_CREATE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

int zafSizedControlBar::OnCreate(CREATESTRUCT* creation) {
    const int result = zafControlBar::OnCreate(creation);
    if (result == -1 || !GetHostedWindow())
        return result == -1 ? -1 : 0;
    const CSize size = OuterSizeForMinimum(*this, GetHostedWindow());
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    return 0;
}

void zafSizedControlBar::OnGetMinMaxInfo(MINMAXINFO* info) {
    Default();
    if (GetHostedWindow()) {
        const CSize size = OuterSizeForMinimum(*this, GetHostedWindow());
        info->ptMinTrackSize = {size.cx, size.cy};
    }
}
