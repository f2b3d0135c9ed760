#include "import/zimConversionSource.h"

#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsProductContext.h"
#include "returndata/zfsReturnFile.h"

namespace {

const zccClassInfo kInfo =
    zccClassInfo::Of<zimConversionSource, zfsFormSet>("zimConversionSource", zimConversionSource::kClassId);
const bool kRegistered = RegisterClassInfo(kInfo);

constexpr uint16_t kKindCount = 32;

zfsFormSet* ActiveFormSet() {
    zfdProductEnvironment* environment = GetProductEnvironment();
    zfsProductContext* context = environment ? environment->GetProductContext() : nullptr;
    zfsReturnFile* file = context ? context->GetActiveReturn() : nullptr;
    return file ? file->GetActiveFormSet() : nullptr;
}

} // namespace

zimConversionSource::zimConversionSource(zccStatus& status, zfsFormSet& formSet) : zccPersistentBase(status, formSet) {
    static_cast<void>(kRegistered);
}

const zccClassInfo& zimConversionSource::Info() {
    static_cast<void>(kRegistered);
    return kInfo;
}

zccStatus zimConversionSource::Write(zccStream& stream) {
    return stream.PutULong(m_kinds).Status();
}

zccStatus zimConversionSource::Read(zccArchive& archive, bool& valid) {
    uint32_t kinds = 0;
    archive.ReadULong(kinds);
    if (const zccStatus status = archive.ReadStatus())
        return status;
    m_kinds = kinds;
    valid = true;
    return kStatusOk;
}

zimConversionSource* zimConversionSource::FindOrCreate(zccStatus& status, zfsFormSet* formSet) {
    if (status != kStatusOk || !formSet)
        return nullptr;
    if (auto* record = dynamic_cast<zimConversionSource*>(formSet->FindRecordByType(kClassId)))
        return record;
    auto* record = new zimConversionSource(status, *formSet);
    if (status != kStatusOk) {
        delete record;
        return nullptr;
    }
    return record;
}

zimConversionSource* zimConversionSource::GetForActiveReturn() {
    zccStatus status = kStatusOk;
    return FindOrCreate(status, ActiveFormSet());
}

bool zimConversionSource::WasImportedBy(uint16_t kind) {
    const zimConversionSource* record = kind < kKindCount ? GetForActiveReturn() : nullptr;
    return record && (record->m_kinds & (uint32_t{1} << kind));
}

void zimConversionSource::MarkImportedBy(uint16_t kind) {
    zimConversionSource* record = kind < kKindCount ? GetForActiveReturn() : nullptr;
    if (!record)
        return;
    record->m_kinds |= uint32_t{1} << kind;
    record->MarkModified();
}

void zimConversionSource::ClearImportKinds() {
    if (zimConversionSource* record = GetForActiveReturn()) {
        record->m_kinds = 0;
        record->MarkModified();
    }
}
