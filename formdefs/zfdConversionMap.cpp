#include "formdefs/zfdConversionMap.h"

#include "formdefs/zfdTables.h"

namespace {

bool FindPositionOf(const std::map<zccNameKey, uint16_t>& positions, const zccNameKey& name, uint16_t& position) {
    const auto found = positions.find(name);
    if (found != positions.end())
        position = found->second;
    return found != positions.end();
}

} // namespace

void zfdBlockEntryA::Read(ByteReader& reader) {
    m_kind = reader.U8();
    m_name = ReadName(reader);
    m_linkedForm = m_kind == zfdFieldType::kLink ? ReadName(reader) : zccNameKey();
}

int zfdBlockEntryA::Compare(const zccObject* other) const {
    return m_name.Compare(static_cast<const zfdBlockEntryA*>(other)->m_name);
}

bool zfdBlockEntryA::ReadKind22(zccNameKey& name) const {
    if (m_kind == zfdFieldType::kLink)
        name = m_linkedForm;
    return m_kind == zfdFieldType::kLink;
}

bool zfdBlockEntryA::Locate(const zfdBlockEntryC& form, uint16_t position, zfdBlockEntryA& field) {
    return form.m_fields.Locate(size_t{position} - 1, field);
}

bool zfdBlockEntryA::Match(const zfdBlockEntryC& form, const zccNameKey& name, uint16_t& position) {
    if (!form.m_positions.empty())
        return FindPositionOf(form.m_positions, name, position);
    zfdBlockEntryA key, field;
    key.SetData(name);
    if (!form.m_fields.Find(key, field, &position))
        return false;
    ++position;
    return true;
}

zccStatus zfdBlockEntryA::CountMatches(zfdBlockEntryC& form) {
    form.ClearList();
    zfdBlockEntryA field;
    for (size_t i = 0; i < form.GetFieldCount(); ++i) {
        if (!form.m_fields.Locate(i, field))
            return kStatusNoDataToAttach;
        form.m_positions.emplace(field.GetName(), static_cast<uint16_t>(i + 1));
    }
    return kStatusOk;
}

void zfdBlockEntryB::Read(ByteReader& reader) {
    m_first = reader.U16();
    m_last = reader.U16();
    m_rows = reader.U16();
    m_label = reader.U8();
    m_name = ::ReadName(reader);
}

void zfdBlockEntryB::GetRange(uint16_t& first, uint16_t& last) const {
    first = m_first;
    last = m_last;
}

uint16_t zfdBlockEntryB::GetCount(const zfdBlockEntryC& form) {
    return form.m_ranges.GetCount();
}

bool zfdBlockEntryB::GetRangeAt(const zfdBlockEntryC& form, size_t index, zccNameKey& name, uint16_t& first,
                                uint16_t& last) {
    zfdBlockEntryB range;
    const bool found = form.m_ranges.ReadRecord(index, range);
    range.ReadName(name);
    range.GetRange(first, last);
    return found;
}

bool zfdBlockEntryB::ContainsIndex(const zfdBlockEntryC& form, uint16_t field) {
    zfdBlockEntryB range;
    for (size_t i = 0; form.m_ranges.ReadRecord(i, range); ++i) {
        if (range.m_first <= field && field <= range.m_last)
            return true;
    }
    return false;
}

bool zfdBlockEntryB::FindByKey(const zfdBlockEntryC& form, const zccNameKey& name, zfdBlockEntryB& range) {
    for (size_t i = 0; form.m_ranges.ReadRecord(i, range); ++i) {
        if (range.m_name == name)
            return true;
    }
    return false;
}

void zfdBlockEntryC::Read(ByteReader& reader) {
    ClearList();
    m_name = ReadName(reader);
    m_kindWord = reader.U8();
    m_kindByte = reader.U8();
    zfdBlockEntryA field;
    m_fields.ReadFrom(reader, field);
    m_ranges.ReadFrom(reader, zfdBlockEntryB());
}

int zfdBlockEntryC::Compare(const zccObject* other) const {
    return m_name.Compare(static_cast<const zfdBlockEntryC*>(other)->m_name);
}

zfdBlockTable::zfdBlockTable(const zfdDefinition* owner, uint16_t index, bool secondHalf, uint16_t map)
    : zccRecordListHandle(
          owner, map + (secondHalf ? zfdBlockType::kConversionMapSecondBase : zfdBlockType::kConversionMapBase),
          zfdIndexKind::Words) {
    SetIndex(index);
}

zccStatus zfdBlockTable::Load() {
    if (const zccStatus status = LoadAndAttach())
        return status;
    zfdBlockEntryC form;
    for (uint16_t position = 0; position < Count(); ++position) {
        if (!GetRecord(position, form))
            return FailLoad(kStatusNoDataToAttach);
        m_positions.emplace(form.GetName(), position);
    }
    return kStatusOk;
}

zccStatus zfdBlockTable::Unload() {
    m_positions.clear();
    return DetachAndUnload();
}

bool zfdBlockTable::FindIndex(const zccNameKey& name, uint16_t& position) const {
    return FindPositionOf(m_positions, name, position);
}

bool zfdBlockTable::FindRecord(const zccNameKey& name, zfdBlockEntryC& form) const {
    uint16_t position = 0;
    return FindIndex(name, position) && GetRecord(position, form);
}

void zfdPairedTable::SetTypeA(uint16_t index) {
    m_first.SetIndex(index);
    m_second.SetIndex(index);
}

void zfdPairedTable::SetTypeB(uint16_t guideType) {
    m_first.SetSubIndex(guideType);
    m_second.SetSubIndex(guideType);
}

zccStatus zfdPairedTable::Load() {
    if (const zccStatus status = m_first.Load())
        return status;
    const zccStatus status = m_second.Load();
    return status == kStatusResourceEmpty || status == kStatusNoSuchResource ? kStatusOk : status;
}

zccStatus zfdPairedTable::Release() {
    const zccStatus first = m_first.Unload();
    const zccStatus second = m_second.Unload();
    return first != kStatusOk ? first : second;
}

bool zfdPairedTable::LookupRect(const zccNameKey& name, zfdBlockEntryC& form) const {
    return m_first.FindRecord(name, form) || m_second.FindRecord(name, form);
}

bool zfdPairedTable::LookupRectB(const zccNameKey& name, uint16_t& position) const {
    if (m_first.FindIndex(name, position))
        return true;
    if (!m_second.FindIndex(name, position))
        return false;
    position += kFirstHalfSize;
    return true;
}

bool zfdPairedTable::GetEntry(uint16_t position, zfdBlockEntryC& form) const {
    if (position >= kFirstHalfSize && m_second.IsLoaded())
        return m_second.GetRecord(position - kFirstHalfSize, form);
    return m_first.GetRecord(position, form);
}
