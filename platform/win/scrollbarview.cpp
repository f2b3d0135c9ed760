#include "platform/win/scrollbarview.h"

#include "platform/win/frame.h"
#include "platform/win/look.h"
#include "platform/win/mouse.h"
#include "platform/win/tracking.h"
#include "platform/win/win.h"

#include <utility>

namespace wm {
namespace {

constexpr UINT kRepeatTimerId = 0xFFFE;
constexpr UINT kFirstRepeatTicks = 300;
constexpr UINT kRepeatTicks = 50;
// A thumb that is dragged further than this from its bar goes back to where it was.
constexpr int kThumbLeash = 120;

int ThumbLength() {
    return GetSystemMetrics(SM_CYVTHUMB);
}

UINT RequestOf(ScrollPart part) {
    switch (part) {
    case ScrollPart::LineUp:
        return SB_LINEUP;
    case ScrollPart::PageUp:
        return SB_PAGEUP;
    case ScrollPart::PageDown:
        return SB_PAGEDOWN;
    default:
        return SB_LINEDOWN;
    }
}

// `value` of `from`, as a share of `to`.
int64_t Rescale(int64_t value, int64_t from, int64_t to) {
    return from > 0 ? (value * to + from / 2) / from : 0;
}

} // namespace

ScrollBarView::ScrollBarView(Window& window, int bar)
    : m_window(window),
      m_state(window.scroll[bar]),
      m_bar(bar),
      m_vertical(bar == SB_CTL ? window.Has(SBS_VERT) : bar == SB_VERT) {}

RECT ScrollBarView::Rect() const {
    return m_bar == SB_CTL ? m_window.ClientInWindow() : FramePart(m_window, m_vertical ? HTVSCROLL : HTHSCROLL);
}

RECT ScrollBarView::Span(int from, int to) const {
    const RECT rect = Rect();
    return m_vertical ? RECT{rect.left, rect.top + from, rect.right, rect.top + to}
                      : RECT{rect.left + from, rect.top, rect.left + to, rect.bottom};
}

int ScrollBarView::Length() const {
    return m_vertical ? RectHeight(Rect()) : RectWidth(Rect());
}

int ScrollBarView::Along(POINT point) const {
    return m_vertical ? point.y : point.x;
}

int ScrollBarView::ArrowLength() const {
    return std::min(GetSystemMetrics(SM_CYVSCROLL), (Length() + 1) / 2);
}

// Neighbouring parts share the line between them.
int ScrollBarView::Travel() const {
    if (m_state.maximum <= m_state.minimum || m_state.disabledArrows == ESB_DISABLE_BOTH)
        return -1;
    return Length() - 2 * (ArrowLength() - 1) - ThumbLength();
}

int ScrollBarView::ThumbOffset() const {
    const int64_t range = int64_t{m_state.maximum} - m_state.minimum;
    return m_state.draggedThumb.value_or(Rescale(int64_t{m_state.position} - m_state.minimum, range, Travel()));
}

int ScrollBarView::PositionAt(int thumbOffset) const {
    return static_cast<int>(m_state.minimum +
                            Rescale(thumbOffset, Travel(), int64_t{m_state.maximum} - m_state.minimum));
}

RECT ScrollBarView::PartRect(ScrollPart part) const {
    const int arrow = ArrowLength();
    if (part == ScrollPart::LineUp)
        return Span(0, arrow);
    if (part == ScrollPart::LineDown)
        return Span(Length() - arrow, Length());
    if (Travel() < 0)
        return {};
    const int thumb = arrow - 1 + ThumbOffset();
    switch (part) {
    case ScrollPart::PageUp:
        return Span(arrow, thumb);
    case ScrollPart::Thumb:
        return Span(thumb, thumb + ThumbLength());
    case ScrollPart::PageDown:
        return Span(thumb + ThumbLength(), Length() - arrow);
    default:
        return {};
    }
}

ScrollPart ScrollBarView::HitTest(POINT screenPoint) const {
    using enum ScrollPart;
    for (ScrollPart part : {LineUp, LineDown, Thumb, PageUp, PageDown}) {
        const UINT arrow = part == LineUp ? ESB_DISABLE_LTUP : part == LineDown ? ESB_DISABLE_RTDN : 0;
        if (Contains(PartRect(part), Difference(screenPoint, m_window.Origin())))
            return m_state.disabledArrows & arrow ? None : part;
    }
    return None;
}

void ScrollBarView::Draw(HDC dc) const {
    using enum ScrollPart;
    const RECT rect = Rect();
    if (IsRectEmpty(&rect))
        return;
    FrameSysColor(dc, rect, COLOR_WINDOWFRAME);
    FillSysColor(dc, Inflated(rect, -1, -1), COLOR_SCROLLBAR);
    if (m_state.pressed == PageUp || m_state.pressed == PageDown)
        FillSysColor(dc, Inflated(PartRect(m_state.pressed), -m_vertical, -!m_vertical), COLOR_BTNSHADOW);
    DrawArrowButton(dc, PartRect(LineUp), m_vertical ? Arrow::Up : Arrow::Left, m_state.pressed == LineUp,
                    !(m_state.disabledArrows & ESB_DISABLE_LTUP));
    DrawArrowButton(dc, PartRect(LineDown), m_vertical ? Arrow::Down : Arrow::Right, m_state.pressed == LineDown,
                    !(m_state.disabledArrows & ESB_DISABLE_RTDN));
    const RECT thumb = PartRect(Thumb);
    FrameSysColor(dc, thumb, COLOR_WINDOWFRAME);
    DrawButtonFace(dc, Inflated(thumb, -1, -1), false);
    if (const RECT mark = Inflated(thumb, -4, -4);
        m_bar == SB_CTL && GetFocus() == m_window.handle && !IsRectEmpty(&mark))
        DrawFocusRect(dc, &mark);
}

void ScrollBarView::Redraw() const {
    if (!IsShown(m_window))
        return;
    if (!IsRedrawLocked(m_window))
        Draw(ScopedDC(m_window.handle, ScopedDC::kWholeWindow));
    else if (m_bar == SB_CTL)
        InvalidateRect(m_window.handle, nullptr, FALSE);
    else
        m_window.needsFrame = true;
}

void ScrollBarView::Notify(UINT request, int position) const {
    const HWND control = m_bar == SB_CTL ? m_window.handle : nullptr;
    SendMessage(control ? GetParent(control) : m_window.handle, m_vertical ? WM_VSCROLL : WM_HSCROLL, request,
                MAKELPARAM(position, HandleNumber(control)));
}

void ScrollBarView::Press(ScrollPart part) {
    if (std::exchange(m_state.pressed, part) != part)
        Redraw();
}

void ScrollBarView::Track(POINT screenPoint) {
    const ScrollPart part = HitTest(screenPoint);
    if (part == ScrollPart::None || GetKeyState(VK_LBUTTON) >= 0)
        return;
    // The dropped list of a combo box holds the mouse, and needs it back.
    const bool hadCapture = GetCapture() == m_window.handle;
    if (part == ScrollPart::Thumb)
        TrackThumb(screenPoint);
    else
        TrackRepeating(part, screenPoint);
    if (hadCapture && IsShown(m_window))
        SetCapture(m_window.handle);
    Notify(SB_ENDSCROLL);
}

// Repeats while the pointer is over the part, so paging stops when the thumb has reached the pointer.
void ScrollBarView::TrackRepeating(ScrollPart part, POINT pointer) {
    const auto step = [&](UINT pause) {
        if (m_state.pressed == part)
            Notify(RequestOf(part));
        SetSystemTimer(m_window.handle, kRepeatTimerId, pause, nullptr);
    };
    Press(part);
    step(kFirstRepeatTicks);
    // The window may have run a loop of its own, in which the button came up.
    if (GetKeyState(VK_LBUTTON) < 0) {
        TrackInput(m_window.handle, MSGF_SCROLLBAR, [&](const MSG& message) {
            if (IsMouseMessage(message.message))
                pointer = message.pt;
            Press(HitTest(pointer) == part ? part : ScrollPart::None);
            if (message.message == WM_SYSTIMER && message.wParam == kRepeatTimerId)
                step(kRepeatTicks);
            return GetKeyState(VK_LBUTTON) < 0;
        });
    }
    KillSystemTimer(m_window.handle, kRepeatTimerId);
    Press(ScrollPart::None);
}

void ScrollBarView::TrackThumb(POINT start) {
    const int startOffset = ThumbOffset();
    const int startPosition = m_state.position;
    int position = startPosition;
    TrackInput(m_window.handle, MSGF_SCROLLBAR, [&](const MSG& message) {
        if (!IsMouseMessage(message.message))
            return true;
        const bool near = Contains(Inflated(Moved(Rect(), m_window.Origin()), m_vertical ? kThumbLeash : INT16_MAX,
                                            m_vertical ? INT16_MAX : kThumbLeash),
                                   message.pt);
        const int offset =
            std::clamp(startOffset + (near ? Along(message.pt) - Along(start) : 0), 0, std::max(Travel(), 0));
        if (std::exchange(m_state.draggedThumb, offset) != offset)
            Redraw();
        const int reached = offset == startOffset ? startPosition : PositionAt(offset);
        if (std::exchange(position, reached) != reached)
            Notify(SB_THUMBTRACK, position);
        return GetKeyState(VK_LBUTTON) < 0;
    });
    Notify(SB_THUMBPOSITION, position);
    m_state.draggedThumb.reset();
    Redraw();
}

} // namespace wm
