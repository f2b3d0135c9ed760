#pragma once

// The editor of fields into which the user types: a single-line field edit control laid exactly over the field,
// filled with the field's formatted value. Keys that move the cursor go to the form window (kMsgFieldEditorKey);
// what the user typed is checked and stored through the field's view cell when the cursor leaves.
//
// A value that was not stored is never given up silently: the control keeps the typed text, shows why, and the
// editor may not be left.

#include "formview/zweEditViewCell.h"
#include "formview/zweFieldEdit.h"
#include "formview/zweFieldEditor.h"

class zweEditFieldEditor : public zweFieldEditor {
public:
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
    bool CanOverride() const override;
    bool IsOverridden() const override { return m_cell.IsOverridden(); }
    void SetOverridden(bool on) override { m_cell.SetOverridden(on); }
    RECT GetClientRect() const override;
    CCmdTarget* GetCommandTarget() override;

    zweEditViewCell& GetCell() { return m_cell; }
    CEdit& GetControl();
    std::string GetText() const;

private:
    class Control;

    zweEditViewCell m_cell;
    std::unique_ptr<Control> m_control;
    zweFormHolder* m_holder = nullptr;
};
