#include "formdefs/zccCodeRecord.h"

#include "formdefs/zfdBisection.h"

namespace {

constexpr size_t kFixedSize = 14;

} // namespace

int zccCodeRecord::Compare(const zccObject* other) const {
    return GetName1().Compare(static_cast<const zccCodeRecord*>(other)->GetName1());
}

void zccCodeRecord::Read(ByteReader& reader) {
    const uint8_t length = reader.U8();
    ByteReader variablePart(reader.Seek(kFixedSize).Take(length));
    for (zccNameKey& name : m_names)
        name = ReadPascalName(variablePart);
    for (std::string_view& text : m_texts)
        text = ReadCountedText(variablePart);
    if (!variablePart.Ok())
        reader.Fail();
}

zccStatus zccCodeRecordHandle::SearchCode(uint16_t code, uint8_t part, uint16_t& position) const {
    uint16_t candidate = 0;
    const auto probe = [&](size_t rank) -> std::optional<int> {
        zccCodeRecord record;
        if (!m_records.Locate(rank, record))
            return std::nullopt;
        candidate = record.Word1();
        if (!m_records.Locate(candidate, record))
            return std::nullopt;
        return ThreeWay(std::pair(record.Code(), record.Byte10()), std::pair(code, part));
    };
    if (!Bisect(Count(), probe))
        return kStatusNoImportLink;
    position = candidate;
    return kStatusOk;
}

zccStatus zccCodeRecordHandle::GetByCodeAndPart(uint16_t code, uint8_t part, zccCodeRecord& record) const {
    uint16_t position = 0;
    record.Detach();
    const zccStatus status = SearchCode(code, part, position);
    return status != kStatusOk ? status : GetRecord(position, record);
}

bool zccCodeRecordHandle::ScanForName(const zccNameKey& firstName, const zccNameKey& otherName,
                                      std::optional<uint16_t> word7, std::vector<zccCodeRecord>& found) const {
    const size_t before = found.size();
    zccCodeRecord record;
    for (size_t i = 0; m_records.Locate(i, record); ++i) {
        if (record.GetName1() == firstName && record.NameMatches(otherName) && (!word7 || record.Word7() == *word7))
            found.push_back(record);
    }
    return found.size() > before;
}
