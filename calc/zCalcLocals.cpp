#include "calc/zCalcLocals.h"

#include "calc/operators.h"
#include "formdefs/zfdCodeBlock.h"

// A number of a type of numbers is never a heap value, so that a number stored as such leaves no text in the cell.
static_assert([] {
    for (int type = 0; type < 256; ++type) {
        if (IsNumberType(type) && IsHeapValueType(type))
            return false;
    }
    return true;
}());

zccStatus zCalcVariable::StoreValue(const zfsValueCell* value, bool marked) {
    m_isSet = value != nullptr;
    if (!value) {
        Drop();
        return kStatusOk;
    }
    m_isMarked |= marked;
    const zccStatus status = CalcConvertInto(*value, Cell(), m_type);
    NoteText();
    return status;
}

void zCalcVariable::Adopt(zfsValuePtr value) {
    Drop();
    m_isSet = m_hasCell = value != nullptr;
    if (value) {
        // The text, if any, goes with the cell's contents; the cell itself goes back empty.
        m_cell = *value;
        value->InitFresh(kTypeNone, 0, 0);
    }
    NoteText();
}

void zCalcVariable::Step(int32_t amount) {
    // The payload of a text is a handle.
    RequireOfProgram(!IsHeapValueType(m_type) && !Cell().IsHeapValue());
    Cell().SetPayload(static_cast<int32_t>(int64_t{Cell().GetPayload()} + amount));
    m_isSet = true;
}

void zCalcLocals::Build(const zfdCodeBlock& block) {
    m_layoutSerial = 0;
    m_allocationSteps = 0;
    m_layoutTypes.clear();
    m_layoutArrays.clear();
    m_slotCount = 0;
    m_variables.clear();
    m_arrays.assign(block.GetEntryCount(), Array{});
    m_variables.reserve(m_arrays.size());
    for (size_t slot = 0; slot < m_arrays.size(); ++slot)
        m_variables.emplace_back(block.GetHeaderByte(slot));
    m_slotCount = m_arrays.size();

    for (size_t array = 0; array < block.GetHeaderWord(); ++array) {
        uint16_t slot = 0;
        uint16_t count = 0;
        block.GetEntry(array, slot, count);
        const uint8_t type = Slot(slot).GetType();
        if (m_variables.size() - m_arrays.size() + count > kMaxElements)
            RaiseTrapError(kStatusOutOfMemory);
        m_arrays[slot] = {m_variables.size(), count};
        for (size_t element = 0; element < count; ++element)
            m_variables.emplace_back(type);
    }
    m_layoutTypes.assign(block.GetLocalTypes().begin(), block.GetLocalTypes().end());
    m_layoutArrays.assign(block.GetArrayEntries().begin(), block.GetArrayEntries().end());
    m_layoutOrder = block.GetByteOrder();
    m_allocationSteps = m_variables.size() + block.GetHeaderWord();
}
