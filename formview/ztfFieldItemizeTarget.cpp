#include "formview/ztfFieldItemizeTarget.h"

#include "app/shellconstants.h"
#include "app/zafAppBase.h"
#include "formdefs/zfdFormDef.h"
#include "formview/formviewconstants.h"
#include "formview/zweEditFieldEditor.h"
#include "formview/zweFormDialogWnd.h"
#include "formview/zweFormEditorWnd.h"
#include "returndata/zfsForm.h"

BEGIN_MESSAGE_MAP(ztfFieldItemizeTarget, zafCmdTarget)
    ON_COMMAND(kCmdItemize, OnItemize)
    ON_UPDATE_COMMAND_UI(kCmdItemize, OnUpdateItemize)
END_MESSAGE_MAP()

bool ztfFieldItemizeTarget::CanItemize() const {
    zweFormEditor* editor = m_window.GetFormEditor();
    auto* edit = editor ? dynamic_cast<zweEditFieldEditor*>(editor->GetCurrentEditor()) : nullptr;
    return edit && (edit->GetCell().CanItemizeOrOverride() || edit->GetCell().IsItemized());
}

zfsForm* ztfFieldItemizeTarget::FindOrCreateItemization(zccStatus& status) {
    zfsForm* form = m_window.GetForm();
    uint16_t field = 0;
    uint16_t row = 0;
    m_window.GetCurrentField(field, row);
    if (!form || field == 0 || !CanItemize()) {
        status = kStatusEditorRefused;
        return nullptr;
    }
    if (zfsForm* existing = form->FindItemizationForm(field, row))
        return existing;
    zccNameKey name;
    if ((status = form->GetDefinition()->GetItemizationFormName(field, name)) != kStatusOk)
        return nullptr;
    return zfsForm::zfsFormForParentField(status, *form, name, field, row);
}

void ztfFieldItemizeTarget::OnItemize() {
    zweFormEditor* editor = m_window.GetFormEditor();
    if (!editor || !editor->CanLeaveEditor())
        return;
    zccStatus status = kStatusOk;
    zfsForm* itemization = FindOrCreateItemization(status);
    if (!itemization || status != kStatusOk)
        return;
    {
        zweItemizationWnd dialog(*itemization, *itemization->GetFormSet());
        dialog.DoModal();
    }
    // The field now shows the itemization's total, or its own value again when the itemization went.
    if (zafAppBase* app = GetAppBase())
        app->BroadcastToNotifyWindows(kMsgFormChanged, 0, reinterpret_cast<LPARAM>(m_window.GetForm()), FALSE);
    uint16_t field = 0;
    uint16_t row = 0;
    m_window.GetCurrentField(field, row);
    if (editor->ActivateField(0, 0, false) == kStatusOk)
        m_window.GoToField(field, row, true, false);
}

void ztfFieldItemizeTarget::OnUpdateItemize(CCmdUI* item) {
    item->Enable(CanItemize());
}
