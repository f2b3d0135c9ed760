#include "formdefs/zfdLoadedResource.h"

#include "foundation/zccResourceModule.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/reset.h"

#include <utility>

namespace {

// Made on demand and ended by the catalogue, so that it never depends on the order of static destruction.
zccResourceModule* sharedModule = nullptr;

const ResetHook resetSharedModule(ResetStage::FormDefs, zfdResourceRef::CloseSharedModule);

// The resources that keep a lock of their block, the last linked first.
zfdLoadedResource* firstKeeper = nullptr;

const bool releasesBeforeDiscards = AddGlobalDiscardHook(zfdLoadedResource::ReleaseUnusedBlocks);

zccStatus SwitchSharedModule(const zfdDefinitionFile& file) {
    if (!sharedModule)
        sharedModule = new zccResourceModule;
    return sharedModule->SetPath(file.path);
}

} // namespace

zccStatus zfdResourceRef::Load(zccGlobalBlock& block, uint16_t type) const {
    const zccStatus status = SwitchSharedModule(*m_file);
    return status != kStatusOk ? status : sharedModule->LoadResource(block, type, m_id);
}

bool zfdResourceRef::IsReachable() const {
    return SwitchSharedModule(*m_file) == kStatusOk;
}

bool zfdResourceRef::Exists(uint16_t type) const {
    if (!IsReachable())
        return false;
    if (!sharedModule->Library())
        return sharedModule->HasResource(type, m_id);
    // A library tells only by handing the resource over.
    zccGlobalBlock probe;
    return sharedModule->LoadResource(probe, type, m_id) == kStatusOk;
}

void zfdResourceRef::CloseSharedModule() {
    delete std::exchange(sharedModule, nullptr);
}

int zfdLoadedResource::CompareKey(uint16_t type, uint16_t index) const {
    return ThreeWay(std::pair(m_type, m_index), std::pair(type, index));
}

zfdLoadedResource::~zfdLoadedResource() {
    if (m_keepsBlock)
        ReleaseBlock();
}

bool zfdLoadedResource::LockBlock() {
    // A block that is there locks at the first try; only one that fails is asked whether it was discarded.
    std::span<uint8_t> bytes = m_block.LockBytes();
    if (!bytes.data()) {
        if (!m_block.IsDiscarded())
            return true;
        zccGlobalBlock fresh;
        if (m_ref.Load(fresh, m_type) != kStatusOk)
            return false;
        m_block.Replace(fresh);
        DropDerivatives();
        bytes = m_block.LockBytes();
        if (!bytes.data())
            return true;
    } else if (bytes.data() != m_released.data() || bytes.size() != m_released.size()) {
        // What was made of the bytes where they lay when the lock went does not describe them where they lie now.
        // (The system moves a block only when it is resized, through GetBlock, which has dropped it already.)
        DropDerivatives();
    }
    m_data = bytes;
    m_keepsBlock = true;
    m_releaseWhenUnused = false;
    m_previousKeeper = nullptr;
    m_nextKeeper = std::exchange(firstKeeper, this);
    if (m_nextKeeper)
        m_nextKeeper->m_previousKeeper = this;
    return true;
}

void zfdLoadedResource::ReleaseBlock() {
    (m_previousKeeper ? m_previousKeeper->m_nextKeeper : firstKeeper) = m_nextKeeper;
    if (m_nextKeeper)
        m_nextKeeper->m_previousKeeper = m_previousKeeper;
    m_previousKeeper = m_nextKeeper = nullptr;
    m_keepsBlock = false;
    m_releaseWhenUnused = false;
    m_released = std::exchange(m_data, {});
    m_block.Unlock();
}

zccDiscardableBlock& zfdLoadedResource::GetBlock() {
    if (m_keepsBlock && m_lockCount == 0)
        ReleaseBlock();
    else
        m_releaseWhenUnused = m_keepsBlock;
    DropDerivatives();
    return m_block;
}

void zfdLoadedResource::ReleaseUnusedBlocks() {
    for (zfdLoadedResource* resource = firstKeeper; resource;) {
        zfdLoadedResource* const next = resource->m_nextKeeper;
        if (resource->m_lockCount == 0)
            resource->ReleaseBlock();
        resource = next;
    }
}
