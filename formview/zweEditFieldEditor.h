#pragma once

// The editor of fields into which the user types: a single-line field edit control laid exactly over the field,
// filled with the field's formatted value. Keys that move the cursor go to the form window (kMsgFieldEditorKey);
// what the user typed is checked and stored through the field's view cell when the cursor leaves.
//
// A value that was not stored is never given up silently: the control keeps the typed text, shows why, and the
// editor may not be left.
//
// Beside the control stands at most one side button: the jump to the form the value comes from when the field has a
// source link, else the itemization when the field may be itemized or overridden and the form is no itemization.
// A right click in the control opens the field's context menu, a double click runs the field's action.

#include "formview/zweEditViewCell.h"
#include "formview/zweFieldEdit.h"
#include "formview/zweFieldEditor.h"

class zweEditorSideButton;

class zweEditFieldEditor : public zweFieldEditor {
public:
    enum class SideButton { kNone, kTracera, kItemize };

    explicit zweEditFieldEditor(zweFormEditor* formEditor = nullptr);
    ~zweEditFieldEditor() override;

    zccStatus Create(CWnd& parent) override;
    zccStatus Attach(zweFormHolder& holder, uint16_t field, uint16_t row, const RECT& rect) override;
    void Show(bool on) override;
    bool IsVisible() const override;
    void SetFocus() override;
    HWND GetFocusWindow() const override;
    bool CommitText(zccStatus& status) override;
    bool IsModified() const override;
    zccStatus RefreshValue() override;
    bool RevertText() override;
    bool CanOverride() const override;
    bool IsOverridden() const override { return m_cell.IsOverridden(); }
    void SetOverridden(bool on) override { m_cell.SetOverridden(on); }
    zccStatus Relayout(bool now) override;
    // The control united with the visible side button.
    RECT GetClientRect() const override;
    CCmdTarget* GetCommandTarget() override;
    // Numbers only, into a field that can be typed into.
    bool AcceptsValue(uint16_t kind) const override;
    void PutValueText(uint16_t kind, const zccString& text) override;

    // Lays the control over the field's rectangle (client coordinates of the form window), with its side button: its
    // inside runs from one form unit above the field to two below it, higher still when the field font does not fit,
    // and one average character wider, for the caret.
    void Position(const RECT& field);
    // Which side button the attached field gets; kNone before a field is attached.
    SideButton ChooseSideButton() const;
    zweEditorSideButton* GetButton(SideButton which) const;
    void ShowContextMenu(POINT screenPoint);
    void OnDoubleClick();

    zweEditViewCell& GetCell() { return m_cell; }
    CEdit& GetControl();
    std::string GetText() const;

private:
    class Control;

    zweEditorSideButton* VisibleButton() const;
    void PlaceButton(zweEditorSideButton& button, bool repaint);
    void AlignAsField();

    zweEditViewCell m_cell;
    std::unique_ptr<Control> m_control;
    std::unique_ptr<zweEditorSideButton> m_itemize;
    std::unique_ptr<zweEditorSideButton> m_tracera;
    zweFormHolder* m_holder = nullptr;
    RECT m_rect{};
    // The font and the place are computed again at the next Attach.
    bool m_layoutPending = true;
    bool m_buttonAtLeft = false; // the side button stands at the left end of the box
};
