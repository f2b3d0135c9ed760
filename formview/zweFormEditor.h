#pragma once

// The command target "zweFormEditor" of a form editor window and its editor set. It decides which editor a field
// gets, opens that editor over the field, commits and hides the one before, keeps the open editor in step with the
// recalculation and carries the field commands that belong to the open editor (the override command).

#include "app/uikit/zafCmdTarget.h"
#include "formview/zweEditFieldEditor.h"
#include "formview/zweLinkedFormOpener.h"

#include <memory>

class zweFormEditorWnd;

// One editor of every kind, made once per window.
class zweEditorSet {
public:
    zccStatus Create(CWnd& parent) { return m_editField.Create(parent); }
    zweEditFieldEditor& GetEditFieldEditor() { return m_editField; }
    // The editor for a field of that kind; none for a field that is not edited in place.
    zweFieldEditor* EditorFor(uint16_t field, uint16_t row);
    // Opens what the current field of the form leads to; none until the set has a form.
    zccStatus CreateLinkedFormOpener(zfsForm& form);
    zweLinkedFormOpener* GetLinkedFormOpener() const { return m_linkedForms.get(); }

private:
    zweEditFieldEditor m_editField;
    std::unique_ptr<zweLinkedFormOpener> m_linkedForms;
};

class zweFormEditor : public zafCmdTarget {
public:
    zweFormEditor(zweFormEditorWnd& window, zweEditorSet& editors);

    // Commits the open editor (when it is on another field) and opens the editor of (field, row); field 0 closes it.
    // kStatusEditorRefused when the open editor may not be left.
    zccStatus ActivateField(uint16_t field, uint16_t row, bool focus, bool reopen = false);
    // Shows and focuses the open editor (on), or commits it quietly (off).
    void ActivateEditor(bool on);
    void ShowEditor(bool on);
    bool CanLeaveEditor();
    bool IsEditorVisible() const { return m_current && m_current->IsVisible(); }
    bool IsEditorModified() const { return m_current && m_current->IsModified(); }
    bool IsHiding() const { return m_hiding != 0; }
    zweFieldEditor* GetCurrentEditor() const { return m_current; }
    void GetEditorCursor(uint16_t& field, uint16_t& row) const;
    // After the form changed: the open editor shows the new value unless the user typed over it.
    void RefreshEditor();
    // After a zoom or a size change: the open editor is laid over its field again.
    void RelayoutEditors();
    // The open editor has the first word on a command, then the form editor's own map.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

protected:
    void OnOverride();
    void OnUpdateOverride(CCmdUI* item);
    DECLARE_MESSAGE_MAP()

private:
    zweFormEditorWnd& m_window;
    zweEditorSet& m_editors;
    zweFieldEditor* m_current = nullptr;
    uint16_t m_hiding = 0;
};
