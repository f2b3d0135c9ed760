/*
 * Moves a screen's sliding picture and opens the web browser. CreatePicture recognises the picture
 * and starts a timer on the frame window, under the screen's number; each tick reaches OnTimer,
 * which asks NextSlide for the new place and stops the timer when there is none.
 */
#include "navigator/zgdStepComponent.h"

#include "navigator/navigatorconstants.h"
#include "navigator/zgdAreaComponent.h"
#include "navigator/zgdNavigatorFrame.h"
#include "platform/mfc/winapp.h"
#include "shell/zafAppBase.h"
#include "uikit/zafDialogTemplateBuilder.h"
#include "uikit/zafGraphicItem.h"

BEGIN_MESSAGE_MAP(zgdStepComponent, zgdTemplateComponent)
    ON_COMMAND(kCmdBrowse, OnBrowse)
END_MESSAGE_MAP()

zgdStepComponent::~zgdStepComponent() {
    // The timer belongs to the frame, not to this object, so it would go on ticking after the
    // screen is gone.
    if (GetFrame().GetSafeHwnd())
        GetFrame().KillTimer(m_screen);
}

zafGraphicItem* zgdStepComponent::CreatePicture(const zafDlgControlRecord& item) {
    zafGraphicItem* made = zgdTemplateComponent::CreatePicture(item);
    // The low 16 bits of cx hold the picture number: 325 and 375 slide, 376 stays still.
    const auto low = static_cast<uint16_t>(item.cx);
    if (made && low >= kFirstSliding && low <= kLastSliding) {
        m_sliding = made;
        GetFrame().SetTimer(m_screen, kSlidePeriod, nullptr);
    }
    return made;
}

bool zgdStepComponent::NextSlide(CPoint& at) const {
    CRect area;
    m_page.GetPrimaryRect(area);
    const CPoint next(m_sliding->X() + 3, m_sliding->Y() - 2);
    if (next.x >= area.right - m_sliding->FrameWidth() || next.y >= area.bottom - m_sliding->FrameHeight())
        return false;
    at = next;
    return true;
}

void zgdStepComponent::OnTimer(UINT id) {
    if (!m_sliding || id != m_screen)
        return;
    CPoint at;
    if (!NextSlide(at)) {
        // The picture remains at its last valid place.
        GetFrame().KillTimer(m_screen);
        return;
    }
    m_sliding->MoveTo(at.x, at.y, TRUE);
}

void zgdStepComponent::OnBrowse() {
    CWinApp* app = AfxGetApp();
    if (app)
        app->DoWaitCursor(1);
    SendCommandToMainWindow(kCmdWebBrowser);
    if (app)
        app->DoWaitCursor(-1);
}
