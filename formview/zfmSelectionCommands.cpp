#include "formview/zfmSelectionCommands.h"

#include "formview/formcommandids.h"
#include "formview/formviewconstants.h"
#include "formview/zfmFormHost.h"
#include "formview/zfmSelectFormDialogs.h"
#include "formview/zfmSelectLineDialog.h"
#include "foundation/zccResString.h"
#include "returndata/zfdFormIndex.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsFormSet.h"

BEGIN_MESSAGE_MAP(zfmSelectForm, zafCmdTarget)
    ON_COMMAND(kCmdSelectForm, OnSelectForm)
END_MESSAGE_MAP()

std::unique_ptr<zafDialog> zfmSelectForm::CreateSelectDialog(zfdFormIndexIterator& entries,
                                                             const zfdFormIndexEntry*& chosen) {
    return std::make_unique<zfmSelectFormDialog>(entries, chosen);
}

void zfmSelectForm::OnSelectForm() {
    zfsFormSet* formSet = m_host.GetReturnData();
    zfdProductEnvironment* environment = GetProductEnvironment();
    zfdFormIndex* index = m_index ? m_index : environment ? environment->GetFormIndex() : nullptr;
    if (!formSet || !formSet->GetDefinition() || !index)
        return;
    zccStatus status = kStatusOk;
    zfdFormIndexIterator entries(status, *formSet->GetDefinition(), *index);
    if (status != kStatusOk)
        return;
    const zfdFormIndexEntry* chosen = nullptr;
    const std::unique_ptr<zafDialog> dialog = CreateSelectDialog(entries, chosen);
    if (!dialog || dialog->DoModal() != IDOK || !chosen)
        return;
    std::unique_ptr<zfsCopyChooser> chooser = m_host.MakeCopyChooser();
    if (!chooser)
        return;
    status = chooser->BindCopyLinks(*formSet, *chosen);
    zfsForm* form = status == kStatusOk ? chooser->Apply(status) : nullptr;
    chooser.reset();
    if (form && status == kStatusOk)
        m_host.OpenForm(*form);
}

BEGIN_MESSAGE_MAP(zfmFormsInUse, zafCmdTarget)
    ON_COMMAND(kCmdFormsInUse, OnFormsInUse)
END_MESSAGE_MAP()

void zfmFormsInUse::OnFormsInUse() {
    zfmFormsInUseDialog dialog(m_template, m_host);
    dialog.DoModal();
}

BEGIN_MESSAGE_MAP(zfmCmdNextErrorField, zafCmdTarget)
    ON_COMMAND(kCmdNextError, OnNextError)
    ON_UPDATE_COMMAND_UI(kCmdNextError, OnUpdateNextError)
END_MESSAGE_MAP()

void zfmCmdNextErrorField::OnUpdateNextError(CCmdUI* item) {
    item->Enable(TRUE);
}

void zfmCmdNextErrorField::OnNextError() {
    if (m_editor.GoToNextErrorField(false) == kStatusNoNextField)
        ReportNoMoreErrors();
}

void zfmCmdNextErrorField::ReportNoMoreErrors() {
    m_host.Ask(zccResString(kStrNoMoreErrors).CStr(), nullptr, MB_OK | MB_ICONINFORMATION);
}

BEGIN_MESSAGE_MAP(zfmCmdSelectField, zafCmdTarget)
    ON_COMMAND(kCmdSelectLine, OnSelectLine)
    ON_UPDATE_COMMAND_UI(kCmdSelectLine, OnUpdateSelectLine)
END_MESSAGE_MAP()

zfmCmdSelectField::zfmCmdSelectField(zfmFormEditor& editor) : zafCmdTarget(kName), m_editor(editor) {}

zfmCmdSelectField::~zfmCmdSelectField() = default;

zccStatus zfmCmdSelectField::CreateLineDialog() {
    if (!m_dialog)
        m_dialog = std::make_unique<zfmSelectLineDialog>(m_editor);
    return m_dialog ? kStatusOk : kStatusOutOfMemory;
}

void zfmCmdSelectField::OnUpdateSelectLine(CCmdUI* item) {
    item->Enable(TRUE);
}

void zfmCmdSelectField::OnSelectLine() {
    if (CreateLineDialog() != kStatusOk)
        return;
    auto& dialog = static_cast<zfmSelectLineDialog&>(*m_dialog);
    if (dialog.DoModal() == IDOK && dialog.GetField() != 0)
        m_editor.GoToField(dialog.GetField(), dialog.GetRow());
}

BEGIN_MESSAGE_MAP(zfmSmartWorksheets, zafCmdTarget)
    ON_COMMAND(kCmdWorkLists, OnToggle)
    ON_UPDATE_COMMAND_UI(kCmdWorkLists, OnUpdateToggle)
END_MESSAGE_MAP()

void zfmSmartWorksheets::OnToggle() {
    zfsFormSet* formSet = m_host.GetReturnData();
    if (!formSet)
        return;
    const bool show = !formSet->GetShowCollapsibleWorksheets();
    // Storing the other value marks the return modified.
    formSet->SetShowCollapsibleWorksheets(show);
    m_host.ShowWorkLists(show);
}

void zfmSmartWorksheets::OnUpdateToggle(CCmdUI* item) {
    const zfsFormSet* formSet = m_host.GetReturnData();
    item->Enable(formSet != nullptr);
    item->SetCheck(formSet && formSet->GetShowCollapsibleWorksheets() ? 1 : 0);
}
