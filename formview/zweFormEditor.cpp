#include "formview/zweFormEditor.h"

#include "formdefs/zfdTables.h"
#include "formview/formviewconstants.h"
#include "formview/zweAmountFieldEditor.h"
#include "formview/zweComboFieldEditor.h"
#include "formview/zweEditFieldEditor.h"
#include "formview/zweFormEditorWnd.h"
#include "formview/zweFormLayout.h"
#include "formview/zwePopupFieldEditor.h"
#include "foundation/zccResString.h"
#include "platform/kernel/scopedvalue.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "shell/zafChildFrames.h"

zccStatus zweEditorSet::Create(zweFormEditor& formEditor, CWnd& parent) {
    for (uint16_t kind = zweEditorKind::kFirst; kind <= zweEditorKind::kLast; ++kind) {
        std::unique_ptr<zweFieldEditor>& slot = m_editors[kind - zweEditorKind::kFirst];
        if (slot)
            return kStatusNotSupported;
        slot = MakeEditor(kind, formEditor);
        if (!slot)
            return kStatusOutOfMemory;
        if (const zccStatus status = slot->Create(parent))
            return status;
    }
    return kStatusOk;
}

std::unique_ptr<zweFieldEditor> zweEditorSet::MakeEditor(uint16_t kind, zweFormEditor& formEditor) {
    switch (kind) {
    case zweEditorKind::kEditField:
        return std::make_unique<zweEditFieldEditor>(&formEditor);
    case zweEditorKind::kDropDown:
        return std::make_unique<zweComboFieldEditor>(formEditor);
    case zweEditorKind::kAmount:
        return std::make_unique<zweAmountFieldEditor>(formEditor);
    case zweEditorKind::kDisplay:
        return std::make_unique<zweDisplayFieldEditor>(formEditor);
    case zweEditorKind::kButton:
        return std::make_unique<zweButtonFieldEditor>(formEditor);
    case zweEditorKind::kCheckBox:
        return std::make_unique<zweCheckBoxFieldEditor>(formEditor);
    default:
        return nullptr;
    }
}

zccStatus zweEditorSet::RunFieldAction(zweFieldEditor&) {
    if (!m_linkedForms)
        return kStatusNotSupported;
    m_linkedForms->Run();
    return kStatusOk;
}

zweFieldEditor* zweEditorSet::GetEditor(uint16_t kind) const {
    if (kind < zweEditorKind::kFirst || kind > zweEditorKind::kLast)
        return nullptr;
    return m_editors[kind - zweEditorKind::kFirst].get();
}

zweEditFieldEditor& zweEditorSet::GetEditFieldEditor() const {
    return static_cast<zweEditFieldEditor&>(*GetEditor(zweEditorKind::kEditField));
}

uint16_t zweEditorSet::KindForField(zccStatus& status, zweFormHolder& holder, uint16_t field, uint16_t row) {
    status = kStatusOk;
    zfsForm* form = holder.GetOwnerForm();
    if (field == 0 || !form) {
        status = kStatusNotSupported;
        return zweEditorKind::kNone;
    }
    const uint8_t type = form->GetFieldType(status, field);
    if (status != kStatusOk)
        return zweEditorKind::kNone;
    if (type >= zfdFieldType::kOneChoiceGroup && type <= zfdFieldType::kCheckMark)
        return zweEditorKind::kCheckBox;
    if (type == zfdFieldType::kLink)
        return zweEditorKind::kDisplay;
    if (type == zfdFieldType::kButton)
        return zweEditorKind::kButton;
    zweEditViewCell cell;
    zccString text;
    if ((status = cell.Load(text, holder, field, row)) != kStatusOk)
        return zweEditorKind::kNone;
    if (cell.HasChoices())
        return zweEditorKind::kDropDown;
    return cell.IsEditable() ? zweEditorKind::kEditField : zweEditorKind::kAmount;
}

zccStatus zweEditorSet::CreateTableHandler(zweFormEditor& formEditor, zweFormEditorWnd& window) {
    if (!window.GetPage())
        return kStatusNotSupported;
    m_tableHandler.reset(new (std::nothrow) zweDLTHandler(formEditor, *window.GetPage()));
    if (!m_tableHandler)
        return kStatusOutOfMemory;
    return m_tableHandler->Attach(window);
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
    if (zweDLTHandler* table = GetTableHandler(); table && table->OnCmdMsg(id, code, extra, info))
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
        m_currentKind = zweEditorKind::kNone;
    }
    if (field == 0)
        return kStatusOk;
    if (zweDLTHandler* table = GetTableHandler())
        if (const zccStatus prepared = table->PrepareRow(field, row))
            return prepared;
    zccStatus status = kStatusOk;
    const uint16_t kind = zweEditorSet::KindForField(status, m_window, field, row);
    zweFieldEditor* editor = m_editors.GetEditor(kind);
    RECT rect{};
    if (!editor || m_window.GetFieldClientRect(field, row, rect) != kStatusOk)
        return kStatusOk;
    // The check-box editor takes its field from the form editor's cell.
    zccString text;
    m_viewCell.Load(text, m_window, field, row);
    if (editor->Attach(m_window, field, row, rect) != kStatusOk)
        return kStatusOk; // a field without an in-place editor: the cursor stands on it all the same
    m_current = editor;
    m_currentKind = kind;
    if (zfsForm* form = m_window.GetForm()) {
        form->SetCursor(field, row);
        if (zfsFormSet* formSet = form->GetFormSet())
            formSet->SetCurrentForm(form);
    }
    if (focus) {
        m_current->Show(true);
        m_current->SetFocus();
    }
    // The status bar names the field's kind and origin, which may differ even on the same field, as after an
    // override was given back.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, kCmdRefreshFieldState);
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
    const ScopedValue hiding(m_hiding, true);
    m_current->Show(on);
}

void zweFormEditor::RefreshEditor() {
    if (!m_current)
        return;
    uint16_t field = 0;
    uint16_t row = 0;
    GetEditorCursor(field, row);
    zccStatus status = kStatusOk;
    const uint16_t kind = zweEditorSet::KindForField(status, m_window, field, row);
    if (status != kStatusOk || kind == m_currentKind || m_current->IsModified()) {
        m_current->RefreshValue();
        return;
    }
    // The field was overridden, itemized or opened to input: it gets the editor its new marks call for, with the
    // focus where it was. The user's current form stays current.
    const HWND focus = m_current->GetFocusWindow();
    const bool focused = focus && ::GetFocus() == focus;
    const bool visible = m_current->IsVisible();
    zfsForm* form = m_window.GetForm();
    zfsFormSet* formSet = form ? form->GetFormSet() : nullptr;
    zfsForm* currentForm = formSet ? formSet->GetCurrentForm() : nullptr;
    ActivateField(field, row, false, true);
    if (m_current && visible) {
        RelayoutEditors();
        ShowEditor(true);
        if (focused)
            m_current->SetFocus();
    }
    if (formSet && currentForm && currentForm != form)
        formSet->SetCurrentForm(currentForm);
}

void zweFormEditor::RelayoutEditors() {
    if (zweDLTHandler* table = GetTableHandler())
        table->Reposition();
    uint16_t field = 0;
    uint16_t row = 0;
    GetEditorCursor(field, row);
    if (!m_current || field == 0)
        return;
    RECT rect{};
    if (m_window.GetFieldClientRect(field, row, rect) != kStatusOk)
        return;
    for (uint16_t kind = zweEditorKind::kFirst; kind <= zweEditorKind::kLast; ++kind)
        if (zweFieldEditor* editor = m_editors.GetEditor(kind))
            editor->Relayout(false);
    const bool visible = m_current->IsVisible();
    const bool modified = m_current->IsModified();
    if (!modified)
        m_current->Attach(m_window, field, row, rect);
    else if (auto* edit = dynamic_cast<zweEditFieldEditor*>(m_current))
        edit->Position(rect);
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

zweFormHolder& zweFormEditor::GetFormHolder() const {
    return m_window;
}

zweOutputDevice* zweFormEditor::GetOutputDevice() const {
    return m_window.GetPage() ? m_window.GetPage()->GetDevice() : nullptr;
}

zccStatus zweFormEditor::GetFieldRect(uint16_t field, uint16_t row, zweDeviceRect& rect) const {
    RECT client{};
    if (const zccStatus status = m_window.GetFieldClientRect(field, row, client))
        return status;
    rect = {static_cast<int16_t>(client.top), static_cast<int16_t>(client.left), static_cast<int16_t>(client.bottom),
            static_cast<int16_t>(client.right)};
    return kStatusOk;
}

zccStatus zweFormEditor::RunFieldAction(zweFieldEditor& editor) {
    return m_editors.RunFieldAction(editor);
}

void zweFormEditor::ShowContextMenu(zweFieldEditor&, CWnd& over, POINT screenPoint) {
    // For the main window, which routes the menu's commands to the active form window and its editor.
    CWnd* main = AfxGetMainWnd();
    CWnd* owner = main ? main : &over;
    ::ScreenToClient(owner->GetSafeHwnd(), &screenPoint);
    zafContextMenu menu(kMenuFieldContext, 0, FALSE);
    menu.TrackAt(owner, screenPoint.x, screenPoint.y, TPM_RIGHTBUTTON, owner);
}

void zweFormEditor::FocusReached(zweFieldEditor& editor) {
    if (m_current != &editor && m_window.GetSafeHwnd())
        m_window.SetFocus();
}

void zweFormEditor::PaintField(uint16_t field, uint16_t row, CDC& dc) {
    m_window.PaintField(field, row, &dc);
}
