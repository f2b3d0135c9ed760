#pragma once

// The items of lists with columns: each draws itself into its entry's rectangle. Multi-column items share one
// program-wide array of column positions (the left edge of each column in list client coordinates), which the
// heading bar above the list changes when the user drags a border.

#include "foundation/zccObject.h"
#include "foundation/zccPtrArray.h"
#include "platform/mfc/cstring.h"
#include "uikit/zafBitmap.h"

#include <memory>
#include <vector>

class zafListItem : public zccObject {
public:
    zafListItem(const char* text, int height) : m_text(text), m_height(height) {}

    int GetData() const { return m_height; }
    void SetData(int height) { m_height = height; }
    const CString& Text() const { return m_text; }

    // The background in the context's background colour, then the text 4 pixels in, centred vertically.
    virtual void DrawText(CDC* dc, const CRect& rect, bool selected, bool focused);
    // A focus rectangle around a band of the text's height, centred in the rectangle.
    virtual void DrawFocus(CDC* dc, const CRect& rect, bool selected, bool focused);

protected:
    CString m_text;
    int m_height;
};

// The program-wide column positions.
zccPtrArray<int16_t>& zafColumnPositions();

// One text and one picture (not owned; pure red in it is transparent) per column.
class zafMultiColumnItem : public zafListItem {
public:
    // Appends the position pointers to the program-wide array.
    zafMultiColumnItem(int columns, int16_t* const* positions, const char* const* texts, zafBitmap* const* pictures,
                       int height);
    zafMultiColumnItem(const char* text, int height) : zafListItem(text, height) {}

    // Puts these positions in place of those of the program-wide array; answers their number.
    static int SetColumnPositions(const std::vector<int16_t*>& positions);

    const CString* GetColumn(int n) const;
    // n equal to the count appends a column; 0 when done, -1 for an n outside 0 .. count.
    int SetColumn(int n, const char* text, zafBitmap* picture);
    int ColumnCount() const { return static_cast<int>(m_texts.size()); }

    void DrawText(CDC* dc, const CRect& rect, bool selected, bool focused) override;

protected:
    // The part of the picture shown: the whole of it.
    virtual CRect PicturePart(const zafBitmap& picture, bool selected) const;

private:
    std::vector<std::unique_ptr<CString>> m_texts;
    std::vector<zafBitmap*> m_pictures;
};

// A multi-column item whose pictures are two-state strips: the left half for a selected item, the right otherwise.
class zafBitmapListItem : public zafMultiColumnItem {
public:
    using zafMultiColumnItem::zafMultiColumnItem;

protected:
    CRect PicturePart(const zafBitmap& picture, bool selected) const override;
};
