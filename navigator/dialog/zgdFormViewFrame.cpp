/*
 * Draws a border around the form view pane and keeps the pane inside it. PaneRect is the shared
 * measure: Create and Move size the pane by it, and OnPaint leaves that area out. When the frame
 * gets the focus, it hands it on to the pane.
 */
#include "navigator/dialog/zgdFormViewFrame.h"

#include "navigator/dialog/zgdQAPageHost.h"
#include "platform/mfc/gdiobjects.h"
#include "uikit/zafBitmap.h"

BEGIN_MESSAGE_MAP(zgdFormViewFrame, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

zccStatus zgdFormViewFrame::Create(zgdQAPageHost& page, const CRect& rect) {
    m_page = &page;
    if (!CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, page.GetFrameWindow(),
                      kFormViewFrameId))
        return kStatusNotSupported;
    m_pane = std::make_unique<zgdFormViewPane>();
    return m_pane->Create(this, PaneRect(), nullptr);
}

CRect zgdFormViewFrame::PaneRect() const {
    CRect client;
    GetClientRect(&client);
    // Negative amounts shrink the rectangle on all four sides, so the pane is smaller than the
    // client area by twice kFormViewBorder in width and in height.
    client.InflateRect(-kFormViewBorder, -kFormViewBorder);
    return client;
}

void zgdFormViewFrame::Move(const CRect& rect) {
    MoveWindow(&rect, TRUE);
    // PaneRect reads the current client area, so the frame has to be resized before the pane.
    if (m_pane)
        m_pane->Move(PaneRect());
}

void zgdFormViewFrame::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const CRect inner = PaneRect();
    dc.ExcludeClipRect(inner.left, inner.top, inner.right, inner.bottom);
    bool painted = false;
    if (m_page && m_page->GetColorClass() >= kMinColorModeClass) {
        zccStatus status = kStatusOk;
        zafBitmap picture(status, kFormViewBorderPicture, m_page->GetLibrary());
        // Besides a failed load this rules out a zero size, with which the tiling loops would
        // never advance.
        if (status == kStatusOk && picture.Width() > 0 && picture.Height() > 0) {
            for (int y = client.top; y < client.bottom; y += picture.Height())
                for (int x = client.left; x < client.right; x += picture.Width())
                    picture.DrawAt(&dc, x, y, zafDrawOptions());
            painted = true;
        }
        // A picture that cannot be had leaves the border unpainted, and the pane as it is.
        if (!painted)
            return;
    } else {
        CBrush brush(m_background);
        dc.FillRect(&client, &brush);
    }
    if (m_pane)
        m_pane->InvalidateRect(nullptr, TRUE);
}

void zgdFormViewFrame::OnSetFocus(CWnd*) {
    if (m_pane)
        m_pane->SetFocus();
}
