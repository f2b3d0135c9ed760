#include "navigator/dialog/zgdChoiceButton.h"

#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdDialogControls.h"

BEGIN_MESSAGE_MAP(zgdChoiceButton, zafTwoStateBitmapButton)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

void zgdChoiceButton::OnSetFocus(CWnd* previous) {
    zafTwoStateBitmapButton::OnSetFocus(previous);
    if (::GetFocus() == m_hWnd)
        m_control->ShowFieldInForm(this);
}

zccStatus CreateDialogButton(zafTwoStateBitmapButton& button, zgdDialogControl& control, const zccString& caption,
                             DWORD style, UINT id, UINT image, bool focusImages, int pictureMode) {
    zgdDialogHost& host = control.GetOwner().GetHandler();
    const bool colorMode = host.GetColorClass() >= kMinColorModeClass;
    const zccStatus status = button.Create(
        caption.CStr(), style, CRect(), control.GetOwner().GetController(), id, image, focusImages, false, colorMode,
        colorMode ? host.GetPalette() : nullptr, true, host.GetTransparentColor(), host.GetImageModule(), pictureMode);
    if (status != kStatusOk)
        return status;
    button.SetFont(host.GetControlFont(), TRUE);
    return kStatusOk;
}
