#include "formview/ztfImportedAmounts.h"

#include "formview/formviewconstants.h"
#include "formview/zfmFormHost.h"
#include "foundation/zccResString.h"
#include "import/zimImportedDataJob.h"
#include "platform/win/constants.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"
#include "uikit/zafMessageBox.h"

bool ztfImportedAmounts::IsImported(const zfsForm& form, uint16_t field, uint16_t row) {
    zccStatus status = kStatusOk;
    const zfsCellLock lock(status, const_cast<zfsForm&>(form));
    const zfsFieldCell* cell = status == kStatusOk ? form.FindCell(field, row) : nullptr;
    return cell && (GetFieldCellFlags(*cell) & kCellFlagFinanceProgram);
}

bool ztfImportedAmounts::Unlink(zfsForm& form, uint16_t field) {
    zfsFormSet* formSet = form.GetFormSet();
    if (!formSet)
        return false;
    // The document of the return, whose link feature also unlinks the lines in the outside program.
    zafAppBase* app = GetAppBase();
    zafDocTarget* document = app ? app->GetActiveDocument() : nullptr;
    if (document && document->GetCurrentFormSet() != formSet)
        document = nullptr;
    return zimImportedDataJob::UnlinkField(*formSet, form, field, document);
}

bool ztfImportedAmounts::GuardEdit(const Ask& ask, zfsForm& form, uint16_t field) {
    if (form.GetNameKey() == zccNameKey(kScheduleDForm)) {
        ask(kStrImportedOnScheduleD, kStyleImportedOnScheduleD);
        return false;
    }
    if (ask(kStrEditImported, kStyleEditImported) != IDYES)
        return false;
    return Unlink(form, field);
}

bool ztfImportedAmounts::ConfirmItemize(const Ask& ask, zfsForm& form, uint16_t field) {
    if (ask(kStrItemizeImported, kStyleUnlinkImported) != IDYES || field == 0)
        return false;
    Unlink(form, field);
    return true;
}

bool ztfImportedAmounts::IsParentFieldImported(const zfsForm& itemization) {
    const zfsForm* parent = itemization.GetParentForm();
    return parent && IsImported(*parent, itemization.GetParentField(), itemization.GetParentRow());
}

bool ztfImportedAmounts::ConfirmRemoveImported(const Ask& ask, zfsForm& itemization) {
    if (ask(kStrRemoveImportedItemization, kStyleUnlinkImported) != IDYES)
        return false;
    zfsForm* parent = itemization.GetParentForm();
    if (!parent || itemization.GetParentField() == 0)
        return false;
    Unlink(*parent, itemization.GetParentField());
    return true;
}

ztfImportedAmounts::Ask ztfImportedAmounts::MessageBoxAsk(CWnd* owner) {
    return [owner](uint16_t textId, uint16_t style) {
        zafMessageBox box(zccResString(textId), style);
        return static_cast<int>(box.DoModal(owner));
    };
}

ztfImportedAmounts::Ask ztfImportedAmounts::HostAsk(zfmFormHost& host) {
    return [&host](uint16_t textId, uint16_t style) { return host.Ask(zccResString(textId).CStr(), nullptr, style); };
}
