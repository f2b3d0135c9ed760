#pragma once

#include "foundation/status.h"
#include "platform/mfc/dc.h"

class zafDib;

// A palette made of a picture's colours.
class zafPalette : public CPalette {
public:
    zafPalette() = default;
    // One entry per colour of the picture; kStatusBadProgramResource when it has none or the palette cannot be
    // made. Does nothing unless the status is 0.
    zafPalette(zccStatus& status, const zafDib& dib);

    UINT EntryCount() const;
    // On a palette screen, makes this an identity palette of the system palette, so that pictures mapped onto it
    // are drawn without translation. Elsewhere nothing.
    zccStatus TakeOverSystemPalette(CDC* dc);
};
