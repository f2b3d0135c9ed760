#pragma once

// What a picture thumb needs of the window whose position slider it is.

#include "platform/mfc/wnd.h"

class zafPalette;

class zafDibDragOwner {
public:
    virtual ~zafDibDragOwner() = default;

    // The window the thumb lies in.
    virtual CWnd* GetOwnerWindow() = 0;
    // The palette the thumb's picture is drawn with; null on a screen of fewer than 256 colours.
    virtual const zafPalette* GetPalette() = 0;
    // The thumb stands `offset` pixels from the start of its range, still being dragged or not.
    virtual void ScrollTo(int offset, BOOL dragging) = 0;
};
