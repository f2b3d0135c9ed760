#pragma once

// What every in-place field editor of a form window does: it is bound to one field of one row, laid over that
// field, shown and hidden, focused, and asked to commit what the user typed before the cursor leaves the field.

#include "foundation/status.h"
#include "foundation/zccString.h"
#include "platform/win/types.h"

#include <cstdint>
#include <memory>

class CCmdTarget;
class CFont;
class CWnd;
struct TEXTMETRIC;
class zweFormEditor;
class zweFormHolder;

class zweFieldEditor {
public:
    explicit zweFieldEditor(zweFormEditor* formEditor = nullptr) : m_formEditor(formEditor) {}
    virtual ~zweFieldEditor() = default;

    // Makes the editor's windows, hidden, as children of the form window.
    virtual zccStatus Create(CWnd& parent) = 0;
    // Binds the field and loads its value; the editor is laid over it at the rectangle in client coordinates.
    virtual zccStatus Attach(zweFormHolder& holder, uint16_t field, uint16_t row, const RECT& rect) = 0;
    virtual void Detach() { m_field = m_row = 0; }
    virtual void Show(bool on) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetFocus() = 0;
    // The window that takes the keyboard focus while the editor is open; none before Create.
    virtual HWND GetFocusWindow() const = 0;
    // TRUE when the value was stored or nothing had to be stored; the editor then may be left.
    virtual bool CommitText(zccStatus& status) = 0;
    virtual bool IsModified() const = 0;
    // After a recalculation: shows the stored value unless the user typed over it.
    virtual zccStatus RefreshValue() = 0;
    // Esc: what the user typed gives way to the stored value again. False when nothing was typed.
    virtual bool RevertText() { return false; }
    virtual bool CanOverride() const { return false; }
    virtual bool IsOverridden() const { return false; }
    virtual void SetOverridden(bool) {}
    // After a zoom or a size change: false only marks the font and the place as to be computed again at the next
    // Attach; true computes them now.
    virtual zccStatus Relayout(bool) { return kStatusOk; }
    // The editor's window rectangle in the form window's client coordinates; empty when hidden.
    virtual RECT GetClientRect() const = 0;
    // Where the commands of the menus and accelerators go first while the editor is open, such as Cut and F8.
    virtual CCmdTarget* GetCommandTarget() { return nullptr; }
    // A value text of this kind from outside the form (the calculator's number): whether the editor takes it, and
    // taking it.
    virtual bool AcceptsValue(uint16_t /*kind*/) const { return false; }
    virtual void PutValueText(uint16_t /*kind*/, const zccString& /*text*/) {}

    // Where a side button goes beside the control window, in the parent's client coordinates: as wide as the window
    // is high plus 2, at its right, or at its left when it would reach the parent's vertical scroll bar or the
    // scroll bar of the table the field is in. Empty without a parent.
    // `atLeft` puts the button at the window's left, whatever room there is at its right.
    RECT ComputeSideButtonRect(HWND window, bool atLeft = false) const;

    // The form editor that opens this editor; none for an editor used on its own.
    zweFormEditor* GetFormEditor() const { return m_formEditor; }
    void SetReportInputErrors(bool on) { m_reportInputErrors = on; }
    bool ReportsInputErrors() const { return m_reportInputErrors; }
    void GetCursor(uint16_t& field, uint16_t& row) const {
        field = m_field;
        row = m_row;
    }

protected:
    // A window's rectangle in its parent's client coordinates, or united with a second window's when that one is
    // visible.
    static RECT ClientRectOf(HWND window, HWND beside = nullptr);

    zweFormEditor* m_formEditor;
    uint16_t m_field = 0;
    uint16_t m_row = 0;
    bool m_reportInputErrors = true;
};

// The field font of a form window: font 101 of the form editor's output device, as large as the form is shown. It is
// given to the control (without a redraw while quiet), and its metrics on the control come back; the font replaces
// the one kept before. 4 without an output device or when the font cannot be made.
zccStatus SetFieldFont(zweFormEditor* formEditor, CWnd& control, std::unique_ptr<CFont>& font, TEXTMETRIC& metrics,
                       bool quiet);
