/*
 * Draws a second bitmap while the button is held down, and moves the focus to the owner window
 * before the base class handles the press.
 */
#include "navigator/dialog/zgdItemizeButton.h"

#include "navigator/dialog/dialogconstants.h"

BEGIN_MESSAGE_MAP(zgdItemizeButton, zafBitmapPushButton)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

zgdItemizeButton::zgdItemizeButton(zccStatus& status, CWnd& owner)
    : zafBitmapPushButton(status, kItemizeBitmap), m_owner(&owner) {
    if (status == kStatusOk)
        m_pressed = std::make_unique<zafBitmap>(status, kItemizePressedBitmap, AfxGetResourceHandle());
}

zccStatus zgdItemizeButton::DrawButton(CDC* dc, int x, int y, int width, int height, UINT state) {
    // DrawFace is not told the state, so it is noted here before the base class draws.
    m_drawingPressed = (state & ODS_SELECTED) != 0;
    return zafBitmapPushButton::DrawButton(dc, x, y, width, height, state);
}

zccStatus zgdItemizeButton::DrawFace(CDC* dc, const CRect& rect) {
    // Without a pressed bitmap the normal face serves for both states.
    if (!m_drawingPressed || !m_pressed)
        return zafBitmapPushButton::DrawFace(dc, rect);
    zafDrawOptions transparent;
    transparent.transparent = true;
    return m_pressed->DrawAt(dc, rect.left, rect.top, transparent);
}

void zgdItemizeButton::OnLButtonDown(UINT flags, CPoint point) {
    if (::GetFocus() != m_owner->m_hWnd)
        m_owner->SetFocus();
    zafBitmapPushButton::OnLButtonDown(flags, point);
}
