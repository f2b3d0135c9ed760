#include "formview/print/zflFormSelectDialog.h"

#include "platform/mfc/controls.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "shell/shellconstants.h"
#include "shell/zafIdleRecalc.h"

namespace {

constexpr int kIdFormList = 12000;

} // namespace

zflFormSelectDialog::zflFormSelectDialog(UINT templateId, zfsFormSet& formSet)
    : zafDialog(templateId), m_formSet(formSet) {}

BOOL zflFormSelectDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    auto* list = GetDlgItem<CListBox>(kIdFormList);
    if (!list)
        return TRUE;
    for (zfsForm* form : m_formSet.GetForms()) {
        if (!form || !form->IsPorSet())
            continue;
        zccStatus status = kStatusOk;
        const zccString name = form->GetDisplayNameWithTitle(status);
        if (status != kStatusOk)
            break;
        const int row = list->AddString(name.CStr());
        list->SetItemData(row, reinterpret_cast<LPARAM>(form));
    }
    return TRUE;
}

void zflFormSelectDialog::OnOK() {
    if (auto* list = GetDlgItem<CListBox>(kIdFormList)) {
        for (int row = 0; row < list->GetCount(); ++row) {
            if (list->GetSel(row) > 0)
                reinterpret_cast<zfsForm*>(list->GetItemData(row))->SetStateFlags(kStatePrintMark);
        }
    }
    zafDialog::OnOK();
}

int zflFormSelectCommand::Run() {
    zafRecalcJob job;
    if (!job.IsComplete())
        RunPendingRecalc(job.m_status, kBusyWindowThreshold, kIdsRecalculating, kBusyWindowMinimumTime, &job);
    zflFormSelectDialog dialog(m_templateId, m_formSet);
    return dialog.DoModal();
}
