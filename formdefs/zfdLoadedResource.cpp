#include "formdefs/zfdLoadedResource.h"

#include "foundation/zccResourceModule.h"
#include "platform/kernel/reset.h"

namespace {

// Made on demand and ended by the catalogue, so that it never depends on the order of static destruction.
zccResourceModule* sharedModule = nullptr;

const ResetHook resetSharedModule(ResetStage::FormDefs, zfdResourceRef::CloseSharedModule);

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

bool zfdLoadedResource::LockDiscarded(std::span<uint8_t>& bytes) {
    if (!m_block.IsDiscarded())
        return true;
    zccGlobalBlock fresh;
    if (m_ref.Load(fresh, m_type) != kStatusOk)
        return false;
    m_block.Replace(fresh);
    DropDerivatives();
    bytes = m_block.LockBytes();
    return true;
}
