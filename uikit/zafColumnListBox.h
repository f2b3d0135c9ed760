#pragma once

#include "uikit/zafListItem.h"
#include "uikit/zafOwnerDrawListBox.h"

// An owner-drawn list of zafListItems, which it owns: each entry's item data points to its item.
class zafColumnListBox : public zafOwnerDrawListBox {
public:
    static constexpr int kDefaultHeight = 26;

    using zafOwnerDrawListBox::zafOwnerDrawListBox;

    // Takes the item; one that the list refuses is deleted. The index, or LB_ERR.
    int AddItem(zafListItem* item);
    zafListItem* ItemAt(int index) const;
    // Tells the parent with kMsgSelectionChanged, and with kMsgCaretMoved when the caret goes back to the top.
    void SelectAll(BOOL select);
    int CountFullyVisible() const;
    void RedrawFrom(int index);

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    void DeleteItem(DELETEITEMSTRUCT* item) override;
};

// A column list that keeps the pictures its items show.
class zafBitmapColumnListBox : public zafColumnListBox {
public:
    using zafColumnListBox::zafColumnListBox;

    // From the current resource module; the new number of pictures, or -1.
    int AddBitmap(UINT bitmapId);
    zafBitmap* GetBitmap(int n) const;
    int BitmapCount() const { return static_cast<int>(m_bitmaps.size()); }

private:
    std::vector<std::unique_ptr<zafBitmap>> m_bitmaps;
};

// The heading bar above a column list. It paints the heads of columns 0 and 1 and lets the user drag any column
// border with the resize cursor; the dragged position is the one the list's items read.
class zafColumnHeadings : public CWnd {
public:
    zafColumnHeadings();
    ~zafColumnHeadings() override;

    // Over the dialog's control of that id, in its place.
    BOOL Attach(CWnd* dialog, UINT controlId);
    // With fit, the bar spans the list's width and ends at its top.
    void SetColumns(int count, zccPtrArray<int16_t>* positions, const UINT* captionIds, CWnd* list, bool fit,
                    CFont* font);

    // The border under x (1 .. count - 1), or 0.
    int BorderAt(int x) const;
    const CString& Caption(int n) const { return *m_captions[static_cast<size_t>(n)]; }

protected:
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hit, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    int Position(int n) const;

    int m_count = 0;
    zccPtrArray<int16_t>* m_positions = nullptr;
    std::vector<std::unique_ptr<CString>> m_captions;
    HCURSOR m_resizeCursor = nullptr;
    COLORREF m_face;
    CWnd* m_list = nullptr;
    CRect m_client;
    bool m_overBorder = false;
    bool m_dragging = false;
    int m_dragStartX = 0;
    int m_dragStartPosition = 0;
    int m_border = 0;
};
