/*
 * Loads a picture, shows it in a child window of exactly its size and slides that window sideways
 * while the left button is held. A press stores the grip point and captures the mouse, each move
 * then shifts the window, and the release or EndDrag gives the capture back. Positions are kept in
 * the parent's coordinates, while the owner is told offsets from the left end of the range.
 */
#include "shell/zafDibDragWnd.h"

#include "platform/mfc/dc.h"
#include "platform/mfc/wndmessages.h"
#include "shell/shellconstants.h"
#include "shell/zafDibDragOwner.h"
#include "uikit/zafPalette.h"
#include "uikit/zafPaletteSelector.h"

#include <algorithm>
#include <cassert>

BEGIN_MESSAGE_MAP(zafDibDragWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

zafDibDragWnd::zafDibDragWnd(zafDibDragOwner* owner) : m_owner(owner) {
    assert(owner);
}

zccStatus zafDibDragWnd::Create(int x, int y, int range, UINT dibId, DWORD style, UINT id) {
    m_minX = m_currentX = x;
    m_maxX = x + range;
    m_y = y;
    zccStatus status = kStatusOk;
    auto picture = std::make_unique<zafDib>(status, dibId, m_owner->GetPalette(), nullptr);
    CWnd* const parent = m_owner->GetOwnerWindow();
    if (status != kStatusOk || !parent)
        return kStatusOutOfMemory;
    // Kept before the window is made, because the picture's size sets the window's; a window that
    // fails drops it again.
    m_picture = std::move(picture);
    m_width = m_picture->Width();
    m_height = m_picture->Height();
    if (!CWnd::Create(nullptr, "", style | WS_CHILD, CRect(x, y, x + m_width, y + m_height), parent, id)) {
        m_picture.reset();
        return kStatusOutOfMemory;
    }
    return kStatusOk;
}

// The offset is taken as given: the clamp to the range belongs to a drag, so the caller keeps
// within it.
void zafDibDragWnd::MoveTo(int offset) {
    m_currentX = m_minX + offset;
    SetWindowPos(nullptr, m_currentX, m_y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate(TRUE);
    m_owner->ScrollTo(offset, FALSE);
}

// A new thumb ignores the mouse until this is called with TRUE.
void zafDibDragWnd::EndDrag(BOOL enabled) {
    m_enabled = enabled;
    if (m_dragging) {
        m_dragging = false;
        ReleaseCapture();
    }
}

void zafDibDragWnd::DrawPicture(CDC& dc) const {
    if (!m_picture)
        return;
    const zafPaletteSelector palette(&dc, m_owner->GetPalette());
    const BITMAPINFO& info = m_picture->Info();
    StretchDIBits(dc.GetSafeHdc(), 0, 0, m_width, m_height, 0, 0, m_width, m_height, m_picture->Pixels().data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
}

void zafDibDragWnd::OnPaint() {
    CPaintDC dc(this);
    DrawPicture(dc);
}

void zafDibDragWnd::OnLButtonDown(UINT, CPoint point) {
    if (!m_enabled)
        return;
    m_dragging = true;
    m_dragStartX = point.x;
    SetCapture();
    m_owner->GetOwnerWindow()->SendMessage(WM_COMMAND, kCmdThumbPressed, MAKELONG(HandleNumber(m_hWnd), 0));
}

void zafDibDragWnd::OnMouseMove(UINT, CPoint point) {
    if (!m_dragging)
        return;
    // The point is relative to the thumb, which moves along, so the difference from the grip is
    // just the latest step: at 100, gripped at 5, a point of 12 gives 107. The inner max keeps the
    // bounds in order for std::clamp when SetLimit puts the right end left of the start.
    m_currentX = std::clamp(m_currentX + point.x - m_dragStartX, m_minX, std::max(m_minX, m_maxX));
    SetWindowPos(nullptr, m_currentX, m_y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    CWindowDC dc(this);
    DrawPicture(dc);
    m_owner->ScrollTo(m_currentX - m_minX, TRUE);
}

void zafDibDragWnd::OnLButtonUp(UINT, CPoint) {
    if (m_dragging) {
        m_dragging = false;
        ReleaseCapture();
    }
}
