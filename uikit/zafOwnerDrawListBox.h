#pragma once

// The program's owner-drawn list boxes. zafNumberedListBox shows wrapped texts, each led by its running number
// ("1. ") or by a small bitmap, optionally on alternating shades, the selection inverted; the same drawing code
// measures and draws entries for printing through a measuring context.

#include "platform/mfc/controls.h"

class zafOwnerDrawListBox : public CListBox {
public:
    // A menu id of -1 offers no context menu; a null owner is the main window.
    explicit zafOwnerDrawListBox(int menuId = -1, CWnd* owner = nullptr) : m_menuId(menuId), m_owner(owner) {}

    // The entry under a point of the client area, or -1.
    int ItemFromPoint(CPoint point) const;

protected:
    void OnRButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    int m_menuId;
    CWnd* m_owner;
};

class zafNumberedListBox : public zafOwnerDrawListBox {
public:
    enum Mode : int { kUndecided = 0, kBitmaps = 1, kNumbers = 2 };

    zafNumberedListBox(int menuId = -1, bool alternateRows = false, CWnd* owner = nullptr)
        : zafOwnerDrawListBox(menuId, owner), m_alternateRows(alternateRows) {}

    // The first entry decides the mode: data that is a bitmap id makes a list of bitmaps, 0 a numbered one.
    virtual int AddEntry(const char* text, UINT data = 0);
    virtual int InsertEntry(int index, const char* text, UINT data = 0);
    void SetMode(UINT bitmapId, CDC* dc);
    // Measures the column again in the context's font (null: the list's own); answers the context it replaces.
    CDC* SetMeasureDC(CDC* dc, UINT bitmapId = 0);

    int MeasureItem(CDC* dc, int width, int index);
    void DrawItem(CDC* dc, const CRect& rect, int index, UINT state);
    // "%d. " of the entry's number, cut to the width of the widest number the column holds.
    static CString NumberText(int index);

    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    int CompareItem(COMPAREITEMSTRUCT*) override { return -1; }
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    int GetMode() const { return m_mode; }
    CSize ColumnSize() const { return {m_columnWidth, m_columnHeight}; }

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    static constexpr const char* kSample = " 888.";

    BOOL PageDown();
    int LastFitting(int from) const;
    void MeasureColumn(CDC* dc, UINT bitmapId);

    bool m_alternateRows;
    CDC* m_measureDC = nullptr;
    int m_marginX = 2;
    int m_marginY = 2;
    int m_columnWidth = 0;
    int m_columnHeight = 0;
    int m_mode = kUndecided;
    UINT m_firstBitmap = 0;
};
