#pragma once

// The window of the step tabs across the top of the navigator frame. It paints nothing itself: its strip and the
// check marks of finished steps go into the frame's background, the selected tab and the mark on it are pictures of
// the frame's picture list. A press and release on the same tab, other than the current one, sends that step's
// command to the frame.

#include "foundation/status.h"
#include "platform/mfc/wnd.h"

#include <memory>

class zafGraphicItem;
class zgdNavigatorFrame;

// Whether the step's flag is set in the current return.
BOOL IsNavigatorStepDone(int step);

class zgdTabStrip : public CWnd {
public:
    static constexpr int kTabPitch = 103;
    static constexpr int kTabWidth = 102;
    // Where the check mark sits on its tab.
    static constexpr int kCheckX = 75;
    static constexpr int kCheckY = 2;

    explicit zgdTabStrip(zgdNavigatorFrame& frame) : m_frame(frame) {}
    ~zgdTabStrip() override;

    zccStatus PaintStrip(CDC* image);
    virtual zccStatus DrawDoneChecks(CDC* image) = 0;
    virtual int StepOfScreen(uint16_t screen) const = 0;
    zccStatus SelectStep(uint16_t screen, BOOL now);
    // The step that reaching the screen finished, or 0.
    virtual int MarkStepDone(CDC* image, uint16_t screen, BOOL animate) = 0;
    virtual int CommandOfStep(int step) const = 0;
    // The first tab that holds the point, drawn as selected for the current step; -1 for none.
    int HitTest(CPoint point) const;
    // In the bar's client coordinates.
    CRect TabRect(int step, bool selected) const;
    zccStatus ShowCheckMark(int step, BOOL now);

    int GetCurrentStep() const { return m_currentStep; }
    zafGraphicItem* GetSelectedTab() const { return m_selectedTab.get(); }
    zafGraphicItem* GetCheckMark() const { return m_checkMark.get(); }

protected:
    std::unique_ptr<zafGraphicItem> MakePicture(UINT id, int columns, COLORREF key) const;
    CPoint ToFrame(CPoint point) const;
    // Where the step's check mark goes, in the bar's client coordinates.
    CPoint CheckPlace(int step) const {
        const CRect tab = TabRect(step, false);
        return {tab.left + kCheckX, tab.top + kCheckY};
    }

    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

    zgdNavigatorFrame& m_frame;
    std::unique_ptr<zafGraphicItem> m_selectedTab;
    std::unique_ptr<zafGraphicItem> m_checkMark;
    int m_currentStep = -1;
    int m_pressedStep = -1;
    HWND m_savedFocus = nullptr;
};
