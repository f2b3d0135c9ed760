#pragma once

// The form window in which the user edits: it keeps a current field of its form, shows the field's editor over it,
// moves the current field with the keyboard and the mouse, and repaints the changed fields around the open editor
// when the recalculation announces its form. Only the active form window shows an editor.
//
// Keys reach the window from the editor (kMsgPopupEditorKey): Tab and Shift+Tab move in entry order, Enter to the
// next field, the arrows to the neighbouring field, Page Up and Page Down a screen, Ctrl+Home and Ctrl+End to the
// first and the last field. No key moves while the open editor holds a value that was not stored.

#include "formview/zweFormEditor.h"
#include "formview/zweFormHolder.h"
#include "formview/zweFormWnd.h"

class zweFormEditorWnd : public zweFormWnd, public zweFormHolder {
public:
    zweFormEditorWnd(zafDocTarget* document, zfsForm* form, const Layout& layout = {}, bool noPage = false);
    ~zweFormEditorWnd() override;

    CCmdTarget* GetEditorTarget() override { return m_formEditor.get(); }
    BOOL AcceptsValue(uint16_t kind) const override { return m_formEditor && m_formEditor->AcceptsValue(kind); }
    int PutValueText(uint16_t kind, const zccString& text) override {
        if (m_formEditor)
            m_formEditor->PutValueText(kind, text);
        return 0;
    }
    void AttachForm() override;
    zafMenu* SetAsActive(BOOL flag) override;
    zccStatus SetZoomPercent(int16_t percent, bool redraw) override;
    zccStatus FitPage(bool redraw) override;
    void PaintRect(const RECT& rect, CDC* dc, bool changedOnly) override;
    // Within a table, entry order goes through the rows in use and one empty row to type into.
    zccStatus NextField(uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow, bool backwards) override;
    // Up and Down go from row to row of a table that scrolls, through the rows it does not show.
    zccStatus VerticalMove(uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow, bool backwards) override;

    zccStatus GoToField(uint16_t field, uint16_t row, bool scroll, bool keepCurrent);
    // The next field in entry order, round past the form's end, whose value needs attention: in error, or an
    // estimate the user gave; the current field comes last. kStatusNoNextField when there is none.
    zccStatus NextErrorField(uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow, bool backwards);
    // Stores the open editor's value, then goes to the next field with an error; kStatusEditorRefused when the value
    // may not be stored.
    zccStatus GoToNextErrorField(bool backwards);
    // TRUE when the key moved the cursor or was used up.
    virtual BOOL HandleKey(UINT key);
    // The field under the point becomes the current one; a move of the held mouse within it changes nothing.
    virtual void ClickAt(POINT point, bool moved = false);
    void GetCurrentField(uint16_t& field, uint16_t& row) const {
        field = m_field;
        row = m_row;
    }
    void SetEmbedded(bool on) { m_embedded = on; }
    // The context menus over a field and over the rest of the form.
    virtual UINT GetFieldMenuId() const { return 10002; }
    virtual UINT GetFormMenuId() const { return 10001; }
    zweFormEditor* GetFormEditor() const { return m_formEditor.get(); }
    zweDLTHandler* GetTableHandler() const { return m_formEditor ? m_formEditor->GetTableHandler() : nullptr; }

protected:
    // The editors of the window, made when the form is attached.
    virtual std::unique_ptr<zweEditorSet> CreateEditorSet() { return std::make_unique<zweEditorSet>(); }

    void OnSize(UINT kind, int width, int height);
    void OnSetFocus(CWnd* previous);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    // The window's class takes double clicks, so a second press in the double-click time comes as one: it is a
    // press like the first.
    void OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }
    void OnRButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    // The editor and the table's bar do not move with the pixels: they are laid over their places again.
    void OnHScroll(UINT code, int position, CWnd* bar);
    void OnVScroll(UINT code, int position, CWnd* bar);
    LRESULT OnFormChanged(WPARAM, LPARAM form);
    LRESULT OnEditorKey(WPARAM key, LPARAM);
    LRESULT OnShowEditor(WPARAM, LPARAM);
    LRESULT OnGoToField(WPARAM field, LPARAM row);
    LRESULT OnHideEditor(WPARAM always, LPARAM);
    LRESULT OnRetitle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // After a click: waits up to the double-click time, handling all other messages meanwhile. Moves and releases
    // of the mouse are dropped; the next press goes where it was aimed and ends the wait.
    void WaitForSecondClick();
    // A move found (field, row): go there; a move that failed leaves the key to the editor. The position is taken
    // by reference, so that it is read after the move that is the first argument has filled it in.
    BOOL Moved(zccStatus status, const uint16_t& field, const uint16_t& row);

    std::unique_ptr<zweEditorSet> m_editors;
    std::unique_ptr<zweFormEditor> m_formEditor;
    uint16_t m_field = 0;
    uint16_t m_row = 0;
    uint16_t m_pressedField = 0;
    uint16_t m_pressedRow = 0;
    uint16_t m_stayOnMiss = 1;
    uint16_t m_center = 0;
    RECT m_band{0, 15, 0, 15};
    uint16_t m_embedded = 0;
};
