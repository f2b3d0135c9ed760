/*
 * Acts on the itemization behind the field at the form's cursor. The command looks that form up,
 * runs a modal dialog whose result is the id of the pressed button, and by this id opens the form
 * through the host or passes it to the remover.
 */
#include "formview/zfmEditItemization.h"

#include "formview/formcommandids.h"
#include "formview/zfmFormHost.h"
#include "formview/zfmRemoveForm.h"
#include "returndata/zfsForm.h"
#include "uikit/zafDialog.h"

namespace {

// "Betrag aus Einzelaufstellung": each button ends the dialog with its own id.
class EditItemizationDialog : public zafDialog {
public:
    explicit EditItemizationDialog(UINT templateId) : zafDialog(templateId) {}

protected:
    // DoModal returns the id given here, so the two ids must differ from each other and from
    // IDCANCEL.
    void OnOpen() { EndDialog(kIdOpenItemization); }
    void OnRemove() { EndDialog(kIdRemoveItemization); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EditItemizationDialog, zafDialog)
    ON_BN_CLICKED(kIdOpenItemization, OnOpen)
    ON_BN_CLICKED(kIdRemoveItemization, OnRemove)
END_MESSAGE_MAP()

} // namespace

BEGIN_MESSAGE_MAP(zfmEditItemization, zafCmdTarget)
    ON_COMMAND(kCmdEditItemization, OnEditItemization)
END_MESSAGE_MAP()

int zfmEditItemization::ChooseAction() {
    EditItemizationDialog dialog(m_templateId);
    return dialog.DoModal();
}

// Without a remover nothing is removed and the answer is FALSE.
BOOL zfmEditItemization::RemoveItemization(zfsForm& itemization) {
    return m_remover ? m_remover->ConfirmAndRemove(itemization, FALSE) : FALSE;
}

void zfmEditItemization::OnEditItemization() {
    uint16_t field = 0;
    uint16_t row = 0;
    if (m_form.GetCursor(field, row) != kStatusOk)
        return;
    zfsForm* itemization = m_form.FindItemizationForm(field, row);
    if (!itemization)
        return;
    switch (ChooseAction()) {
    case kIdOpenItemization:
        m_host.OpenForm(*itemization);
        break;
    case kIdRemoveItemization:
        RemoveItemization(*itemization);
        break;
    // Cancelling leaves the itemization as it is.
    default:
        break;
    }
}
