#include "interview/znvFormSetRecords.h"

#include "interview/zfdCalcMessageList.h"
#include "interview/zfePersistentErrorList.h"
#include "returndata/zfsFormSet.h"

zccStatus znvFormSetRecords::EnsureAlertRecord(zfsFormSet& formSet) {
    if (formSet.FindRecordByType(zfePersistentErrorList::kClassId))
        return kStatusOk;
    zccStatus status = kStatusOk;
    auto* record = new zfePersistentErrorList(status, formSet);
    if (status != kStatusOk)
        delete record;
    return status;
}

void InstallMessageList(zfdProductEnvironment& environment) {
    environment.SetAlertingErrorList(std::make_unique<zfdCalcMessageList>(true));
    environment.SetFormSetRecords(std::make_unique<znvFormSetRecords>());
}
