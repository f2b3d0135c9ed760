#pragma once

#include "returndata/zfsFieldCell.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class zccArchive;
class zccStream;

// The cells of one form, hashed by (field, row) and numbered from 0 in the order they were made. A cell is never
// removed and keeps its address until FreeBlocks, CopyFrom or Read. The texts belong to the form's value heap.
//
// The cells lie in blocks of memory, each made when its first cell is and twice as large as the one before, so that a
// form's few cells take little memory and a large table few blocks; a cell's number gives its block and its place
// there by its bits. The first block is as large as the cells known to come when it is made (a read knows those of the
// file's first block, and reads them straight into it), or 64 cells. A save or a load passes over the cells in runs of
// memory. The 64 chains of the hash are what a return file holds; each block keeps the next cell of the chain of each
// of its cells behind the cells.
//
// Look-ups go through an index of their own: the cell numbers, placed by a hash of field and row, a few bytes a cell,
// so that a look-up reads little more than the cell it finds. A (field, row) that sorts above all the table holds, by
// field and then row or by row and then field, is known to be new without a look-up, so that cells made in either
// order (as a file gives them, field by field or row by row) are made without one; they join the index all at once,
// at the size it ends at, when a look-up needs it.
class zfsFieldCellTable {
public:
    // The cells of a block of the file.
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
    ~zfsFieldCellTable() { FreeBlocks(); }

    void FreeBlocks();

    // The lock only records that the table is in use: cells never move.
    void Lock() { m_locked = true; }
    void Unlock() { m_locked = false; }
    bool IsLocked() const { return m_locked; }

    uint16_t GetCount() const { return m_count; }
    zfsFieldCell* CellAt(size_t number) { return number < m_count ? &CellOf(static_cast<uint16_t>(number)) : nullptr; }
    const zfsFieldCell* CellAt(size_t number) const {
        return number < m_count ? &CellOf(static_cast<uint16_t>(number)) : nullptr;
    }
    // The cell that the chain of (field, row) reaches first, or null.
    zfsFieldCell* Find(uint16_t fieldIndex, uint16_t row) {
        return const_cast<zfsFieldCell*>(std::as_const(*this).Find(fieldIndex, row));
    }
    const zfsFieldCell* Find(uint16_t fieldIndex, uint16_t row) const {
        const uint32_t key = KeyOf(fieldIndex, row);
        if (IsAboveAll(key, fieldIndex, row))
            return nullptr;
        if (m_indexed != m_count)
            IndexAppended();
        const size_t mask = m_index.size() - 1;
        for (size_t place = PlaceOf(key);; place = (place + 1) & mask) {
            const uint16_t number = m_index[place];
            if (number == kNoCell)
                return nullptr;
            const zfsFieldCell& cell = CellOf(number);
            if (cell.GetFieldIndex() == fieldIndex && cell.GetRow() == row)
                return &cell;
        }
    }
    // Every cell in the order of the numbers, a block at a time.
    template <typename Visit>
    void ForEachCell(Visit&& visit) {
        for (size_t number = 0; number < m_count;) {
            const Run run = RunAt(number, m_count);
            for (zfsFieldCell *cell = run.cells, *end = run.cells + run.length; cell != end; ++cell)
                visit(*cell);
            number += run.length;
        }
    }
    template <typename Visit>
    void ForEachCell(Visit&& visit) const {
        const_cast<zfsFieldCellTable*>(this)->ForEachCell([&](const zfsFieldCell& cell) { visit(cell); });
    }

    // Makes room for as many cells as the table is to hold: their blocks, and an index of the size that adding them
    // would grow it to, so that it need not grow on the way.
    void Reserve(size_t count);
    // The cell of (field, row), made with the kind when there is none, which `made` tells. One that sorts above all
    // the table holds is known to be new without a look-up and is made at once; the rest is looked for first, and a
    // new cell goes where the search ended. Null, with kStatusFull, when the table holds as many cells as it can.
    [[gnu::always_inline]] zfsFieldCell* FindOrMake(zccStatus& status, uint16_t fieldIndex, uint16_t row, uint8_t kind,
                                                    bool& made) {
        made = true;
        if (IsAboveAll(KeyOf(fieldIndex, row), fieldIndex, row))
            return MakeCell(status, fieldIndex, row, kind, true);
        return FindOrMakeWithin(status, fieldIndex, row, kind, made);
    }
    // The cell of (field, row), made with the kind, where it sorts above all the table holds, as FindOrMake makes it
    // there; null, with nothing done, where it does not sort so or the table is full.
    [[gnu::always_inline]] zfsFieldCell* MakeAbove(uint16_t fieldIndex, uint16_t row, uint8_t kind) {
        zccStatus status = kStatusOk;
        return IsAboveAll(KeyOf(fieldIndex, row), fieldIndex, row) ? MakeCell(status, fieldIndex, row, kind, true)
                                                                   : nullptr;
    }
    // The hint, or else the cell of (field, row) as FindOrMake gives it. A value, when given, is copied into it, and
    // the cell's flags become kCellHasValue or 0.
    [[gnu::always_inline]] zfsFieldCell* Store(zccStatus& status, uint16_t fieldIndex, uint16_t row, zfsFieldCell* hint,
                                               uint8_t kind, const zfsValueCell* value, int16_t heapId) {
        if (status != kStatusOk)
            return nullptr;
        bool made = false;
        zfsFieldCell* cell = hint ? hint : FindOrMake(status, fieldIndex, row, kind, made);
        if (cell && value) {
            cell->GetValue().Assign(status, *value, heapId);
            cell->SetFlags(status == kStatusOk && IsPresent(cell->GetValue()) ? kCellHasValue : 0);
        }
        return cell;
    }
    // An amount of zero is an entry; a check mark that is not set is none.
    static bool IsPresent(const zfsValueCell& value) {
        const uint8_t type = value.GetType();
        if (IsGroupHeadType(type) || type == kTypeCheckMark || value.IsHeapValue())
            return value.GetPayload() != 0;
        return type != kTypeNone;
    }

    uint16_t GetHighestRow(uint16_t firstField, uint16_t lastField) const;
    // The copies name the same texts as the other table's cells.
    void CopyFrom(const zfsFieldCellTable& other);

    zccStatus Write(zccStream& stream, bool shrink = true) const;
    // Leaves the table empty when it fails.
    zccStatus Read(zccArchive& archive, uint16_t fileVersion);

private:
    static constexpr uint16_t kNoCell = 0xFFFF;
    static constexpr size_t kBucketCount = 64;
    static constexpr size_t kFirstBlockCells = 64;
    // A block's cells and their links. The block of cell n is that of the top bit of n plus the first block's size,
    // and holds as many cells as that bit is worth; those below the first block's bit hold none.
    struct Block {
        zfsFieldCell* cells = nullptr;
        uint16_t* next = nullptr;
    };
    static constexpr size_t kBlockBits = 17;
    // The cells from a number on that lie in one block, up to an end.
    struct Run {
        zfsFieldCell* cells;
        uint16_t* next;
        size_t length;
    };

    static size_t BucketOf(uint16_t fieldIndex, uint16_t row) { return (3u * fieldIndex + 5u * row) % kBucketCount; }
    static uint32_t KeyOf(uint16_t fieldIndex, uint16_t row) { return uint32_t{fieldIndex} << 16 | row; }
    static uint32_t KeyAcross(uint16_t fieldIndex, uint16_t row) { return uint32_t{row} << 16 | fieldIndex; }
    bool IsAboveAll(uint32_t key, uint16_t fieldIndex, uint16_t row) const {
        return m_count == 0 || key > m_highestKey || KeyAcross(fieldIndex, row) > m_highestAcross;
    }
    // The first block's size is added before, so the value is never 0.
    static int TopBit(uint32_t shifted) { return __builtin_clz(shifted) ^ 31; }
    // A look-up finds a cell with an addition, the top bit and one load: the origin of each block is where the cell
    // of its bit's worth would lie, so that the cell's place is added to it without its bit taken off first.
    zfsFieldCell& CellOf(uint16_t number) const {
        const uint32_t shifted = number + m_firstBlockCells;
        return *reinterpret_cast<zfsFieldCell*>(m_origins[TopBit(shifted)] + shifted * sizeof(zfsFieldCell));
    }
    uint16_t& NextOf(uint16_t number) const {
        const uint32_t shifted = number + m_firstBlockCells;
        const int bit = TopBit(shifted);
        return m_blocks[bit].next[shifted - (uint32_t{1} << bit)];
    }
    Run RunAt(size_t number, size_t end) const {
        const uint32_t shifted = static_cast<uint32_t>(number + m_firstBlockCells);
        const int bit = TopBit(shifted);
        const size_t place = shifted - (uint32_t{1} << bit);
        const Block& block = m_blocks[bit];
        return {block.cells + place, block.next + place, std::min(end - number, (size_t{1} << bit) - place)};
    }
    // The first place to look: the top bits of the product, as many as the index's size has.
    static size_t PlaceOf(uint32_t key, uint8_t shift) {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift);
    }
    size_t PlaceOf(uint32_t key) const { return PlaceOf(key, m_indexShift); }
    uint32_t KeyOfCell(uint16_t number) const {
        const zfsFieldCell& cell = CellOf(number);
        return KeyOf(cell.GetFieldIndex(), cell.GetRow());
    }
    // Places the cells made since the index was last complete; each is new, so its search ends at the first free place.
    void IndexAppended() const;
    // The size of index that adding as many cells one by one grows it to.
    static size_t IndexSizeFor(size_t count);
    // Places the indexed cells anew in an index of that size, which is no smaller than theirs.
    void ResizeIndex(size_t size) const;
    // The search of FindOrMake for a (field, row) that does not sort above all; a new cell takes the free place where
    // the search ended, unless the index has to grow first.
    zfsFieldCell* FindOrMakeWithin(zccStatus& status, uint16_t fieldIndex, uint16_t row, uint8_t kind, bool& made);
    // Makes cell number m_count, the one way a cell is made: at its place in its block, which is made first when it is
    // not there yet, and on its chain once the chains are needed (LinkMade). A cell above all raises the highest keys;
    // the caller puts any other into the index.
    [[gnu::always_inline]] zfsFieldCell* MakeCell(zccStatus& status, uint16_t fieldIndex, uint16_t row, uint8_t kind,
                                                  bool isAbove) {
        if (m_free == m_freeEnd && !MakeRoom(status))
            return nullptr;
        const uint16_t number = m_count;
        zfsFieldCell& cell = *std::construct_at(m_free++);
        cell.SetPosition(fieldIndex, row, kind);
        ++m_count;
        ++m_unlinked;
        if (isAbove) {
            // Neither is kUnknownKey here, which no key is above.
            const uint32_t key = KeyOf(fieldIndex, row);
            const uint32_t across = KeyAcross(fieldIndex, row);
            m_highestKey = number == 0 ? key : std::max(m_highestKey, key);
            m_highestAcross = number == 0 ? across : std::max(m_highestAcross, across);
        }
        return &cell;
    }
    // Points m_free at the place of cell number m_count, in a block made for it where there is none yet, and m_freeEnd
    // at the end of the places that follow it there, as far as the table may grow. False, with kStatusFull, when the
    // table holds as many cells as it can.
    bool MakeRoom(zccStatus& status);
    // Puts the cells made since the chains were last complete on them, in the order of their numbers, as each would
    // have joined its chain when it was made.
    void LinkMade() const {
        if (m_unlinked != 0)
            LinkMadeCells();
    }
    void LinkMadeCells() const;
    // Makes the blocks of the cells from the first number up to the end that are not there yet. Before the first
    // block the first number is 0, and the first block is made as large as the end asks for.
    void MakeBlocks(size_t first, size_t end);
    static void WriteSlot(uint8_t* out, const zfsFieldCell& cell, uint16_t next);
    template <bool kLittle>
    static void MakeCellOfSlot(zfsFieldCell* place, uint16_t& next, const uint8_t* in);
    // What the cells read so far say of the chains, in the order of their numbers: whether each chain holds the cells
    // of its bucket in that order, as a table made cell by cell has it, and whether they rise by field and row or by
    // row and field, so that no (field, row) is on a chain twice.
    struct ChainsInOrder {
        std::array<uint16_t, kBucketCount> last;       // of each bucket so far, or kNoCell
        std::array<uint16_t, kBucketCount> nextOfLast; // the link of that cell
        std::array<uint32_t, kBucketCount> lastKey;
        std::array<uint32_t, kBucketCount> lastAcross;
        uint64_t notByField = 0; // a bit for each bucket whose cells do not rise by field and row
        uint64_t notByRow = 0;
        bool inOrder = true;
    };
    // Makes the cells from the first number on of as many slots, which may lie where those cells go, and notes them
    // in `chains`.
    template <bool kLittle>
    void MakeCellsOfSlots(size_t first, size_t count, const uint8_t* slots, ChainsInOrder& chains);
    // Takes the chains that the cells have shown to be in order, with their ends, and leaves the index to the first
    // look-up. False, with nothing changed, where they are not.
    bool TakeChainsInOrder(const ChainsInOrder& chains);
    zccStatus ReadBlocks(zccArchive& archive, uint16_t fileVersion);
    zccStatus ReadSingleBlock(zccArchive& archive);
    // Checks the chains read from a file and builds the index and the chain ends from them.
    bool IndexChains();
    template <bool kOneBlock>
    bool WalkChains(size_t& steps);

    // Complete but for the last m_unlinked cells made, which LinkMade puts on them when a save or a copy needs them.
    mutable std::array<uint16_t, kBucketCount> m_heads;
    // The last cell of each chain, where a new cell of the bucket joins it.
    mutable std::array<uint16_t, kBucketCount> m_tails;
    mutable uint16_t m_unlinked = 0;
    // Open addressing, a power of two in size, empty while there are no cells; kNoCell marks a free place, which
    // ends every search.
    // Complete up to m_indexed, which a look-up brings up to the count first.
    mutable std::vector<uint16_t> m_index;
    // 64 less the binary logarithm of the index's size.
    mutable uint8_t m_indexShift = 64;
    mutable uint16_t m_indexed = 0;
    uint16_t m_count = 0;
    // The highest key of the cells by field and by row while there are any, or kUnknownKey after a read, which does
    // not look for them: no key is above that.
    static constexpr uint32_t kUnknownKey = 0xFFFFFFFF;
    uint32_t m_highestKey = 0;
    uint32_t m_highestAcross = 0;
    // A power of two; 0 while there is no block.
    uint32_t m_firstBlockCells = 0;
    // The address of each block's cells less as many cells as its bit is worth; the same as m_blocks otherwise.
    std::array<uintptr_t, kBlockBits> m_origins{};
    // By their bits; those that hold cells, and more that a Reserve has made.
    std::array<Block, kBlockBits> m_blocks{};
    // Where the next cell goes, and the end of the room there that MakeRoom found; both null when it is to be found
    // again, after the table was emptied, copied or read.
    zfsFieldCell* m_free = nullptr;
    zfsFieldCell* m_freeEnd = nullptr;
    bool m_locked = false;
};
