#pragma once

#include "calc/operators.h"
#include "calc/zCalcStack.h"
#include "formdefs/zfdCodeBlock.h"
#include "platform/kernel/bytes.h"

#include <utility>

// A local, an element of a local array or a parameter: a value of a fixed type that may be unset.
class zCalcVariable {
public:
    explicit zCalcVariable(uint8_t type = kTypeNone)
        : m_type(type), m_numberScale(IsNumberType(type) ? kCalcTypeScales[type] : kNoNumber) {}
    zCalcVariable(zCalcVariable&& other) noexcept { *this = std::move(other); }
    zCalcVariable& operator=(zCalcVariable&& other) noexcept {
        if (this != &other) {
            Drop();
            m_cell = other.m_cell;
            m_hasCell = std::exchange(other.m_hasCell, false);
            m_holdsText = std::exchange(other.m_holdsText, false);
            m_type = other.m_type;
            m_numberScale = other.m_numberScale;
            m_isSet = other.m_isSet;
            m_isMarked = other.m_isMarked;
        }
        return *this;
    }
    ~zCalcVariable() { Drop(); }

    uint8_t GetType() const { return m_type; }
    // Null while unset.
    const zfsValueCell* Get() const { return m_isSet ? &m_cell : nullptr; }
    // Get where that is no heap value, else null: a variable that is set has its cell.
    const zfsValueCell* GetNumber() const { return m_isSet && !m_holdsText ? &m_cell : nullptr; }
    // Stays from the first marked value that is stored until Unset, so that a line number can be counted up.
    bool IsMarked() const { return m_isMarked; }

    // Converts to the variable's type; the empty value unsets.
    zccStatus Store(const zfsValueCell* value, bool marked = false) {
        return value && !value->IsHeapValue() && StoreNumber(*value, marked) ? kStatusOk : StoreValue(value, marked);
    }
    // Store for a value that is no heap value, in 64-bit integers; false, with nothing done, unless the variable
    // holds numbers.
    [[gnu::always_inline]] bool StoreNumber(const zfsValueCell& number, bool marked) {
        if (m_numberScale == kNoNumber || m_holdsText)
            return false;
        m_isSet = true;
        m_isMarked |= marked;
        // A cell made anew has no flags; one stored into before keeps those that are no rounding.
        const uint8_t kept = m_hasCell ? m_cell.GetFlags() & ~kCalcRoundingFlags : 0;
        m_hasCell = true;
        // A number of the variable's scale within the range keeps its payload, its rounding and its estimate, as
        // the conversion would.
        const int32_t payload = number.GetPayload();
        constexpr int32_t kLimit = zccDecimal::kPowersOfTen[zccDecimal::kMaxScale];
        if (kCalcTypeScales[number.GetType()] == m_numberScale && payload > -kLimit && payload < kLimit) {
            m_cell.InitNumber(
                m_type, payload,
                static_cast<uint8_t>(kept | (number.GetFlags() & (kCalcRoundingFlags | kValueEstimated))));
            return true;
        }
        m_cell.InitNumber(m_type, 0, kept);
        CalcConvertNumberInto(number, m_cell, m_type);
        return true;
    }
    void Adopt(zfsValuePtr value);
    void Unset() { m_isSet = m_isMarked = false; }
    // As a new variable of its type, without making one: the four flags that follow the type side by side, which one
    // store clears.
    void Clear() {
        if (m_holdsText)
            m_cell.Clear();
        m_hasCell = m_holdsText = m_isSet = m_isMarked = false;
    }
    // Adds to the payload, whatever its scale.
    void Step(int32_t amount);

private:
    zccStatus StoreValue(const zfsValueCell* value, bool marked);
    // The value lives in the variable; it is made on first use and kept, with its flags, while the variable lasts.
    zfsValueCell& Cell() {
        if (!m_hasCell) {
            m_cell.InitFresh(m_type, 0, 0);
            m_hasCell = true;
            m_holdsText = m_cell.IsHeapValue();
        }
        return m_cell;
    }
    // After whatever may have put a text into the cell.
    void NoteText() { m_holdsText = m_hasCell && m_cell.IsHeapValue(); }
    void Drop() {
        if (m_holdsText)
            m_cell.Clear();
        m_hasCell = m_holdsText = false;
    }

    zfsValueCell m_cell;
    uint8_t m_type = kTypeNone;
    // The scale of a type of numbers, known from the construction on, as every store of a number needs it.
    static constexpr uint8_t kNoNumber = 0xFF;
    uint8_t m_numberScale = kNoNumber;
    bool m_hasCell = false;
    // Whether the cell holds a heap value (a text), which it then owns: what a store of a number and a release ask,
    // without a look at the cell's type.
    bool m_holdsText = false;
    bool m_isSet = false;
    bool m_isMarked = false;
};

// The locals of one run. A slot or an element that the block does not declare ends the run.
class zCalcLocals {
public:
    static constexpr size_t kMaxElements = 0xFFFF;

    zCalcLocals() = default;
    explicit zCalcLocals(const zfdCodeBlock& block) { Reset(block); }

    // The locals of the block, all unset, in the memory of the ones before. Released locals of the block's layout
    // are taken as they are (those made for the very decoded code that the block holds take ResetQuickly instead).
    void Reset(const zfdCodeBlock& block) {
        const bool released = std::exchange(m_released, false);
        const zfdDecodedCode* const decoded = block.GetDecoded();
        const uint64_t serial = decoded ? decoded->GetSerial() : 0;
        if (!released || block.GetByteOrder() != m_layoutOrder || !SameBytes(block.GetLocalTypes(), m_layoutTypes) ||
            !SameBytes(block.GetArrayEntries(), m_layoutArrays))
            Build(block);
        m_layoutSerial = serial;
    }
    // Reset of released locals where the block's layout needs no look: they were made for the very decoded code that
    // the block holds, or neither they nor the block have any. False, with nothing done, for all others.
    bool ResetQuickly(const zfdCodeBlock& block) {
        const zfdDecodedCode* const decoded = block.GetDecoded();
        if (!m_released || !decoded)
            return false;
        if (decoded->GetSerial() != m_layoutSerial && !(m_layoutTypes.empty() && m_layoutArrays.empty() &&
                                                        block.GetEntryCount() == 0 && block.GetHeaderWord() == 0))
            return false;
        m_released = false;
        m_layoutSerial = decoded->GetSerial();
        return true;
    }
    // Lets go of every value; the memory, and the layout, stay for the next Reset.
    void Release() {
        for (zCalcVariable& variable : m_variables)
            variable.Clear();
        m_released = true;
    }

    size_t VariableCount() const { return m_variables.size(); }
    // What making the locals of the layout counts as steps of a run: one for each variable and each array.
    size_t AllocationSteps() const { return m_allocationSteps; }
    bool HasSlot(size_t slot) const { return slot < m_slotCount; }
    zCalcVariable& Slot(size_t slot) {
        RequireOfProgram(slot < m_slotCount);
        return m_variables[slot];
    }
    // Elements count from 1.
    zCalcVariable& Element(size_t slot, uint32_t element) {
        RequireOfProgram(slot < m_slotCount && element >= 1 && element <= m_arrays[slot].count);
        return m_variables[m_arrays[slot].first + element - 1];
    }

private:
    struct Array {
        size_t first = 0;
        size_t count = 0;
    };

    // A layout has a few bytes, for which a call of memcmp costs more than the loop.
    static bool SameBytes(ByteSpan bytes, const Bytes& kept) {
        if (bytes.size() != kept.size())
            return false;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != kept[i])
                return false;
        }
        return true;
    }
    // Apart from Reset, which it would slow down for the common case.
    [[gnu::noinline]] void Build(const zfdCodeBlock& block);

    std::vector<zCalcVariable> m_variables; // the slots, then the elements of all arrays
    std::vector<Array> m_arrays;            // by slot
    // The size of m_arrays, which every look at a slot checks.
    size_t m_slotCount = 0;
    // The layout as the block gave it: the types of the slots, the array entries and their byte order.
    Bytes m_layoutTypes;
    Bytes m_layoutArrays;
    ByteOrder m_layoutOrder = ByteOrder::Little;
    // The decoded code whose header gave that layout, 0 for none.
    uint64_t m_layoutSerial = 0;
    // Whether the variables are those of that layout, all unset.
    bool m_released = false;
    size_t m_allocationSteps = 0;
};
