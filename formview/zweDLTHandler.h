#pragma once

// The table of the current field in a form editor window. A table line of which the page shows fewer rows than the
// line may hold gets a framed scroll bar beside it; the handler keeps the current row among the rows shown, moves
// the rows with the bar and the page keys, frames a table that asks for it while its window is active, and carries
// the table commands: sort the rows (10025) and remove the current row (10026).
//
//     zweDLTHandler handler(formEditor, *window.GetPage());
//     handler.Attach(window);                    // the bar's frame, hidden, as a child of the window
//     handler.PrepareRow(field, row);            // at every activation, before the editor is laid over the field

#include "formview/zweFieldLocator.h"
#include "formview/zweFormLineNavigator.h"
#include "formview/zweTableScrollFrame.h"
#include "uikit/zafCmdTarget.h"

#include <functional>
#include <memory>

class CCmdUI;
class CDC;
class zweFormEditor;
class zweFormEditorWnd;
class zweFormPage;

// The rows of one table as the handler moves through them.
struct zweTableRows {
    uint16_t row = 1;     // the current row
    uint16_t first = 1;   // the first row shown
    uint16_t visible = 1; // how many rows the page shows
    uint16_t used = 0;    // the highest row in use
    uint16_t limit = 0;   // the most rows the line holds; 0 for no limit

    // The last row that can be reached: one past the rows in use, or the rows shown, within the limit.
    uint16_t Last() const;
    // The first row shown when the last rows are.
    uint16_t LastFirst() const;
    bool Shows(uint16_t at) const { return at >= first && at < first + visible; }
};

// Where a scroll of the rows leads: the new current row, the new first row shown, and whether it is refused with a
// beep. Top and bottom go to row 1 and to the last row.
struct zweRowScroll {
    uint16_t row = 0;
    uint16_t first = 0;
    bool beep = false;
};
zweRowScroll ScrollTableRows(const zweTableRows& rows, UINT code, int position);
// The scroll bar's range, from 1: the rows that can be reached less the rows shown, plus one.
int TableScrollRange(const zweTableRows& rows);

// A table handler is the command target of one window's current table.
class zweTableHandler : public zafCmdTarget {
public:
    using zafCmdTarget::zafCmdTarget;

    virtual void PaintParts(CDC* dc) = 0;
    virtual zccStatus Reposition() = 0;
    virtual CScrollBar* GetScrollBar() = 0;
    virtual void SetInactive(bool on) = 0;
    virtual zccStatus ShowTable(bool on, bool withPanel) = 0;
};

class zweDLTHandler : public zweTableHandler, public zweTableScrollFrame::Handler {
public:
    static constexpr char kName[] = "zweDLTHandler";

    zweDLTHandler(zweFormEditor& formEditor, zweFormPage& page);
    ~zweDLTHandler() override;
    zweDLTHandler(const zweDLTHandler&) = delete;
    zweDLTHandler& operator=(const zweDLTHandler&) = delete;

    // The border is drawn on the caller's DC when the current table has one and the window is active.
    void PaintParts(CDC* dc) override;
    zccStatus Reposition() override;
    CScrollBar* GetScrollBar() override;
    void SetInactive(bool on) override;
    // kStatusNotSupported without a current table, or when no DC can be had.
    zccStatus ShowTable(bool on, bool withPanel) override;

    // kStatusOutOfMemory when the frame cannot be allocated.
    virtual zccStatus Attach(zweFormEditorWnd& window);
    void OnTableScroll(UINT code, int position, CWnd* bar) override;
    virtual zccStatus UpdateScrollBar();
    virtual zccStatus RepaintTable();
    virtual zccStatus DrawBorder(CDC* dc);
    virtual zccStatus EraseBorder();

    uint16_t GetFrameWidth() const override { return m_frameWidth; }
    uint16_t GetFrameHeight() const override { return m_frameHeight; }

    // None while the current field is not in a table.
    const zweActiveTableLocator* GetCurrentTable() const { return m_hasTable ? &m_table : nullptr; }
    bool IsTableDifferent(uint16_t line) const { return !m_hasTable || m_table.GetTableLine() != line; }
    // Whether the table has rows that its page does not show, so that it scrolls.
    bool HasWindowRows(const zweActiveTableLocator& table) const;
    // Called for every activation of (field, row): leaves the table before, makes the field's table current and
    // moves its rows so that the row shows.
    zccStatus PrepareRow(uint16_t field, uint16_t row);
    // The rows of the current table, with the handler's current row.
    zccStatus GetRows(zweTableRows& rows) const;
    // The rows of a field's table that the cursor reaches: those in use and one to type into while the line has
    // room, and at least those its page shows. 0 for a field outside a table.
    uint16_t GetRowsToShow(uint16_t field);
    // Page Up and Page Down on a row of a table that scrolls go to the bar; TRUE when the key was taken.
    BOOL PageTableRows(UINT key, uint16_t editorRow);
    bool IsInactive() const { return m_inactive != 0; }
    zweTableScrollFrame* GetPanel() const { return m_panel.get(); }

protected:
    void OnSortRows();
    void OnUpdateSortRows(CCmdUI* item);
    void OnRemoveRow();
    void OnUpdateRemoveRow(CCmdUI* item);
    DECLARE_MESSAGE_MAP()

private:
    // The current table's rectangle in the window.
    zccStatus GetTableRect(RECT& rect) const;
    RECT GetBorderRect(const RECT& table) const;
    // Paints under a DC of the window with the current table's rectangle.
    zccStatus PaintOverTable(const std::function<zccStatus(CDC&, const RECT&)>& paint);
    bool HasBorder() const { return m_hasTable && m_table.HasRowFrame(); }
    bool ScrollsRows() const { return m_hasTable && m_panel && HasWindowRows(m_table); }
    void ShowPanel(bool on);
    // After the rows changed under the editor: it is hidden, the table repainted and the current field reopened.
    void ReopenCurrentField();
    void Beep() const;

    zweFormEditor& m_formEditor;
    zweFormPage& m_page;
    zweFormEditorWnd* m_window = nullptr;
    zweFormLineNavigator m_navigator;
    zweActiveTableLocator m_table;
    uint16_t m_field = 0;
    uint16_t m_row = 0;
    uint16_t m_hasTable = 0;
    uint16_t m_frameWidth = 2;
    uint16_t m_frameHeight = 2;
    std::unique_ptr<zweTableScrollFrame> m_panel;
    uint16_t m_inactive = 0;
    bool m_erasing = false;
};
