/*
 * Keeps the current table of a form editor window in step with the field being edited, and draws
 * its border and side panel. PrepareRow runs at each activation: it puts the table being left back
 * in order, binds the new one and calls ShowTable, which moves the rows until the current row
 * shows. Scroll events come to OnTableScroll, which asks ScrollTableRows for the new position and
 * sends the window to the new cell, so m_row changes through activation and not there. The drawing
 * methods share m_inactive and m_erasing, which both silence DrawBorder. Attach has to come before
 * a table can be shown, since ShowTable refuses to work without a window.
 */
#include "formview/zweDLTHandler.h"

#include "formdefs/zfdFormDef.h"
#include "formview/formcommandids.h"
#include "formview/formviewconstants.h"
#include "formview/zfmRemoveForm.h"
#include "formview/zweFormEditor.h"
#include "formview/zweFormEditorWnd.h"
#include "foundation/zccResString.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/scopedvalue.h"
#include "platform/mfc/dc.h"
#include "platform/win/system.h"
#include "returndata/zfsForm.h"
#include "shell/zafDocTarget.h"
#include "uikit/zafMessageBox.h"

#include <algorithm>
#include <functional>

namespace {

// Holds a DC of the window on the page's device for one call, as the page's own operations do.
class PageDC {
public:
    // The device's earlier DC is remembered and put back by the destructor, so holds may nest. The
    // destructor body runs before m_dc is released, so the device is not left pointing at a
    // released DC.
    PageDC(zweFormPage& page, CWnd& window) : m_device(*page.GetDevice()), m_dc(&window) {
        m_previous = m_device.GetDC();
        m_device.Attach(&m_dc);
    }
    ~PageDC() { m_device.Attach(m_previous); }
    PageDC(const PageDC&) = delete;
    PageDC& operator=(const PageDC&) = delete;

    CDC& DC() { return m_dc; }
    bool IsValid() const { return m_dc.GetSafeHdc() != nullptr; }

private:
    zweOutputDevice& m_device;
    CClientDC m_dc;
    CDC* m_previous = nullptr;
};

RECT ToRect(const zweDeviceRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

} // namespace

// With 7 rows used and 5 visible this gives 8, the extra row being the empty one to type into. A
// limit of 7 cuts it to 7. With 2 used and 5 visible it gives 5.
uint16_t zweTableRows::Last() const {
    uint16_t last = std::max<uint16_t>(static_cast<uint16_t>(used + 1), visible);
    if (limit != 0)
        last = std::min(last, limit);
    return last;
}

// With 8 reachable rows and 5 visible the result is 4, so that rows 4 to 8 fill the table. When
// everything fits it is 1.
uint16_t zweTableRows::LastFirst() const {
    const uint16_t last = Last();
    return visible < last ? static_cast<uint16_t>(last - visible + 1) : uint16_t{1};
}

// Pure arithmetic on the values passed in; nothing is moved here. The caller applies the result,
// and a step past either end comes back unchanged with beep set.
zweRowScroll ScrollTableRows(const zweTableRows& rows, UINT code, int position) {
    const uint16_t r = rows.row;
    const uint16_t f = rows.first;
    const uint16_t v = rows.visible;
    const uint16_t last = rows.Last();
    zweRowScroll to{r, f, false};
    switch (code) {
    case SB_LINEUP:
        if (r <= 1)
            return {r, f, true};
        to.row = static_cast<uint16_t>(r - 1);
        if (to.row < f)
            to.first = static_cast<uint16_t>(f - 1);
        break;
    case SB_LINEDOWN:
        if (r >= last)
            return {r, f, true};
        to.row = static_cast<uint16_t>(r + 1);
        // The next row would be number r - f + 2 among those shown. With first 1, 5 visible and
        // row 5 that is 6, so the rows move by one and first becomes 2.
        if (r - f + 2 > v)
            to.first = static_cast<uint16_t>(f + 1);
        break;
    case SB_PAGEUP:
        // A full page back keeps the row's place on the page: first 7, row 9 and 5 visible lead to
        // first 2, row 4. With less than a page above, the rows go to the top and the row stops at
        // 1.
        if (f > v) {
            to.first = static_cast<uint16_t>(f - v);
            to.row = static_cast<uint16_t>(r - v);
        } else {
            to.first = 1;
            to.row = r > v ? static_cast<uint16_t>(r - v) : uint16_t{1};
        }
        break;
    case SB_PAGEDOWN:
        // Row and first row are capped separately, so the last page stays full. From row 4, first
        // 1, with 5 visible and 8 reachable, this gives row 8 and first 4.
        to.row = static_cast<uint16_t>(std::min(r + v, static_cast<int>(last)));
        to.first = static_cast<uint16_t>(std::min(f + v, static_cast<int>(rows.LastFirst())));
        break;
    case SB_TOP:
        to.row = 1;
        to.first = 1;
        break;
    case SB_BOTTOM:
        to.row = last;
        to.first = rows.LastFirst();
        break;
    case SB_ENDSCROLL:
        // The end of a drag or of a held arrow carries no position.
        break;
    default:
        // The thumb: the rows move, the current row stays.
        to.first = static_cast<uint16_t>(std::clamp(position, 1, static_cast<int>(rows.LastFirst())));
        break;
    }
    return to;
}

// Agrees with LastFirst, so the bar's highest position is the highest first row: 7 used and 5
// visible without a limit give a reach of 8 and a range of 4. The result is at least 1, even when
// all rows fit.
int TableScrollRange(const zweTableRows& rows) {
    int reach = rows.visible >= rows.used + 1 ? rows.visible : rows.used + 1;
    if (rows.limit != 0)
        reach = std::min<int>(reach, rows.limit);
    return std::max(reach - rows.visible + 1, 1);
}

// clang-format off
BEGIN_MESSAGE_MAP(zweDLTHandler, zweTableHandler)
    ON_COMMAND(kCmdSortTable, OnSortRows)
    ON_UPDATE_COMMAND_UI(kCmdSortTable, OnUpdateSortRows)
    ON_COMMAND(kCmdRemoveTableRow, OnRemoveRow)
    ON_UPDATE_COMMAND_UI(kCmdRemoveTableRow, OnUpdateRemoveRow)
END_MESSAGE_MAP()
// clang-format on

zweDLTHandler::zweDLTHandler(zweFormEditor& formEditor, zweFormPage& page)
    : zweTableHandler(kName), m_formEditor(formEditor), m_page(page), m_table(page) {
    m_navigator.Bind(page, false);
}

zweDLTHandler::~zweDLTHandler() = default;

// The window is replaced at each call, but the panel is created only once. If its creation fails
// it is dropped again, so a null m_panel means there is no bar and a later call tries anew.
zccStatus zweDLTHandler::Attach(zweFormEditorWnd& window) {
    m_window = &window;
    if (m_panel)
        return kStatusOk;
    m_panel.reset(new (std::nothrow) zweTableScrollFrame(*this));
    if (!m_panel)
        return kStatusOutOfMemory;
    const zccStatus status = m_panel->Create(window);
    if (status != kStatusOk)
        m_panel.reset();
    return status;
}

// An unlimited line counts as scrolling however many rows are shown. With a limit of 10 and 4 rows
// shown it scrolls; with a limit of 4 it does not. A table without a record on the page does not
// scroll.
bool zweDLTHandler::HasWindowRows(const zweActiveTableLocator& table) const {
    zfsBlock9110Record record(m_page.GetValueWidth());
    if (m_page.FindTableRecord(table.GetTableLine(), record) != kStatusOk)
        return false;
    const uint16_t limit = table.GetRowLimit();
    return limit == zfdLineRecord::kUnlimitedRows || record.GetShownRows() < limit;
}

zccStatus zweDLTHandler::GetRows(zweTableRows& rows) const {
    if (!m_hasTable)
        return kStatusNotSupported;
    zfsBlock9110Record record(m_page.GetValueWidth());
    if (const zccStatus status = m_page.FindTableRecord(m_table.GetTableLine(), record))
        return status;
    rows.row = m_row;
    rows.first = m_table.GetFirstVisibleRow();
    // At least one row counts as visible, so that the page and last row arithmetic has a window to
    // work with.
    rows.visible = static_cast<uint16_t>(std::max(record.GetShownRows(), 1));
    const uint16_t limit = m_table.GetRowLimit();
    // The line's marker for unlimited rows becomes 0 here, which is what zweTableRows takes as no
    // limit.
    rows.limit = limit == zfdLineRecord::kUnlimitedRows ? uint16_t{0} : limit;
    return m_table.GetRowCount(rows.used);
}

// Works from the field alone and leaves the current table untouched, so it can be asked about a
// field that is not active.
uint16_t zweDLTHandler::GetRowsToShow(uint16_t field) {
    const zfdFormDef* definition = m_page.GetFormDef();
    zfsForm* form = m_page.GetForm();
    if (!definition || !form || field == 0)
        return 0;
    uint16_t line = 0;
    zweTableRows rows;
    {
        // The definition is locked only while its line record is read. The limit is copied out
        // because the record pointer is not used after the lock ends.
        const zfdTableLock lock(*definition);
        line = lock.GetStatus() == kStatusOk ? definition->FindLineOfField(field) : uint16_t{0};
        const zfdLineRecord* record = definition->GetLineRecord(line);
        if (!record)
            return 0;
        rows.limit = record->rowCount == zfdLineRecord::kUnlimitedRows ? uint16_t{0} : record->rowCount;
    }
    zccStatus status = kStatusOk;
    rows.used = form->GetRowCount(status, line);
    zfsBlock9110Record record(m_page.GetValueWidth());
    // Without a record on the page no rows count as visible, and the result rests on the rows in
    // use and the limit.
    rows.visible =
        m_page.FindTableRecord(line, record) == kStatusOk ? static_cast<uint16_t>(record.GetShownRows()) : uint16_t{0};
    return status == kStatusOk ? rows.Last() : uint16_t{0};
}

// Field 0 or row 0 leaves line at 0, which is how the handler is told that no table is current.
// Another field on the same table line keeps the binding and only updates field and row.
zccStatus zweDLTHandler::PrepareRow(uint16_t field, uint16_t row) {
    uint16_t line = 0;
    if (const zfdFormDef* definition = m_page.GetFormDef(); definition && field != 0 && row != 0) {
        const zfdTableLock lock(*definition);
        if (lock.GetStatus() != kStatusOk)
            return lock.GetStatus();
        line = definition->FindLineOfField(field);
    }
    const bool inTable = line != 0;
    const bool changes = inTable && IsTableDifferent(line);
    if (m_hasTable && (!inTable || changes)) {
        // Leaving the table shows its rows from the first again.
        m_table.Deactivate();
        // This must run while m_hasTable still describes the old table, because ShowTable and the
        // drawing methods refuse to work without it. On failure the old field and row stay
        // recorded.
        if (const zccStatus status = ShowTable(false, false))
            return status;
    }
    m_field = field;
    m_row = row;
    m_hasTable = inTable;
    if (changes) {
        if (const zccStatus status = m_table.Bind(m_navigator, line)) {
            // With the flag cleared, the commands, scrolling and painting do nothing until a later
            // activation binds a table.
            m_hasTable = 0;
            return status;
        }
    }
    // The panel and border are set up only when the table changed. Moving within the same table
    // just brings the row into view.
    return m_hasTable ? ShowTable(true, changes) : kStatusOk;
}

// Showing raises the panel above its sibling windows without moving or activating it, so the
// keyboard focus stays where it was.
void zweDLTHandler::ShowPanel(bool on) {
    if (!m_panel || !m_panel->m_hWnd)
        return;
    if (!on) {
        m_panel->ShowWindow(SW_HIDE);
        return;
    }
    ::SetWindowPos(m_panel->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

zccStatus zweDLTHandler::ShowTable(bool on, bool withPanel) {
    if (!m_hasTable || !m_window)
        return kStatusNotSupported;
    const bool scrolls = HasWindowRows(m_table);
    if (!on) {
        if (m_panel && scrolls) {
            RepaintTable();
            ShowPanel(false);
        }
        // An inactive table has already lost its border in SetInactive, so there is nothing to
        // erase.
        if (HasBorder() && !m_inactive)
            return EraseBorder();
        return kStatusOk;
    }
    if (withPanel) {
        if (m_panel && scrolls) {
            // The panel is placed while still hidden, so it does not appear at the previous
            // table's position.
            Reposition();
            ShowPanel(true);
        }
        if (HasBorder()) {
            CClientDC dc(m_window);
            if (!dc.GetSafeHdc())
                return kStatusNotSupported;
            RepaintTable();
            DrawBorder(&dc);
        }
    }
    if (!scrolls)
        return kStatusOk;
    m_inactive = 0;
    zweTableRows rows;
    if (const zccStatus status = GetRows(rows))
        return status;
    // Finds the smallest move that shows the row. With 5 visible and first 1, row 8 gives first 4;
    // with first 6, row 2 gives first 2. If the row already shows, nothing is repainted.
    uint16_t first = rows.first;
    while (m_row < first && first > 1)
        --first;
    while (m_row > first + rows.visible - 1)
        ++first;
    if (first != rows.first) {
        m_table.SetFirstVisibleRow(first);
        RepaintTable();
    }
    return UpdateScrollBar();
}

zccStatus zweDLTHandler::GetTableRect(RECT& rect) const {
    if (!m_hasTable || !m_window)
        return kStatusNotSupported;
    // The hold keeps a DC of this window on the page's device while the table is measured.
    PageDC hold(m_page, *m_window);
    zweDeviceRect table;
    if (const zccStatus status = m_table.GetTableRect(table))
        return status;
    rect = ToRect(table);
    return kStatusOk;
}

// The bottom takes one unit more than the frame. A table of 10, 20, 110, 80 with frames of 2 gives
// 8, 18, 112, 83.
RECT zweDLTHandler::GetBorderRect(const RECT& table) const {
    return {table.left - m_frameWidth, table.top - m_frameHeight, table.right + m_frameWidth,
            table.bottom + m_frameHeight + 1};
}

zccStatus zweDLTHandler::Reposition() {
    if (!ScrollsRows())
        return kStatusOk;
    RECT table{};
    if (const zccStatus status = GetTableRect(table))
        return status;
    const int width = ::GetSystemMetrics(SM_CXHSCROLL) + 1 + 2 * m_frameWidth;
    const int height = table.bottom - table.top + 1 + 2 * m_frameHeight;
    // The panel starts at the table's right edge and covers the border's right bar. Its top and
    // height match GetBorderRect: a table 60 high gives 60 + 1 + 4 = 65.
    m_panel->MoveWindow(table.right, table.top - m_frameHeight, width, height, TRUE);
    return UpdateScrollBar();
}

CScrollBar* zweDLTHandler::GetScrollBar() {
    return m_panel && m_panel->m_hWnd ? &m_panel->GetScrollBar() : nullptr;
}

zccStatus zweDLTHandler::UpdateScrollBar() {
    CScrollBar* bar = GetScrollBar();
    zweTableRows rows;
    if (!bar || GetRows(rows) != kStatusOk)
        return kStatusNotSupported;
    // The range goes first and without redrawing, since a position is held to the range in force
    // when it is set. The position call then draws both changes.
    bar->SetScrollRange(1, TableScrollRange(rows), FALSE);
    bar->SetScrollPos(rows.first, TRUE);
    return kStatusOk;
}

void zweDLTHandler::OnTableScroll(UINT code, int position, CWnd*) {
    if (!m_hasTable || !m_window || !m_window->m_hWnd)
        return;
    zweTableRows rows;
    if (GetRows(rows) != kStatusOk)
        return;
    const zweRowScroll to = ScrollTableRows(rows, code, position);
    if (to.beep) {
        Beep();
        return;
    }
    uint16_t field = m_field;
    uint16_t row = to.row;
    // For the two ends the navigator may name another field as well as the row. If it finds no
    // table cell, the current field stays and only the row changes.
    if (code == SB_TOP || code == SB_BOTTOM) {
        zweNavKind kind = zweNavKind::NotInTable;
        uint16_t endField = 0;
        uint16_t endRow = 0;
        if (m_navigator.GetRowTable().GetTableEndCell(kind, endField, endRow, m_table.GetTableLine(),
                                                      code == SB_TOP ? 0 : 1) == kStatusOk &&
            kind == zweNavKind::TableCell) {
            field = endField;
            row = std::clamp<uint16_t>(endRow, 1, rows.Last());
        }
    }
    const bool moved = field != m_field || row != m_row;
    if (!moved && to.first == rows.first)
        return;
    // A thumb drag moves the rows but not the current row, so that row may drop out of view. Then
    // its text has to be committed just as for a real move.
    zweTableRows after = rows;
    after.first = to.first;
    const bool leaves = !after.Shows(row);
    const bool commit = moved || leaves;
    if (commit) {
        // Nothing has been moved yet, so if the text is refused or there is no editor, table and
        // bar stay as they were.
        zweFieldEditor* editor = m_formEditor.GetCurrentEditor();
        zccStatus status = kStatusOk;
        if (!editor || !editor->CommitText(status) || status != kStatusOk)
            return;
    }
    m_formEditor.ShowEditor(false);

    m_table.SetFirstVisibleRow(to.first);
    // The editor follows its field: laid over it again where the rows now put it.
    m_formEditor.RelayoutEditors();

    if (commit) {
        // A row that was scrolled away is replaced by the nearest one shown. With 4 visible and
        // first 5, row 3 becomes 5 and row 12 becomes 8, within the last reachable row.
        if (!moved)
            row = std::min(row < to.first ? to.first : static_cast<uint16_t>(to.first + rows.visible - 1), rows.Last());
        // SendMessage returns only after the window has handled the move, so the repaint below
        // comes after it.
        m_window->SendMessage(kMsgGoToField, field, row);
    } else {
        m_formEditor.ActivateEditor(true);
    }
    RepaintTable();
    // The position is read back from the table, because an activation through PrepareRow may have
    // moved the rows again.
    if (CScrollBar* bar = GetScrollBar())
        bar->SetScrollPos(m_table.GetFirstVisibleRow(), TRUE);
}

BOOL zweDLTHandler::PageTableRows(UINT key, uint16_t editorRow) {
    CScrollBar* bar = GetScrollBar();
    if (!m_formEditor.GetCurrentEditor() || !ScrollsRows() || !bar || !bar->GetParent())
        return FALSE;
    zweTableRows rows;
    if (GetRows(rows) != kStatusOk)
        return FALSE;
    const bool up = key == VK_PRIOR;
    // At the first row going up, or the last reachable row going down, the key is not taken and
    // stays with the caller. Row 0 is refused both ways.
    if (editorRow < (up ? 2 : 1) || (!up && editorRow >= rows.Last()))
        return FALSE;
    // Posted rather than sent, so the rows move after the current key message has been dealt with.
    bar->GetParent()->PostMessage(WM_VSCROLL, up ? SB_PAGEUP : SB_PAGEDOWN,
                                  static_cast<LPARAM>(HandleNumber(bar->m_hWnd)) << 16);
    return TRUE;
}

// GetTableRect also checks for a table and a window, so m_window can be used below. The callback
// runs only when both the rectangle and a DC were obtained, and its status is passed on.
zccStatus zweDLTHandler::PaintOverTable(const std::function<zccStatus(CDC&, const RECT&)>& paint) {
    RECT table{};
    if (const zccStatus status = GetTableRect(table))
        return status;
    CClientDC dc(m_window);
    if (!dc.GetSafeHdc())
        return kStatusNotSupported;
    return paint(dc, table);
}

zccStatus zweDLTHandler::RepaintTable() {
    return PaintOverTable([this](CDC& dc, const RECT& table) {
        // The visible editor's area is cut out of the clip region, so that repainting the page
        // does not draw over the text being typed.
        if (m_formEditor.IsEditorVisible()) {
            const RECT editor = m_formEditor.GetCurrentEditor()->GetClientRect();
            dc.ExcludeClipRect(editor.left, editor.top, editor.right, editor.bottom);
        }
        m_page.PaintChanged(table, &dc);
        return DrawBorder(&dc);
    });
}

zccStatus zweDLTHandler::DrawBorder(CDC* dc) {
    // Having nothing to draw counts as success, so callers such as RepaintTable need not check the
    // state themselves.
    if (!HasBorder() || m_inactive || m_erasing || !dc)
        return kStatusOk;
    RECT table{};
    if (const zccStatus status = GetTableRect(table))
        return status;
    const RECT border = GetBorderRect(table);
    RECT clip{};
    dc->GetClipBox(&clip);
    // The bars lie around the table and overlap at the corners, which does no harm in solid black.
    // For a border of 8, 18, 112, 83 the top bar covers 18 to 20 and the bottom one 81 to 83.
    const RECT bars[] = {
        {border.left, border.top, border.right, border.top + m_frameHeight},
        {border.left, border.bottom - m_frameHeight, border.right, border.bottom},
        {border.left, border.top, border.left + m_frameWidth, border.bottom},
        {border.right - m_frameWidth, border.top, border.right, border.bottom},
    };
    for (const RECT& bar : bars) {
        RECT shown{};
        // Reached only for bars that meet the clip box, and only their common part is filled.
        if (IntersectRect(&shown, &bar, &clip))
            dc->PatBlt(shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, BLACKNESS);
    }
    return kStatusOk;
}

zccStatus zweDLTHandler::EraseBorder() {
    return PaintOverTable([this](CDC& dc, const RECT& table) {
        const RECT border = GetBorderRect(table);
        // With the table cut out, only the ring around it is painted again. While m_erasing is set
        // DrawBorder returns at once, so a PaintParts call during the repaint cannot bring the
        // border back.
        dc.ExcludeClipRect(table.left, table.top, table.right, table.bottom);
        // The page whitens the border's area and draws again what lies under it, without the border.
        const ScopedValue erasing(m_erasing, true);
        m_window->PaintRect(border, &dc, false);
        return kStatusOk;
    });
}

void zweDLTHandler::PaintParts(CDC* dc) {
    if (m_hasTable)
        DrawBorder(dc);
}

void zweDLTHandler::SetInactive(bool on) {
    // Repeating the current state does nothing, so the table does not flicker on repeated notices.
    if (on == (m_inactive != 0))
        return;
    if (on) {
        // Set before repainting, because RepaintTable ends in DrawBorder and would otherwise draw
        // the border again.
        m_inactive = 1;
        if (ScrollsRows()) {
            RepaintTable();
            ShowPanel(false);
        }
        if (HasBorder())
            EraseBorder();
        return;
    }
    // Cleared first for the opposite reason: DrawBorder stays silent while the flag is set.
    m_inactive = 0;
    if (ScrollsRows())
        ShowPanel(true);
    if (HasBorder())
        RepaintTable();
}

void zweDLTHandler::Beep() const {
    ::MessageBeep(static_cast<UINT>(-1));
}

void zweDLTHandler::ReopenCurrentField() {
    // Hiding comes first, as RepaintTable leaves out the area of a visible editor. The same field
    // and row number are then opened again, whatever that row now holds.
    m_formEditor.ShowEditor(false);
    RepaintTable();
    m_formEditor.ActivateField(m_field, m_row, true, true);
}

void zweDLTHandler::OnUpdateSortRows(CCmdUI* item) {
    item->Enable(m_hasTable && m_table.IsSortable());
}

void zweDLTHandler::OnSortRows() {
    // The test is repeated because a command can arrive without its menu item having been updated
    // first. If sorting fails, the editor is left as it is.
    if (!m_hasTable || !m_table.IsSortable())
        return;
    if (m_table.SortRows() == kStatusOk)
        ReopenCurrentField();
}

void zweDLTHandler::OnUpdateRemoveRow(CCmdUI* item) {
    zccStatus status = kStatusOk;
    // The item is enabled only if the row may be removed and the check itself succeeded, since a
    // failure is reported apart from the answer.
    item->Enable(m_hasTable && m_row != 0 && m_table.IsRowRemovable(m_row, status) && status == kStatusOk);
}

void zweDLTHandler::OnRemoveRow() {
    // Asks only whether the table's rows can be removed at all. A refusal for this particular row
    // is reported further down with a message.
    if (!m_hasTable || !m_table.AreRowsRemovable() || !m_window)
        return;
    zfsForm* form = m_window->GetOwnerForm();
    if (!form)
        return;
    zccStatus status = kStatusOk;
    zfsForm* rowForm = form->GetTableRowForm(status, m_table.GetTableLine(), m_row);
    if (status != kStatusOk)
        return;
    // A row without a form of its own skips the question. Otherwise the remover must be found
    // among the document's targets, or the command ends with nothing changed.
    if (rowForm) {
        zafDocTarget* document = m_window->GetDocument();
        auto* remover = document ? document->GetTargetList().Find<zfmRemoveForm>(zfmRemoveForm::kName) : nullptr;
        if (!remover)
            return;
        zafMessageBox question(zccResString(kStrRowHasForms), kStyleRowHasForms, kStrRemoveCaption);
        // Anything but Yes, closing the box included, keeps the row and its forms.
        if (question.DoModal(nullptr) != IDYES)
            return;
        if (DeleteForm(*rowForm, *remover) != kStatusOk)
            return;
    }
    // What came from the finance program, or has an itemization, stays; the user is told so.
    uint16_t removed = 0;
    uint16_t count = 0;
    // The order matters: RemoveRow runs only after the row has passed the check. A refusal, a
    // failed check and a failed removal all lead to the same message.
    if (!m_table.IsRowRemovable(m_row, status) || status != kStatusOk ||
        m_table.RemoveRow(m_row, removed, count) != kStatusOk) {
        zafMessageBox failure(zccResString(kStrRowNotRemoved), MB_OK | MB_ICONSTOP, kStrTableError);
        failure.DoModal(nullptr);
        return;
    }
    ReopenCurrentField();
}
