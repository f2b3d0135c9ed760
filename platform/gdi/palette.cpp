#include "platform/gdi/devicecontext.h"
#include "platform/kernel/reset.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace gdi {
namespace {

constexpr size_t kSystemPaletteSize = 256;

// The hardware palette that a 256-colour display would have. Drawing never depends on it.
struct Display {
    Display() {
        const std::vector<PALETTEENTRY>& colors = StaticColors();
        const auto half = static_cast<ptrdiff_t>(colors.size() / 2);
        std::copy(colors.begin(), colors.begin() + half, palette.begin());
        std::copy(colors.begin() + half, colors.end(), palette.end() - half);
    }

    DisplayColors colors = DisplayColors::TrueColor;
    UINT paletteUse = SYSPAL_STATIC;
    std::array<PALETTEENTRY, kSystemPaletteSize> palette = {};
};

Display& TheDisplay() {
    static Display display;
    return display;
}

const ResetHook resetDisplay(ResetStage::Gdi, [] { TheDisplay() = Display(); });

bool HasPalette(HDC dc) {
    return (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0;
}

// The part of the range that exists.
std::span<PALETTEENTRY> Slice(std::span<PALETTEENTRY> entries, UINT first, UINT count) {
    entries = entries.subspan(std::min<size_t>(first, entries.size()));
    return entries.first(std::min<size_t>(count, entries.size()));
}

UINT CopyOut(std::span<PALETTEENTRY> all, UINT first, UINT count, PALETTEENTRY* target) {
    if (!target)
        return static_cast<UINT>(all.size());
    const std::span<PALETTEENTRY> slice = Slice(all, first, count);
    std::ranges::copy(slice, target);
    return static_cast<UINT>(slice.size());
}

} // namespace

const std::vector<PALETTEENTRY>& StaticColors() {
    static const std::vector<PALETTEENTRY> colors = {
        {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
        {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
        {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
        {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0}};
    return colors;
}

DisplayColors CurrentDisplayColors() {
    return TheDisplay().colors;
}

Pixel Palette::ColorAt(size_t index) const {
    const PALETTEENTRY& entry = entries[index < entries.size() ? index : 0];
    return PixelFromColor(RGB(entry.peRed, entry.peGreen, entry.peBlue));
}

size_t Palette::NearestIndex(COLORREF color) const {
    const auto distance = [&](const PALETTEENTRY& entry) {
        const int red = entry.peRed - GetRValue(color);
        const int green = entry.peGreen - GetGValue(color);
        const int blue = entry.peBlue - GetBValue(color);
        return red * red + green * green + blue * blue;
    };
    return std::ranges::min_element(entries, {}, distance) - entries.begin();
}

} // namespace gdi

using namespace gdi;

void SetDisplayColors(DisplayColors colors) {
    TheDisplay().colors = colors;
}

HPALETTE CreatePalette(const LOGPALETTE* description) {
    if (!description || description->palNumEntries == 0 || description->palNumEntries > kSystemPaletteSize)
        return nullptr;
    auto palette = std::make_shared<Palette>();
    palette->entries.assign(description->palPalEntry, description->palPalEntry + description->palNumEntries);
    return static_cast<HPALETTE>(AddObject(std::move(palette)));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background) {
    const Context context = FindContext(dc);
    const auto selected = Find<Palette>(palette);
    if (!context || !selected)
        return nullptr;
    context->isBackgroundPalette = background;
    return static_cast<HPALETTE>(std::exchange(context->palette, selected)->handle);
}

UINT RealizePalette(HDC dc) {
    const Context context = FindContext(dc);
    if (!HasPalette(dc) || context->isBackgroundPalette)
        return 0;
    Display& display = TheDisplay();
    const size_t reserved = display.paletteUse == SYSPAL_STATIC ? StaticColors().size() / 2 : 1;
    const std::span<PALETTEENTRY> all(display.palette);
    size_t next = reserved;
    UINT changed = 0;
    for (PALETTEENTRY entry : context->palette->entries) {
        const bool mayShare = !(std::exchange(entry.peFlags, 0) & PC_NOCOLLAPSE);
        const bool isThere = std::ranges::count(all.first(next), entry) + std::ranges::count(all.last(reserved), entry);
        if (!(mayShare && isThere) && next < all.size() - reserved)
            changed += std::exchange(all[next++], entry) != entry;
    }
    return changed;
}

UINT GetPaletteEntries(HPALETTE palette, UINT first, UINT count, PALETTEENTRY* entries) {
    const auto object = Find<Palette>(palette);
    return object ? CopyOut(object->entries, first, count, entries) : 0;
}

UINT SetPaletteEntries(HPALETTE palette, UINT first, UINT count, const PALETTEENTRY* entries) {
    const auto object = Find<Palette>(palette);
    if (!object || palette == GetStockObject(DEFAULT_PALETTE))
        return 0;
    const std::span<PALETTEENTRY> slice = Slice(object->entries, first, count);
    std::copy_n(entries, slice.size(), slice.begin());
    return static_cast<UINT>(slice.size());
}

BOOL ResizePalette(HPALETTE palette, UINT count) {
    const auto object = Find<Palette>(palette);
    if (!object || palette == GetStockObject(DEFAULT_PALETTE) || count == 0 || count > kSystemPaletteSize)
        return FALSE;
    object->entries.resize(count);
    return TRUE;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
    const auto object = Find<Palette>(palette);
    return object ? static_cast<UINT>(object->NearestIndex(color)) : 0;
}

COLORREF GetNearestColor(HDC dc, COLORREF color) {
    const Context context = FindContext(dc);
    return context ? ColorFromPixel(context->DeviceColor(color)) : CLR_INVALID;
}

UINT GetSystemPaletteEntries(HDC dc, UINT first, UINT count, PALETTEENTRY* entries) {
    return HasPalette(dc) ? CopyOut(TheDisplay().palette, first, count, entries) : 0;
}

UINT SetSystemPaletteUse(HDC dc, UINT use) {
    if (!HasPalette(dc) || (use != SYSPAL_STATIC && use != SYSPAL_NOSTATIC))
        return 0;
    Display& display = TheDisplay();
    if (use == SYSPAL_STATIC && display.paletteUse != use)
        display.palette = Display().palette;
    return std::exchange(display.paletteUse, use);
}
