#include "platform/gdi/devicecontext.h"
#include "platform/kernel/rect.h"

#include <algorithm>
#include <cmath>

namespace gdi {
namespace {

// Far beyond any device, and small enough that sums of coordinates cannot overflow.
constexpr int kMaxCoordinate = 1 << 20;

int Scale(int64_t value, int numerator, int denominator, int offset = 0) {
    if (numerator != denominator)
        value = static_cast<int64_t>(std::floor(static_cast<double>(value) * numerator / denominator + 0.5));
    return static_cast<int>(std::clamp<int64_t>(value + offset, -kMaxCoordinate, kMaxCoordinate));
}

RECT Spanning(POINT a, POINT b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

int UnitsPerInch(int mode) {
    switch (mode) {
    case MM_HIMETRIC:
        return 2540;
    case MM_LOENGLISH:
        return 100;
    case MM_HIENGLISH:
        return 1000;
    case MM_TWIPS:
        return 1440;
    default:
        return 254;
    }
}

// Shrinks the viewport along one axis until both have the same scale.
void MakeIsotropic(Mapping& mapping) {
    const double scaleX = std::abs(static_cast<double>(mapping.viewportExtent.cx) / mapping.windowExtent.cx);
    const double scaleY = std::abs(static_cast<double>(mapping.viewportExtent.cy) / mapping.windowExtent.cy);
    int& larger = scaleX > scaleY ? mapping.viewportExtent.cx : mapping.viewportExtent.cy;
    const double shrunk = std::abs(larger) * std::min(scaleX, scaleY) / std::max(scaleX, scaleY);
    larger = std::max(1, static_cast<int>(std::lround(shrunk))) * (larger < 0 ? -1 : 1);
}

template <typename Value>
BOOL GetField(HDC dc, Value Mapping::*field, Value* value) {
    const Context context = FindContext(dc);
    if (context && value)
        *value = context->mapping.*field;
    return context != nullptr;
}

BOOL SetOrigin(HDC dc, POINT Mapping::*field, POINT origin, POINT* previous) {
    if (!GetField(dc, field, previous))
        return FALSE;
    FindContext(dc)->mapping.*field = origin;
    return TRUE;
}

BOOL OffsetOrigin(HDC dc, POINT Mapping::*field, POINT offset, POINT* previous) {
    POINT origin;
    return GetField(dc, field, &origin) && SetOrigin(dc, field, {origin.x + offset.x, origin.y + offset.y}, previous);
}

BOOL SetExtent(HDC dc, SIZE Mapping::*field, SIZE extent, SIZE* previous) {
    if (!GetField(dc, field, previous))
        return FALSE;
    Mapping& mapping = FindContext(dc)->mapping;
    if (mapping.mode != MM_ISOTROPIC && mapping.mode != MM_ANISOTROPIC)
        return TRUE;
    if (extent.cx == 0 || extent.cy == 0)
        return FALSE;
    mapping.*field = extent;
    if (mapping.mode == MM_ISOTROPIC)
        MakeIsotropic(mapping);
    return TRUE;
}

BOOL Convert(HDC dc, POINT (Mapping::*convert)(POINT) const, POINT* points, int count) {
    const Context context = FindContext(dc);
    for (int i = 0; context && i < count; ++i)
        points[i] = (context->mapping.*convert)(points[i]);
    return context != nullptr;
}

} // namespace

POINT Mapping::ToDevice(POINT logical) const {
    return {Scale(int64_t{logical.x} - windowOrigin.x, viewportExtent.cx, windowExtent.cx, viewportOrigin.x),
            Scale(int64_t{logical.y} - windowOrigin.y, viewportExtent.cy, windowExtent.cy, viewportOrigin.y)};
}

POINT Mapping::ToLogical(POINT device) const {
    return {Scale(int64_t{device.x} - viewportOrigin.x, windowExtent.cx, viewportExtent.cx, windowOrigin.x),
            Scale(int64_t{device.y} - viewportOrigin.y, windowExtent.cy, viewportExtent.cy, windowOrigin.y)};
}

RECT Mapping::ToDevice(const RECT& logical) const {
    return Spanning(ToDevice(POINT{logical.left, logical.top}), ToDevice(POINT{logical.right, logical.bottom}));
}

RECT Mapping::ToLogical(const RECT& device) const {
    return Spanning(ToLogical(POINT{device.left, device.top}), ToLogical(POINT{device.right, device.bottom}));
}

int Mapping::WidthToDevice(int width) const {
    return Scale(width, std::abs(viewportExtent.cx), std::abs(windowExtent.cx));
}

int Mapping::HeightToDevice(int height) const {
    return Scale(height, std::abs(viewportExtent.cy), std::abs(windowExtent.cy));
}

int Mapping::WidthToLogical(int width) const {
    return Scale(width, std::abs(windowExtent.cx), std::abs(viewportExtent.cx));
}

int Mapping::HeightToLogical(int height) const {
    return Scale(height, std::abs(windowExtent.cy), std::abs(viewportExtent.cy));
}

} // namespace gdi

using namespace gdi;

int SetMapMode(HDC dc, int mode) {
    const Context context = FindContext(dc);
    if (!context || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    Mapping& mapping = context->mapping;
    const int previous = mapping.mode;
    mapping.mode = mode;
    if (mode == MM_TEXT) {
        mapping.windowExtent = mapping.viewportExtent = {1, 1};
    } else if (mode != MM_ANISOTROPIC && mode != previous) {
        const int dots = context->device->Facts().dotsPerInch;
        mapping.windowExtent = {UnitsPerInch(mode), UnitsPerInch(mode)};
        mapping.viewportExtent = {dots, -dots};
    }
    return previous;
}

int GetMapMode(HDC dc) {
    int mode = 0;
    GetField(dc, &Mapping::mode, &mode);
    return mode;
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous) {
    return SetOrigin(dc, &Mapping::windowOrigin, {x, y}, previous);
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
    return SetOrigin(dc, &Mapping::viewportOrigin, {x, y}, previous);
}

BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous) {
    return OffsetOrigin(dc, &Mapping::windowOrigin, {dx, dy}, previous);
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous) {
    return OffsetOrigin(dc, &Mapping::viewportOrigin, {dx, dy}, previous);
}

BOOL SetWindowExtEx(HDC dc, int cx, int cy, SIZE* previous) {
    return SetExtent(dc, &Mapping::windowExtent, {cx, cy}, previous);
}

BOOL SetViewportExtEx(HDC dc, int cx, int cy, SIZE* previous) {
    return SetExtent(dc, &Mapping::viewportExtent, {cx, cy}, previous);
}

BOOL GetWindowOrgEx(HDC dc, POINT* origin) {
    return GetField(dc, &Mapping::windowOrigin, origin);
}

BOOL GetViewportOrgEx(HDC dc, POINT* origin) {
    return GetField(dc, &Mapping::viewportOrigin, origin);
}

BOOL GetWindowExtEx(HDC dc, SIZE* extent) {
    return GetField(dc, &Mapping::windowExtent, extent);
}

BOOL GetViewportExtEx(HDC dc, SIZE* extent) {
    return GetField(dc, &Mapping::viewportExtent, extent);
}

BOOL LPtoDP(HDC dc, POINT* points, int count) {
    return Convert(dc, &Mapping::ToDevice, points, count);
}

BOOL DPtoLP(HDC dc, POINT* points, int count) {
    return Convert(dc, &Mapping::ToLogical, points, count);
}
