#include "navigator/zgdInterviewStartScreen.h"

#include "navigator/navigatorconstants.h"
#include "navigator/zgdNavigatorFrame.h"
#include "uikit/zafGraphicItem.h"

namespace {

// The picture stops this far above the button.
constexpr int kStopAbove = 5;

} // namespace

uint16_t zgdInterviewStartScreen::GetNextScreen() {
    if (m_done && m_exit == kCmdStartInterview)
        return kScreenInterview;
    return zgdStepComponent::GetNextScreen();
}

bool zgdInterviewStartScreen::NextSlide(CPoint& at) const {
    CWnd* button = GetFrame().GetDlgItem(static_cast<int>(kCmdStartInterview));
    if (!button) {
        // Without the button the picture waits where it is, and the timer goes on.
        at = CPoint(m_sliding->X(), m_sliding->Y());
        return true;
    }
    CRect target = button->GetWindowRect();
    GetFrame().ScreenToClient(&target);
    const CPoint next(m_sliding->X() - 4, m_sliding->Y() + 2);
    if (!(target.left < next.x && next.y + m_sliding->FrameHeight() + kStopAbove < target.top))
        return false;
    at = next;
    return true;
}
