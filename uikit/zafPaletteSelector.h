#pragma once

#include "platform/mfc/dc.h"

// Puts a palette (by default the program palette) into a device context as the foreground palette and realises it,
// for as long as the selector lives. Without a palette it does nothing.
class zafPaletteSelector {
public:
    // `changed`, when given, receives the number of palette entries that the realisation changed.
    zafPaletteSelector(HDC dc, const CPalette* palette, UINT* changed = nullptr);
    zafPaletteSelector(const CDC* dc, const CPalette* palette, UINT* changed = nullptr)
        : zafPaletteSelector(SafeHandle(dc), palette, changed) {}
    zafPaletteSelector(const zafPaletteSelector&) = delete;
    zafPaletteSelector& operator=(const zafPaletteSelector&) = delete;
    ~zafPaletteSelector();

private:
    HDC m_dc = nullptr;
    HPALETTE m_previous = nullptr;
};
