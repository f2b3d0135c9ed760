#pragma once

// A positioned picture that shows one frame of a grid of frames, stands in a layer, is hit-tested by pixel and
// tells its host about every change that needs repainting.
//
// The item rectangle is (x, y, x + frame width, y + frame height); frame (row, column) is the rectangle of that
// size at (column * frame width, row * frame height) inside the picture. Notices come in pairs: the odd kind asks
// the host to note the change, the even one to repaint at once as well.

#include "uikit/zafBitmap.h"

#include <memory>

class zafGraphicItem;

class zafGraphicItemHost : public CObject {
public:
    enum Kind : int {
        kMoved = 1,
        kMovedNow = 2,
        kLayered = 4,
        kLayeredNow = 8,
        kChanged = 16,
        kChangedNow = 32,
        kDeleted = 64,
        kRemovedNow = 128,
    };
    virtual void ItemChanged(zafGraphicItem* item, int kind, uint16_t serial, const CRect* rect,
                             const CRect* second) = 0;
};

class zafGraphicItem : public CObject {
public:
    // Loads the picture (a zafDib when isDib, else a zafBitmap) when the status is 0.
    zafGraphicItem(zccStatus& status, UINT resourceId, bool isDib, int rows, int columns, COLORREF keyColor,
                   HINSTANCE module);
    zafGraphicItem();
    zafGraphicItem(const zafGraphicItem&) = delete;
    zafGraphicItem& operator=(const zafGraphicItem&) = delete;
    // Tells the host that the item goes.
    ~zafGraphicItem() override;

    zccStatus LoadPicture(HINSTANCE module, UINT resourceId, bool isDib);

    CRect GetRect() const { return {m_x, m_y, m_x + m_frameWidth, m_y + m_frameHeight}; }
    // Whether the pixel under the point is not of the key colour, in frame (row, column); -1 is the current one.
    virtual BOOL HitTest(CPoint point, int row = -1, int column = -1);
    virtual zccStatus MapToPalette(const zafPalette* palette);
    // Turns a DIB picture into a device bitmap for the context, once.
    zccStatus RealizeColor(CDC* dc, const zafPalette* palette);
    virtual void Invalidate(BOOL now);
    // Each answers FALSE, and tells nobody, when nothing changes.
    virtual BOOL MoveTo(int x, int y, BOOL now);
    virtual BOOL SetLayer(int layer, BOOL now);
    virtual BOOL SetFrame(int row, int column, BOOL now);
    virtual void SetHost(zafGraphicItemHost* host) { m_host = host; }
    // The key colour becomes the colour index of the top-left pixel.
    virtual void TakeTransparentFromCorner();
    // The current frame at the item rectangle, within the clip, with the context's viewport moved by `origin`.
    virtual zccStatus Draw(CDC* dc, const CRect& clip, BOOL device, BOOL transparent, CPoint origin);

    zafBitmap* Picture() const { return m_picture.get(); }
    int X() const { return m_x; }
    int Y() const { return m_y; }
    int Layer() const { return m_layer; }
    int Row() const { return m_row; }
    int Column() const { return m_column; }
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    int FrameWidth() const { return m_frameWidth; }
    int FrameHeight() const { return m_frameHeight; }
    COLORREF KeyColor() const { return m_keyColor; }
    void SetKeyColor(COLORREF color) { m_keyColor = color; }
    uint16_t Serial() const { return m_serial; }
    bool NeedsColorRealisation() const { return m_needsRealisation; }
    zafGraphicItemHost* Host() const { return m_host; }

protected:
    void Tell(int kind, const CRect* rect, const CRect* second = nullptr);
    CRect FrameRect(int row, int column) const {
        return {CPoint(column * m_frameWidth, row * m_frameHeight), CSize(m_frameWidth, m_frameHeight)};
    }
    void SetPicture(std::unique_ptr<zafBitmap> picture, int rows, int columns);

    bool m_needsRealisation = false;
    std::unique_ptr<zafBitmap> m_picture;
    int m_x = 0;
    int m_y = 0;
    int m_layer = 0;
    int m_rows = 1;
    int m_columns = 1;
    int m_row = 0;
    int m_column = 0;
    int m_frameHeight = 0;
    int m_frameWidth = 0;
    COLORREF m_keyColor = RGB(255, 255, 255);
    zafGraphicItemHost* m_host = nullptr;
    uint16_t m_serial;
};

// A text rendered into a monochrome picture (black text on white), painted in a colour with an optional shadow one
// pixel lower.
class zafTextItem : public zafGraphicItem {
public:
    zafTextItem() = default;

    // Renders the text laid out in the rectangle; with a focus row, a second frame below the first holds the text
    // with a focus rectangle around it. Frame, layer and colours stay.
    zccStatus RenderText(const char* text, const CFont* font, const CRect& layout, UINT format, bool withFocusRow);
    // FALSE, and nothing changes, when the text colour stays.
    BOOL SetColors(COLORREF text, COLORREF shadow, BOOL now);
    zccStatus Draw(CDC* dc, const CRect& clip, BOOL device, BOOL transparent, CPoint origin) override;

    COLORREF TextColor() const { return m_textColor; }
    COLORREF ShadowColor() const { return m_shadowColor; }

private:
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_shadowColor = RGB(0, 0, 0);
};
