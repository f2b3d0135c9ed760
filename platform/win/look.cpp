#include "platform/win/look.h"

#include "platform/gdi/gdi.h"
#include "platform/kernel/rect.h"

namespace {

// `length` pixels back from the tip, and `halfWidth` to each side of the line through it.
RECT Band(POINT tip, Arrow direction, int distance, int length, int halfWidth) {
    const int side = direction == Arrow::Up || direction == Arrow::Left ? distance : 1 - distance - length;
    if (direction == Arrow::Up || direction == Arrow::Down)
        return {tip.x - halfWidth, tip.y + side, tip.x + halfWidth + 1, tip.y + side + length};
    return {tip.x + side, tip.y - halfWidth, tip.x + side + length, tip.y + halfWidth + 1};
}

// A pressed button's picture sinks by a pixel.
POINT FaceCenter(const RECT& rect, bool pressed) {
    return {(rect.left + rect.right - 1) / 2 + pressed, (rect.top + rect.bottom - 1) / 2 + pressed};
}

POINT Ahead(POINT point, Arrow direction, int distance) {
    switch (direction) {
    case Arrow::Up:
        return {point.x, point.y - distance};
    case Arrow::Down:
        return {point.x, point.y + distance};
    case Arrow::Left:
        return {point.x - distance, point.y};
    default:
        return {point.x + distance, point.y};
    }
}

} // namespace

void FillSysColor(HDC dc, const RECT& rect, int colorIndex) {
    if (!IsRectEmpty(&rect))
        FillSolidRect(dc, rect, GetSysColor(colorIndex));
}

void FrameSysColor(HDC dc, const RECT& rect, int colorIndex) {
    if (!IsRectEmpty(&rect))
        FrameRect(dc, &rect, GetSysColorBrush(colorIndex));
}

void DrawButtonFace(HDC dc, const RECT& rect, bool pressed) {
    RECT inner = rect;
    InflateRect(&inner, -1, -1);
    FillSysColor(dc, rect, COLOR_BTNFACE);
    if (IsRectEmpty(&inner))
        return;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    if (pressed) {
        DrawBevel(dc, rect, shadow, face);
    } else {
        DrawBevel(dc, rect, GetSysColor(COLOR_BTNHIGHLIGHT), shadow);
        DrawBevel(dc, inner, face, shadow);
    }
}

void DrawTriangle(HDC dc, POINT tip, Arrow direction, int depth, int colorIndex) {
    for (int row = 0; row < depth; ++row)
        FillSysColor(dc, Band(tip, direction, row, 1, row), colorIndex);
}

void DrawArrowButton(HDC dc, const RECT& rect, Arrow direction, bool pressed, bool enabled) {
    RECT face = rect;
    InflateRect(&face, -1, -1);
    FrameSysColor(dc, rect, COLOR_WINDOWFRAME);
    DrawButtonFace(dc, face, pressed);

    // A small button has a smaller arrow without a stem.
    const int side = std::min(RectWidth(face), RectHeight(face));
    const int depth = std::clamp(side / 3, 1, 4);
    const int stem = side >= 13 ? 3 : 0;
    const POINT tip = Ahead(FaceCenter(face, pressed), direction, (depth + stem - 1) / 2);
    const auto drawArrow = [&](POINT at, int colorIndex) {
        DrawTriangle(dc, at, direction, depth, colorIndex);
        FillSysColor(dc, Band(at, direction, depth, stem, 1), colorIndex);
    };
    if (!enabled)
        drawArrow({tip.x + 1, tip.y + 1}, COLOR_BTNHIGHLIGHT);
    drawArrow(tip, enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
}

void DrawCaptionButton(HDC dc, const RECT& rect, CaptionButton button, bool pressed) {
    constexpr int kDepth = 4;
    DrawButtonFace(dc, rect, pressed);
    const POINT center = FaceCenter(rect, pressed);
    const int reach = button == CaptionButton::Restore ? kDepth : kDepth / 2;
    if (button != CaptionButton::Minimize)
        DrawTriangle(dc, Ahead(center, Arrow::Up, reach), Arrow::Up, kDepth, COLOR_BTNTEXT);
    if (button != CaptionButton::Maximize)
        DrawTriangle(dc, Ahead(center, Arrow::Down, reach + (reach == kDepth)), Arrow::Down, kDepth, COLOR_BTNTEXT);
}

void DrawSystemBox(HDC dc, const RECT& rect, bool ofChild, bool pressed) {
    const POINT center = FaceCenter(rect, false);
    const int halfWidth = ofChild ? 3 : 6;
    const RECT bar{center.x - halfWidth, center.y - 1, center.x + halfWidth + 1, center.y + 2};
    FillSysColor(dc, rect, COLOR_BTNFACE);
    FillSysColor(dc, {bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1}, COLOR_BTNSHADOW);
    FillSysColor(dc, bar, COLOR_BTNHIGHLIGHT);
    FrameSysColor(dc, bar, COLOR_BTNTEXT);
    if (pressed)
        InvertRect(dc, &rect);
}

void DrawSunkenEdge(HDC dc, RECT rect) {
    DrawBevel(dc, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    InflateRect(&rect, -1, -1);
    DrawBevel(dc, rect, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_BTNFACE));
}

void DrawEtchedFrame(HDC dc, RECT rect) {
    DrawBevel(dc, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    InflateRect(&rect, -1, -1);
    DrawBevel(dc, rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}
