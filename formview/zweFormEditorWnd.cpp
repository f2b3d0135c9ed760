/*
 * Turns the mouse, keyboard, focus and scroll messages of a form window into moves of one cursor,
 * (m_field, m_row), and of the single open editor. Almost every move ends in GoToField, which asks
 * the form editor first and records the new place only once that agreed; field 0 stands for no
 * place. Until AttachForm has succeeded there is no form editor, so the handlers test for it and
 * otherwise leave a window that only shows the form. Whatever scrolls the page or changes its
 * scale must afterwards lay the editor over its field again.
 */
#include "formview/zweFormEditorWnd.h"

#include "formdefs/zfdFormDef.h"
#include "formview/formviewconstants.h"
#include "platform/kernel/clock.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/winapp.h"
#include "platform/win/system.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/zafChildFrames.h"
#include "shell/zafDocTarget.h"

#include <set>
#include <utility>

namespace {

// The high bit is the key's state as of the message being handled, not at this very instant, so it
// fits the key in hand.
bool IsDown(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

// Pops up the first sub-menu of the menu at the screen point for the main window, whose routing reaches the
// active form window and its targets. The command runs before this returns.
void TrackForMainWindow(UINT menuId, POINT screenPoint) {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->GetSafeHwnd())
        return;
    // The caller gives screen coordinates, but the menu is tracked relative to the main window's
    // client area.
    POINT point = screenPoint;
    ::ScreenToClient(main->GetSafeHwnd(), &point);
    zafContextMenu menu(menuId, 0, TRUE);
    menu.TrackAt(main, point.x, point.y, TPM_RIGHTBUTTON, main);
}

} // namespace

// The kMsg entries carry work between windows or defer it: OnSetFocus posts two of them to its own
// window, while SetAsActive and OnFormChanged broadcast theirs.
BEGIN_MESSAGE_MAP(zweFormEditorWnd, zweFormWnd)
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_MESSAGE(kMsgFormChanged, OnFormChanged)
    ON_MESSAGE(kMsgPopupEditorKey, OnEditorKey)
    ON_MESSAGE(kMsgShowEditor, OnShowEditor)
    ON_MESSAGE(kMsgGoToField, OnGoToField)
    ON_MESSAGE(kMsgHideEditor, OnHideEditor)
    ON_MESSAGE(kMsgRetitle, OnRetitle)
END_MESSAGE_MAP()

zweFormEditorWnd::zweFormEditorWnd(zafDocTarget* document, zfsForm* form, const Layout& layout, bool noPage)
    : zweFormWnd(document, form, layout, noPage), zweFormHolder(form) {}

// The explicit resets fix the order whatever the order of declaration: the editors, created with a
// reference to the form editor, go before it.
zweFormEditorWnd::~zweFormEditorWnd() {
    m_editors.reset();
    m_formEditor.reset();
}

// Does its work once: with no page yet, or with a form editor already made, only the base part
// runs. The starting place is the form's own cursor if it still names a field of the definition,
// else the first field.
void zweFormEditorWnd::AttachForm() {
    zweFormWnd::AttachForm();
    if (!GetPage() || m_formEditor)
        return;
    if (zfsForm* form = GetForm(); form && form->GetCursor(m_field, m_row) != kStatusOk)
        m_field = m_row = 0;
    if (m_field != 0) {
        // The record is looked up under the table lock, and the lock's status is tested before the
        // lookup. The block ends the lock before the editors are made.
        const zfdTableLock lock(*GetPage()->GetFormDef());
        if (lock.GetStatus() != kStatusOk || !GetPage()->GetFormDef()->GetFieldRecord(m_field))
            m_field = m_row = 0;
    }
    m_editors = CreateEditorSet();
    // The form editor takes the set by reference and the set's Create takes the form editor, so
    // both objects must exist before Create runs.
    m_formEditor = std::make_unique<zweFormEditor>(*this, *m_editors);
    if (m_editors->Create(*m_formEditor, *this) != kStatusOk ||
        (GetForm() && m_editors->CreateLinkedFormOpener(*GetForm()) != kStatusOk)) {
        // With both pointers null again the handlers below do nothing of their own, and the form
        // is shown without editing.
        m_formEditor.reset();
        m_editors.reset();
        return;
    }
    // Without its handler a table does not scroll; the form can still be edited.
    m_editors->CreateTableHandler(*m_formEditor, *this);
    // An embedded form without a stored cursor starts on no field; OnSetFocus picks the first one
    // when the focus arrives.
    if (m_field == 0 && !m_embedded && FirstField(m_field, m_row, false) != kStatusOk)
        m_field = m_row = 0;
    if (m_field != 0)
        GoToField(m_field, m_row, true, false);
}

// Order matters: open the editor without focus, scroll, lay the editor over the field's new
// position, then focus it. A refusal returns before the cursor changes. With keepCurrent the
// editor moves but (m_field, m_row) stays, so a mouse press can still be taken back on release.
zccStatus zweFormEditorWnd::GoToField(uint16_t field, uint16_t row, bool scroll, bool keepCurrent) {
    if (!m_formEditor)
        return kStatusEditorRefused;
    // Read before ActivateField, which hides the previous editor and may thereby change which
    // window has the focus. A window without a document takes the focus regardless.
    const bool focus = GetDocument() == nullptr || GetDocument()->GetActiveWindow() == this || ::GetFocus() == m_hWnd ||
                       ::IsChild(m_hWnd, ::GetFocus());
    if (const zccStatus status = m_formEditor->ActivateField(field, row, false))
        return status;
    if (field != 0 || row != 0) {
        if (scroll)
            ScrollFieldIntoView(field, row, m_band, m_center != 0);
        m_formEditor->RelayoutEditors();
        if (focus)
            m_formEditor->ActivateEditor(true);
    }
    if (!keepCurrent) {
        m_field = field;
        m_row = row;
    }
    return kStatusOk;
}

namespace {

// Whether the value at (field, row) needs the user's attention: it is in error, or it is an estimate that was not
// calculated (a calculated estimate follows from one of those, which is the place to mend it).
bool NeedsAttention(zfsForm& form, uint16_t field, uint16_t row) {
    zccStatus status = kStatusOk;
    // The cell pointer is used only while this lock lives; a failed lock counts as nothing to
    // attend to.
    const zfsCellLock lock(status, form);
    const zfsFieldCell* cell = status == kStatusOk ? form.FindCell(field, row, true) : nullptr;
    if (!cell)
        return false;
    const uint8_t value = cell->GetValue().GetFlags();
    if (value & kValueInError)
        return true;
    const uint16_t flags = GetFieldCellFlags(*cell);
    // An overridden calculation counts as entered. Estimated and calculated gives false;
    // estimated, calculated and overridden gives true. A value in error has already returned true
    // either way.
    const bool calculated = (flags & kCellCalculated) && !(flags & kCellOverridden);
    return (value & kValueEstimated) && !calculated;
}

} // namespace

// Walks in NextField order from the place after (field, row), wraps at the form's edge and looks
// at the starting place last. With fields 1 to 4, a start at 3 and an error in 2, it visits 4, 1
// and 2. The outputs are written only on success.
zccStatus zweFormEditorWnd::NextErrorField(uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow,
                                           bool backwards) {
    zfsForm* form = GetForm();
    if (!form)
        return kStatusNoNextField;
    // Every place is visited once; a walk that comes back to one has been round the form.
    std::set<std::pair<uint16_t, uint16_t>> seen;
    uint16_t at = field;
    uint16_t atRow = row;
    for (;;) {
        uint16_t next = 0;
        uint16_t nextRow = 0;
        // No place to start from, or no next field, leads to the first field in the walk's
        // direction; only when that fails as well does the search give up.
        if ((at == 0 || NextField(at, atRow, next, nextRow, backwards) != kStatusOk) &&
            FirstField(next, nextRow, backwards) != kStatusOk)
            return kStatusNoNextField;
        // The comparison with the start below is not enough: with field 0 as the start it never
        // matches, and this set is what ends the loop.
        if (!seen.insert({next, nextRow}).second)
            break;
        if (next == field && nextRow == row)
            break;
        if (NeedsAttention(*form, next, nextRow)) {
            toField = next;
            toRow = nextRow;
            return kStatusOk;
        }
        at = next;
        atRow = nextRow;
    }
    // Tested last so that the cursor's own field is found when it is the only one left that needs
    // attention.
    if (field != 0 && NeedsAttention(*form, field, row)) {
        toField = field;
        toRow = row;
        return kStatusOk;
    }
    return kStatusNoNextField;
}

zccStatus zweFormEditorWnd::GoToNextErrorField(bool backwards) {
    // Asked before the walk, so an entry that may not be left is reported as such and not as a
    // missing next field.
    if (m_formEditor && !m_formEditor->CanLeaveEditor())
        return kStatusEditorRefused;
    uint16_t field = 0;
    uint16_t row = 0;
    if (const zccStatus status = NextErrorField(m_field, m_row, field, row, backwards))
        return status;
    return GoToField(field, row, true, false);
}

// The place is taken by reference on purpose. Callers write Moved(EnterMove(..., field, row,
// false), field, row), and the order in which arguments are evaluated is not fixed: by value,
// field and row could be copied before the move has filled them.
BOOL zweFormEditorWnd::Moved(zccStatus status, const uint16_t& field, const uint16_t& row) {
    if (status != kStatusOk)
        return FALSE;
    return GoToField(field, row, true, false) == kStatusOk;
}

// TRUE means the key is used up, FALSE leaves it to the caller. An editor that may not be left
// also gives TRUE, so the key is swallowed and the cursor stays.
BOOL zweFormEditorWnd::HandleKey(UINT key) {
    if (!m_formEditor)
        return FALSE;
    const bool alt = IsDown(VK_MENU);
    const bool ctrl = IsDown(VK_CONTROL);
    const bool shift = IsDown(VK_SHIFT);
    uint16_t field = 0;
    uint16_t row = 0;
    const auto first = [&](bool backwards) { return Moved(FirstField(field, row, backwards), field, row); };
    switch (key) {
    case VK_TAB:
        if (alt || ctrl)
            return FALSE;
        if (m_field == 0)
            return first(shift);
        if (!m_formEditor->CanLeaveEditor())
            return TRUE;
        if (NextField(m_field, m_row, field, row, shift) != kStatusOk) {
            // Past the form's edge: a dialog that embeds the form may take the focus.
            if (m_embedded && GetParent() && GetParent()->SendMessage(kMsgTabOut, shift ? 1 : 0, 0) != 0)
                return FALSE;
            // Nobody took the focus, so Tab wraps to the first field and Shift+Tab to the last.
            return first(shift);
        }
        return Moved(kStatusOk, field, row);
    case VK_RETURN:
        if (m_field == 0)
            return first(false);
        if (!m_formEditor->CanLeaveEditor())
            return TRUE;
        return Moved(EnterMove(m_field, m_row, field, row, false), field, row);
    case VK_ESCAPE:
        if (alt || ctrl || shift)
            return FALSE;
        // As in any edit box, Esc first takes back what was typed, a refused entry too.
        if (zweFieldEditor* editor = m_formEditor->GetCurrentEditor(); editor && editor->RevertText())
            return TRUE;
        if (!m_embedded)
            return FALSE;
        // Posted, not sent: the parent acts on Esc only after this handler has returned.
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        return TRUE;
    case VK_PRIOR:
    case VK_NEXT:
        if (m_field == 0)
            return HandleScrollKey(key);
        // A table row in view pages within its table first; only when the table does not take the
        // key does the cursor move over the page.
        if (zweDLTHandler* table = GetTableHandler();
            table && m_row != 0 && IsFieldVisible(m_field, m_row) && table->PageTableRows(key, m_row))
            return TRUE;
        if (!m_formEditor->CanLeaveEditor())
            return TRUE;
        // When no move comes about, the key scrolls the page instead.
        return Moved(PageMove(m_field, m_row, field, row, key == VK_PRIOR), field, row) || HandleScrollKey(key);
    case VK_HOME:
    case VK_END:
        // Without Ctrl these keys are left to the open editor; with no current field they work as
        // if Ctrl were down.
        if (!ctrl && m_field != 0)
            return FALSE;
        if (!m_formEditor->CanLeaveEditor())
            return TRUE;
        return first(key == VK_END);
    case VK_LEFT:
    case VK_RIGHT:
        // Once the text was changed, the arrows belong to the editing of it and no longer move
        // between fields.
        if (m_formEditor->IsEditorModified())
            return FALSE;
        if (m_field == 0)
            return first(key == VK_LEFT);
        if (!m_formEditor->CanLeaveEditor())
            return TRUE;
        return Moved(HorizontalMove(m_field, m_row, field, row, key == VK_LEFT), field, row);
    case VK_UP:
    case VK_DOWN:
        if (m_field == 0)
            return first(key == VK_DOWN);
        if (!m_formEditor->CanLeaveEditor())
            return TRUE;
        return Moved(VerticalMove(m_field, m_row, field, row, key == VK_UP), field, row);
    default:
        return HandleScrollKey(key);
    }
}

// Opens the editor under the pointer without scrolling, so the page does not shift beneath a held
// button, and without moving the cursor, which OnLButtonUp settles. A miss is remembered as 0/0,
// so dragging off a field and back opens it again.
void zweFormEditorWnd::ClickAt(POINT point, bool moved) {
    uint16_t field = 0;
    uint16_t row = 0;
    if (HitTest(point, field, row) != kStatusOk)
        field = row = 0;
    // A drag within the field already pressed changes nothing: the editors are not laid out again on every move.
    if (moved && field == m_pressedField && row == m_pressedRow)
        return;
    m_pressedField = field;
    m_pressedRow = row;
    if (field != 0)
        GoToField(field, row, false, true);
}

void zweFormEditorWnd::OnLButtonDown(UINT, CPoint point) {
    // The capture brings moves and the release here even from outside the window; OnMouseMove and
    // OnLButtonUp ignore messages that come without it.
    SetCapture();
    ClickAt(point);
}

// A drag outside the client area scrolls one line per move message, vertically before
// horizontally. In a client area 600 pixels high, y = -1 scrolls up and y = 600 already scrolls
// down.
void zweFormEditorWnd::OnMouseMove(UINT, CPoint point) {
    if (::GetCapture() != m_hWnd)
        return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (point.y < 0)
        Scroll(SB_VERT, SB_LINEUP, 0);
    else if (point.y >= client.bottom)
        Scroll(SB_VERT, SB_LINEDOWN, 0);
    else if (point.x < 0)
        Scroll(SB_HORZ, SB_LINEUP, 0);
    else if (point.x >= client.right)
        Scroll(SB_HORZ, SB_LINEDOWN, 0);
    else
        ClickAt(point, true);
}

void zweFormEditorWnd::OnHScroll(UINT code, int position, CWnd* bar) {
    // The base moves the page first; only then does the field's new position exist for the editor
    // to follow.
    zweFormWnd::OnHScroll(code, position, bar);
    if (m_formEditor)
        m_formEditor->RelayoutEditors();
}

void zweFormEditorWnd::OnVScroll(UINT code, int position, CWnd* bar) {
    zweFormWnd::OnVScroll(code, position, bar);
    if (m_formEditor)
        m_formEditor->RelayoutEditors();
}

void zweFormEditorWnd::OnRButtonDown(UINT, CPoint point) {
    uint16_t field = 0;
    uint16_t row = 0;
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    if (HitTest(point, field, row) != kStatusOk || field == 0) {
        TrackForMainWindow(GetFormMenuId(), screen);
    } else {
        const UINT menuId = GetFieldMenuId();
        // The field becomes current before its menu opens, so the command meets it as the cursor's
        // field; a refused move shows no menu.
        if (GoToField(field, row, true, false) == kStatusOk)
            TrackForMainWindow(menuId, screen);
    }
    // The menu's command may have closed this window: only the message's default handling is left to do.
    Default();
}

// A nested message loop for at most the double-click time. Messages it dispatches can run any
// handler of this thread, even one that destroys this window.
void zweFormEditorWnd::WaitForSecondClick() {
    // Copied because m_hWnd may not be read once a dispatched message has destroyed the object.
    const HWND self = m_hWnd;
    const DWORD start = ::GetTickCount();
    const DWORD limit = ::GetDoubleClickTime();
    CWinApp* app = AfxGetApp();
    // The unsigned difference stays right when the tick count wraps: start 0xFFFFFFF0 and now 0x10
    // give 32 ms passed.
    for (DWORD passed = 0; passed < limit; passed = ::GetTickCount() - start) {
        MSG message{};
        if (!::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Sleeps in short steps and not past the limit: with 495 of 500 ms gone it waits 5.
            WaitTicks(std::min<DWORD>(10, limit - passed));
            continue;
        }
        // The quit message has been taken off the queue here, so it is posted again with its exit
        // code for the outer loop to end on.
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        // A quick second press can arrive as a double-click message, so both forms count. Wheel
        // messages lie in the same range but are no press, and are swallowed with the moves.
        const bool press = message.message == WM_LBUTTONDOWN || message.message == WM_LBUTTONDBLCLK ||
                           message.message == WM_RBUTTONDOWN || message.message == WM_RBUTTONDBLCLK ||
                           message.message == WM_MBUTTONDOWN || message.message == WM_MBUTTONDBLCLK;
        // Moves and releases are swallowed; a press is the user's next click, wherever it lands, and ends the wait.
        if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST && !press)
            continue;
        if (!app || !app->PreTranslateMessage(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessage(&message);
        }
        if (press || !::IsWindow(self))
            return;
    }
}

void zweFormEditorWnd::OnLButtonUp(UINT, CPoint point) {
    if (::GetCapture() != m_hWnd)
        return;
    uint16_t field = 0;
    uint16_t row = 0;
    // Pressed on field 5 and released over field 7: with m_stayOnMiss the cursor's own field is
    // taken again, without it field 7 is.
    if (HitTest(point, field, row) != kStatusOk || m_pressedField == 0 || field != m_pressedField ||
        row != m_pressedRow) {
        if (m_stayOnMiss) {
            field = m_field;
            row = m_row;
        }
    }
    m_pressedField = m_pressedRow = 0;
    // The press may have opened an editor away from the cursor, so after a refusal the editor is
    // sent back to the cursor's field.
    if (field != 0 && GoToField(field, row, true, false) != kStatusOk)
        GoToField(m_field, m_row, true, false);
    // The capture goes before the wait: while it is held no accelerator of the menu is taken, and a key such as
    // Ctrl+I right after the click would be lost.
    ::ReleaseCapture();
    // Other work goes on meanwhile; a second click within the double-click time is a click of its own.
    WaitForSecondClick();
}

void zweFormEditorWnd::OnSize(UINT kind, int width, int height) {
    zweFormWnd::OnSize(kind, width, height);
    // A minimised window reports a size of zero, which gives no place to lay an editor.
    if (m_formEditor && width > 0 && height > 0)
        m_formEditor->RelayoutEditors();
}

void zweFormEditorWnd::OnSetFocus(CWnd*) {
    Default();
    // Hiding an editor that has the focus can hand it to this window; without this test that would
    // bring up again the editor just being hidden.
    if (!m_formEditor || m_formEditor->IsHiding())
        return;
    if (m_embedded && m_field == 0) {
        uint16_t field = 0;
        uint16_t row = 0;
        // Posted here and below, so the focus change is complete before an editor takes the focus
        // in its turn.
        if (FirstField(field, row, false) == kStatusOk)
            PostMessage(kMsgGoToField, field, row);
        return;
    }
    if (zweDLTHandler* table = GetTableHandler(); table && m_field != 0)
        table->SetInactive(false);
    PostMessage(kMsgShowEditor);
}

zafMenu* zweFormEditorWnd::SetAsActive(BOOL flag) {
    zafMenu* menu = zweFormWnd::SetAsActive(flag);
    if (!m_formEditor)
        return menu;
    m_formEditor->ActivateEditor(flag != FALSE);
    if (zweDLTHandler* table = GetTableHandler())
        table->SetInactive(flag == FALSE);
    // The broadcast carries 0, so a receiver that is the active window of its document keeps its
    // editor, see OnHideEditor. An itemization form sends nothing when it becomes active.
    if (flag && GetForm() && GetForm()->GetKind() != zfdFormKind::kItemization)
        if (zafAppBase* app = GetAppBase())
            app->BroadcastToNotifyWindows(kMsgHideEditor, 0, 0, FALSE);
    return menu;
}

// Drawing stays off until scale, scroll position and editor agree, and the base is told not to
// redraw, so no half-way state is seen.
zccStatus zweFormEditorWnd::SetZoomPercent(int16_t percent, bool redraw) {
    SetRedraw(FALSE);
    const zccStatus status = zweFormWnd::SetZoomPercent(percent, false);
    if (status == kStatusOk && m_formEditor) {
        if (m_field != 0)
            ScrollFieldIntoView(m_field, m_row, m_band, m_center != 0);
        m_formEditor->RelayoutEditors();
    }
    // Reached after a failure too, or the window would stay frozen. Turning drawing on does not
    // repaint by itself, hence the separate Redraw.
    SetRedraw(TRUE);
    if (redraw)
        Redraw();
    return status;
}

// Keeps the same order as SetZoomPercent: new scale, field scrolled into view, editor laid over
// it, then drawing.
zccStatus zweFormEditorWnd::FitPage(bool redraw) {
    SetRedraw(FALSE);
    const zccStatus status = zweFormWnd::FitPage(false);
    if (status == kStatusOk && m_formEditor) {
        if (m_field != 0)
            ScrollFieldIntoView(m_field, m_row, m_band, m_center != 0);
        m_formEditor->RelayoutEditors();
    }
    SetRedraw(TRUE);
    if (redraw)
        Redraw();
    return status;
}

void zweFormEditorWnd::PaintRect(const RECT& rect, CDC* dc, bool changedOnly) {
    zweFormWnd::PaintRect(rect, dc, changedOnly);
    // After the page, so that the table's own parts lie on top of it.
    if (zweDLTHandler* table = GetTableHandler())
        table->PaintParts(dc);
}

// Corrects the base's walk so that it skips table rows that are not to be shown. In a table of 20
// rows with 3 to show, a forward step to row 4 goes on from the last cell of row 20 and so leaves
// the table; a backward step into row 20 lands on the last cell of row 3.
zccStatus zweFormEditorWnd::NextField(uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow,
                                      bool backwards) {
    zccStatus status = zweFormWnd::NextField(field, row, toField, toRow, backwards);
    zweDLTHandler* table = GetTableHandler();
    const zfdFormDef* definition = GetPage() ? GetPage()->GetFormDef() : nullptr;
    if (status != kStatusOk || !table || !definition || toRow == 0)
        return status;
    const uint16_t shown = table->GetRowsToShow(toField);
    if (shown == 0 || toRow <= shown)
        return status;
    zfdLineRecord line;
    {
        const zfdTableLock lock(*definition);
        const zfdLineRecord* record = definition->GetLineRecord(definition->FindLineOfField(toField));
        if (lock.GetStatus() != kStatusOk || !record)
            return status;
        // Copied so that the lock can end before the base walks on.
        line = *record;
    }
    if (backwards) {
        // Coming into the table from below: its last row to show.
        toField = line.lastField;
        toRow = shown;
        return kStatusOk;
    }
    // Past the rows in use the cursor leaves the table, from its last cell.
    return zweFormWnd::NextField(line.lastField, line.rowCount, toField, toRow, false);
}

zccStatus zweFormEditorWnd::VerticalMove(uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow,
                                         bool backwards) {
    zweDLTHandler* table = GetTableHandler();
    zweTableRows rows;
    // The table's row window decides only when the handler's current row is the row asked about;
    // otherwise its figures belong to another place.
    if (table && row != 0 && table->GetCurrentTable() && table->HasWindowRows(*table->GetCurrentTable()) &&
        table->GetRows(rows) == kStatusOk && rows.row == row) {
        // Steps one row at a time within the table. From row 1 upwards or the last row downwards,
        // the base finds the way out.
        if (backwards ? row > 1 : row < rows.Last()) {
            toField = field;
            toRow = static_cast<uint16_t>(backwards ? row - 1 : row + 1);
            return kStatusOk;
        }
    }
    return zweFormWnd::VerticalMove(field, row, toField, toRow, backwards);
}

// A null form means any form; a change of another form returns 0 untouched. The editor and the
// scroll bar are brought up to date before the page is painted around them.
LRESULT zweFormEditorWnd::OnFormChanged(WPARAM, LPARAM lParam) {
    auto* form = reinterpret_cast<zfsForm*>(lParam);
    if (form && form != GetForm())
        return 0;
    if (m_formEditor)
        m_formEditor->RefreshEditor();
    // Rows that came or went move the table's scroll bar.
    if (zweDLTHandler* table = GetTableHandler(); table && table->GetCurrentTable())
        table->UpdateScrollBar();
    if (!m_hWnd)
        return 1;
    CClientDC dc(this);
    if (m_formEditor && m_formEditor->IsEditorVisible()) {
        // The open editor's rectangle is cut out of the clip region, so the page is not painted
        // over it.
        const RECT editor = m_formEditor->GetCurrentEditor()->GetClientRect();
        ::ExcludeClipRect(dc.GetSafeHdc(), editor.left, editor.top, editor.right, editor.bottom);
    }
    PaintAll(&dc);
    // A change in an itemization form is also a change for its parent, whose windows pass it on in
    // the same way if the parent is itself an itemization.
    if (form && form->GetKind() == zfdFormKind::kItemization && form->GetParentForm())
        if (zafAppBase* app = GetAppBase())
            app->BroadcastToNotifyWindows(kMsgFormChanged, 0, reinterpret_cast<LPARAM>(form->GetParentForm()), FALSE);
    return 1;
}

LRESULT zweFormEditorWnd::OnEditorKey(WPARAM key, LPARAM) {
    // The result tells the sending editor whether the key was used up here.
    return HandleKey(static_cast<UINT>(key)) ? 1 : 0;
}

LRESULT zweFormEditorWnd::OnShowEditor(WPARAM, LPARAM) {
    if (m_formEditor)
        m_formEditor->ActivateEditor(true);
    return 0;
}

LRESULT zweFormEditorWnd::OnGoToField(WPARAM field, LPARAM row) {
    if (!m_formEditor)
        return 0;
    // The field travels in wParam and the row in the low word of lParam, as OnSetFocus posts them.
    return GoToField(static_cast<uint16_t>(field), LOWORD(row), true, false) == kStatusOk ? 1 : 0;
}

LRESULT zweFormEditorWnd::OnHideEditor(WPARAM always, LPARAM) {
    if (!m_formEditor)
        return 0;
    // A nonzero wParam hides the editor in any case; with 0 the active window of its document is
    // spared.
    if (always || !GetDocument() || GetDocument()->GetActiveWindow() != this) {
        m_formEditor->ShowEditor(false);
        if (zweDLTHandler* table = GetTableHandler())
            table->SetInactive(true);
    }
    return 0;
}

LRESULT zweFormEditorWnd::OnRetitle(WPARAM, LPARAM) {
    UpdateTitle(kUpdateTitleText);
    return 0;
}
