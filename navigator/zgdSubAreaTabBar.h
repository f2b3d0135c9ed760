#pragma once

// The two-tab switch that the frame keeps at the page's tertiary rectangle. A press and release on the other tab
// sends command 21086 (tab 1) or 21085 (tab 2) to the frame and shows the new state.

#include "foundation/status.h"
#include "platform/mfc/wnd.h"

class zgdNavigatorFrame;

class zgdSubAreaTabBar : public CWnd {
public:
    static constexpr int kTabPitch = 108;
    static constexpr int kTabWidth = 102;

    explicit zgdSubAreaTabBar(zgdNavigatorFrame& frame) : m_frame(frame) {}

    void SetState(int state, CDC* image);
    zccStatus ShowPicture(CDC* image);
    int GetState() const { return m_state; }

protected:
    int HitTest(CPoint point) const;
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    zgdNavigatorFrame& m_frame;
    int m_state = 1;
    int m_pressed = -1;
    HWND m_savedFocus = nullptr;
};
