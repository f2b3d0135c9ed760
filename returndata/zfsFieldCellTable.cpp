#include "returndata/zfsFieldCellTable.h"

#include <algorithm>

namespace {

// An amount of zero is an entry; a check mark that is not set is none.
bool IsPresent(const zfsValueCell& value) {
    const uint8_t type = value.GetType();
    if (IsGroupHeadType(type) || type == kTypeCheckMark || value.IsHeapValue())
        return value.GetPayload() != 0;
    return type != kTypeNone;
}

} // namespace

void zfsFieldCellTable::FreeBlocks() {
    m_heads.fill(kNoCell);
    m_slots.clear();
    m_addresses.clear();
}

zfsFieldCellTable::Slot& zfsFieldCellTable::Append(const Slot& slot) {
    Slot& added = m_slots.emplace_back(slot);
    m_addresses.push_back(&added);
    return added;
}

void zfsFieldCellTable::NoteAddresses() {
    m_addresses.clear();
    m_addresses.reserve(m_slots.size());
    for (Slot& slot : m_slots)
        m_addresses.push_back(&slot);
}

uint16_t zfsFieldCellTable::NumberOf(uint16_t fieldIndex, uint16_t row) const {
    uint16_t number = m_heads[BucketOf(fieldIndex, row)];
    while (number != kNoCell) {
        const Slot& slot = *m_addresses[number];
        if (slot.cell.GetFieldIndex() == fieldIndex && slot.cell.GetRow() == row)
            break;
        number = slot.next;
    }
    return number;
}

zfsFieldCell* zfsFieldCellTable::FindOrCreate(zccStatus& status, uint16_t fieldIndex, uint16_t row, uint8_t kind) {
    uint16_t* link = &m_heads[BucketOf(fieldIndex, row)];
    while (*link != kNoCell) {
        Slot& slot = *m_addresses[*link];
        if (slot.cell.GetFieldIndex() == fieldIndex && slot.cell.GetRow() == row)
            return &slot.cell;
        link = &slot.next;
    }
    if (GetCount() == kMaxCells) {
        status = kStatusFull;
        return nullptr;
    }
    *link = GetCount();
    zfsFieldCell& cell = Append({}).cell;
    cell.SetPosition(fieldIndex, row, kind);
    return &cell;
}

zfsFieldCell* zfsFieldCellTable::Store(zccStatus& status, uint16_t fieldIndex, uint16_t row, zfsFieldCell* hint,
                                       uint8_t kind, const zfsValueCell* value, int16_t heapId) {
    if (status != kStatusOk)
        return nullptr;
    zfsFieldCell* cell = hint ? hint : FindOrCreate(status, fieldIndex, row, kind);
    if (cell && value) {
        cell->GetValue().Assign(status, *value, heapId);
        cell->SetFlags(status == kStatusOk && IsPresent(cell->GetValue()) ? kCellHasValue : 0);
    }
    return cell;
}

uint16_t zfsFieldCellTable::GetHighestRow(uint16_t firstField, uint16_t lastField) const {
    uint16_t highest = 0;
    for (const Slot& slot : m_slots) {
        const zfsFieldCell& cell = slot.cell;
        if (cell.HasValue() && cell.GetFieldIndex() >= firstField && cell.GetFieldIndex() <= lastField)
            highest = std::max(highest, cell.GetRow());
    }
    return highest;
}

void zfsFieldCellTable::SetHeapIds(int16_t heapId) {
    for (Slot& slot : m_slots) {
        zfsValueCell& value = slot.cell.GetValue();
        // A payload of 0 names no text, but with a heap id it would name the text of handle 0.
        if (value.IsHeapValue())
            value.SetHeapRef(heapId, value.GetPayload() == 0 ? kNoHandle : value.GetHandle());
    }
}

void zfsFieldCellTable::CopyFrom(const zfsFieldCellTable& other) {
    m_heads = other.m_heads;
    m_slots = other.m_slots;
    NoteAddresses();
}
