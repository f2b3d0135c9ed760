#pragma once

// The small button beside the edit window of an amount that can be itemized: a press gives the edit window the
// focus first, and the click runs the itemize command, which the edit window's own target answers.

#include "uikit/zafBitmapPushButton.h"

#include <memory>

class zgdItemizeButton : public zafBitmapPushButton {
public:
    // The bitmaps from the current resource module, which is the navigator's library.
    zgdItemizeButton(zccStatus& status, CWnd& owner);

    zccStatus DrawButton(CDC* dc, int x, int y, int width, int height, UINT state) override;
    zccStatus DrawFace(CDC* dc, const CRect& rect) override;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_owner;
    std::unique_ptr<zafBitmap> m_pressed;
    bool m_drawingPressed = false;
};
