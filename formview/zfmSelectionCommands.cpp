#include "formview/zfmSelectionCommands.h"

#include "formview/formcommandids.h"
#include "formview/formviewconstants.h"
#include "formview/zfmFormHost.h"
#include "formview/zfmSelectLineDialog.h"
#include "foundation/zccResString.h"
#include "returndata/zfsFormSet.h"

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
