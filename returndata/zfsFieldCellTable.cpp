#include "returndata/zfsFieldCellTable.h"

#include <algorithm>
#include <bit>
#include <utility>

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
    m_tails.fill(kNoCell);
    m_index.clear();
    m_indexShift = 64;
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

void zfsFieldCellTable::Index(uint16_t number) {
    if ((size_t{GetCount()} + 1) * 2 > m_index.size()) {
        // Places depend on the size, so a larger index is filled anew; the cells in it all differ.
        std::vector<uint16_t> larger(std::max<size_t>(m_index.size() * 2, kBucketCount), kNoCell);
        const std::vector<uint16_t> old = std::exchange(m_index, std::move(larger));
        m_indexShift = static_cast<uint8_t>(64 - std::countr_zero(m_index.size()));
        for (const uint16_t indexed : old) {
            if (indexed != kNoCell) {
                size_t place = PlaceOf(KeyOfCell(indexed));
                while (m_index[place] != kNoCell)
                    place = (place + 1) & (m_index.size() - 1);
                m_index[place] = indexed;
            }
        }
    }
    PlaceInIndex(number, KeyOfCell(number));
}

void zfsFieldCellTable::PrepareIndex() {
    m_index.clear();
    m_indexShift = 64;
    if (m_slots.empty())
        return;
    // The size that Index reaches for as many cells, so that no cell has to be placed twice.
    size_t size = kBucketCount;
    while ((size_t{GetCount()} + 1) * 2 > size)
        size *= 2;
    m_index.assign(size, kNoCell);
    m_indexShift = static_cast<uint8_t>(64 - std::countr_zero(size));
}

zfsFieldCell* zfsFieldCellTable::FindOrCreate(zccStatus& status, uint16_t fieldIndex, uint16_t row, uint8_t kind) {
    if (const uint16_t found = NumberOf(fieldIndex, row); found != kNoCell)
        return &m_addresses[found]->cell;
    if (GetCount() == kMaxCells) {
        status = kStatusFull;
        return nullptr;
    }
    const uint16_t number = GetCount();
    const size_t bucket = BucketOf(fieldIndex, row);
    uint16_t& tail = m_tails[bucket];
    (tail == kNoCell ? m_heads[bucket] : m_addresses[tail]->next) = number;
    tail = number;
    zfsFieldCell& cell = Append({}).cell;
    cell.SetPosition(fieldIndex, row, kind);
    Index(number);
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
    m_tails = other.m_tails;
    m_index = other.m_index;
    m_indexShift = other.m_indexShift;
    m_slots = other.m_slots;
    NoteAddresses();
}
