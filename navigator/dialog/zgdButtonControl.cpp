#include "navigator/dialog/zgdButtonControl.h"

#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdChoiceButton.h"
#include "navigator/dialog/zgdDialogControls.h"

zgdButtonControl::zgdButtonControl(zccStatus& status, zgdDialogControls& owner, uint16_t n, UINT& idCounter)
    : zgdDialogControl(status, owner, n, idCounter) {
    if (status != kStatusOk)
        return;
    CSize size;
    if ((status = TextSize(nullptr, GetPrompt(), size)) != kStatusOk)
        return;
    const zgdButtonPicture* picture = Host().FindButtonPicture(size.cx);
    if (!picture) {
        status = kStatusNoButtonPicture;
        return;
    }
    auto button = std::make_unique<zgdPictureButton>();
    const bool colorMode = Host().GetColorClass() >= kMinColorModeClass;
    status = CreateDialogButton(*button, *this, GetLabelText(), IsAfterRadio() ? kButtonGroupStyle : kButtonStyle,
                                idCounter, colorMode ? picture->colorImage : picture->image, true, 0);
    if (status == kStatusOk)
        m_firstWindow = std::move(button);
}

CWnd* zgdButtonControl::FindWindowById(UINT id) const {
    return m_firstWindow && static_cast<UINT>(m_firstWindow->GetDlgCtrlID()) == id ? m_firstWindow.get() : nullptr;
}

CWnd* zgdButtonControl::OwnsWindow(const CWnd* window) const {
    return window && window == m_firstWindow.get() ? m_firstWindow.get() : nullptr;
}

zccStatus zgdButtonControl::Place(const CRect& area, CRect& previous, int xCursor, int yCursor) {
    if (!m_firstWindow)
        return kStatusOk;
    const CRect created = WindowRect(*m_firstWindow);
    CRect placed;
    const zccStatus status = PlaceWindow(*m_firstWindow, CSize(created.Width(), created.Height()), GetOwnLayoutCode(),
                                         area, previous, xCursor, yCursor, placed);
    previous = placed;
    return status;
}

CWnd* zgdButtonControl::GetTabStopWindow() const {
    return m_firstWindow && (m_firstWindow->GetStyle() & WS_TABSTOP) ? m_firstWindow.get() : nullptr;
}

void zgdButtonControl::Show() {
    if (m_firstWindow)
        m_firstWindow->ShowWindow(SW_SHOW);
}

zccStatus zgdButtonControl::LoadValue() {
    if (zafTwoStateBitmapButton* button = GetButton()) {
        const bool remembered = GetPrompt().Equals(Host().GetRememberedAnswer());
        button->SetStyle(remembered ? zafBitmapButton::kDefaultPush : zafBitmapButton::kPush, FALSE);
    }
    return kStatusOk;
}

bool zgdButtonControl::OnCommand(zccStatus&, UINT id, UINT code, CWnd*) {
    if (!FindWindowById(id) || code != BN_CLICKED)
        return false;
    Host().SetRememberedAnswer(GetPrompt());
    GetOwner().GetController()->PostMessage(WM_COMMAND, kCmdNext);
    return true;
}
