#pragma once

// The program's pictures. A zafBitmap is a device bitmap with an optional monochrome mask for transparent drawing;
// zafDib (zafDib.h) is an 8-bit device-independent one that answers the same drawing interface.

#include "foundation/status.h"
#include "platform/mfc/dc.h"

#include <memory>
#include <vector>

class zafPalette;

// How a picture is drawn.
struct zafDrawOptions {
    // For a zafDib: through the device (StretchDIBits), else by copying its pixels into the 8-bit picture that the
    // destination carries (zafDibCarrier).
    bool device = true;
    // Fills the destination in its background colour first.
    bool erase = false;
    // Leaves the destination as it was where the picture has the transparent colour (for a zafDib: the index in
    // the low byte).
    bool transparent = false;
    COLORREF transparentColor = RGB(255, 0, 0);
};

class zafBitmap : public CBitmap {
public:
    zafBitmap() = default;
    // A bitmap resource of the module (null: the program). Checked before use: kStatusBadProgramResource for a bad
    // one, kStatusBitmapMissing when there is none. Does nothing unless the status is 0.
    zafBitmap(zccStatus& status, UINT resourceId, HINSTANCE module);
    // Takes the bitmap over.
    explicit zafBitmap(HBITMAP bitmap);
    zafBitmap(const zafBitmap&) = delete;
    zafBitmap& operator=(const zafBitmap&) = delete;
    ~zafBitmap() override;

    virtual int NumColors() const;
    virtual int BitsPerPixel() const;
    virtual int Width() const;
    virtual int Height() const;
    // Empty when the bitmap cannot be asked.
    virtual CRect GetRect() const;
    virtual int WidthBytes() const;
    // The mask when it exists without a bitmap.
    virtual CBitmap* GetMaskWithoutBitmap() const;
    // Without a mask every point; with one, the points of the picture whose mask bit is 0. A zafDib answers
    // whether the pixel differs from the index (-1: any pixel inside the picture).
    virtual BOOL IsOpaque(CPoint point, int transparentIndex = -1) const;
    // The whole picture with its top-left corner at (x, y); kStatusBadProgramResource for an empty picture.
    virtual zccStatus DrawAt(CDC* dc, int x, int y, const zafDrawOptions& options = {});
    // The part `source` of the picture into `destination`, within `clip`, with the destination's viewport moved by
    // `origin` for the time of the call. Only what falls into both rectangles is drawn, at its own size.
    virtual zccStatus Draw(CDC* dc, const CRect& destination, const CRect& source, const CRect& clip, CPoint origin,
                           const zafDrawOptions& options = {});
    // Fills `area` with copies of the `tile` part of the picture, placed from `origin` on, within `clip` and
    // outside every rectangle of `exclude`.
    virtual zccStatus Tile(CDC* dc, const CRect& area, const CRect& tile, const CRect& clip, CPoint origin,
                           const std::vector<CRect>* exclude = nullptr, const zafDrawOptions& options = {});
    // Maps the pixels onto the palette; a device bitmap has nothing to map.
    virtual zccStatus MapToPalette(const zafPalette* palette);
    // A mask that is white where the picture has the colour; kStatusBadProgramResource when there is one already.
    virtual zccStatus CreateMask(CDC* dc, COLORREF transparentColor);

    CBitmap* Mask() const { return m_mask.get(); }

protected:
    // The visible parts of a drawing: false when nothing is to be drawn.
    static bool ClipDrawRects(const CRect& destination, const CRect& source, const CRect& clip, CRect& visible,
                              CRect& visibleSource);

    std::unique_ptr<CBitmap> m_mask;

private:
    BITMAP Describe() const;
};
