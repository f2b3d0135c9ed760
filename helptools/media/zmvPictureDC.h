#pragma once

// An off-screen copy of a picture, the device form from which the media windows copy and tile pieces of their
// frames, tiles and posters.

#include "uikit/zafMemoryDC.h"

class zafDib;
class zafPalette;

class zmvPictureDC : public zafMemoryDC {
public:
    // The picture in its own size, mapped onto the palette first when one is given. kStatusOutOfMemory when the
    // context or its bitmap cannot be made.
    zccStatus Create(const CDC* reference, zafDib& picture, const zafPalette* palette);
};

// Copies the source rectangle of `source` repeatedly over `destination`, from its top-left corner, each copy clipped
// at the destination's right and bottom edge. An empty source or destination draws nothing.
void TilePiece(const CDC& target, const CRect& destination, const CDC& source, const CRect& sourceRect);
// One copy of a piece of the same size at `x`, `y`.
void CopyPiece(const CDC& target, int x, int y, const CDC& source, const CRect& sourceRect);
