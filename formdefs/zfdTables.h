#pragma once

// The field table and the line table of a form definition. Each comes in two parts, resources of consecutive types;
// indexes count from 1 across both.

#include "formdefs/zfdDefinition.h"
#include "formdefs/zfdRecord.h"
#include "foundation/status.h"
#include "foundation/zccNameKey.h"
#include "platform/kernel/bytes.h"

#include <vector>

namespace zfdFieldType {
constexpr uint8_t kOneChoiceGroup = 1;
constexpr uint8_t kSeveralChoiceGroup = 2;
constexpr uint8_t kCheckMark = 3;
constexpr uint8_t kDate = 4;
constexpr uint8_t kDayMonth = 5;
constexpr uint8_t kMonthYear = 6;
constexpr uint8_t kText = 7;
constexpr uint8_t kIdNumber = 8;
constexpr uint8_t kShortIdNumber = 9;
constexpr uint8_t kInteger = 10;
constexpr uint8_t kAmount = 11;
constexpr uint8_t kWholeAmount = 12;
constexpr uint8_t kDecimal1 = 13; // up to kDecimal8, by decimal places
constexpr uint8_t kDecimal8 = 20;
constexpr uint8_t kPhoneNumber = 21;
constexpr uint8_t kLink = 22;
constexpr uint8_t kButton = 23;
} // namespace zfdFieldType

// 14 bytes: name (8), type, attribute, u16 flags, u16 value.
struct zfdFieldRecord {
    static constexpr uint16_t kOnLine = 0x0040;
    static constexpr uint16_t kInput = 0x0080;
    static constexpr uint16_t kHasChoiceList = 0x0100;
    static constexpr uint16_t kSummable = 0x0200;
    static constexpr uint16_t kItemized = 0x0400;
    static constexpr uint16_t kRoundUp = 0x1000;
    static constexpr uint16_t kRoundDown = 0x2000;
    static constexpr uint16_t kPrintZero = 0x8000;

    bool Has(uint16_t mask) const { return (flags & mask) != 0; }

    zccNameKey name;
    uint8_t type = 0;
    uint8_t attribute = 0; // the display kind; always 0 in the second part
    uint16_t flags = 0;    // byte 10 is the low byte, byte 11 the high one
    uint16_t value = 0;
};

// 16 bytes: key (8), u16 first field, u16 last field, u16 row count, label of the first row, one unused byte.
struct zfdLineRecord {
    // As many rows as the form uses, at least one.
    static constexpr uint16_t kUnlimitedRows = 0xFFF0;

    zccNameKey key;
    uint16_t firstField = 0;
    uint16_t lastField = 0;
    uint16_t rowCount = 0;
    char firstRowLabel = 0;
};

// What both tables share: counted locking, and the records, decoded at the first lock and kept until the definition
// releases its resources. Records can be read only while the table is locked.
template <typename Record>
class zfdTable {
public:
    void Unlock(const zfdDefinition&) {
        if (m_lockCount > 0)
            --m_lockCount;
    }
    bool IsLocked() const { return m_lockCount > 0; }
    // Takes one more lock of a table that is locked already, which has nothing to read.
    void Relock() { ++m_lockCount; }
    void ReleaseIfUnused() {
        if (!IsLocked())
            *this = {};
    }

protected:
    using PartReader = bool (*)(ByteSpan data, bool secondPart, bool storedFormat, ByteOrder countOrder,
                                std::vector<Record>& records);

    zccStatus LockParts(const zfdDefinition& definition, uint16_t firstType, PartReader readPart, bool storedFormat,
                        ByteOrder countOrder);
    uint16_t Count() const { return static_cast<uint16_t>(m_records.size()); }
    std::span<const Record> Records() const { return IsLocked() ? m_records : std::span<const Record>(); }
    const Record* At(uint16_t index) const { return IsLocked() ? KeptAt(index) : nullptr; }
    // Also while unlocked; only for records that IsCurrentFor vouches for.
    const Record* KeptAt(uint16_t index) const {
        return index >= 1 && index <= m_records.size() ? &m_records[index - 1] : nullptr;
    }
    // Whether a lock now would keep the records as they are, with nothing to read: the table is locked, or it holds
    // the records of this definition in this order and the definition has dropped no resource since they were read.
    // Inline, for the lock of every calculation item.
    bool IsCurrentFor(const zfdDefinition& definition, ByteOrder countOrder) const {
        return IsLocked() ||
               (m_source == &definition && m_countOrder == countOrder && !definition.ChangedSince(m_stamp));
    }

    uint16_t m_firstPartCount = 0;

private:
    std::vector<Record> m_records;
    const zfdDefinition* m_source = nullptr;
    ByteOrder m_countOrder = ByteOrder::Little;
    uint32_t m_stamp = 0;
    unsigned m_lockCount = 0;
};

class zfdFieldTable : public zfdTable<zfdFieldRecord> {
public:
    // 203 when a part is shorter than its count says or its file cannot be opened. A missing part has no records.
    zccStatus Lock(const zfdDefinition& definition, bool storedFormat, bool bigEndian = false);

    uint16_t GetCount() const { return Count(); }
    const zfdFieldRecord* GetRecord(uint16_t index) const { return At(index); }
    // 0 when there is none.
    uint16_t FindByName(const zccNameKey& name) const;
    bool IsCurrent(const zfdDefinition& definition, bool bigEndian = false) const {
        return IsCurrentFor(definition, OrderOf(bigEndian));
    }
    const zfdFieldRecord* GetKeptRecord(uint16_t index) const { return KeptAt(index); }
    bool IsInSecondPart(uint16_t index) const { return index > m_firstPartCount; }
};

class zfdLineTable : public zfdTable<zfdLineRecord> {
public:
    zccStatus Lock(const zfdDefinition& definition, bool storedFormat);
    bool IsCurrent(const zfdDefinition& definition) const { return IsCurrentFor(definition, ByteOrder::Little); }

    uint16_t GetLineCount() const { return Count(); }
    const zfdLineRecord* GetLine(uint16_t index) const { return At(index); }
    // Both answer 0 when there is none.
    uint16_t FindLineOfField(uint16_t field) const;
    uint16_t FindLineByKey(const zccNameKey& key) const;
};
