#include "formdefs/zfdFormDef.h"

#include "formdefs/zfdFieldBlocks.h"

namespace {

std::optional<zccString> FindFieldText(const zfdFormDef& definition, uint16_t field) {
    zfdFieldTextBlock texts(&definition);
    zccCountedText text;
    if (texts.Load() != kStatusOk || texts.FindByField(field, text) != kStatusOk)
        return std::nullopt;
    return text.ToString();
}

} // namespace

zfdFormDef::zfdFormDef(zccStatus& status, ByteSpan header, uint16_t headerType) : zfdDefinition({}) {
    ReadIdentity(status, header, headerType, zfdFormHeader::kName, kMaxNameLength, zfdFormHeader::kRevision, true);
}

void zfdFormDef::ReleaseUnused() const {
    m_fields.ReleaseIfUnused();
    m_lines.ReleaseIfUnused();
    zfdDefinition::ReleaseUnused();
}

zccStatus zfdFormDef::LoadHeader(ByteSpan header, const zfdResourceRef& ref, uint16_t headerType) {
    bool isFull = false;
    const zccStatus status =
        MergeHeader(header, ref, headerType, zfdFormHeader::kFlags, zfdFormHeader::kFormatVersion, isFull);
    if (status != kStatusOk) {
        m_summary.maxCopies = 0;
    } else if (isFull) {
        m_summary.formKind = static_cast<uint16_t>(ReadHeaderNumber(header, headerType, zfdFormHeader::kKind));
        m_summary.maxCopies = static_cast<uint16_t>(ReadHeaderNumber(header, headerType, zfdFormHeader::kMaxCopies));
    }
    return status;
}

zccStatus zfdFormDef::LockTablesFirst(bool bigEndian) const {
    if (const zccStatus status = m_fields.Lock(*this, HasStoredFormat(), bigEndian))
        return status;
    const zccStatus status = m_lines.Lock(*this, HasStoredFormat());
    if (status != kStatusOk)
        m_fields.Unlock(*this);
    return status;
}

uint16_t zfdFormDef::GetRowCountOfField(uint16_t field) const {
    const zfdLineRecord* line = GetLineRecord(FindLineOfField(field));
    return line ? line->rowCount : 0;
}

char zfdFormDef::GetLineCodeOfField(uint16_t field) const {
    const zfdLineRecord* line = GetLineRecord(FindLineOfField(field));
    return line ? line->firstRowLabel : '\0';
}

zccStatus zfdFormDef::GetFieldInfo(uint16_t field, zfdFieldInfo& info) const {
    const zfdTableLock lock(*this);
    info = {};
    info.index = field;
    const zfdFieldRecord* record = GetFieldRecord(field);
    if (!record)
        return lock.GetStatus();

    info.name = record->name;
    info.label = MakeFieldLabel(record->name);
    info.type = record->type;
    info.attribute = record->attribute;
    info.flags = record->flags;
    info.value = record->value;
    info.inSecondPart = IsSecondaryField(field);
    info.isText = record->type == zfdFieldType::kCheckMark;
    info.onLine = record->Has(zfdFieldRecord::kOnLine);
    info.lineIndex = info.onLine ? FindLineOfField(field) : 0;
    if (const zfdLineRecord* line = GetLineRecord(info.lineIndex)) {
        info.rowCount = line->rowCount;
        info.firstField = line->firstField;
        info.lastField = line->lastField;
        info.firstRowLabel = line->firstRowLabel;
    }
    return kStatusOk;
}

zccStatus zfdFormDef::GetFieldInfoByName(const zccNameKey& name, zfdFieldInfo& info) const {
    const zfdTableLock lock(*this);
    return GetFieldInfo(FindField(name), info);
}

zccString zfdFormDef::GetFieldDescription(uint16_t field) const {
    if (const auto text = FindFieldText(*this, field))
        return *text;
    const zfdTableLock lock(*this);
    const zfdFieldRecord* record = GetFieldRecord(field);
    return record ? MakeFieldLabel(record->name) : zccString();
}

zccString zfdFormDef::GetFieldDescriptionByName(const zccNameKey& name) const {
    const zfdTableLock lock(*this);
    return FindFieldText(*this, FindField(name)).value_or(MakeFieldLabel(name));
}

zccStatus zfdFormDef::GetLinkedNamesOfLineIndex(uint16_t line, zccNameKey& name) const {
    const zfdTableLock lock(*this);
    const zfdLineRecord* record = GetLineRecord(line);
    if (!record)
        return lock.GetStatus();
    zfdDefFixedBlock links(this, zfdBlockType::kLinkedNames);
    zfdNamePairRecord link;
    const zccStatus status =
        links.Load() == kStatusOk ? links.FindRecordByKey(record->firstField, link) : kStatusKeyNotFound;
    name = link.GetFirstName();
    return status;
}

zccStatus zfdFormDef::GetLinkedNamesOfLine(const zccNameKey& lineKey, zccNameKey& name) const {
    const zfdTableLock lock(*this);
    return GetLinkedNamesOfLineIndex(FindLineIndexByKey(lineKey), name);
}

zccStatus zfdFormDef::GetItemizationFormName(uint16_t field, zccNameKey& name) const {
    const zfdTableLock lock(*this);
    const zfdFieldRecord* record = GetFieldRecord(field);
    return ::GetItemizationFormName(record ? record->type : 0, name);
}

zccStatus GetItemizationFormName(uint8_t fieldType, zccNameKey& name) {
    switch (fieldType) {
    case zfdFieldType::kInteger:
        name = "ITEMI";
        return kStatusOk;
    case zfdFieldType::kAmount:
        name = "ITEM";
        return kStatusOk;
    case zfdFieldType::kWholeAmount:
        name = "ITEMD";
        return kStatusOk;
    default:
        name = {};
        return kStatusNoItemizationForm;
    }
}
