#include "formview/zweFormEditor.h"

#include "formview/formviewconstants.h"
#include "formview/zweFormEditorWnd.h"
#include "foundation/zccResString.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"

#include <new>

zweFieldEditor* zweEditorSet::EditorFor(uint16_t field, uint16_t) {
    return field != 0 ? &m_editField : nullptr;
}

zccStatus zweEditorSet::CreateLinkedFormOpener(zfsForm& form) {
    m_linkedForms.reset(new (std::nothrow) zweLinkedFormOpener(form));
    return m_linkedForms ? kStatusOk : kStatusOutOfMemory;
}

BEGIN_MESSAGE_MAP(zweFormEditor, zafCmdTarget)
    ON_COMMAND(kCmdOverride, OnOverride)
    ON_UPDATE_COMMAND_UI(kCmdOverride, OnUpdateOverride)
END_MESSAGE_MAP()

zweFormEditor::zweFormEditor(zweFormEditorWnd& window, zweEditorSet& editors)
    : zafCmdTarget("zweFormEditor"), m_window(window), m_editors(editors) {}

BOOL zweFormEditor::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    if (CCmdTarget* editor = m_current ? m_current->GetCommandTarget() : nullptr)
        if (editor->OnCmdMsg(id, code, extra, info))
            return TRUE;
    return zafCmdTarget::OnCmdMsg(id, code, extra, info);
}

void zweFormEditor::GetEditorCursor(uint16_t& field, uint16_t& row) const {
    field = row = 0;
    if (m_current)
        m_current->GetCursor(field, row);
}

bool zweFormEditor::CanLeaveEditor() {
    if (!m_current)
        return true;
    zccStatus status = kStatusOk;
    return m_current->CommitText(status) && status == kStatusOk;
}

zccStatus zweFormEditor::ActivateField(uint16_t field, uint16_t row, bool focus, bool reopen) {
    uint16_t openField = 0;
    uint16_t openRow = 0;
    GetEditorCursor(openField, openRow);
    if (m_current && openField == field && openRow == row && !reopen) {
        m_current->Show(true);
        if (focus)
            m_current->SetFocus();
        return kStatusOk;
    }
    if (m_current) {
        if (!reopen && !CanLeaveEditor())
            return kStatusEditorRefused;
        m_current->Show(false);
        m_current->Detach();
        m_current = nullptr;
    }
    if (field == 0)
        return kStatusOk;
    zweFieldEditor* editor = m_editors.EditorFor(field, row);
    RECT rect{};
    if (!editor || m_window.GetFieldClientRect(field, row, rect) != kStatusOk)
        return kStatusOk;
    if (editor->Attach(m_window, field, row, rect) != kStatusOk)
        return kStatusOk; // a field without an in-place editor: the cursor stands on it all the same
    m_current = editor;
    if (zfsForm* form = m_window.GetForm()) {
        form->SetCursor(field, row);
        if (zfsFormSet* formSet = form->GetFormSet())
            formSet->SetCurrentForm(form);
    }
    if (focus) {
        m_current->Show(true);
        m_current->SetFocus();
    }
    return kStatusOk;
}

void zweFormEditor::ActivateEditor(bool on) {
    if (m_hiding || !m_current)
        return;
    if (on) {
        m_current->Show(true);
        m_current->SetFocus();
        return;
    }
    if (m_current->IsModified()) {
        const bool report = m_current->ReportsInputErrors();
        m_current->SetReportInputErrors(false);
        zccStatus status = kStatusOk;
        m_current->CommitText(status);
        m_current->SetReportInputErrors(report);
    }
}

void zweFormEditor::ShowEditor(bool on) {
    if (!m_current)
        return;
    ++m_hiding;
    m_current->Show(on);
    --m_hiding;
}

void zweFormEditor::RefreshEditor() {
    if (m_current)
        m_current->RefreshValue();
}

void zweFormEditor::RelayoutEditors() {
    uint16_t field = 0;
    uint16_t row = 0;
    GetEditorCursor(field, row);
    if (!m_current || field == 0)
        return;
    RECT rect{};
    if (m_window.GetFieldClientRect(field, row, rect) != kStatusOk)
        return;
    const bool visible = m_current->IsVisible();
    const bool modified = m_current->IsModified();
    if (!modified)
        m_current->Attach(m_window, field, row, rect);
    else if (auto* edit = dynamic_cast<zweEditFieldEditor*>(m_current))
        edit->GetControl().MoveWindow(rect.left - 1, rect.top - 1, rect.right - rect.left + 2,
                                      rect.bottom - rect.top + 2, TRUE);
    m_current->Show(visible);
}

void zweFormEditor::OnOverride() {
    if (!m_current || !(m_current->CanOverride() || m_current->IsOverridden()))
        return;
    m_current->SetOverridden(!m_current->IsOverridden());
    uint16_t field = 0;
    uint16_t row = 0;
    GetEditorCursor(field, row);
    // The editor commits the new state and is made again for it.
    if (ActivateField(0, 0, false) == kStatusOk)
        ActivateField(field, row, true);
}

void zweFormEditor::OnUpdateOverride(CCmdUI* item) {
    const bool overridden = m_current && m_current->IsOverridden();
    item->SetText(zccResString(overridden ? kStrWithdrawOverride : kStrOverride).CStr());
    item->Enable(m_current && (overridden || m_current->CanOverride()));
}
