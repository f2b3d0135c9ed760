#include "interview/znvFormSetRecords.h"

#include "helptools/letters/zclPersistentInsertCodeCache.h"
#include "helptools/zclCheckDefinitions.h"
#include "interview/zfdCalcMessageList.h"
#include "interview/zfePersistentErrorList.h"
#include "interview/zinChecklist.h"
#include "interview/zinPCMStateList.h"
#include "interview/znvAlertingErrorList.h"
#include "interview/znvEntry.h"
#include "interview/znvErrorAlert.h"
#include "interview/znvNavAwareTargets.h"
#include "interview/znvProgramErrorSummary.h"
#include "returndata/zfsFormSet.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"
#include "shell/zafIdleRecalc.h"

#include <cassert>

zccStatus znvFormSetRecords::EnsureAlertRecord(zfsFormSet& formSet) {
    if (formSet.FindRecordByType(zfePersistentErrorList::kClassId))
        return kStatusOk;
    zccStatus status = kStatusOk;
    auto* record = new zfePersistentErrorList(status, formSet);
    if (status != kStatusOk)
        delete record;
    return status;
}

zccStatus znvFormSetRecords::ReleaseInsertCodeTable() {
    zclReleaseInsertCodeTable();
    return kStatusOk;
}

zccStatus znvFormSetRecords::BuildInsertCodeCache(zfsFormSet& formSet) {
    zfsReturnFile* returnFile = formSet.GetReturnFile();
    return returnFile ? zclPersistentInsertCodeCache::Build(*returnFile) : kStatusOk;
}

zccStatus znvFormSetRecords::EnsureCacheHelper(zfsFormSet& formSet) {
    return zclPersistentCacheHelper::Ensure(formSet);
}

std::unique_ptr<zfsMessageList> MakeProgramMessageList() {
    // The records that a return file may hold, whose registration must be part of the program.
    for (const zccClassInfo* info :
         {&zfePersistentErrorList::Info(), &zinPCMStateList::Info(), &zinPersistentTopicList::Info(),
          &zclPersistentInsertCodeCache::Info(), &zclPersistentCacheHelper::Info()})
        assert(FindClassInfo(info->name).classId == info->classId);
    return std::make_unique<znvAlertingErrorList>();
}

void InstallMessageList(zfdProductEnvironment& environment) {
    environment.SetAlertingErrorList(MakeProgramMessageList());
    environment.SetFormSetRecords(std::make_unique<znvFormSetRecords>());
}

void InstallErrorAlerts() {
    SetRecalcStepEndHandler([] {
        if (znvAlertingErrorList* list = GetAlertingErrorList())
            list->ShowHeldAlerts();
    });
    znvAlertingErrorList::SetSummaryRefresher([] {
        zafAppBase* app = GetAppBase();
        zafDocTarget* document = app ? app->GetActiveDocument() : nullptr;
        if (auto* summary =
                document ? document->GetTargetList().Find<znvErrorSummary>(znvErrorSummary::kName) : nullptr)
            summary->RefreshIfOpen();
    });
}

void RegisterErrorTargets(zafDocTarget& document, zfmFormHost* host) {
    document.GetTargetList().Add(new znvErrorAlertNavAware(&document));
    if (host) {
        document.GetTargetList().Add(new znvProgramErrorSummary(document, *host));
        document.GetTargetList().Add(new znvEntryNavAware(*host));
    }
}
