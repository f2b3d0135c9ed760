#pragma once

#include "platform/win/windowtree.h"

namespace wm {

// One scroll bar of a window, or the whole of a scroll bar control, as it lies on the screen now.
class ScrollBarView {
public:
    ScrollBarView(Window& window, int bar);

    void Draw(HDC windowDC) const;
    void Redraw() const;
    // Follows the mouse from the press at this point until it is released.
    void Track(POINT screenPoint);
    void Notify(UINT request, int position = 0) const;

private:
    // Rectangles are in window coordinates.
    RECT Rect() const;
    RECT Span(int from, int to) const;
    int Length() const;
    int Along(POINT screenPoint) const;
    int ArrowLength() const;
    // How many pixels the thumb can move; negative when there is no thumb.
    int Travel() const;
    int ThumbOffset() const;
    int PositionAt(int thumbOffset) const;
    RECT PartRect(ScrollPart part) const;
    ScrollPart HitTest(POINT screenPoint) const;

    void Press(ScrollPart part);
    void TrackRepeating(ScrollPart part, POINT pointer);
    void TrackThumb(POINT start);

    Window& m_window;
    ScrollState& m_state;
    const int m_bar;
    const bool m_vertical;
};

} // namespace wm
