/*
 * Draws a picture once into an off-screen context, from which TilePiece and CopyPiece then blit
 * parts to a target without going back to the picture.
 */
#include "helptools/media/zmvPictureDC.h"

#include "uikit/zafDib.h"
#include "uikit/zafPalette.h"
#include "uikit/zafPaletteSelector.h"

#include <algorithm>

// A failed mapping and a picture without area are also reported as kStatusOutOfMemory.
zccStatus zmvPictureDC::Create(const CDC* reference, zafDib& picture, const zafPalette* palette) {
    if (palette && picture.MapToPalette(palette) != kStatusOk)
        return kStatusOutOfMemory;
    const int width = picture.Width();
    const int height = picture.Height();
    if (width <= 0 || height <= 0 || zafMemoryDC::Create(reference, width, height) != kStatusOk)
        return kStatusOutOfMemory;
    const zafPaletteSelector selection(this, palette);
    StretchDIBits(GetSafeHdc(), 0, 0, width, height, 0, 0, width, height, picture.Pixels().data(), &picture.Info(),
                  DIB_RGB_COLORS, SRCCOPY);
    return kStatusOk;
}

void TilePiece(const CDC& target, const CRect& destination, const CDC& source, const CRect& sourceRect) {
    const int width = sourceRect.Width();
    const int height = sourceRect.Height();
    // A zero width or height would keep the loops below from advancing.
    if (width <= 0 || height <= 0 || destination.IsRectEmpty())
        return;
    for (int y = destination.top; y < destination.bottom; y += height) {
        // The last row and column are cut: a source 30 wide over 100 pixels gives copies at 0, 30,
        // 60 and 90, the last one 10 wide.
        const int rowHeight = std::min<int>(height, destination.bottom - y);
        for (int x = destination.left; x < destination.right; x += width)
            target.BitBlt(x, y, std::min<int>(width, destination.right - x), rowHeight, &source, sourceRect.left,
                          sourceRect.top, SRCCOPY);
    }
}

void CopyPiece(const CDC& target, int x, int y, const CDC& source, const CRect& sourceRect) {
    if (sourceRect.IsRectEmpty())
        return;
    target.BitBlt(x, y, sourceRect.Width(), sourceRect.Height(), &source, sourceRect.left, sourceRect.top, SRCCOPY);
}
