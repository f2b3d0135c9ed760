#include "import/zcvUpdateDataVersion.h"

#include "returndata/zfsFormSet.h"

namespace {

const zccClassInfo kInfo =
    zccClassInfo::Of<zcvUpdateDataVersion, zfsFormSet>("zcvUpdateDataVersion", zcvUpdateDataVersion::kClassId);
const bool kRegistered = RegisterClassInfo(kInfo);

} // namespace

zcvUpdateDataVersion::zcvUpdateDataVersion(zccStatus& status, zfsFormSet& formSet)
    : zccPersistentBase(status, formSet) {
    static_cast<void>(kRegistered);
}

const zccClassInfo& zcvUpdateDataVersion::Info() {
    static_cast<void>(kRegistered);
    return kInfo;
}

zccStatus zcvUpdateDataVersion::Write(zccStream& stream) {
    return stream.PutULong(m_dataVersion).PutUShort(m_entryIndex).Status();
}

zccStatus zcvUpdateDataVersion::Read(zccArchive& archive, bool& valid) {
    uint32_t dataVersion = 0;
    uint16_t entryIndex = 0;
    archive.ReadULong(dataVersion);
    archive.ReadUShort(entryIndex);
    if (const zccStatus status = archive.ReadStatus())
        return status;
    valid = true;
    const zfsFormSet* formSet = GetFormSet();
    if (formSet && formSet->GetDefinitionsChanged())
        return kStatusOk;
    m_dataVersion = dataVersion;
    m_entryIndex = entryIndex;
    return kStatusOk;
}

void zcvUpdateDataVersion::Set(uint32_t dataVersion, uint16_t entryIndex) {
    m_dataVersion = dataVersion;
    m_entryIndex = entryIndex;
    MarkModified();
}

zcvUpdateDataVersion* zcvUpdateDataVersion::Find(const zfsFormSet& formSet, uint16_t entryIndex) {
    for (zccPersistentBase* record : formSet.Records()) {
        auto* stamp = record->IsClassId(kClassId) ? dynamic_cast<zcvUpdateDataVersion*>(record) : nullptr;
        if (stamp && stamp->m_entryIndex == entryIndex)
            return stamp;
    }
    return nullptr;
}
