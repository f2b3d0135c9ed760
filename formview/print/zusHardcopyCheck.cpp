#include "formview/print/zusHardcopyCheck.h"

#include "app/shellconstants.h"
#include "app/zafIdleRecalc.h"
#include "formview/print/printconstants.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsMessageList.h"

namespace {

constexpr char kFilingWorksheet[] = "finfowks";
constexpr char kFilingFields[][4] = {"EF2", "EF1"};

} // namespace

BOOL zusPrintCheck::CheckPlanModeAndRecalc() {
    if (m_planMode && m_planMode()) {
        m_status = kStatusPlanMode;
    } else {
        zafRecalcJob job;
        if (!job.IsComplete())
            RunPendingRecalc(job.m_status, kBusyWindowThreshold, kIdsRecalculating, kBusyWindowMinimumTime, &job);
        if (job.m_status != kStatusOk)
            m_status = job.m_status;
        else if (m_errors && m_errors->Count() > 0)
            m_status = kStatusReturnHasErrors;
    }
    return m_status == kStatusOk;
}

void zusPrintCheck::SetFieldIfChanged(zfsForm& form, const zccNameKey& name, zfsValuePtr value) {
    if (form.LockCells() != kStatusOk)
        return;
    zccStatus status = kStatusOk;
    const zfsFieldCell* cell = form.FindCellByName(status, name, 0);
    const bool hasValue = cell && cell->HasValue();
    const bool equal = !value ? !hasValue : hasValue && cell->GetValue().Equals(*value);
    if (const uint16_t field = form.FindField(name); !equal && field != 0)
        form.SetFieldValue(field, 0, std::move(value));
    form.UnlockCells();
}

BOOL zusHardcopyCheck::Check() {
    if (!m_formSet)
        return TRUE;
    if (zfsForm* worksheet = m_formSet->FindForm(zccNameKey(kFilingWorksheet), 0)) {
        for (const char* field : kFilingFields)
            SetFieldIfChanged(*worksheet, zccNameKey(field), nullptr);
    }
    // Errors in the return do not stop printing on paper.
    return CheckPlanModeAndRecalc() || m_status == kStatusReturnHasErrors;
}
