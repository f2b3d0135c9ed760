/*
 * Decodes the field and line resources of a form definition into vectors of records and searches
 * them. Both Lock operations go through LockParts, which loads two consecutive resource types,
 * hands their bytes to a part reader and keeps the records only when both parts are intact.
 * ForEachRecord checks the count against the size and gives the decoders a reader limited to one
 * record. Searches see records only while a lock is held, since Records() is empty otherwise.
 */
#include "formdefs/zfdTables.h"

#include "formdefs/zccResourceHandle.h"
#include "formdefs/zccTextRecords.h"

// A part is a u16 count and the records. In the older, stored format it is a u32 byte size and larger records:
//
//     field (24 bytes)  +0 name, zero-terminated   +8 u16 flags   +10 u16 value   +14 type
//     line (10 bytes)   +0 u16 first field   +2 u16 last field   +4 u16 row count   +7 label of the first row
//
// and the first record of the first field part is a placeholder.

namespace {

constexpr size_t kFieldSize = 14;
constexpr size_t kStoredFieldSize = 24;
constexpr size_t kStoredFieldTypeOffset = 14;
constexpr size_t kLineSize = 16;
constexpr size_t kStoredLineSize = 10;

zfdFieldRecord ReadField(ByteReader& reader) {
    zfdFieldRecord field;
    field.name = ReadName(reader);
    field.type = reader.U8();
    field.attribute = reader.U8();
    field.flags = reader.U16();
    field.value = reader.U16();
    return field;
}

zfdFieldRecord ReadStoredField(ByteReader& reader) {
    zfdFieldRecord field;
    field.name = ReadName(reader);
    field.flags = reader.U16();
    field.value = reader.U16();
    // Flags and value end at offset 12, so the type needs a seek to 14. The stored format supplies
    // no attribute, which keeps its default of 0.
    field.type = reader.Seek(kStoredFieldTypeOffset).U8();
    return field;
}

zfdLineRecord ReadLine(ByteReader& reader, bool storedFormat) {
    zfdLineRecord line;
    // A stored line has no key, so the reader must not move here: the first field is at offset 0
    // in that format and at offset 8 in the current one.
    line.key =
        zccNameKey::FromBytes(storedFormat ? Bytes(zccNameKey::kSize).data() : reader.Take(zccNameKey::kSize).data());
    line.firstField = reader.U16();
    line.lastField = reader.U16();
    line.rowCount = reader.U16();
    // The three numbers of a stored line end at offset 6, but its label is at 7. In the current
    // format the label follows at once, at 14.
    if (storedFormat)
        reader.Skip(1);
    line.firstRowLabel = static_cast<char>(reader.U8());
    return line;
}

// Hands each record to the visitor; false when the part is shorter than it says.
template <typename Visitor>
bool ForEachRecord(ByteSpan data, bool storedFormat, ByteOrder countOrder, size_t recordSize, Visitor visit) {
    ByteReader reader(data, storedFormat ? ByteOrder::Little : countOrder);
    // The stored byte size is rounded down to whole records: 50 bytes of 24-byte records count as
    // 2.
    const size_t count = storedFormat ? reader.U32() / recordSize : reader.U16();
    // Dividing the remaining bytes avoids a product that could overflow. With 100 bytes left and
    // records of 14, a count of 7 passes and 8 fails; bytes after the last record are ignored.
    if (!reader.Ok() || count > reader.Remaining() / recordSize)
        return false;
    for (size_t i = 0; i < count; ++i) {
        // A reader for each record means that a visitor which reads only part of it, or skips it,
        // cannot shift the next one. It is not given countOrder, which applies to the count alone.
        ByteReader record(reader.Take(recordSize));
        visit(i, record);
    }
    return true;
}

bool ReadFieldPart(ByteSpan data, bool secondPart, bool storedFormat, ByteOrder countOrder,
                   std::vector<zfdFieldRecord>& fields) {
    const size_t recordSize = storedFormat ? kStoredFieldSize : kFieldSize;
    return ForEachRecord(data, storedFormat, countOrder, recordSize, [&](size_t i, ByteReader& record) {
        // Dropping the placeholder gives the first real field index 1: three stored records yield
        // two fields.
        if (storedFormat && !secondPart && i == 0)
            return;
        fields.push_back(storedFormat ? ReadStoredField(record) : ReadField(record));
        if (secondPart)
            fields.back().attribute = 0;
    });
}

// The unnamed parameter is there to match the PartReader signature.
bool ReadLinePart(ByteSpan data, bool, bool storedFormat, ByteOrder countOrder, std::vector<zfdLineRecord>& lines) {
    return ForEachRecord(data, storedFormat, countOrder, storedFormat ? kStoredLineSize : kLineSize,
                         [&](size_t, ByteReader& record) { lines.push_back(ReadLine(record, storedFormat)); });
}

// The index, from 1, of the first matching record; 0 when there is none.
template <typename Record, typename Predicate>
uint16_t IndexWhere(std::span<const Record> records, Predicate matches) {
    // Of several matches the lowest index wins. The cast loses nothing, because LockParts keeps at
    // most 65534 records.
    const auto hit = std::ranges::find_if(records, matches);
    return hit == records.end() ? 0 : static_cast<uint16_t>(hit - records.begin() + 1);
}

} // namespace

template <typename Record>
zccStatus zfdTable<Record>::LockParts(const zfdDefinition& definition, uint16_t firstType, PartReader readPart,
                                      bool storedFormat, ByteOrder countOrder) {
    const bool current = m_source == &definition && m_countOrder == countOrder && !definition.ChangedSince(m_stamp);
    // The reset comes before reading, so that a failure leaves no source that would make the next
    // lock take the table as current.
    if (!IsLocked() && !current) {
        *this = {};
        std::vector<Record> records;
        for (const bool secondPart : {false, true}) {
            const uint16_t type = firstType + secondPart;
            // Set on both passes, so the value that stays is the count before the second part.
            // With 40 records in the first part and 5 in the second it is 40, and indexes from 41
            // belong to the second.
            m_firstPartCount = static_cast<uint16_t>(records.size());
            zccResourceHandle part(&definition, type);
            // A part that does not load passes as an empty one only if LoadResourcesUpTo answers 0
            // and the sources are reachable. Without the second test, a file that cannot be opened
            // would look like a form without records.
            const bool intact = part.Load() == kStatusOk
                                    ? readPart(part.GetData(), secondPart, storedFormat, countOrder, records)
                                    : definition.LoadResourcesUpTo(type, 1) == 0 && definition.AreSourcesReachable();
            // The last index stays unused, so that a 16-bit loop over all records ends.
            if (!intact || records.size() >= UINT16_MAX)
                return kStatusNoDataToAttach;
        }
        // Reached only when both parts are decoded, so source, order and stamp describe the
        // records stored with them. The next lock compares all three before it reuses the records.
        m_records = std::move(records);
        m_source = &definition;
        m_countOrder = countOrder;
        m_stamp = definition.GetAcquisitionStamp();
    }
    // Counted only on success: a caller whose lock failed must not unlock.
    ++m_lockCount;
    return kStatusOk;
}

zccStatus zfdFieldTable::Lock(const zfdDefinition& definition, bool storedFormat, bool bigEndian) {
    return LockParts(definition, zfdBlockType::kFields, ReadFieldPart, storedFormat, OrderOf(bigEndian));
}

uint16_t zfdFieldTable::FindByName(const zccNameKey& name) const {
    return IndexWhere(Records(), [&](const zfdFieldRecord& field) { return field.name == name; });
}

zccStatus zfdLineTable::Lock(const zfdDefinition& definition, bool storedFormat) {
    return LockParts(definition, zfdBlockType::kLines, ReadLinePart, storedFormat, ByteOrder::Little);
}

uint16_t zfdLineTable::FindLineOfField(uint16_t field) const {
    return IndexWhere(Records(), [field](const zfdLineRecord& line) {
        // Both ends are inclusive: a line from 5 to 9 holds field 9. Field 0 means no field and
        // must not match a line whose first field is 0.
        return field != 0 && line.firstField <= field && field <= line.lastField;
    });
}

uint16_t zfdLineTable::FindLineByKey(const zccNameKey& key) const {
    return IndexWhere(Records(), [&](const zfdLineRecord& line) { return line.key == key; });
}
