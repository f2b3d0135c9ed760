#include "formdefs/zfdRecordArray.h"

#include "formdefs/zfdBisection.h"

namespace {

constexpr size_t kCountSize = 2;
constexpr size_t kWordEntrySize = 2;
constexpr size_t kLongEntrySize = 4;
constexpr size_t kAlignedTableStart = 4;
constexpr size_t kOutsideBlock = SIZE_MAX;

bool Refuse(zfdRecord& record) {
    record.Detach();
    return false;
}

bool Report(std::optional<size_t> hit, uint16_t* index) {
    if (hit && index)
        *index = static_cast<uint16_t>(*hit);
    return hit.has_value();
}

} // namespace

void zfdFixedRecordArray::Attach(ByteSpan data) {
    m_data = data;
    m_count = ByteReader(data, m_order).U16();
    Rewind();
}

bool zfdFixedRecordArray::ReadFrom(ByteReader& reader, const zfdRecord& record) {
    Attach(RemainingBytes(reader));
    reader.Skip(GetByteSize(record));
    if (!reader.Ok())
        Attach({});
    return reader.Ok();
}

size_t zfdFixedRecordArray::GetByteSize(const zfdRecord& record) const {
    return kCountSize + m_count * record.Size();
}

bool zfdFixedRecordArray::ReadRecord(size_t index, zfdRecord& record) const {
    return index < m_count ? record.Attach(BytesFrom(m_data, kCountSize + index * record.Size())) : Refuse(record);
}

bool zfdFixedRecordArray::Next(zfdRecord& record) {
    if (!ReadRecord(m_next, record))
        return false;
    ++m_next;
    return true;
}

bool zfdFixedRecordArray::Find(const zfdRecord& key, zfdRecord& record, uint16_t* index) const {
    if (m_sorted) {
        const auto probe = [&](size_t i) {
            return ReadRecord(i, record) ? std::optional(record.Compare(&key)) : std::nullopt;
        };
        return Report(Bisect(m_count, probe), index);
    }
    for (size_t i = 0; ReadRecord(i, record); ++i) {
        if (key.Compare(&record) == 0)
            return Report(i, index);
    }
    return false;
}

void zfdVarRecordArray::Attach(ByteSpan data) {
    m_data = data;
    m_count = ByteReader(data, m_order).U16();
    Rewind();
}

bool zfdVarRecordArray::ReadFrom(ByteReader& reader, zfdRecord& record) {
    Attach(RemainingBytes(reader));
    const size_t size = GetByteSize(record);
    if (size == 0)
        reader.Fail();
    reader.Skip(size);
    if (!reader.Ok())
        Attach({});
    return reader.Ok();
}

size_t zfdVarRecordArray::GetByteSize(zfdRecord& record) const {
    if (m_count == 0)
        return kCountSize;
    const size_t offset = LocateOffset(m_count - 1u, record);
    return record.Attach(BytesFrom(m_data, offset)) ? offset + record.Size() : 0;
}

bool zfdVarRecordArray::Locate(size_t index, zfdRecord& record) const {
    return index < m_count ? record.Attach(BytesFrom(m_data, LocateOffset(index, record))) : Refuse(record);
}

size_t zfdVarRecordArray::LocateOffset(size_t index, zfdRecord& record) const {
    ByteReader table(m_data, m_order);
    size_t offset = kCountSize;
    switch (m_indexKind) {
    case zfdIndexKind::None:
        for (; index > 0; --index) {
            if (!record.Attach(BytesFrom(m_data, offset)))
                return kOutsideBlock;
            offset += record.Size();
        }
        break;
    case zfdIndexKind::Words:
        offset = table.Seek(kCountSize + index * kWordEntrySize).U16();
        break;
    case zfdIndexKind::Longs:
        offset = static_cast<uint16_t>(table.Seek(kCountSize + index * kLongEntrySize).U32());
        break;
    case zfdIndexKind::AlignedPairs:
        offset = table.Seek(kAlignedTableStart + index * kLongEntrySize).U16();
        break;
    }
    return table.Ok() ? offset : kOutsideBlock;
}

size_t zfdVarRecordArray::GetFirstRecordOffset() const {
    switch (m_indexKind) {
    case zfdIndexKind::Words:
        return kCountSize + m_count * kWordEntrySize;
    case zfdIndexKind::Longs:
        return kCountSize + m_count * kLongEntrySize;
    case zfdIndexKind::AlignedPairs:
        return kAlignedTableStart + m_count * kLongEntrySize;
    default:
        return kCountSize;
    }
}

void zfdVarRecordArray::Rewind() {
    m_position = GetFirstRecordOffset();
    m_passed = 0;
}

bool zfdVarRecordArray::Next(zfdRecord& record) {
    if (m_passed >= m_count)
        return Refuse(record);
    if (!record.Attach(BytesFrom(m_data, m_position)))
        return false;
    m_position += record.Size();
    ++m_passed;
    return true;
}

bool zfdVarRecordArray::Find(const zfdRecord& key, zfdRecord& record, uint16_t* position) const {
    if (m_sorted && IsIndexed()) {
        const auto probe = [&](size_t i) {
            return Locate(i, record) ? std::optional(record.Compare(&key)) : std::nullopt;
        };
        return Report(Bisect(m_count, probe), position);
    }
    zfdVarRecordArray walk = *this;
    walk.Rewind();
    for (size_t i = 0; IsIndexed() ? Locate(i, record) : walk.Next(record); ++i) {
        if (key.Compare(&record) == 0)
            return Report(i, position);
    }
    return false;
}
