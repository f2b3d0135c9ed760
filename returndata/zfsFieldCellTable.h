#pragma once

#include "returndata/zfsFieldCell.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

class zccArchive;
class zccStream;

// The cells of one form, hashed by (field, row) and numbered from 0 in the order they were made. A cell is never
// removed and keeps its address until FreeBlocks, CopyFrom or Read. The texts belong to the form's value heap.
//
// The 64 chains of the hash are what a return file holds. Look-ups go through an index of their own: the cell numbers,
// placed by a hash of field and row, a few bytes a cell, so that a look-up reads little more than the cell it finds.
class zfsFieldCellTable {
public:
    static constexpr uint16_t kSlotsPerBlock = 4062;
    static constexpr uint16_t kMaxBlocks = 16;
    static constexpr uint16_t kMaxCells = kSlotsPerBlock * kMaxBlocks;

    zfsFieldCellTable() {
        m_heads.fill(kNoCell);
        m_tails.fill(kNoCell);
    }
    // The cells are numbered by their addresses; CopyFrom makes a table's copy.
    zfsFieldCellTable(const zfsFieldCellTable&) = delete;
    zfsFieldCellTable& operator=(const zfsFieldCellTable&) = delete;

    void FreeBlocks();

    // The lock only records that the table is in use: cells never move.
    void Lock() { m_locked = true; }
    void Unlock() { m_locked = false; }
    bool IsLocked() const { return m_locked; }

    uint16_t GetCount() const { return static_cast<uint16_t>(m_slots.size()); }
    zfsFieldCell* CellAt(size_t number) { return number < m_addresses.size() ? &m_addresses[number]->cell : nullptr; }
    const zfsFieldCell* CellAt(size_t number) const {
        return number < m_addresses.size() ? &m_addresses[number]->cell : nullptr;
    }
    zfsFieldCell* Find(uint16_t fieldIndex, uint16_t row) { return CellAt(NumberOf(fieldIndex, row)); }
    const zfsFieldCell* Find(uint16_t fieldIndex, uint16_t row) const { return CellAt(NumberOf(fieldIndex, row)); }

    // The hint, or else the cell of (field, row), made with the kind when there is none. A value, when given, is
    // copied into it, and the cell's flags become kCellHasValue or 0.
    zfsFieldCell* Store(zccStatus& status, uint16_t fieldIndex, uint16_t row, zfsFieldCell* hint, uint8_t kind,
                        const zfsValueCell* value, int16_t heapId);

    uint16_t GetHighestRow(uint16_t firstField, uint16_t lastField) const;
    void SetHeapIds(int16_t heapId);
    // The copies name the same texts as the other table's cells.
    void CopyFrom(const zfsFieldCellTable& other);

    zccStatus Write(zccStream& stream, bool shrink = true) const;
    // Leaves the table empty when it fails.
    zccStatus Read(zccArchive& archive, uint16_t fileVersion);

private:
    static constexpr uint16_t kNoCell = 0xFFFF;
    static constexpr size_t kBucketCount = 64;

    struct Slot {
        zfsFieldCell cell;
        uint16_t next = kNoCell;
    };

    static size_t BucketOf(uint16_t fieldIndex, uint16_t row) { return (3u * fieldIndex + 5u * row) % kBucketCount; }
    static uint32_t KeyOf(uint16_t fieldIndex, uint16_t row) { return uint32_t{fieldIndex} << 16 | row; }
    // The first place to look: the top bits of the product, as many as the index's size has.
    size_t PlaceOf(uint32_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> m_indexShift); }
    // The cell that the chain of (field, row) reaches first, or kNoCell.
    uint16_t NumberOf(uint16_t fieldIndex, uint16_t row) const {
        if (m_index.empty())
            return kNoCell;
        const size_t mask = m_index.size() - 1;
        for (size_t place = PlaceOf(KeyOf(fieldIndex, row));; place = (place + 1) & mask) {
            const uint16_t number = m_index[place];
            if (number == kNoCell)
                return kNoCell;
            const zfsFieldCell& cell = m_addresses[number]->cell;
            if (cell.GetFieldIndex() == fieldIndex && cell.GetRow() == row)
                return number;
        }
    }
    uint32_t KeyOfCell(uint16_t number) const {
        const zfsFieldCell& cell = m_addresses[number]->cell;
        return KeyOf(cell.GetFieldIndex(), cell.GetRow());
    }
    // Adds the cell unless its (field, row) is there already, and grows the index to keep it at most half full.
    void Index(uint16_t number);
    // An empty index of the size that Index would have grown to for the present cells; none when there are none.
    void PrepareIndex();
    // Adds the cell unless its key is there already; the index has room.
    void PlaceInIndex(uint16_t number, uint32_t key) {
        const size_t mask = m_index.size() - 1;
        size_t place = PlaceOf(key);
        for (; m_index[place] != kNoCell; place = (place + 1) & mask) {
            if (KeyOfCell(m_index[place]) == key)
                return;
        }
        m_index[place] = number;
    }
    zfsFieldCell* FindOrCreate(zccStatus& status, uint16_t fieldIndex, uint16_t row, uint8_t kind);
    Slot& Append(const Slot& slot);
    void NoteAddresses();
    static void WriteSlot(uint64_t* out, const Slot& slot);
    static Slot ReadSlot(const uint8_t* in, ByteOrder order);
    template <bool kLittle>
    static void ReadSlotInto(Slot& slot, const uint8_t* in);
    template <bool kLittle>
    void AppendSlots(ByteSpan block);
    zccStatus ReadBlocks(zccArchive& archive, uint16_t fileVersion);
    zccStatus ReadSingleBlock(zccArchive& archive);
    // Checks the chains read from a file and builds the index and the chain ends from them.
    bool IndexChains();

    std::array<uint16_t, kBucketCount> m_heads;
    // The last cell of each chain, where a new cell of the bucket joins it.
    std::array<uint16_t, kBucketCount> m_tails;
    // Open addressing, a power of two in size, empty while there are no cells; kNoCell marks a free place, which
    // ends every search.
    std::vector<uint16_t> m_index;
    // 64 less the binary logarithm of the index's size.
    uint8_t m_indexShift = 64;
    std::deque<Slot> m_slots;
    // The address of each slot, by number: the chains of the hash are followed without the deque's arithmetic.
    std::vector<Slot*> m_addresses;
    bool m_locked = false;
};
