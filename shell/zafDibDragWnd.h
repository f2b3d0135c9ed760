#pragma once

// A picture thumb that the user drags horizontally within a range, as the position slider of a media window. The
// owner hears of every move and gets WM_COMMAND kCmdThumbPressed when a drag starts.

#include "foundation/status.h"
#include "platform/mfc/wnd.h"
#include "uikit/zafDib.h"

#include <memory>

class zafDibDragOwner;

class zafDibDragWnd : public CWnd {
public:
    explicit zafDibDragWnd(zafDibDragOwner* owner);

    // At (x, y), child of the owner's window, the picture's size; the thumb may move up to `range` to the right.
    // kStatusOutOfMemory when the picture cannot be loaded or the window not made.
    zccStatus Create(int x, int y, int range, UINT dibId, DWORD style, UINT id);
    // Moves the thumb (repainted) to `offset` from the start of its range and tells the owner.
    void MoveTo(int offset);
    // Sets whether the thumb takes the mouse; a drag that runs ends.
    void EndDrag(BOOL enabled);
    // The right end of the range: the thumb goes no further than 16 pixels before `value`.
    void SetLimit(int value) { m_maxX = value - 16; }

    int GetCurrentX() const { return m_currentX; }
    BOOL IsEnabled() const { return m_enabled; }
    BOOL IsDragging() const { return m_dragging; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void DrawPicture(CDC& dc) const;

    int m_height = 0;
    int m_width = 0;
    zafDibDragOwner* m_owner;
    std::unique_ptr<zafDib> m_picture;
    bool m_dragging = false;
    int m_dragStartX = 0;
    int m_currentX = 0;
    int m_minX = 0;
    int m_maxX = 0;
    int m_y = 0;
    BOOL m_enabled = FALSE;
};
