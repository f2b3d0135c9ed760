#include "formview/print/zusHardcopyCheck.h"

#include "formview/print/printconstants.h"
#include "foundation/zccFile.h"
#include "foundation/zccFileStream.h"
#include "platform/kernel/reset.h"
#include "platform/kernel/system.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsMessageList.h"
#include "returndata/zfsReturnFile.h"
#include "shell/shellconstants.h"
#include "shell/zafIdleRecalc.h"

namespace {

constexpr char kFilingWorksheet[] = "finfowks";
constexpr char kFilingFields[][4] = {"EF2", "EF1"};
constexpr char kReturnFilePrefix[] = "HVX";
// Whatever the amount of pending work, the return file is written without the busy window.
constexpr uint16_t kNoBusyWindow = 65535;

// Program-wide: set once by the program before any print, undone by the tests that set their own.
zusPrintCheckMaker& TheCheckMaker() {
    static zusPrintCheckMaker s_maker;
    return s_maker;
}
const ResetHook s_resetCheckMaker(ResetStage::Application, [] { TheCheckMaker() = {}; });

} // namespace

void SetPrintCheckMaker(zusPrintCheckMaker maker) {
    TheCheckMaker() = std::move(maker);
}

const zusPrintCheckMaker& GetPrintCheckMaker() {
    return TheCheckMaker();
}

zusPrintCheck::~zusPrintCheck() {
    DeleteReturnFile();
}

void zusPrintCheck::DeleteReturnFile() {
    if (!m_returnFileName.IsEmpty())
        DeleteFile(m_returnFileName.CStr());
    m_returnFileName = zccString();
}

zccStatus zusPrintCheck::WriteReturnFile(zfsReturnFile& returnFile, zccString& name) {
    zafRecalcJob job;
    if (!job.IsComplete())
        RunPendingRecalc(job.m_status, kNoBusyWindow, kIdsRecalculating, kBusyWindowMinimumTime, &job);
    DeleteReturnFile();
    name = zccString();
    const std::string path = GetTempFileName(kReturnFilePrefix);
    if (path.empty())
        return kStatusOpenFailed;
    m_returnFileName = zccString(path.c_str());
    zccStatus status = kStatusOk;
    {
        zccFileOutStream stream(status, path, zccStreamMode::Text, zccOpenMode::Create);
        if (status == kStatusOk)
            status = returnFile.SaveText(stream, false, false);
        if (status == kStatusOk)
            status = stream.Commit();
    }
    // A return file that is not whole is no use to anyone and holds the user's data: it goes at once.
    if (status != kStatusOk)
        DeleteReturnFile();
    else
        name = m_returnFileName;
    return status;
}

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
