#pragma once

#include "platform/mfc/controls.h"
#include "uikit/zafBitmap.h"

// A small 3-D push button whose face is one bitmap (pure red in it is transparent). A completed click posts
// WM_COMMAND with its id and nothing else to the parent, which routes it like a menu command. A press does not
// take the focus. Its window is an owner-drawn button that its user creates or subclasses.
class zafBitmapPushButton : public CButton {
public:
    // From the current resource module; kStatusBitmapMissing when there is no such bitmap.
    zafBitmapPushButton(zccStatus& status, UINT bitmapId);

    void DrawItem(DRAWITEMSTRUCT* item) override;
    virtual zccStatus DrawButton(CDC* dc, int x, int y, int width, int height, UINT state);
    virtual zccStatus DrawFace(CDC* dc, const CRect& rect);

    zafBitmap& Face() { return m_face; }

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    bool IsPushed() const { return (GetState() & 0x0004) != 0; }

    zafBitmap m_face;
};
