#pragma once

// The list of the print-run dialog: a row for each form to print with its type, and for a form that goes into a
// pre-printed official form of several pages a header row with one row per page under it. The user chooses rows
// with the mouse or the space bar; a header row and its page rows are kept consistent: choosing the header chooses
// its pages, clearing a page clears its header, and choosing the last missing page chooses the header again. Moving
// with the keys moves only the caret. While a page prints, only its row is drawn highlighted.
//
// The list tells its parent kMsgSelectionChanged after every change of the choice and kMsgCaretMoved after every move
// of the caret, each with the row and the list.

#include "platform/mfc/gdiobjects.h"
#include "uikit/zafColumnListBox.h"

// The categories of forms, from their definitions.
inline constexpr int16_t kCategoryItemization = 1;
inline constexpr int16_t kCategoryTaxOffice = 2;
inline constexpr int16_t kCategoryWorksheet = 3;
inline constexpr int16_t kCategoryOtherWorksheet = 4;
inline constexpr int16_t kCategoryStatement = 5;

class zflPrintSelectionItem : public zafBitmapListItem {
public:
    zflPrintSelectionItem(const char* name, const char* type, zafBitmap* picture, int height);

    int16_t category = 0;
    // Page rows under a form row; 0 for a page row and a form without page rows.
    int16_t pageCount = 0;
    int16_t official = 0;
    int16_t formRow = 1;
    // Of the form in the print job's selection.
    int16_t selectionIndex = 0;
    // Of a page row; 0 for a form row.
    int16_t page = 0;

    // Stands for the pages under it and is not printed itself.
    bool IsHeader() const { return official && pageCount > 0; }
    bool IsOfficialPrintable() const { return official && pageCount == 0; }

    void DrawText(CDC* dc, const CRect& rect, bool selected, bool focused) override;
    void DrawFocus(CDC* dc, const CRect& rect, bool selected, bool focused) override;

private:
    // Sets the colours and the font of the row; answers the font it replaced.
    HFONT Prepare(CDC* dc, bool selected) const;
};

class zflPrintSelectionListBox : public zafBitmapColumnListBox {
public:
    zflPrintSelectionListBox() = default;
    ~zflPrintSelectionListBox() override;

    // Takes over the dialog's list and makes its fonts from the list's font.
    BOOL SubclassDlgItem(UINT id, CWnd* dialog);

    zflPrintSelectionItem* Row(int row) const { return static_cast<zflPrintSelectionItem*>(ItemAt(row)); }
    // -1 clears it. -1, and nothing changes, for a row outside the list.
    int SetCurrentPrintRow(int row);
    int GetCurrentPrintRow() const { return m_currentPrintRow; }
    int GetDrawnPrintRow() const { return m_drawnPrintRow; }
    virtual int SetTopIndex(int row);
    virtual int SetCaretIndex(int row);
    // Chooses or clears a row as a click does, and tells the parent.
    void Toggle(int row);

    void DrawItem(DRAWITEMSTRUCT* item) override;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT, UINT, UINT) {}
    DECLARE_MESSAGE_MAP()

private:
    void Notify(UINT message, int row);
    void RedrawPlain(int row);

    int m_topIndex = 0;
    int m_currentPrintRow = -1;
    int m_drawnPrintRow = -1;
    CFont m_normalFont;
    CFont m_boldFont;
};
