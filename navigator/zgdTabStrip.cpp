/*
 * Shows the selected step's tab and its check mark, and turns clicks on the tabs into step
 * commands. The window stays invisible to the user: the plain strip is drawn into an image of the
 * frame, while the selected tab and the mark are items in the frame's picture list. The strip owns
 * both items. A click only posts a command; the selection changes when SelectStep is called with a
 * screen. A derived class supplies the mapping of screens and steps.
 */
#include "navigator/zgdTabStrip.h"

#include "navigator/navigatorconstants.h"
#include "navigator/zgdNavigatorFrame.h"
#include "navigator/zgdPictureList.h"
#include "navigator/zgdSteps.h"
#include "uikit/zafGraphicItem.h"

namespace {

// The selected tab's picture of each step; the fifth picture of the library is not used.
constexpr UINT kSelectedTabs[kStepCount] = {120, 125, 130, 135, 140, 150};

} // namespace

BEGIN_MESSAGE_MAP(zgdTabStrip, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

zgdTabStrip::~zgdTabStrip() = default;

void zgdTabStrip::OnPaint() {
    // What the user sees of the tabs is the frame's.
    CPaintDC dc(this);
}

// Goes through screen coordinates, because GetWindowRect returns those while the frame's images
// and picture items use its client area.
CPoint zgdTabStrip::ToFrame(CPoint point) const {
    CRect bar = GetWindowRect();
    m_frame.ScreenToClient(&bar);
    return {point.x + bar.left, point.y + bar.top};
}

// Steps count from 1, so step 3 begins at twice kTabPitch. The selected tab reaches one pixel
// higher than the others.
CRect zgdTabStrip::TabRect(int step, bool selected) const {
    const CRect client = GetClientRect();
    const int left = (step - 1) * kTabPitch;
    return {left, selected ? 1 : 2, left + kTabWidth, client.bottom};
}

int zgdTabStrip::HitTest(CPoint point) const {
    for (int step = 1; step <= kStepCount; ++step) {
        if (TabRect(step, step == m_currentStep).PtInRect(point))
            return step;
    }
    return -1;
}

std::unique_ptr<zafGraphicItem> zgdTabStrip::MakePicture(UINT id, int columns, COLORREF key) const {
    zccStatus status = kStatusOk;
    // Pair adapts the number to the display: 120 becomes 121 from 256 colours on. A picture that
    // fails to load gives null, which the callers report as kStatusNoPicture.
    auto item = std::make_unique<zafGraphicItem>(status, zgdNavigatorFrame::Pair(id), false, 1, columns, key,
                                                 m_frame.GetLibrary());
    return status == kStatusOk ? std::move(item) : nullptr;
}

zccStatus zgdTabStrip::PaintStrip(CDC* image) {
    const auto strip = MakePicture(kBmpTabStrip, 1, RGB(0, 0, 0));
    if (!strip)
        return kStatusNoPicture;
    const CPoint at = ToFrame(TabRect(1, false).TopLeft());
    strip->MoveTo(at.x, at.y, FALSE);
    CRect bar = GetWindowRect();
    m_frame.ScreenToClient(&bar);
    return strip->Draw(image, bar, TRUE, FALSE, CPoint(0, 0));
}

zccStatus zgdTabStrip::SelectStep(uint16_t screen, BOOL now) {
    const int step = StepOfScreen(screen);
    // Moving between screens of one step keeps the tab and its mark as they are.
    if (step == m_currentStep)
        return kStatusOk;
    m_checkMark.reset();
    m_selectedTab.reset();
    if (step < 1 || step > kStepCount)
        return kStatusNoPicture;
    auto tab = MakePicture(kSelectedTabs[step - 1], 1, m_frame.GetTransparentColor());
    if (!tab)
        return kStatusNoPicture;
    const CPoint at = ToFrame(TabRect(step, true).TopLeft());
    tab->MoveTo(at.x, at.y, FALSE);
    m_selectedTab = std::move(tab);
    if (zgdPictureList* pictures = m_frame.GetPictureList())
        pictures->InsertSorted(m_selectedTab.get());
    m_selectedTab->Invalidate(now);
    m_currentStep = step;
    // Comes after m_selectedTab is set, because ShowCheckMark takes its layer from it.
    if (IsNavigatorStepDone(step))
        ShowCheckMark(step, now);
    return kStatusOk;
}

zccStatus zgdTabStrip::ShowCheckMark(int step, BOOL now) {
    m_checkMark.reset();
    auto mark = MakePicture(kBmpCheckMark, kCheckMarkCells, m_frame.GetTransparentColor());
    if (!mark)
        return kStatusNoPicture;
    mark->SetFrame(0, 1, FALSE);
    const CPoint at = ToFrame(CheckPlace(step));
    mark->MoveTo(at.x, at.y, FALSE);
    // One layer above the tab, or the tab would cover the mark. The layer is set before
    // InsertSorted, which needs it to find the place in the list.
    mark->SetLayer((m_selectedTab ? m_selectedTab->Layer() : 0) + 1, FALSE);
    m_checkMark = std::move(mark);
    if (zgdPictureList* pictures = m_frame.GetPictureList())
        pictures->InsertSorted(m_checkMark.get());
    m_checkMark->Invalidate(now);
    return kStatusOk;
}

void zgdTabStrip::OnLButtonDown(UINT, CPoint point) {
    m_savedFocus = ::GetFocus();
    SetFocus();
    m_pressedStep = HitTest(point);
    // A press on the current tab or between tabs takes no capture, so OnLButtonUp ignores its
    // release.
    if (m_pressedStep != -1 && m_pressedStep != m_currentStep) {
        SetCapture();
        m_frame.PostMessage(kMsgButtonNotice);
    } else if (m_savedFocus) {
        ::SetFocus(m_savedFocus);
    }
}

void zgdTabStrip::OnLButtonUp(UINT, CPoint point) {
    if (::GetCapture() != m_hWnd)
        return;
    ::ReleaseCapture();
    // The window that had the focus may have been destroyed while the button was down.
    if (m_savedFocus && ::IsWindow(m_savedFocus))
        ::SetFocus(m_savedFocus);
    const int released = HitTest(point);
    // Pressing on tab 2 and releasing on tab 4 sends nothing, so the user can still cancel by
    // moving away. The strip's handle in lParam marks the message as coming from a control, as
    // WM_COMMAND expects.
    if (released != -1 && released == m_pressedStep && released != m_currentStep)
        m_frame.PostMessage(WM_COMMAND, static_cast<WPARAM>(CommandOfStep(released)), reinterpret_cast<LPARAM>(m_hWnd));
    m_pressedStep = -1;
}
