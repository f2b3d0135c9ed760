/*
 * Centres the navigator window on each size change and paints the rest of the client area in the
 * navigator's colour.
 */
#include "navigator/zgdNavigatorChildFrame.h"

#include "navigator/zgdNavigatorFrame.h"
#include "shell/zafAppBase.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(zgdNavigatorChildFrame, zgdLayoutChildFrame)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

zgdNavigatorChildFrame::zgdNavigatorChildFrame(zgdNavigatorFrame* navigator)
    : zgdLayoutChildFrame(navigator), m_navigator(navigator) {}

// A client width of 1000 and a template width of 640 give left 180 and right 820. At a width of
// 600 left stays 0 and the right 40 pixels fall outside.
CRect zgdNavigatorChildFrame::PlaceNavigator(int templateWidth, int width, int height) {
    const int left = std::max(0, (width - templateWidth) / 2);
    return {left, 0, left + templateWidth, height};
}

void zgdNavigatorChildFrame::OnSize(UINT type, int width, int height) {
    zgdLayoutChildFrame::OnSize(type, width, height);
    if (m_navigator && m_navigator->GetSafeHwnd()) {
        const CRect place = PlaceNavigator(m_navigator->GetTemplateWidth(), width, height);
        m_navigator->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
}

void zgdNavigatorChildFrame::OnPaint() {
    CPaintDC dc(this);
    // The brush is made at the first paint and kept, so a later change of the navigator's colour
    // would not reach it.
    if (!m_brush.GetSafeHandle() && m_navigator)
        m_brush.CreateSolidBrush(m_navigator->GetBackgroundColor());
    CRect clip;
    dc.GetClipBox(&clip);
    dc.FillRect(&clip, &m_brush);
}
