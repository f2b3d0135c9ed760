/*
 * Makes one text window and lays it out, sized to its prompt, among the question's controls. The
 * window is kept in m_firstWindow, which is set only after it was created and given its font; the
 * other methods test it for null.
 */
#include "navigator/dialog/zgdStaticControl.h"

#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdDialogControls.h"
#include "uikit/zafStaticText.h"

zgdStaticControl::zgdStaticControl(zccStatus& status, zgdDialogControls& owner, uint16_t n, UINT& idCounter)
    : zgdDialogControl(status, owner, n, idCounter) {
    if (status != kStatusOk)
        return;
    // Held locally until creation succeeds, so a failed window is destroyed on return and never
    // reaches m_firstWindow.
    auto text = std::make_unique<zafTransparentStaticText>();
    if (!text->Create(nullptr, GetLabelText().CStr(), kLabelStyle, CRect(), owner.GetController(), idCounter)) {
        status = kStatusNotSupported;
        return;
    }
    SetDialogFont(*text);
    m_firstWindow = std::move(text);
}

CWnd* zgdStaticControl::FindWindowById(UINT id) const {
    return m_firstWindow && static_cast<UINT>(m_firstWindow->GetDlgCtrlID()) == id ? m_firstWindow.get() : nullptr;
}

CWnd* zgdStaticControl::OwnsWindow(const CWnd* window) const {
    return window && window == m_firstWindow.get() ? m_firstWindow.get() : nullptr;
}

zccStatus zgdStaticControl::Place(const CRect& area, CRect& previous, int xCursor, int yCursor) {
    // Without a window previous stays as it is, and the next control is laid out as if this one
    // were absent.
    if (!m_firstWindow)
        return kStatusOk;
    CSize size;
    zccStatus status = TextSize(m_firstWindow.get(), GetPrompt(), size);
    if (status != kStatusOk)
        return status;
    CRect placed;
    status = PlaceWindow(*m_firstWindow, CSize(size.cx + kMarginText.width, size.cy + kMarginText.height),
                         GetOwnLayoutCode(), area, previous, xCursor, yCursor, placed);
    previous = placed;
    return status;
}

void zgdStaticControl::Show() {
    if (m_firstWindow)
        m_firstWindow->ShowWindow(SW_SHOW);
}
