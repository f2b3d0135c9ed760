#include "uikit/zafPaletteSelector.h"

#include "uikit/zafAppPalette.h"

zafPaletteSelector::zafPaletteSelector(HDC dc, const CPalette* palette, UINT* changed) {
    if (changed)
        *changed = 0;
    if (!palette)
        palette = zafGetAppPalette();
    if (!dc || !palette || !palette->GetSafeHandle())
        return;
    m_dc = dc;
    m_previous = ::SelectPalette(dc, palette->GetSafeHandle(), FALSE);
    const UINT realised = ::RealizePalette(dc);
    if (changed)
        *changed = realised;
}

zafPaletteSelector::~zafPaletteSelector() {
    if (m_dc && m_previous)
        ::SelectPalette(m_dc, m_previous, FALSE);
}
