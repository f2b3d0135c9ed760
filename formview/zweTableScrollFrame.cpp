/*
 * Runs a child window that paints a black border and keeps a vertical scroll bar inside it. The
 * border widths are asked of the handler at each erase and each resize and are not stored, so the
 * handler must outlive the window. The bar is a child of this window, which is why its scroll
 * messages arrive here and can be passed on.
 */
#include "formview/zweTableScrollFrame.h"

#include "formview/formviewconstants.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/winapp.h"

// clang-format off
BEGIN_MESSAGE_MAP(zweTableScrollFrame, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()
// clang-format on

zweTableScrollFrame::~zweTableScrollFrame() {
    // Destroying the frame also destroys the bar's window, its child, while the m_bar object still
    // exists.
    if (m_hWnd)
        DestroyWindow();
}

zccStatus zweTableScrollFrame::Create(CWnd& parent) {
    if (m_hWnd)
        return kStatusNotSupported;
    // The frame starts empty and hidden; OnSize places the bar once the frame is given a size.
    if (!CWnd::Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(), &parent,
                      kIdTableScrollFrame))
        return kStatusNotSupported;
    if (!m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, kIdTableScrollBar)) {
        // Brings m_hWnd back to null, so that Create can be tried again.
        DestroyWindow();
        return kStatusNotSupported;
    }
    return kStatusOk;
}

BOOL zweTableScrollFrame::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    const int width = m_handler.GetFrameWidth();
    const int height = m_handler.GetFrameHeight();
    const COLORREF black = RGB(0, 0, 0);
    FillSolidRect(dc->GetSafeHdc(), CRect(client.left, client.top, client.left + width, client.bottom), black);
    FillSolidRect(dc->GetSafeHdc(), CRect(client.right - width - 1, client.top, client.right, client.bottom), black);
    FillSolidRect(dc->GetSafeHdc(), CRect(client.left, client.top, client.right, client.top + height), black);
    FillSolidRect(dc->GetSafeHdc(), CRect(client.left, client.bottom - height, client.right, client.bottom), black);
    return TRUE;
}

void zweTableScrollFrame::OnSize(UINT, int width, int height) {
    // WM_SIZE can arrive while the frame is being created, before the bar has a window.
    if (!m_bar.m_hWnd)
        return;
    const int frameWidth = m_handler.GetFrameWidth();
    const int frameHeight = m_handler.GetFrameHeight();
    // The extra 1 matches the right border, which is painted one pixel wider than the left. With
    // width 20 and frame width 2 the bar covers 2 to 16 and the border starts at 17.
    m_bar.MoveWindow(frameWidth, frameHeight, width - 2 * frameWidth - 1, height - 2 * frameHeight);
}

void zweTableScrollFrame::OnVScroll(UINT code, int position, CWnd* bar) {
    m_handler.OnTableScroll(code, position, bar);
}
