#include "platform/gdi/devicecontext.h"

#include "platform/gdi/rasterdevice.h"
#include "platform/kernel/rect.h"

#include <algorithm>
#include <utility>

namespace gdi {
namespace {

template <typename Value>
Value Exchange(HDC dc, Value Attributes::*field, Value value, Value failure = {}) {
    const Context context = FindContext(dc);
    return context ? std::exchange((*context).*field, value) : failure;
}

template <typename Value>
Value Get(HDC dc, Value Attributes::*field, Value failure = {}) {
    const Context context = FindContext(dc);
    return context ? (*context).*field : failure;
}

BOOL SetPoint(HDC dc, POINT Attributes::*field, POINT point, POINT* previous) {
    const POINT old = Exchange(dc, field, point);
    if (previous)
        *previous = old;
    return FindContext(dc) != nullptr;
}

HGDIOBJ SelectBitmap(DeviceContext& context, const std::shared_ptr<Bitmap>& bitmap) {
    const auto memory = std::dynamic_pointer_cast<BitmapDevice>(context.device);
    if (!memory)
        return nullptr;
    context.device = std::make_shared<BitmapDevice>(bitmap, memory->Model());
    return memory->SelectedBitmap()->handle;
}

int ColorCaps(int index, DisplayColors colors) {
    const bool hasPalette = colors == DisplayColors::Palette256;
    const bool isTrueColor = colors == DisplayColors::TrueColor;
    const int reserved = static_cast<int>(StaticColors().size());
    constexpr int kCommonCaps = RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    switch (index) {
    case BITSPIXEL:
        return isTrueColor ? 32 : hasPalette ? 8 : 4;
    case PLANES:
        return 1;
    case NUMCOLORS:
        // Callers keep it in a signed 16-bit number and take anything below 17 for a 16-colour display.
        return isTrueColor ? 4096 : hasPalette ? reserved : 16;
    case RASTERCAPS:
        return kCommonCaps | (hasPalette ? RC_PALETTE : 0);
    case SIZEPALETTE:
        return hasPalette ? 256 : 0;
    case NUMRESERVED:
        return hasPalette ? reserved : 0;
    case COLORRES:
        return hasPalette ? 24 : 0;
    default:
        return 0;
    }
}

} // namespace

Region DeviceContext::Clip() const {
    return clipRegion ? device->Drawable() & *clipRegion : device->Drawable();
}

Pixel DeviceContext::TrueColor(COLORREF color) const {
    const bool isIndex = color >> 24 == PALETTEINDEX(0) >> 24;
    const bool isSnapped =
        color >> 24 == PALETTERGB(0, 0, 0) >> 24 && CurrentDisplayColors() == DisplayColors::Palette256;
    if (!isIndex && !isSnapped)
        return PixelFromColor(color);
    return palette->ColorAt(isIndex ? LOWORD(color) : palette->NearestIndex(color));
}

Pixel DeviceContext::DeviceColor(COLORREF color) const {
    const Pixel pixel = TrueColor(color);
    if (!device->IsMonochrome())
        return pixel;
    const Pixel brightness = (pixel >> 16) + (pixel >> 8 & 0xFF) + (pixel & 0xFF);
    return brightness > 3 * 128 ? kWhite : kBlack;
}

std::optional<Ink> DeviceContext::InkOf(const Brush& paint) const {
    const LOGBRUSH& description = paint.description;
    if (description.lbStyle == BS_NULL)
        return std::nullopt;
    Ink ink = DeviceColor(paint.systemColor ? GetSysColor(*paint.systemColor) : description.lbColor);
    const bool isHatched = description.lbStyle == BS_HATCHED;
    if (!isHatched && description.lbStyle != BS_PATTERN)
        return ink;

    const Pixel front = isHatched ? ink.color : DeviceColor(textColor);
    const Pixel back = isHatched && backgroundMode == TRANSPARENT ? Ink::kHole : DeviceColor(backgroundColor);
    Ink pattern;
    pattern.tile = paint.tile;
    ink.tile.emplace();
    for (int i = 0; i < kTileSize * kTileSize; ++i) {
        const Pixel pixel = pattern.At(i % kTileSize - brushOrigin.x, i / kTileSize - brushOrigin.y);
        (*ink.tile)[i] = !paint.isMonochrome ? DeviceColor(ColorFromPixel(pixel)) : pixel == kWhite ? back : front;
    }
    return ink;
}

Rop DeviceContext::MixRop() const {
    // A mix mode less one is a truth table with bit (2 * pen + destination).
    const int table = mixMode - 1;
    const int penOff = table & 3;
    const int penOn = table >> 2 & 3;
    return static_cast<Rop>(penOff | penOff << 2 | penOn << 4 | penOn << 6);
}

void DeviceContext::Fill(std::span<const RECT> shape, const Ink& ink, Rop rop) const {
    if (!shape.empty())
        device->Fill(shape, Clip(), ink, rop);
}

HDC AddContext(std::shared_ptr<Device> device) {
    auto context = std::make_shared<DeviceContext>();
    context->device = std::move(device);
    return static_cast<HDC>(AddObject(std::move(context)));
}

} // namespace gdi

using namespace gdi;

HDC CreateSurfaceDC(std::shared_ptr<DrawingSurface> surface) {
    return surface ? AddContext(std::make_shared<RasterDevice>(std::move(surface))) : nullptr;
}

DrawingSurface* GetDCSurface(HDC dc) {
    const Context context = FindContext(dc);
    if (!context)
        return nullptr;
    Device& device = *context->device;
    return typeid(device) == typeid(RasterDevice) ? &static_cast<RasterDevice&>(device).Target() : nullptr;
}

HDC CreateCompatibleDC(HDC dc) {
    const Context model = FindContext(dc);
    if (dc && !model)
        return nullptr;
    const auto facts = model ? std::optional(model->device->Facts()) : std::nullopt;
    return AddContext(std::make_shared<BitmapDevice>(PlaceholderBitmap(), facts));
}

BOOL DeleteDC(HDC dc) {
    return FindContext(dc) && RemoveObject(dc);
}

int SaveDC(HDC dc) {
    const Context context = FindContext(dc);
    if (!context)
        return 0;
    context->saved.push_back(*context);
    return static_cast<int>(context->saved.size());
}

BOOL RestoreDC(HDC dc, int level) {
    const Context context = FindContext(dc);
    if (!context)
        return FALSE;
    const int count = static_cast<int>(context->saved.size());
    const int index = level < 0 ? count + level : level - 1;
    if (index < 0 || index >= count)
        return FALSE;
    static_cast<Attributes&>(*context) = context->saved[index];
    context->saved.resize(index);
    return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    const Context context = FindContext(dc);
    if (!context)
        return nullptr;
    if (const auto font = Find<Font>(object))
        return std::exchange(context->font, font)->handle;
    if (const auto brush = Find<Brush>(object))
        return std::exchange(context->brush, brush)->handle;
    if (const auto pen = Find<Pen>(object))
        return std::exchange(context->pen, pen)->handle;
    if (const auto bitmap = Find<Bitmap>(object))
        return SelectBitmap(*context, bitmap);
    return nullptr;
}

int GetDeviceCaps(HDC dc, int index) {
    const Context context = FindContext(dc);
    if (!context)
        return 0;
    const DeviceFacts facts = context->device->Facts();
    const auto millimetres = [&](int dots) { return MulDiv(dots, 254, facts.dotsPerInch * 10); };
    switch (index) {
    case TECHNOLOGY:
        return facts.isPrinter ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZSIZE:
        return millimetres(facts.size.cx);
    case VERTSIZE:
        return millimetres(facts.size.cy);
    case HORZRES:
        return facts.size.cx;
    case VERTRES:
        return facts.size.cy;
    case LOGPIXELSX:
    case LOGPIXELSY:
    case ASPECTX:
    case ASPECTY:
        return facts.dotsPerInch;
    case ASPECTXY:
        return MulDiv(facts.dotsPerInch, 1414, 1000);
    default:
        return ColorCaps(index, facts.isPrinter ? DisplayColors::TrueColor : CurrentDisplayColors());
    }
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    return Exchange(dc, &Attributes::textColor, color, CLR_INVALID);
}

COLORREF GetTextColor(HDC dc) {
    return Get(dc, &Attributes::textColor, CLR_INVALID);
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    return Exchange(dc, &Attributes::backgroundColor, color, CLR_INVALID);
}

COLORREF GetBkColor(HDC dc) {
    return Get(dc, &Attributes::backgroundColor, CLR_INVALID);
}

int SetBkMode(HDC dc, int mode) {
    return mode == TRANSPARENT || mode == OPAQUE ? Exchange(dc, &Attributes::backgroundMode, mode) : 0;
}

int GetBkMode(HDC dc) {
    return Get(dc, &Attributes::backgroundMode);
}

int SetROP2(HDC dc, int mode) {
    return mode >= R2_BLACK && mode <= R2_WHITE ? Exchange(dc, &Attributes::mixMode, mode) : 0;
}

int SetStretchBltMode(HDC dc, int mode) {
    return mode >= BLACKONWHITE && mode <= COLORONCOLOR ? Exchange(dc, &Attributes::stretchMode, mode) : 0;
}

UINT SetTextAlign(HDC dc, UINT align) {
    return Exchange(dc, &Attributes::textAlign, align);
}

UINT GetTextAlign(HDC dc) {
    return Get(dc, &Attributes::textAlign);
}

int SetTextJustification(HDC dc, int extra, int breakCount) {
    Exchange(dc, &Attributes::breakExtra, extra);
    Exchange(dc, &Attributes::breakCount, breakCount);
    return FindContext(dc) != nullptr;
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous) {
    return SetPoint(dc, &Attributes::brushOrigin, {x, y}, previous);
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
    return SetPoint(dc, &Attributes::position, {x, y}, previous);
}

BOOL GetCurrentPositionEx(HDC dc, POINT* position) {
    *position = Get(dc, &Attributes::position);
    return FindContext(dc) != nullptr;
}
