#include "auditor/zrvChoice.h"

#include "returndata/zfsFormSet.h"
#include "returndata/zfsRecordIO.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"

namespace {

const zccClassInfo kInfo = zccClassInfo::Of<zrvChoice, zfsFormSet>("zrvChoice", zrvChoice::kClassId);
const bool kRegistered = RegisterClassInfo(kInfo);

constexpr size_t kStoredBytes = 4 + 2;

} // namespace

zrvChoice::zrvChoice(zccStatus& status, zfsFormSet& formSet) : zccPersistentBase(status, formSet) {
    static_cast<void>(kRegistered);
}

const zccClassInfo& zrvChoice::Info() {
    static_cast<void>(kRegistered);
    return kInfo;
}

zrvChoice* zrvChoice::FindOrCreate(zccStatus& status, zfsFormSet* formSet) {
    if (status != kStatusOk || !formSet)
        return nullptr;
    if (auto* found = dynamic_cast<zrvChoice*>(formSet->FindRecordByType(kClassId)))
        return found;
    zccStatus made = kStatusOk;
    auto* choice = new zrvChoice(made, *formSet);
    if (made != kStatusOk) {
        delete choice;
        status = kStatusOutOfMemory;
        return nullptr;
    }
    return choice;
}

zrvChoice* zrvChoice::FindOrCreate(zccStatus& status) {
    zafAppBase* app = GetAppBase();
    zafDocTarget* document = app ? app->GetActiveDocument() : nullptr;
    return FindOrCreate(status, document ? document->GetCurrentFormSet() : nullptr);
}

zccStatus zrvChoice::Write(zccStream& stream) {
    return stream.PutULong(m_mask).PutUShort(m_currentCheck).Status();
}

zccStatus zrvChoice::Read(zccArchive& archive, bool& valid) {
    valid = false;
    if (!archive.HasStream())
        return kStatusNoStream;
    // Whatever stops the six bytes from being read, the end of the record included, makes it a bad one.
    zccStatus status = kStatusOk;
    FailIf(status, archive.BytesLeft() < kStoredBytes, kStatusBadRecord);
    const uint32_t mask = ReadLong(status, archive);
    const uint16_t current = ReadWord(status, archive);
    if (status != kStatusOk)
        return kStatusBadRecord;
    m_mask = mask;
    m_currentCheck = current;
    valid = true;
    return kStatusOk;
}

void zrvChoice::SetMask(uint32_t mask) {
    if (mask == m_mask)
        return;
    m_mask = mask;
    MarkModified();
}

void zrvChoice::ClearMask() {
    SetMask(0);
}

void zrvChoice::SelectCheck(uint32_t check) {
    if (check < kChoiceBits)
        SetMask(m_mask | uint32_t{1} << check);
}

void zrvChoice::DeselectCheck(uint32_t check) {
    if (check < kChoiceBits)
        SetMask(m_mask & ~(uint32_t{1} << check));
}

void zrvChoice::SetCurrentCheck(uint16_t check) {
    if (check == m_currentCheck)
        return;
    m_currentCheck = check;
    MarkModified();
}
