#include "helptools/ztfWhatIfStatus.h"

#include "foundation/zccArchive.h"
#include "returndata/zfsReturnFile.h"

namespace {

const zccClassInfo kInfo =
    zccClassInfo::Of<ztfWhatIfStatus, zfsReturnFile>("ztfWhatIfStatus", ztfWhatIfStatus::kClassId);
const bool kRegistered = RegisterClassInfo(kInfo);

} // namespace

ztfWhatIfStatus::ztfWhatIfStatus(zccStatus& status, zfsReturnFile& returnFile)
    : zccPersistentBase(status, returnFile) {}

const zccClassInfo& ztfWhatIfStatus::Info() {
    return kInfo;
}

zccStatus ztfWhatIfStatus::Write(zccStream& stream) {
    return stream.PutUShort(m_flags).Status();
}

zccStatus ztfWhatIfStatus::Read(zccArchive& archive, bool& valid) {
    valid = true;
    archive.ReadUShort(m_flags);
    return archive.ReadStatus();
}

ztfWhatIfStatus* GetWhatIfStatus(zfsReturnFile* returnFile) {
    if (!returnFile)
        return nullptr;
    if (auto* record = static_cast<ztfWhatIfStatus*>(returnFile->FindRecordByType(ztfWhatIfStatus::kClassId)))
        return record;
    zccStatus status = kStatusOk;
    auto* record = new ztfWhatIfStatus(status, *returnFile);
    if (status == kStatusOk)
        return record;
    delete record;
    return nullptr;
}

bool IsWhatIfReturn(zfsReturnFile* returnFile) {
    const ztfWhatIfStatus* record = GetWhatIfStatus(returnFile);
    return record && (record->GetFlags() & ztfWhatIfStatus::kWhatIf) != 0;
}

void SetWhatIf(bool whatIf, zfsReturnFile& returnFile) {
    if (ztfWhatIfStatus* record = GetWhatIfStatus(&returnFile)) {
        const uint16_t flags = record->GetFlags();
        record->SetFlags(whatIf ? flags | ztfWhatIfStatus::kWhatIf : flags & ~ztfWhatIfStatus::kWhatIf);
    }
}
