#pragma once

// The names behind the form and field numbers of a conversion program. Numbers are little-endian, names 8 bytes.

#include "formdefs/zccResourceHandle.h"
#include "formdefs/zccTextRecords.h"

#include <map>

class zfdBlockEntryC;

// A field: its type, its name and, for a link field, the name of the form it links to.
class zfdBlockEntryA : public zfdVarRecord {
public:
    // Makes it a search key.
    void SetData(const zccNameKey& name) { m_name = name; }
    int Compare(const zccObject* other) const override;

    uint8_t GetKindByte() const { return m_kind; }
    const zccNameKey& GetName() const { return m_name; }
    // False unless it is a link field.
    bool ReadKind22(zccNameKey& name) const;

    // The fields of a form entry count from 1.
    static bool Locate(const zfdBlockEntryC& form, uint16_t position, zfdBlockEntryA& field);
    static bool Match(const zfdBlockEntryC& form, const zccNameKey& name, uint16_t& position);
    // Builds the index by which Match need not search; it lasts until the form entry is attached elsewhere.
    static zccStatus CountMatches(zfdBlockEntryC& form);

protected:
    void Read(ByteReader& reader) override;

private:
    uint8_t m_kind = 0;
    zccNameKey m_name;
    zccNameKey m_linkedForm;
};

// The fields of a table line: u16 first field, last field and rows, the label of the first row, the line's name.
class zfdBlockEntryB : public zfdFixedRecord {
public:
    size_t Size() const override { return 15; }

    void GetRange(uint16_t& first, uint16_t& last) const;
    uint16_t GetWord() const { return m_rows; }
    uint8_t GetFlagByte() const { return m_label; }
    void ReadName(zccNameKey& name) const { name = m_name; }

    static uint16_t GetCount(const zfdBlockEntryC& form);
    // From 0.
    static bool GetRangeAt(const zfdBlockEntryC& form, size_t index, zccNameKey& name, uint16_t& first, uint16_t& last);
    static bool ContainsIndex(const zfdBlockEntryC& form, uint16_t field);
    static bool FindByKey(const zfdBlockEntryC& form, const zccNameKey& name, zfdBlockEntryB& range);

protected:
    void Read(ByteReader& reader) override;

private:
    uint16_t m_first = 0;
    uint16_t m_last = 0;
    uint16_t m_rows = 0;
    uint8_t m_label = 0;
    zccNameKey m_name;
};

// A form: its name, its form kind (byte), one more byte, its fields behind an offset table, and an array of its ranges.
class zfdBlockEntryC : public zfdVarRecord {
public:
    // Makes it a search key.
    void SetData(const zccNameKey& name) { m_name = name; }
    int Compare(const zccObject* other) const override;

    const zccNameKey& GetName() const { return m_name; }
    // The form kind, and the byte after it.
    uint16_t GetWord() const { return m_kindWord; }
    uint8_t GetKindByte() const { return m_kindByte; }
    uint16_t GetFieldCount() const { return m_fields.GetCount(); }
    void ClearList() { m_positions.clear(); }

protected:
    void Read(ByteReader& reader) override;

private:
    friend class zfdBlockEntryA;
    friend class zfdBlockEntryB;

    zccNameKey m_name;
    uint8_t m_kindWord = 0;
    uint8_t m_kindByte = 0;
    zfdVarRecordArray m_fields{zfdIndexKind::Words};
    zfdFixedRecordArray m_ranges;
    std::map<zccNameKey, uint16_t> m_positions;
};

// Half of a map: form entries behind an offset table, counted from 0.
class zfdBlockTable : public zccRecordListHandle {
public:
    zfdBlockTable(const zfdDefinition* owner, uint16_t index, bool secondHalf, uint16_t map);

    // 203 when an entry does not lie inside the block.
    zccStatus Load() override;
    zccStatus Unload() override;

    bool FindIndex(const zccNameKey& name, uint16_t& position) const;
    bool FindRecord(const zccNameKey& name, zfdBlockEntryC& form) const;
    bool GetRecord(size_t position, zfdBlockEntryC& form) const { return m_records.Locate(position, form); }

private:
    std::map<zccNameKey, uint16_t> m_positions;
};

// A whole map. The second half exists only when the first is full.
class zfdPairedTable : public zccObject {
public:
    static constexpr uint16_t kFirstHalfSize = 125;
    // The maps of a conversion: the forms it fills, and those it reads.
    static constexpr uint16_t kTargetMap = 0;
    static constexpr uint16_t kSourceMap = 1;

    zfdPairedTable(const zfdDefinition* owner, uint16_t index, uint16_t map)
        : m_first(owner, index, false, map), m_second(owner, index, true, map) {}

    // The index and the sub-index of both halves.
    void SetTypeA(uint16_t index);
    void SetTypeB(uint16_t guideType);

    zccStatus Load();
    zccStatus Release();

    bool LookupRect(const zccNameKey& name, zfdBlockEntryC& form) const;
    bool LookupRectB(const zccNameKey& name, uint16_t& position) const;
    bool GetEntry(uint16_t position, zfdBlockEntryC& form) const;

private:
    zfdBlockTable m_first;
    zfdBlockTable m_second;
};
