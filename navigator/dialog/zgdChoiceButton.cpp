/*
 * Buttons enter their pictures with the dialog host once they are created and withdraw them when
 * destroyed, so a host has to outlive the buttons made through CreateFor. A choice button also
 * points the form view at its control's field when it gains the focus.
 */
#include "navigator/dialog/zgdChoiceButton.h"

#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdDialogControls.h"

BEGIN_MESSAGE_MAP(zgdChoiceButton, zgdPictureButton)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

void zgdChoiceButton::OnSetFocus(CWnd* previous) {
    zafTwoStateBitmapButton::OnSetFocus(previous);
    // The base handler runs first and the focus may have moved on by then, so the field is shown
    // only while this window still holds it.
    if (::GetFocus() == m_hWnd)
        m_control->ShowFieldInForm(this);
}

zgdPictureButton::~zgdPictureButton() {
    if (m_host)
        m_host->RemovePictures(*this);
}

zccStatus zgdPictureButton::CreateFor(zgdDialogHost& host, const zccString& caption, DWORD style, const CRect& rect,
                                      UINT id, UINT image, bool focusImages, int pictureMode) {
    const bool colorMode = host.GetColorClass() >= kMinColorModeClass;
    const zccStatus status = Create(caption.CStr(), style, rect, host.GetController(), id, image, focusImages, false,
                                    colorMode, colorMode ? host.GetPalette() : nullptr, true,
                                    host.GetTransparentColor(), host.GetImageModule(), pictureMode);
    if (status != kStatusOk)
        return status;
    SetFont(host.GetControlFont(), TRUE);
    // Set after Create has succeeded: a button that could not be made keeps a null host, and its
    // destructor withdraws nothing.
    m_host = &host;
    host.EnterPictures(*this);
    return kStatusOk;
}

zccStatus CreateDialogButton(zgdPictureButton& button, zgdDialogControl& control, const zccString& caption, DWORD style,
                             UINT id, UINT image, bool focusImages, int pictureMode) {
    return button.CreateFor(control.GetOwner().GetHandler(), caption, style, CRect(), id, image, focusImages,
                            pictureMode);
}
