#include "platform/gdi/devicecontext.h"
#include "platform/gdi/geometry.h"
#include "platform/kernel/rect.h"

#include <algorithm>
#include <string_view>

using namespace gdi;

namespace {

int PenWidth(const DeviceContext& context) {
    return std::max(1, context.mapping.WidthToDevice(context.pen->description.lopnWidth.x));
}

// One letter per pixel of a thin pen: '#' draws, '.' is a gap.
std::string_view Dashes(const Pen& pen) {
    switch (pen.description.lopnStyle) {
    case PS_DASH:
        return "##################......";
    case PS_DOT:
        return "###...";
    case PS_DASHDOT:
        return "#########......###......";
    case PS_DASHDOTDOT:
        return "#########...###...###...";
    default:
        return "#";
    }
}

void AppendPixel(std::vector<RECT>& runs, POINT point) {
    const RECT pixel{point.x, point.y, point.x + 1, point.y + 1};
    if (!runs.empty()) {
        RECT& last = runs.back();
        const bool extendsRow = last.top == pixel.top && last.bottom == pixel.bottom &&
                                (last.right == pixel.left || last.left == pixel.right);
        const bool extendsColumn = last.left == pixel.left && last.right == pixel.right &&
                                   (last.bottom == pixel.top || last.top == pixel.bottom);
        if (extendsRow || extendsColumn) {
            UnionRect(&last, &last, &pixel);
            return;
        }
    }
    runs.push_back(pixel);
}

// The pixels of a thin line that is level or upright, except the last.
RECT StraightRun(POINT from, POINT to) {
    const auto covered = [](int start, int end) {
        return end < start ? std::pair(end + 1, start + 1) : std::pair(start, std::max(end, start + 1));
    };
    const auto [left, right] = covered(from.x, to.x);
    const auto [top, bottom] = covered(from.y, to.y);
    return {left, top, right, bottom};
}

void FillWithPen(const DeviceContext& context, std::span<const RECT> shape) {
    context.Fill(shape, context.DeviceColor(context.pen->description.lopnColor), context.MixRop());
}

void StrokeThin(const DeviceContext& context, std::span<const POINT> points) {
    const std::string_view dashes = Dashes(*context.pen);
    std::vector<RECT> drawn;
    std::vector<RECT> gaps;
    size_t step = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const POINT from = points[i - 1];
        const POINT to = points[i];
        // The rules and boxes of a form, thousands of dots long on paper.
        if (dashes.size() == 1 && (from.x == to.x) != (from.y == to.y)) {
            drawn.push_back(StraightRun(from, to));
            continue;
        }
        WalkLine(from, to, [&](POINT point) {
            AppendPixel(dashes[step] == '#' ? drawn : gaps, point);
            step = step + 1 == dashes.size() ? 0 : step + 1;
        });
    }
    FillWithPen(context, drawn);
    if (context.backgroundMode == OPAQUE)
        context.Fill(gaps, context.DeviceColor(context.backgroundColor), context.MixRop());
}

void Stroke(const DeviceContext& context, std::span<const POINT> points) {
    if (context.pen->description.lopnStyle == PS_NULL)
        return;
    const int width = PenWidth(context);
    if (width == 1)
        return StrokeThin(context, points);
    Region shape;
    for (size_t i = 1; i < points.size(); ++i)
        shape |= WideLine(points[i - 1], points[i], width);
    FillWithPen(context, shape.Rects());
}

void FillInterior(const DeviceContext& context, const Region& interior) {
    if (const auto ink = context.InkOf(*context.brush))
        context.Fill(interior, *ink, context.MixRop());
}

std::vector<POINT> DevicePoints(const DeviceContext& context, const POINT* points, int count) {
    std::vector<POINT> converted(points, points + count);
    for (POINT& point : converted)
        point = context.mapping.ToDevice(point);
    return converted;
}

Region Grown(RECT bounds, SIZE corner, int by) {
    InflateRect(&bounds, by, by);
    return RoundedRectangle(bounds, corner == SIZE{} ? corner : SIZE{corner.cx + 2 * by, corner.cy + 2 * by});
}

// Rectangles, rounded or not, and ellipses.
BOOL DrawBox(HDC dc, const RECT& logical, SIZE logicalCorner) {
    const Context context = FindContext(dc);
    if (!context)
        return FALSE;
    const RECT box = context->mapping.ToDevice(logical);
    const SIZE corner{std::abs(context->mapping.WidthToDevice(logicalCorner.cx)),
                      std::abs(context->mapping.HeightToDevice(logicalCorner.cy))};
    const UINT style = context->pen->description.lopnStyle;
    if (IsRectEmpty(&box))
        return TRUE;
    if (style == PS_NULL) {
        FillInterior(*context, RoundedRectangle({box.left, box.top, box.right - 1, box.bottom - 1}, corner));
        return TRUE;
    }
    const int width = PenWidth(*context);
    const int outside = style == PS_INSIDEFRAME ? 0 : width / 2;
    const Region interior = Grown(box, corner, outside - width);
    FillInterior(*context, interior);
    if (width == 1 && corner == SIZE{} && !interior.IsEmpty()) {
        const POINT last{box.right - 1, box.bottom - 1};
        const POINT outline[] = {{box.left, box.top}, {last.x, box.top}, last, {box.left, last.y}, {box.left, box.top}};
        StrokeThin(*context, outline);
    } else {
        FillWithPen(*context, (Grown(box, corner, outside) - interior).Rects());
    }
    return TRUE;
}

Region Frame(const DeviceContext& context, const RECT& rect) {
    if (IsRectEmpty(&rect))
        return {};
    RECT inner = rect;
    InflateRect(&inner, -1, -1);
    const Region whole(context.mapping.ToDevice(rect));
    return IsRectEmpty(&inner) ? whole : whole - context.mapping.ToDevice(inner);
}

BOOL FillWithBrush(const DeviceContext& context, const Region& shape, HBRUSH handle) {
    const uintptr_t number = HandleNumber(handle);
    const bool isSystemColor = number > 0 && number <= COLOR_BTNHIGHLIGHT + 1;
    const auto brush = Find<Brush>(isSystemColor ? GetSysColorBrush(static_cast<int>(number) - 1) : handle);
    if (!brush)
        return FALSE;
    if (const auto ink = context.InkOf(*brush))
        context.Fill(shape, *ink);
    return TRUE;
}

} // namespace

BOOL LineTo(HDC dc, int x, int y) {
    POINT line[] = {{}, {x, y}};
    return MoveToEx(dc, x, y, &line[0]) && Polyline(dc, line, 2);
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
    const Context context = FindContext(dc);
    if (!context || count < 2)
        return FALSE;
    Stroke(*context, DevicePoints(*context, points, count));
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
    const Context context = FindContext(dc);
    if (!context || count < 2)
        return FALSE;
    std::vector<POINT> corners = DevicePoints(*context, points, count);
    FillInterior(*context, PolygonInterior(corners, ALTERNATE));
    corners.push_back(corners.front());
    Stroke(*context, corners);
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return DrawBox(dc, {left, top, right, bottom}, {});
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    return DrawBox(dc, {left, top, right, bottom}, {cornerWidth, cornerHeight});
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return DrawBox(dc, {left, top, right, bottom}, {right - left, bottom - top});
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    if (!PtVisible(dc, x, y))
        return CLR_INVALID;
    const Context context = FindContext(dc);
    const POINT at = context->mapping.ToDevice(POINT{x, y});
    const Pixel pixel = context->DeviceColor(color);
    context->Fill(RECT{at.x, at.y, at.x + 1, at.y + 1}, pixel, context->MixRop());
    return ColorFromPixel(pixel);
}

COLORREF GetPixel(HDC dc, int x, int y) {
    if (!PtVisible(dc, x, y))
        return CLR_INVALID;
    const Context context = FindContext(dc);
    const POINT at = context->mapping.ToDevice(POINT{x, y});
    const Image image = context->device->Read({at.x, at.y, at.x + 1, at.y + 1});
    return image.pixels.empty() ? CLR_INVALID : ColorFromPixel(image.At(0, 0));
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD code) {
    const Context context = FindContext(dc);
    const Rop rop = RopFromCode(code);
    if (!context || UsesSource(rop))
        return FALSE;
    if (const auto ink = UsesPattern(rop) ? context->InkOf(*context->brush) : Ink())
        context->Fill(context->mapping.ToDevice(RECT{x, y, x + width, y + height}), *ink, rop);
    return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    const Context context = FindContext(dc);
    return context && FillWithBrush(*context, context->mapping.ToDevice(*rect), brush);
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    const Context context = FindContext(dc);
    return context && FillWithBrush(*context, Frame(*context, *rect), brush);
}

void InvertRect(HDC dc, const RECT* rect) {
    PatBlt(dc, rect->left, rect->top, RectWidth(*rect), RectHeight(*rect), DSTINVERT);
}

void DrawFocusRect(HDC dc, const RECT* rect) {
    const Context context = FindContext(dc);
    if (!context)
        return;
    Ink dots;
    dots.tile.emplace();
    for (int i = 0; i < kTileSize * kTileSize; ++i)
        (*dots.tile)[i] = (i + i / kTileSize) % 2 == 1 ? kWhite : kBlack;
    context->Fill(Frame(*context, *rect), dots, RopFromCode(PATINVERT));
}

void FillSolidRect(HDC dc, const RECT& rect, COLORREF color) {
    const Context context = FindContext(dc);
    if (context && !IsRectEmpty(&rect))
        context->Fill(context->mapping.ToDevice(rect), context->DeviceColor(color));
}

void DrawBevel(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
    if (IsRectEmpty(&rect))
        return;
    FillSolidRect(dc, {rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    FillSolidRect(dc, {rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    FillSolidRect(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillSolidRect(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}
