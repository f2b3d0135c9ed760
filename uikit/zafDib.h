#pragma once

#include "uikit/zafBitmap.h"

class zafDib;

// A device context that draws into an 8-bit picture of its own: a zafDib drawn without the device copies its
// pixels straight into that picture.
class zafDibCarrier {
public:
    virtual ~zafDibCarrier() = default;
    virtual zafDib* CarriedDib() = 0;
};

// Switches colour mapping off for every zafDib of the program while set.
void SetSkipDibColorMapping(bool skip);

// An 8-bit device-independent picture from a bitmap resource or a .BMP file. Its pixels are rows of one byte per
// pixel, padded to four bytes, from the bottom unless the height is negative; after mapping onto a palette its
// colours are the palette's, index for index.
class zafDib : public zafBitmap {
public:
    // An empty picture of that size; the colours are black.
    zafDib(int width, int height, int colorCount = 256, bool topDown = false);
    // A bitmap resource of the module (null: the program), mapped onto the palette when one is given. Does nothing
    // unless the status is 0.
    zafDib(zccStatus& status, UINT resourceId, const zafPalette* palette, HINSTANCE module);
    // A .BMP file, mapped onto the palette when one is given.
    static std::unique_ptr<zafDib> zafDibFromFile(zccStatus& status, const char* fileName, const zafPalette* palette);

    zccStatus LoadResource(UINT resourceId, HINSTANCE module);
    zccStatus LoadFile(const char* fileName);
    // The picture from checked bytes; only 8 bits per pixel are taken.
    zccStatus LoadBytes(ByteSpan bytes, bool isFile);

    int NumColors() const override { return static_cast<int>(m_info->bmiHeader.biClrUsed); }
    int BitsPerPixel() const override { return m_info->bmiHeader.biBitCount; }
    int Width() const override { return m_info->bmiHeader.biWidth; }
    int Height() const override;
    CRect GetRect() const override { return {0, 0, Width(), Height()}; }
    int WidthBytes() const override;
    BOOL IsOpaque(CPoint point, int transparentIndex = -1) const override;
    zccStatus Draw(CDC* dc, const CRect& destination, const CRect& source, const CRect& clip, CPoint origin,
                   const zafDrawOptions& options = {}) override;
    zccStatus MapToPalette(const zafPalette* palette) override;
    // The mask of the pixels of that colour (a PALETTEINDEX, or the colour of a table entry).
    zccStatus CreateMask(CDC* dc, COLORREF transparentColor) override;

    // The pixel (x, y) counted from the top left; null outside the picture.
    uint8_t* PixelAddress(int x, int y);
    const uint8_t* PixelAddress(int x, int y) const;
    // Copies a rectangle of pixels into another picture, leaving out those of the transparent index (-1: none).
    // Only the part that lies inside both pictures is copied.
    virtual zccStatus CopyBits(zafDib& target, int targetX, int targetY, int width, int height, int sourceX,
                               int sourceY, int transparentIndex = -1) const;
    // A device bitmap of the picture, mapped onto the palette first; null when none could be made.
    HBITMAP CreateDDB(CDC* dc, const zafPalette* palette);
    // kStatusOutOfMemory when no bitmap could be made, kStatusBadProgramResource when the target does not take it.
    virtual zccStatus ToBitmap(CDC* dc, const zafPalette* palette, CBitmap& target);
    virtual std::unique_ptr<zafBitmap> CreateBitmap(CDC* dc, const zafPalette* palette);

    const BITMAPINFO& Info() const { return *m_info; }
    const RGBQUAD* Colors() const { return m_info->bmiColors; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }

private:
    zafDib();

    std::unique_ptr<BITMAPINFO> m_info;
    std::vector<uint8_t> m_pixels;
};
