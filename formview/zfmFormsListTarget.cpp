/*
 * Runs the forms list for either command and opens what the user picked. The dialog writes its
 * choice into the selected fields and Run reads them after the dialog has ended. A form of the
 * return opens directly, while an entry of the product's index first goes through a copy chooser
 * that yields the form.
 */
#include "formview/zfmFormsListTarget.h"

#include "formview/formcommandids.h"
#include "formview/zfmFormHost.h"
#include "formview/zfmFormsListDlg.h"
#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsForm.h"

BEGIN_MESSAGE_MAP(zfmFormsListTarget, zafCmdTarget)
    ON_COMMAND(kCmdAllForms, OnAllForms)
    ON_COMMAND(kCmdReturnForms, OnReturnForms)
    ON_UPDATE_COMMAND_UI(kCmdAllForms, OnUpdateList)
    ON_UPDATE_COMMAND_UI(kCmdReturnForms, OnUpdateList)
END_MESSAGE_MAP()

void zfmFormsListTarget::OnUpdateList(CCmdUI* item) {
    item->Enable(m_host.GetReturnData() != nullptr);
}

int zfmFormsListTarget::Run(uint16_t mode) {
    if (!m_host.GetReturnData())
        return IDCANCEL;
    // A choice left from an earlier run must not be opened again.
    selectedForm = nullptr;
    selectedEntry = nullptr;
    zfmFormsListDlg dialog(*this, mode);
    const int answer = dialog.DoModal();
    // Any other answer, such as the one for done or cancel, opens nothing.
    if (answer == kCmdAllForms)
        OpenSelection();
    return answer;
}

void zfmFormsListTarget::OpenSelection() {
    if (selectedForm) {
        m_host.OpenForm(*selectedForm);
        return;
    }
    zfsFormSet* formSet = m_host.GetReturnData();
    std::unique_ptr<zfsCopyChooser> chooser = selectedEntry && formSet ? m_host.MakeCopyChooser() : nullptr;
    if (!chooser)
        return;
    // The links are bound before the choice is applied, and a failure in either step opens
    // nothing.
    zccStatus status = chooser->BindCopyLinks(*formSet, *selectedEntry);
    zfsForm* form = status == kStatusOk ? chooser->Apply(status) : nullptr;
    chooser.reset();
    if (form && status == kStatusOk)
        m_host.OpenForm(*form);
}
