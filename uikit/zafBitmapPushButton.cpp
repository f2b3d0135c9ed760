/*
 * Draws a push button in the system colours with a two-pixel bevel and a picture on its face, and
 * follows the mouse itself. DrawItem leads to DrawButton, which paints edges and face and lets
 * DrawFace place the picture. The three mouse handlers share the capture and the button's pushed
 * state: a press sets both, movement switches the state, and the release clears them and posts the
 * command.
 */
#include "uikit/zafBitmapPushButton.h"

#include "uikit/uikitconstants.h"
#include "uikit/zafMemoryDC.h"

namespace {

// Pixels of the picture in this colour let the button face show through.
constexpr COLORREF kKey = RGB(255, 0, 0);
constexpr zccStatus kStatusFaceNotCopied = 4;

} // namespace

BEGIN_MESSAGE_MAP(zafBitmapPushButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

zafBitmapPushButton::zafBitmapPushButton(zccStatus& status, UINT bitmapId)
    : m_face(status, bitmapId, AfxGetResourceHandle()) {}

void zafBitmapPushButton::DrawItem(DRAWITEMSTRUCT* item) {
    CDC* dc = CDC::FromHandle(item->hDC);
    const RECT& r = item->rcItem;
    DrawButton(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, item->itemState);
}

// The brushes are all made before the DC is touched, so a failure returns with nothing drawn or
// selected.
zccStatus zafBitmapPushButton::DrawButton(CDC* dc, int x, int y, int cx, int cy, UINT state) {
    CBrush text, highlight, shadow, face;
    if (!text.CreateSolidBrush(GetSysColor(COLOR_BTNTEXT)) ||
        !highlight.CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT)) ||
        !shadow.CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW)) || !face.CreateSolidBrush(GetSysColor(COLOR_BTNFACE)))
        return kStatusNotCreated;
    CBrush* const previous = dc->SelectObject(&face);
    const int right = x + cx, bottom = y + cy;
    // Fills a bar given by corner and size, not by end points.
    auto line = [&](CBrush& brush, int left, int top, int width, int height) {
        dc->SelectObject(&brush);
        dc->PatBlt(left, top, width, height, PATCOPY);
    };
    const bool sunken = state & ODS_SELECTED;
    // Light falls from the top left: a raised button has its dark edges right and bottom, a sunken
    // one left and top. Later bars overwrite earlier ones where they meet, so the order decides
    // the corners.
    if (!sunken) {
        line(face, x, y, cx - 1, 1);
        line(face, x, y, 1, cy - 1);
        line(highlight, x + 1, y + 1, cx - 3, 1);
        line(highlight, x + 1, y + 1, 1, cy - 3);
        line(shadow, right - 2, y + 1, 1, cy - 2);
        line(shadow, x + 1, bottom - 2, cx - 2, 1);
        line(text, right - 1, y, 1, cy);
        line(text, x, bottom - 1, cx, 1);
    } else {
        line(text, x, y, cx, 1);
        line(text, x, y, 1, cy);
        line(shadow, x + 1, y + 1, cx - 2, 1);
        line(shadow, x + 1, y + 1, 1, cy - 2);
        line(face, right - 2, y + 2, 1, cy - 3);
        line(face, x + 2, bottom - 2, cx - 3, 1);
        line(highlight, right - 1, y + 1, 1, cy - 1);
        line(highlight, x + 1, bottom - 1, cx - 1, 1);
    }
    CRect inner(x + 2, y + 2, right - 2, bottom - 2);
    dc->SelectObject(&face);
    dc->FillRect(&inner, &face);
    // The shift comes after the fill: the face stays in place and the picture alone moves by a
    // pixel.
    if (sunken)
        inner.OffsetRect(1, 1);
    const zccStatus status = DrawFace(dc, inner);
    // The old brush goes back before the local ones are destroyed, as GDI must not delete a brush
    // that is still selected.
    dc->SelectObject(previous);
    return status;
}

zccStatus zafBitmapPushButton::DrawFace(CDC* dc, const CRect& rect) {
    zafDrawOptions transparent;
    transparent.transparent = true;
    transparent.transparentColor = kKey;
    const int width = m_face.Width(), height = m_face.Height();
    // The width alone decides. A 16-wide picture on a 24-wide face starts 4 pixels in; one that is
    // too high keeps its size and starts at the top edge.
    if (width <= rect.Width()) {
        const int spareX = rect.Width() - width, spareY = rect.Height() - height;
        return m_face.DrawAt(dc, rect.left + (spareX > 0 ? spareX / 2 : 0), rect.top + (spareY > 0 ? spareY / 2 : 0),
                             transparent);
    }
    // Wider than the face: composed at its own size on the face colour, then squeezed into it.
    zccStatus status = kStatusOk;
    zafMemoryDC copy(status, dc, width, height);
    if (status != kStatusOk)
        return kStatusFaceNotCopied;
    // Drawing leaves the transparent pixels untouched, so the copy needs the face colour under
    // them first. It is then opaque and can be copied as a whole.
    FillSolidRect(copy.GetSafeHdc(), {0, 0, width, height}, GetSysColor(COLOR_BTNFACE));
    m_face.DrawAt(&copy, 0, 0, transparent);
    return copy.CopyTo(dc, rect, CRect(0, 0, width, height)) ? kStatusOk : kStatusFaceNotCopied;
}

// The default handler is not called, so the capture taken here is what brings later moves and the
// release to this button.
void zafBitmapPushButton::OnLButtonDown(UINT, CPoint) {
    SetCapture();
    SetState(TRUE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void zafBitmapPushButton::OnMouseMove(UINT flags, CPoint point) {
    if (::GetCapture() != m_hWnd || !(flags & MK_LBUTTON))
        return;
    CRect client;
    GetClientRect(&client);
    const bool inside = client.PtInRect(point);
    // Repaints only when the pointer crosses the edge, not on every move.
    if (inside != IsPushed()) {
        SetState(!IsPushed());
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

void zafBitmapPushButton::OnLButtonUp(UINT, CPoint point) {
    if (::GetCapture() != m_hWnd)
        return;
    // Read before SetState clears it, to know whether the raised look has to be drawn.
    const bool pushed = IsPushed();
    CRect client;
    GetClientRect(&client);
    const bool inside = client.PtInRect(point);
    SetState(FALSE);
    if (pushed)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ::ReleaseCapture();
    // The place of the release decides the click. The zero high word of wParam is BN_CLICKED.
    if (inside)
        if (HWND parent = ::GetParent(m_hWnd))
            ::PostMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}
