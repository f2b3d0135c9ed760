#include "platform/gdi/devicecontext.h"
#include "platform/gdi/geometry.h"

using namespace gdi;

namespace {

// What a context without a clipping region is clipped to, before a piece is cut out of it.
constexpr RECT kEverywhere{-(1 << 24), -(1 << 24), 1 << 24, 1 << 24};

int Complexity(const Region& region) {
    return region.IsEmpty() ? NULLREGION : region.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int Narrow(HDC dc, const RECT& rect, Region (Region::*combine)(const Region&) const) {
    const Context context = FindContext(dc);
    if (!context)
        return RGN_ERROR;
    context->clipRegion = (context->clipRegion.value_or(kEverywhere).*combine)(context->mapping.ToDevice(rect));
    return Complexity(context->Clip());
}

} // namespace

Region* RegionFromHandle(HRGN handle) {
    const auto object = Find<RegionObject>(handle);
    return object ? &object->region : nullptr;
}

HRGN CreateRegionHandle(Region region) {
    auto object = std::make_shared<RegionObject>();
    object->region = std::move(region);
    return static_cast<HRGN>(AddObject(std::move(object)));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return CreateRegionHandle(RECT{left, top, right, bottom});
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return CreateRegionHandle(*rect);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    return CreateRegionHandle(RoundedRectangle({left, top, right, bottom}, {right - left, bottom - top}));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    return count < 2 ? nullptr : CreateRegionHandle(PolygonInterior({points, static_cast<size_t>(count)}, fillMode));
}

void SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    if (Region* const set = RegionFromHandle(region))
        *set = RECT{left, top, right, bottom};
}

int CombineRgn(HRGN result, HRGN first, HRGN second, int mode) {
    Region* const target = RegionFromHandle(result);
    const Region* const a = RegionFromHandle(first);
    const Region* const b = mode == RGN_COPY ? a : RegionFromHandle(second);
    if (!target || !a || !b || mode < RGN_AND || mode > RGN_COPY)
        return RGN_ERROR;
    *target = mode == RGN_AND ? *a & *b : mode == RGN_XOR ? *a ^ *b : mode == RGN_DIFF ? *a - *b : *a | *b;
    return Complexity(*target);
}

int OffsetRgn(HRGN region, int dx, int dy) {
    Region* const set = RegionFromHandle(region);
    if (!set)
        return RGN_ERROR;
    set->Offset(dx, dy);
    return Complexity(*set);
}

int GetRgnBox(HRGN region, RECT* box) {
    const Region* const set = RegionFromHandle(region);
    if (!set)
        return RGN_ERROR;
    *box = set->Bounds();
    return Complexity(*set);
}

BOOL PtInRegion(HRGN region, int x, int y) {
    const Region* const set = RegionFromHandle(region);
    return set && set->Contains({x, y});
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
    const Region* const set = RegionFromHandle(region);
    return set && set->Intersects(*rect);
}

int SelectClipRgn(HDC dc, HRGN region) {
    const Context context = FindContext(dc);
    const Region* const set = RegionFromHandle(region);
    if (!context || (region && !set))
        return RGN_ERROR;
    context->clipRegion = set ? std::optional(*set) : std::nullopt;
    return Complexity(context->Clip());
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    return Narrow(dc, {left, top, right, bottom}, &Region::operator&);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    return Narrow(dc, {left, top, right, bottom}, &Region::operator-);
}

int GetClipBox(HDC dc, RECT* box) {
    const Context context = FindContext(dc);
    if (!context)
        return RGN_ERROR;
    const Region clip = context->Clip();
    *box = clip.IsEmpty() ? RECT{} : context->mapping.ToLogical(clip.Bounds());
    return Complexity(clip);
}

BOOL RectVisible(HDC dc, const RECT* rect) {
    const Context context = FindContext(dc);
    return context && context->Clip().Intersects(context->mapping.ToDevice(*rect));
}

BOOL PtVisible(HDC dc, int x, int y) {
    const Context context = FindContext(dc);
    return context && context->Clip().Contains(context->mapping.ToDevice(POINT{x, y}));
}
