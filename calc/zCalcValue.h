#pragma once

#include "calc/operators.h"

#include <vector>

// Owns one value, or none, and remembers the flags and the display kind of the field cell it was read from.
//
// Text form: a line with 0 for the empty value; else a line with 1, a line with the type, a line with the length of
// the value's text, and that text.
class zCalcValue : public zccObject {
public:
    zCalcValue() = default;
    explicit zCalcValue(zfsValuePtr cell) : m_cell(std::move(cell)) {}
    zCalcValue(const zCalcValue& other) : zccObject() { *this = other; }
    zCalcValue(zCalcValue&&) = default;
    zCalcValue& operator=(const zCalcValue& other);
    zCalcValue& operator=(zCalcValue&&) = default;

    const zfsValueCell* GetCell() const { return m_cell.get(); }
    bool IsEmpty() const { return !m_cell; }
    zfsValuePtr CloneCell() const;
    int32_t GetInteger() const;
    void GetText(zccStatus& status, zccString& text) const;
    // Every text is true, and every other value whose integer is not 0.
    bool IsTrue() const;

    // Replacing the value resets the cell flags and the extra.
    void AdoptCell(zfsValuePtr cell);
    void Clear() { AdoptCell(nullptr); }
    void SetText(std::string_view text);
    zccStatus SetInteger(int32_t number);

    uint16_t GetCellFlags() const { return m_cellFlags; }
    void SetCellFlags(uint16_t flags) { m_cellFlags = flags; }
    uint16_t GetExtra() const { return m_extra; }
    void SetExtra(uint16_t extra) { m_extra = extra; }

    void WriteText(zccStatus& status, zccStream& stream) const;
    // A failure leaves the value as it was.
    void ReadText(zccStatus& status, zccStream& stream);

private:
    zfsValuePtr m_cell;
    uint16_t m_cellFlags = 0;
    uint16_t m_extra = 0;
};

// Text form: a line with the count, then the values.
class zCalcValueArray : public zccObject {
public:
    void Assign(const zCalcValueArray& other) { *this = other; }
    // New values are empty.
    void Resize(size_t count) { m_values.resize(count); }
    size_t GetCount() const { return m_values.size(); }
    // Beyond the count the first does nothing and the second gives the empty value.
    void SetAt(size_t index, const zCalcValue& value);
    void GetAt(size_t index, zCalcValue& value) const;

    void WriteText(zccStatus& status, zccStream& stream) const;
    void ReadText(zccStatus& status, zccStream& stream);

private:
    std::vector<zCalcValue> m_values;
};
