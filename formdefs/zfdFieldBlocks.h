#pragma once

// The blocks of a form definition that are keyed by field or line index. All numbers are little-endian. A definition
// without the block (202 from Load) and a block without the key (200) both mean "nothing defined".

#include "formdefs/zccTextRecords.h"
#include "formdefs/zfdKeyedBlocks.h"

#include <optional>

// Field descriptions: counted texts behind an offset table.
class zfdFieldTextBlock : public zfdDefVarBlock {
public:
    explicit zfdFieldTextBlock(const zfdDefinition* owner)
        : zfdDefVarBlock(owner, zfdBlockType::kFieldTexts, zfdIndexKind::Words) {}

    zccStatus FindByField(uint16_t field, zccCountedText& text) const { return FindRecordByKey(field, text); }
};

// Names of continuation pages; no offset table.
class zfdFieldBlock2101 : public zfdDefVarBlock {
public:
    explicit zfdFieldBlock2101(const zfdDefinition* owner)
        : zfdDefVarBlock(owner, zfdBlockType::kContinuationNames, zfdIndexKind::None) {}

    zccStatus FindByField(uint16_t key, zfdRecord& payload) const { return FindRecordByKey(key, payload); }
};

// Titles of lines; no offset table.
class zfdFieldBlock4121 : public zfdDefVarBlock {
public:
    explicit zfdFieldBlock4121(const zfdDefinition* owner)
        : zfdDefVarBlock(owner, zfdBlockType::kLineTitles, zfdIndexKind::None) {}

    zccStatus FindByField(uint16_t key, zfdRecord& payload) const { return FindRecordByKey(key, payload); }
};

// The payload of zfdBlockType::kLinkedNames, a zfdDefFixedBlock keyed by field: form name (8), field name (8).
class zfdNamePairRecord : public zfdFixedRecord {
public:
    uint16_t TypeCode() const override { return 2100; }
    size_t Size() const override { return 16; }

    const zccNameKey& GetFirstName() const { return m_first; }
    const zccNameKey& GetSecondName() const { return m_second; }

protected:
    void Read(ByteReader& reader) override;

private:
    zccNameKey m_first;
    zccNameKey m_second;
};

// i32 minimum, i32 maximum, u16 maximum text length, a byte that says which of the three are present, an unused byte.
class zfsBlock2160Record : public zfdFixedRecord {
public:
    static constexpr uint8_t kHasMinimum = 0x01;
    static constexpr uint8_t kHasMaximum = 0x02;
    static constexpr uint8_t kHasLength = 0x04;

    uint16_t TypeCode() const override { return 2101; }
    size_t Size() const override { return 12; }

    std::optional<int32_t> GetMinimum() const { return m_minimum; }
    std::optional<int32_t> GetMaximum() const { return m_maximum; }
    // The maximum text length.
    std::optional<uint16_t> GetOptionalNumber() const { return m_length; }

    void ClearAll() { Detach(); }
    void ClearMinimum() { m_minimum.reset(); }
    void ClearMaximum() { m_maximum.reset(); }
    void ClearLength() { m_length.reset(); }

protected:
    void Read(ByteReader& reader) override;

private:
    std::optional<int32_t> m_minimum;
    std::optional<int32_t> m_maximum;
    std::optional<uint16_t> m_length;
};

// Field limits.
class zfsBlock2160View : public zfdDefFixedBlock {
public:
    explicit zfsBlock2160View(const zfdDefinition* owner) : zfdDefFixedBlock(owner, zfdBlockType::kFieldLimits) {}

    // A field without a record gets no limits.
    zccStatus GetRecord(uint16_t field, zfsBlock2160Record& limits) const { return FindRecordByKey(field, limits); }
};

// Three bytes and a u16.
class zfsBlock2165Record : public zfdFixedRecord {
public:
    size_t Size() const override { return 5; }

    uint8_t GetRowsRemovable() const { return m_rowsRemovable; }
    uint8_t GetRowFrame() const { return m_rowFrame; }
    uint8_t GetSortable() const { return m_sortable; }
    // Meaningful only for a sortable table.
    uint16_t GetSortColumn() const { return m_sortColumn; }

protected:
    void Read(ByteReader& reader) override;

private:
    uint8_t m_rowsRemovable = 0;
    uint8_t m_rowFrame = 0;
    uint8_t m_sortable = 0;
    uint16_t m_sortColumn = 0;
};

// How the table of a line behaves; FindByKey takes the line index.
class zfsBlock2165View : public zfdDefFixedBlockB {
public:
    explicit zfsBlock2165View(const zfdDefinition* owner) : zfdDefFixedBlockB(owner, zfdBlockType::kLineTableInfo) {}
};

// One entry of a choice list: two counted texts, the value and how it is shown.
class zfsStringRecord : public zfdVarRecord {
public:
    zccString GetText() const { return m_value.ToString(); }
    zccString GetSecondText() const { return m_display.ToString(); }

protected:
    void Read(ByteReader& reader) override;

private:
    zccCountedText m_value;
    zccCountedText m_display;
};

class zfsStringRecordArray : public zfdVarRecordArray {
public:
    // From 0; beyond the count the entry is detached.
    void GetItem(size_t index, zfsStringRecord& entry) const { Locate(index, entry); }
};

// A choice list: u16 count, then the entries.
class zfsFieldViewRecord : public zfdVarRecord {
public:
    // 3 when the record is not attached.
    zccStatus ApplyTo(zfsStringRecordArray& list) const;

protected:
    void Read(ByteReader& reader) override;
};

// Choice lists, behind an offset table; FindRecordByKey takes the field index and a zfsFieldViewRecord.
class zfsBlock2170View : public zfdDefVarBlock {
public:
    explicit zfsBlock2170View(const zfdDefinition* owner)
        : zfdDefVarBlock(owner, zfdBlockType::kChoiceLists, zfdIndexKind::Words) {}
};

// One byte: which of the two kinds of help exist for a field.
class zccFlagsRecord : public zfdFixedRecord {
public:
    uint16_t TypeCode() const override { return 2102; }
    size_t Size() const override { return 1; }

    bool Flag0() const { return (m_flags & 1) != 0; }
    bool Flag1() const { return (m_flags & 2) != 0; }

protected:
    void Read(ByteReader& reader) override { m_flags = reader.U8(); }

private:
    uint8_t m_flags = 0;
};

class zccFlagsBlock : public zfdDefFixedBlock {
public:
    explicit zccFlagsBlock(const zfdDefinition* owner) : zfdDefFixedBlock(owner, zfdBlockType::kFieldHelpFlags) {}

    zccStatus Find(uint16_t field, zccFlagsRecord& flags) const { return FindRecordByKey(field, flags); }
};

// u16 field, u16 row.
class zfsFieldPairRecord : public zfdFixedRecord {
public:
    size_t Size() const override { return 4; }

    uint16_t GetField() const { return m_field; }
    uint16_t GetRow() const { return m_row; }

protected:
    void Read(ByteReader& reader) override;

private:
    uint16_t m_field = 0;
    uint16_t m_row = 0;
};

// Exceptions to the entry order: (field, row) to the position that follows it. Row 0 stands for every row.
class zfsBlock2111View : public zfdDefFixedBlockC {
public:
    explicit zfsBlock2111View(const zfdDefinition* owner) : zfdDefFixedBlockC(owner, zfdBlockType::kOrderExceptions) {}

    // Both load and unload the block. On any failure the outputs are the inputs.
    zccStatus Lookup(uint16_t field, uint16_t row, uint16_t& nextField, uint16_t& nextRow);
    zccStatus ReverseLookup(uint16_t field, uint16_t row, uint16_t& previousField, uint16_t& previousRow);
};
