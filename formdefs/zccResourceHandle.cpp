/*
 * Keeps one definition block locked between load and unload, and finds it again when the
 * definition has dropped blocks since. The stamp taken when a load succeeds decides whether the
 * held resource may be reused; a stamp of 0 goes with holding nothing. The array and list handles
 * load through LoadAtLeast and then attach their records to the block's bytes, so they must detach
 * them before the lock is given up.
 */
#include "formdefs/zccResourceHandle.h"

namespace {

constexpr size_t kCountSize = 2;
constexpr size_t kVersionHeaderSize = 8;

} // namespace

zccResourceHandle::~zccResourceHandle() {
    // A virtual Unload would not reach a derived class from a destructor, so the base unlocking is
    // called directly; it does nothing when not loaded.
    UnloadHeld();
}

void zccResourceHandle::Forget() {
    // Unload is virtual, so a derived handle can detach its records while the resource is still
    // held.
    if (m_loaded)
        Unload();
    m_resource = nullptr;
    m_stamp = 0;
}

void zccResourceHandle::SetOwner(const zfdDefinition* owner) {
    Forget();
    m_owner = owner;
}

void zccResourceHandle::SetType(uint16_t type) {
    Forget();
    m_type = type;
}

void zccResourceHandle::SetIndex(uint16_t index) {
    Forget();
    m_index = index;
}

void zccResourceHandle::SetSubIndex(uint16_t guideType) {
    Forget();
    m_subIndex = guideType;
}

void zccResourceHandle::StartFrom(const Location& found) {
    // A location carries no index, so a handle with an index or guide type has to do its own
    // lookup. Index 0 counts as set, because the optional is tested and not its value.
    if (m_loaded || m_index || m_subIndex || found.owner != m_owner || found.type != m_type)
        return;
    // The weak reference may have expired; the handle then ends up as Forget leaves it, with no
    // resource and stamp 0.
    m_resource = found.resource.lock();
    m_stamp = m_resource ? found.stamp : 0;
}

void zccResourceHandle::Acquire() {
    // With an unchanged definition, LoadHeld comes here only because Lock failed. The block is
    // then given up without a new lookup, and the load reports kStatusNoSuchResource.
    if (!m_owner->ChangedSince(m_stamp))
        m_resource = nullptr;
    else if (m_index && m_subIndex)
        m_owner->ReacquireResource(m_resource, m_type, *m_subIndex, *m_index);
    else
        m_resource = m_owner->AcquireResourceAt(m_type, m_index ? *m_index : zfdDefinition::kFirstSource);
}

zccStatus zccResourceHandle::FailLoad(zccStatus status) {
    Unload();
    return status;
}

zccStatus zccResourceHandle::LoadAtLeast(size_t size) {
    if (const zccStatus status = LoadHeld())
        return status;
    return GetData().size() >= size ? kStatusOk : FailLoad(kStatusNoDataToAttach);
}

zccStatus zccResourceHandle::LoadVersioned(ByteSpan& body) {
    if (const zccStatus status = LoadAtLeast(kVersionHeaderSize))
        return status;
    ByteReader reader(GetData(), ByteOrder::Big);
    const uint32_t version = reader.U32();
    const uint32_t oldestProgram = reader.U32();
    if (const zccStatus status = CheckBlockVersions(kProgramBlockVersion, kOldestBlockVersion, version, oldestProgram))
        return FailLoad(status);
    body = RemainingBytes(reader);
    return kStatusOk;
}

zccStatus CheckBlockVersions(uint32_t programVersion, uint32_t oldestAcceptedBlock, uint32_t blockVersion,
                             uint32_t oldestProgramOfBlock) {
    // With program version 5, a block of version 7 is refused if it needs at least program 6, but
    // accepted if program 4 can read it. Equal versions pass both tests.
    if (blockVersion > programVersion && oldestProgramOfBlock > programVersion)
        return kStatusProgramTooOld;
    if (blockVersion < programVersion && blockVersion < oldestAcceptedBlock)
        return kStatusBlockTooOld;
    return kStatusOk;
}

zccStatus zccRecordArrayHandle::LoadAndAttach() {
    const zccStatus status = LoadAtLeast(kCountSize);
    // Attaching after a failed load is intended: GetData() is then empty, so no records of an
    // earlier block remain.
    m_records.Attach(GetData());
    return status;
}

zccStatus zccRecordArrayHandle::DetachAndUnload() {
    m_records.Attach({});
    return zccResourceHandle::Unload();
}

zccStatus zccRecordArrayHandle::GetRecord(size_t index, zfdRecord& record) const {
    if (m_records.ReadRecord(index, record))
        return kStatusOk;
    return index < Count() ? kStatusNoDataToAttach : kStatusBadIndex;
}

zccStatus zccRecordListHandle::LoadAndAttach() {
    const zccStatus status = LoadAtLeast(kCountSize);
    m_records.Attach(GetData());
    return status;
}

zccStatus zccRecordListHandle::DetachAndUnload() {
    m_records.Attach({});
    return zccResourceHandle::Unload();
}

zccStatus zccRecordListHandle::GetRecord(size_t index, zfdRecord& record) const {
    if (m_records.Locate(index, record))
        return kStatusOk;
    return index < Count() ? kStatusNoDataToAttach : kStatusBadIndex;
}
