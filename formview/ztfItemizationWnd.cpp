#include "formview/ztfItemizationWnd.h"

#include "formview/ztfImportedAmounts.h"
#include "returndata/zfsForm.h"

void ztfItemizationWnd::Run(zfsForm& itemization) {
    RunDialog(itemization, [](zfsForm& form) {
        ztfItemizationWnd dialog(form, *form.GetFormSet());
        dialog.DoModal();
    });
}

bool ztfItemizationWnd::IsParentFieldImported(const zfsForm& itemization) {
    return ztfImportedAmounts::IsParentFieldImported(itemization);
}

bool ztfItemizationWnd::ConfirmRemoveImported(zfsForm& itemization) {
    return ztfImportedAmounts::ConfirmRemoveImported(ztfImportedAmounts::MessageBoxAsk(this), itemization);
}

bool ztfItemizationWnd::ConfirmRemove() {
    if (!zweItemizationWnd::ConfirmRemove())
        return false;
    return !IsParentFieldImported(m_form) || ConfirmRemoveImported(m_form);
}
