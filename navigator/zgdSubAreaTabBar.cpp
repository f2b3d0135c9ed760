/*
 * Draws the two-tab switch into the frame's image and turns clicks on it into commands. The window
 * itself paints nothing; it supplies the position and the mouse input. A press captures the mouse,
 * and a release on the same tab posts the command and changes m_state, which selects the picture.
 */
#include "navigator/zgdSubAreaTabBar.h"

#include "navigator/navigatorconstants.h"
#include "navigator/zgdNavigatorFrame.h"
#include "uikit/zafGraphicItem.h"

BEGIN_MESSAGE_MAP(zgdSubAreaTabBar, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void zgdSubAreaTabBar::OnPaint() {
    // Constructing the paint DC validates the window; without it Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(this);
}

int zgdSubAreaTabBar::HitTest(CPoint point) const {
    const CRect client = GetClientRect();
    for (int tab = 1; tab <= 2; ++tab) {
        // Tab 1 covers x 0 to 101 and tab 2 covers 108 to 209; the gap between them hits neither.
        const int left = (tab - 1) * kTabPitch;
        if (CRect(left, 0, left + kTabWidth, client.bottom).PtInRect(point))
            return tab;
    }
    return -1;
}

void zgdSubAreaTabBar::SetState(int state, CDC* image) {
    m_state = state;
    ShowPicture(image);
}

zccStatus zgdSubAreaTabBar::ShowPicture(CDC* image) {
    if (!image)
        return kStatusNoPicture;
    const bool deep = zgdNavigatorFrame::IsDeepColor();
    const UINT id = (m_state == 2 ? kBmpSubAreaSecond : kBmpSubAreaFirst) + (deep ? 2 : 0);
    zccStatus status = kStatusOk;
    zafGraphicItem picture(status, id, false, 1, 1, deep ? RGB(255, 0, 255) : m_frame.GetTransparentColor(),
                           m_frame.GetLibrary());
    if (status != kStatusOk)
        return kStatusNoPicture;
    // The image uses the frame's client coordinates, so the window's rectangle is converted first.
    CRect bar = GetWindowRect();
    m_frame.ScreenToClient(&bar);
    picture.MoveTo(bar.left, bar.top, FALSE);
    return picture.Draw(image, bar, TRUE, TRUE, CPoint(0, 0));
}

void zgdSubAreaTabBar::OnLButtonDown(UINT, CPoint point) {
    m_savedFocus = ::GetFocus();
    SetFocus();
    m_pressed = HitTest(point);
    // With the capture, the release arrives here even when the mouse has left the bar. Otherwise
    // the focus goes straight back.
    if (m_pressed != -1 && m_pressed != m_state)
        SetCapture();
    else if (m_savedFocus)
        ::SetFocus(m_savedFocus);
}

void zgdSubAreaTabBar::OnLButtonUp(UINT, CPoint point) {
    if (::GetCapture() != m_hWnd)
        return;
    ::ReleaseCapture();
    if (m_savedFocus && ::IsWindow(m_savedFocus))
        ::SetFocus(m_savedFocus);
    if (HitTest(point) == m_pressed && m_pressed != m_state) {
        m_frame.PostMessage(WM_COMMAND, m_pressed == 1 ? kCmdSubAreaFirst : kCmdSubAreaSecond,
                            reinterpret_cast<LPARAM>(m_hWnd));
        // Must precede ShowPicture, which chooses the picture by m_state. The posted command is
        // still waiting in the queue, so UpdateWindow shows the new tab before the command is
        // handled.
        m_state = m_pressed;
        CRect bar = GetWindowRect();
        m_frame.ScreenToClient(&bar);
        m_frame.InvalidateRect(&bar, FALSE);
        ShowPicture(m_frame.GetBackgroundImage());
        m_frame.UpdateWindow();
    }
    m_pressed = -1;
}
