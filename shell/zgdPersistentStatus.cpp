/*
 * Keeps a navigator's state as a record of a form set. Callers get the record from FindOrCreate
 * and change it through setters that mark it modified, while Write and Read carry the fields in
 * one fixed order.
 */
#include "shell/zgdPersistentStatus.h"

#include "foundation/zccArchive.h"
#include "foundation/zccStream.h"
#include "returndata/zfsFormSet.h"

#include <new>

namespace {

const zccClassInfo kInfo =
    zccClassInfo::Of<zgdPersistentStatus, zfsFormSet>("zgdPersistentStatus", zgdPersistentStatus::kClassId);
// Must stay below kInfo, since objects of one source file are initialized in the order of their
// definition.
const bool kRegistered = RegisterClassInfo(kInfo);

} // namespace

zgdPersistentStatus::zgdPersistentStatus(zccStatus& status, zfsFormSet& formSet) : zccPersistentBase(status, formSet) {}

const zccClassInfo& zgdPersistentStatus::Info() {
    return kInfo;
}

zgdPersistentStatus* zgdPersistentStatus::FindOrCreate(zccStatus& status, zfsFormSet* formSet) {
    if (status != kStatusOk || !formSet)
        return nullptr;
    if (auto* record = static_cast<zgdPersistentStatus*>(formSet->FindRecordByType(kClassId)))
        return record;
    auto* record = new (std::nothrow) zgdPersistentStatus(status, *formSet);
    if (!record) {
        status = kStatusOutOfMemory;
        return nullptr;
    }
    // The constructor reports failure through status, so a record made with an error is deleted
    // and the caller keeps that status.
    if (status != kStatusOk) {
        delete record;
        return nullptr;
    }
    return record;
}

BOOL zgdPersistentStatus::IsFlagSet(uint16_t flag) const {
    // Flag 3 tests mask 4; a flag above 32 falls on bit 0, as flag 0 does.
    return (m_stepFlags & FlagBit(flag)) != 0;
}

void zgdPersistentStatus::SetScreen(uint16_t screen) {
    m_screen = screen;
    MarkModified();
}

void zgdPersistentStatus::SetSecondScreen(uint16_t screen) {
    m_secondScreen = screen;
    MarkModified();
}

void zgdPersistentStatus::SetRunning(BOOL running) {
    m_running = running ? 1 : 0;
    MarkModified();
}

// Marks the record modified even when the flag already had this value.
void zgdPersistentStatus::SetFlag(uint16_t flag, BOOL on) {
    if (on)
        m_stepFlags |= FlagBit(flag);
    else
        m_stepFlags &= ~FlagBit(flag);
    MarkModified();
}

zccStatus zgdPersistentStatus::Write(zccStream& stream) {
    // Order and widths must match Read: four times 2 bytes and once 4, 12 bytes in all.
    return stream.PutUShort(m_screen)
        .PutUShort(m_secondScreen)
        .PutUShort(m_running)
        .PutUShort(m_reserved)
        .PutULong(m_stepFlags)
        .Status();
}

zccStatus zgdPersistentStatus::Read(zccArchive& archive, bool& valid) {
    valid = true;
    archive.ReadUShort(m_screen);
    archive.ReadUShort(m_secondScreen);
    archive.ReadUShort(m_running);
    archive.ReadUShort(m_reserved);
    archive.ReadULong(m_stepFlags);
    return archive.ReadStatus();
}
