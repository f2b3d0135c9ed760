#pragma once

// The order in which the user moves through the fields of a form. All numbers are little-endian u16.
//
//     header   format word 1, then the offsets of the five parts from the start of the block
//     part 1   entries, a fixed array of (field, row), or of (0xFDE8, group number) for a group
//     part 2   groups, a list with an offset table of (line, column count, the field of each column)
//     part 3   fixed array of (field, entry), sorted by field
//     part 4   fixed array of (field, row, entry), sorted by field and row
//     part 5   fixed array of (field, entry, column), sorted by field

#include "formdefs/zccLayoutRecords.h"

// The columns that repeat over the rows of one table line.
class zfsLineGroupRecord : public zfdVarRecord {
public:
    uint16_t GetLine() const { return m_line; }
    uint16_t GetColumnCount() const { return m_fields.GetCount(); }
    uint16_t GetColumnField(uint16_t column) const { return m_fields.GetValue(column); }

protected:
    void Read(ByteReader& reader) override;

private:
    uint16_t m_line = 0;
    zccShortArray m_fields;
};

class zfsLineBlockView : public zccResourceHandle {
public:
    static constexpr uint16_t kFormatWord = 1;
    static constexpr uint16_t kGroupMarker = 0xFDE8;

    explicit zfsLineBlockView(const zfdDefinition* owner = nullptr)
        : zccResourceHandle(owner, zfdBlockType::kFieldOrder) {}

    // 215 for another format word, 203 when a part does not lie inside the block.
    zccStatus Load() override;
    zccStatus Unload() override;

    // The number of entries, which count from 0.
    uint16_t GetLineCount() const { return m_entries.GetCount(); }
    bool IsSingle(uint16_t entry) const;
    void GetSingle(uint16_t entry, uint16_t& field, uint16_t& row) const;
    // False when the entry names no intact group.
    bool GetGroup(uint16_t entry, zfsLineGroupRecord& group) const;
    // The entry of a position, 0 when it is not listed. The column is 0 outside a group.
    uint16_t FindLineEntry(uint16_t field, uint16_t row, uint16_t& column) const;

private:
    zfdFixedRecordArray m_entries;
    zfdVarRecordArray m_groups{zfdIndexKind::Words};
    zfdFixedRecordArray m_entryOfField{true};
    zfdFixedRecordArray m_entryOfFieldRow{true};
    zfdFixedRecordArray m_columnOfField{true};
};
