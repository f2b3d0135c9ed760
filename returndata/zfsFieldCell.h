#pragma once

#include "returndata/zfsValueCell.h"

#include <cstdint>

class zfsForm;

// The flags word of a field cell: whether it has a value and where that came from.
constexpr uint16_t kCellHasValue = 0x01;
constexpr uint16_t kCellCalculated = 0x02;
constexpr uint16_t kCellConverted = 0x04;
constexpr uint16_t kCellOverridden = 0x08;
constexpr uint16_t kCellItemized = 0x10; // the total of an itemization
constexpr uint16_t kCellImported = 0x20;
constexpr uint16_t kCellStoredByCalc = 0x40;
constexpr uint16_t kCellFromFinanceProgram = 0x80;

// The value of one field in one row of a form. Its text lives in the form's value heap.
class zfsFieldCell {
public:
    zfsValueCell& GetValue() { return m_value; }
    const zfsValueCell& GetValue() const { return m_value; }

    uint16_t GetFieldIndex() const { return m_fieldIndex; }
    uint16_t GetRow() const { return m_row; }
    uint8_t GetKind() const { return m_kind; }
    void SetFieldIndex(uint16_t fieldIndex) { m_fieldIndex = fieldIndex; }
    void SetKind(uint8_t kind) { m_kind = kind; }
    void SetPosition(uint16_t fieldIndex, uint16_t row, uint8_t kind) {
        m_fieldIndex = fieldIndex;
        m_row = row;
        m_kind = kind;
    }

    uint16_t GetFlags() const { return m_flags; }
    void SetFlags(uint16_t flags) { m_flags = flags; }
    void AddFlags(uint16_t flags) { m_flags |= flags; }
    void ClearFlags(uint16_t flags) { m_flags &= static_cast<uint16_t>(~flags); }
    bool HasFlags(uint16_t flags) const { return (m_flags & flags) == flags; }
    bool HasValue() const { return HasFlags(kCellHasValue); }
    bool IsPurelyCalculated() const { return HasFlags(kCellCalculated) && !HasFlags(kCellOverridden); }

private:
    // In the order of a cell table's slot in a file, so that the compiler can take and put these four as one word.
    zfsValueCell m_value;
    uint16_t m_row = 0;
    uint16_t m_fieldIndex = 0;
    uint8_t m_kind = 0;
    // Always 0, as the byte of the slot is.
    uint8_t m_spare = 0;
    uint16_t m_flags = 0;

    friend class zfsFieldCellTable;
};

inline uint16_t GetFieldCellFlags(const zfsFieldCell& cell) {
    return cell.GetFlags();
}
inline void SetFieldCellFlags(zfsFieldCell& cell, uint16_t flags) {
    cell.SetFlags(flags);
}
inline void AddFieldCellFlags(zfsFieldCell& cell, uint16_t flags) {
    cell.AddFlags(flags);
}
inline void ClearFieldCellFlags(zfsFieldCell& cell, uint16_t flags) {
    cell.ClearFlags(flags);
}
inline bool HasFieldCellFlags(const zfsFieldCell& cell, uint16_t flags) {
    return cell.HasFlags(flags);
}
inline void ReleaseFieldValue(zfsFieldCell& cell) {
    cell.GetValue().Clear();
}

// The cell's text in its display kind; a link shows the title of the form it leads to.
zccStatus FormatFieldValue(zccString& text, int mode, const zfsFieldCell& cell, const zfsForm& form);
zccStatus FormatFieldValueMode3(zccString& text, const zfsFieldCell& cell);
