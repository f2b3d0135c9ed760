#pragma once

// Views of counted runs of records. Every operation that hands out a record answers false, and leaves the record
// view detached, when the index is beyond the count or the record does not lie inside the block.

#include "formdefs/zfdRecord.h"

// u16 count, then the records, all of the size that the record view reports.
class zfdFixedRecordArray {
public:
    explicit zfdFixedRecordArray(bool sorted = false, bool bigEndian = false)
        : m_sorted(sorted), m_order(OrderOf(bigEndian)) {}

    // The data runs from the count word to the end of the block; no data detaches.
    void Attach(ByteSpan data);
    // Attaches at the reader's position and moves the reader past the array, or fails it.
    bool ReadFrom(ByteReader& reader, const zfdRecord& record);
    ByteSpan GetData() const { return m_data; }

    uint16_t GetCount() const { return m_count; }
    size_t GetByteSize(const zfdRecord& record) const;
    bool ReadRecord(size_t index, zfdRecord& record) const;

    void Rewind() { m_next = 0; }
    bool Next(zfdRecord& record);
    // Binary search when sorted, else the first equal record. The record view holds the hit.
    bool Find(const zfdRecord& key, zfdRecord& record, uint16_t* index = nullptr) const;

private:
    bool m_sorted;
    ByteOrder m_order;
    ByteSpan m_data;
    uint16_t m_count = 0;
    uint16_t m_next = 0;
};

// How a variable-record list finds record i. Offsets count from the count word.
enum class zfdIndexKind : uint16_t {
    None = 0,         // the records follow the count, one after the other
    Words = 1,        // u16 offsets at +2
    Longs = 2,        // u32 entries at +2, whose low 16 bits are the offset
    AlignedPairs = 3, // 4-byte entries at +4, whose first word is the offset
};

// u16 count, an offset table as the index kind says, then records of varying size.
class zfdVarRecordArray {
public:
    explicit zfdVarRecordArray(zfdIndexKind indexKind = zfdIndexKind::None, bool sorted = false, bool bigEndian = false)
        : m_indexKind(indexKind), m_sorted(sorted), m_order(OrderOf(bigEndian)) {}

    // The data runs from the count word to the end of the block; no data detaches.
    void Attach(ByteSpan data);
    // Attaches at the reader's position and moves the reader past the list, or fails it. The record view is scratch.
    bool ReadFrom(ByteReader& reader, zfdRecord& record);
    ByteSpan GetData() const { return m_data; }

    uint16_t GetCount() const { return m_count; }
    bool IsIndexed() const { return m_indexKind != zfdIndexKind::None; }
    // From the count word to the end of the last record; 0 when that record is damaged. The record view is scratch.
    size_t GetByteSize(zfdRecord& record) const;
    bool Locate(size_t index, zfdRecord& record) const;

    void Rewind();
    bool Next(zfdRecord& record);
    // Binary search when sorted and indexed, else the first equal record. The record view holds the hit.
    bool Find(const zfdRecord& key, zfdRecord& record, uint16_t* position = nullptr) const;
    bool FindRecord(const zfdRecord& key, zfdRecord& record) const { return Find(key, record); }

private:
    size_t GetFirstRecordOffset() const;
    size_t LocateOffset(size_t index, zfdRecord& record) const;

    zfdIndexKind m_indexKind;
    bool m_sorted;
    ByteOrder m_order;
    ByteSpan m_data;
    uint16_t m_count = 0;
    uint16_t m_passed = 0;
    size_t m_position = 0;
};
