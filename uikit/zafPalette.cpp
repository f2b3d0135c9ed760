#include "uikit/zafPalette.h"

#include "uikit/uikitconstants.h"
#include "uikit/zafDib.h"

zafPalette::zafPalette(zccStatus& status, const zafDib& dib) {
    if (status != kStatusOk)
        return;
    const int count = dib.NumColors();
    if (count <= 0 || count > 256) {
        status = kStatusBadPicture;
        return;
    }
    LOGPALETTE description{0x300, static_cast<WORD>(count), {}};
    for (int i = 0; i < count; ++i) {
        const RGBQUAD& c = dib.Colors()[i];
        description.palPalEntry[i] = {c.rgbRed, c.rgbGreen, c.rgbBlue, 0};
    }
    if (!CreatePalette(&description))
        status = kStatusBadPicture;
}

UINT zafPalette::EntryCount() const {
    WORD count = 0;
    return m_handle && GetObject(sizeof count, &count) ? count : 0;
}

zccStatus zafPalette::TakeOverSystemPalette(CDC* dc) {
    if (!dc || !m_handle)
        return kStatusOk;
    const HDC hdc = dc->GetSafeHdc();
    const int statics = ::GetDeviceCaps(hdc, NUMCOLORS);
    if (!(::GetDeviceCaps(hdc, RASTERCAPS) & RC_PALETTE) || statics > 256)
        return kStatusOk;
    auto realise = [&] {
        ::SetSystemPaletteUse(hdc, SYSPAL_NOSTATIC);
        ::SetSystemPaletteUse(hdc, SYSPAL_STATIC);
        const HPALETTE previous = ::SelectPalette(hdc, m_handle, FALSE);
        ::RealizePalette(hdc);
        ::SelectPalette(hdc, previous, FALSE);
    };
    realise();
    PALETTEENTRY entries[256];
    const UINT count = ::GetSystemPaletteEntries(hdc, 0, 256, entries);
    if (count == 0)
        return kStatusBadPicture;
    const UINT half = static_cast<UINT>(std::max(statics, 0)) / 2;
    for (UINT i = 0; i < count; ++i)
        entries[i].peFlags = i < half || i >= count - std::min(half, count) ? 0 : PC_NOCOLLAPSE;
    if (!ResizePalette(count) || SetPaletteEntries(0, count, entries) != count)
        return kStatusBadPicture;
    realise();
    return kStatusOk;
}
