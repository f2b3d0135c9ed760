#include "returndata/zfsFieldCellTable.h"

#include "foundation/zccSparePool.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

static_assert(std::is_trivially_destructible_v<zfsFieldCell> && std::is_trivially_copyable_v<zfsFieldCell>,
              "a block's cells are dropped and copied as memory");

namespace {

// The memory of a block of 2 to the bit cells and their links.
template <int Bit>
struct BlockMemory {
    alignas(zfsFieldCell) std::byte bytes[(size_t{1} << Bit) * (sizeof(zfsFieldCell) + sizeof(uint16_t))];
};

// The small blocks of dropped tables wait for the next ones, as a return's forms are made and dropped a few hundred at
// a time, most with a block or two of the first sizes. A larger block goes back to the allocator.
constexpr int kFirstSpareBit = std::countr_zero(size_t{64});
constexpr int kLastSpareBit = kFirstSpareBit + 2;
template <int Bit>
using zfsSpareBlocks = zccSparePool<BlockMemory<Bit>, 256>;

template <int Bit = kFirstSpareBit>
void* TakeSpareBlock(int bit) {
    if constexpr (Bit > kLastSpareBit)
        return nullptr;
    else
        return bit == Bit ? static_cast<void*>(zfsSpareBlocks<Bit>::Take()) : TakeSpareBlock<Bit + 1>(bit);
}

template <int Bit = kFirstSpareBit>
bool KeepSpareBlock(int bit, void* memory) {
    if constexpr (Bit > kLastSpareBit) {
        return false;
    } else {
        if (bit != Bit)
            return KeepSpareBlock<Bit + 1>(bit, memory);
        if (zfsSpareBlocks<Bit>::IsFull())
            return false;
        zfsSpareBlocks<Bit>::Keep(static_cast<BlockMemory<Bit>*>(memory));
        return true;
    }
}

} // namespace

void zfsFieldCellTable::FreeBlocks() {
    m_heads.fill(kNoCell);
    m_tails.fill(kNoCell);
    m_index.clear();
    m_indexShift = 64;
    m_indexed = 0;
    m_count = 0;
    m_unlinked = 0;
    m_free = nullptr;
    m_freeEnd = nullptr;
    m_highestKey = 0;
    m_highestAcross = 0;
    m_firstBlockCells = 0;
    m_origins.fill(0);
    // Most forms have a block or two of the seventeen places: the others are passed over, not given to the allocator.
    for (int bit = 0; bit < static_cast<int>(kBlockBits); ++bit) {
        Block& block = m_blocks[bit];
        if (block.cells) {
            if (!KeepSpareBlock(bit, block.cells))
                ::operator delete(block.cells);
            block = {};
        }
    }
}

void zfsFieldCellTable::MakeBlocks(size_t first, size_t end) {
    if (m_firstBlockCells == 0)
        m_firstBlockCells = std::bit_ceil(static_cast<uint32_t>(std::max(end, kFirstBlockCells)));
    while (first < end) {
        const uint32_t shifted = static_cast<uint32_t>(first + m_firstBlockCells);
        const int bit = TopBit(shifted);
        const size_t size = size_t{1} << bit;
        Block& block = m_blocks[bit];
        if (!block.cells) {
            // Neither the cells nor their links are filled here: each is set when its cell is made.
            const size_t bytes = size * (sizeof(zfsFieldCell) + sizeof(uint16_t));
            void* memory = TakeSpareBlock(bit);
            if (!memory)
                memory = ::operator new(bytes);
            block.cells = static_cast<zfsFieldCell*>(memory);
            block.next = reinterpret_cast<uint16_t*>(block.cells + size);
            m_origins[bit] = reinterpret_cast<uintptr_t>(block.cells) - size * sizeof(zfsFieldCell);
        }
        first += 2 * size - shifted;
    }
}

bool zfsFieldCellTable::MakeRoom(zccStatus& status) {
    const size_t number = m_count;
    if (number == kMaxCells) {
        status = kStatusFull;
        return false;
    }
    if (m_firstBlockCells == 0)
        m_firstBlockCells = kFirstBlockCells;
    const uint32_t shifted = static_cast<uint32_t>(number + m_firstBlockCells);
    const int bit = TopBit(shifted);
    Block& block = m_blocks[bit];
    if (!block.cells)
        MakeBlocks(number, number + 1);
    const size_t at = shifted - (uint32_t{1} << bit);
    m_free = block.cells + at;
    m_freeEnd = block.cells + std::min(size_t{1} << bit, at + (kMaxCells - number));
    return true;
}

// A run of a block at a time; each chain's link to the next cell is looked up once, where the walk first meets its
// bucket, and is the link of the cell before on the chain from then on.
void zfsFieldCellTable::LinkMadeCells() const {
    std::array<uint16_t*, kBucketCount> links{};
    for (size_t number = m_count - size_t{m_unlinked}; number < m_count;) {
        const Run run = RunAt(number, m_count);
        for (size_t i = 0; i < run.length; ++i) {
            const zfsFieldCell& cell = run.cells[i];
            const size_t bucket = BucketOf(cell.GetFieldIndex(), cell.GetRow());
            uint16_t*& link = links[bucket];
            if (!link)
                link = m_tails[bucket] == kNoCell ? &m_heads[bucket] : &NextOf(m_tails[bucket]);
            const auto linked = static_cast<uint16_t>(number + i);
            *link = linked;
            link = &run.next[i];
            *link = kNoCell;
            m_tails[bucket] = linked;
        }
        number += run.length;
    }
    m_unlinked = 0;
}

size_t zfsFieldCellTable::IndexSizeFor(size_t count) {
    if (count == 0)
        return 0;
    size_t size = kBucketCount;
    while ((count + 1) * 2 > size)
        size *= 2;
    return size;
}

void zfsFieldCellTable::ResizeIndex(size_t size) const {
    // Places depend on the size, so the index is filled anew; the cells in it all differ.
    const std::vector<uint16_t> old = std::exchange(m_index, std::vector<uint16_t>(size, kNoCell));
    m_indexShift = static_cast<uint8_t>(64 - std::countr_zero(size));
    const size_t mask = size - 1;
    for (const uint16_t indexed : old) {
        if (indexed != kNoCell) {
            size_t place = PlaceOf(KeyOfCell(indexed));
            while (m_index[place] != kNoCell)
                place = (place + 1) & mask;
            m_index[place] = indexed;
        }
    }
}

void zfsFieldCellTable::IndexAppended() const {
    if (const size_t size = IndexSizeFor(m_count); size > m_index.size())
        ResizeIndex(size);
    const size_t mask = m_index.size() - 1;
    uint16_t* const index = m_index.data();
    for (uint16_t number = m_indexed; number < m_count; ++number) {
        size_t place = PlaceOf(KeyOfCell(number));
        while (index[place] != kNoCell)
            place = (place + 1) & mask;
        index[place] = number;
    }
    m_indexed = m_count;
}

void zfsFieldCellTable::Reserve(size_t count) {
    count = std::min<size_t>(count, kMaxCells);
    MakeBlocks(m_count, count);
    if (const size_t size = IndexSizeFor(count); size > m_index.size())
        ResizeIndex(size);
}

zfsFieldCell* zfsFieldCellTable::FindOrMakeWithin(zccStatus& status, uint16_t fieldIndex, uint16_t row, uint8_t kind,
                                                  bool& made) {
    if (m_indexed != m_count)
        IndexAppended();
    const size_t mask = m_index.size() - 1;
    size_t place = PlaceOf(KeyOf(fieldIndex, row));
    for (; m_index[place] != kNoCell; place = (place + 1) & mask) {
        zfsFieldCell& cell = CellOf(m_index[place]);
        if (cell.GetFieldIndex() == fieldIndex && cell.GetRow() == row) {
            made = false;
            return &cell;
        }
    }
    zfsFieldCell* cell = MakeCell(status, fieldIndex, row, kind, false);
    if (!cell)
        return nullptr;
    // At most half full, counting the next cell as well.
    if ((size_t{m_count} + 1) * 2 > m_index.size()) {
        ResizeIndex(std::max<size_t>(m_index.size() * 2, kBucketCount));
        for (place = PlaceOf(KeyOf(fieldIndex, row)); m_index[place] != kNoCell;
             place = (place + 1) & (m_index.size() - 1)) {
        }
    }
    m_index[place] = static_cast<uint16_t>(m_count - 1);
    m_indexed = m_count;
    return cell;
}

// Without a branch for each cell: a cell that does not count gives row 0, and the field's range is one unsigned
// comparison. Where the processor compares four numbers at once, four cells are looked at in a step: their rows and
// fields side by side in one register, their flags in another.
uint16_t zfsFieldCellTable::GetHighestRow(uint16_t firstField, uint16_t lastField) const {
    if (lastField < firstField)
        return 0;
    const uint32_t width = uint32_t{lastField} - firstField;
    uint32_t highest = 0;
    for (size_t number = 0; number < m_count;) {
        const Run run = RunAt(number, m_count);
        const zfsFieldCell* cell = run.cells;
        const zfsFieldCell* const end = cell + run.length;
#if defined(__SSE2__)
        static_assert(
            sizeof(zfsFieldCell) == 16 && offsetof(zfsFieldCell, m_row) == 8 &&
                offsetof(zfsFieldCell, m_fieldIndex) == 10 && offsetof(zfsFieldCell, m_flags) == 14,
            "a cell's row and field are the third 32-bit word of its memory, its flags the top of the fourth");
        const __m128i below = _mm_set1_epi32(static_cast<int32_t>(firstField) - 1);
        const __m128i beyond = _mm_set1_epi32(static_cast<int32_t>(lastField) + 1);
        const __m128i hasValue = _mm_set1_epi32(kCellHasValue);
        const __m128i rowBits = _mm_set1_epi32(0xFFFF);
        __m128i best = _mm_setzero_si128();
        const auto words = [](const zfsFieldCell* at, int index) {
            return _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + index)));
        };
        for (; end - cell >= 4; cell += 4) {
            // The second halves of four cells, then their rows and fields in one register and flags in another.
            const __m128 first = _mm_shuffle_ps(words(cell, 0), words(cell, 1), _MM_SHUFFLE(3, 2, 3, 2));
            const __m128 second = _mm_shuffle_ps(words(cell, 2), words(cell, 3), _MM_SHUFFLE(3, 2, 3, 2));
            const __m128i places = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
            const __m128i marks = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
            const __m128i fields = _mm_srli_epi32(places, 16);
            const __m128i inRange = _mm_and_si128(_mm_cmpgt_epi32(fields, below), _mm_cmpgt_epi32(beyond, fields));
            const __m128i valued = _mm_cmpeq_epi32(_mm_and_si128(_mm_srli_epi32(marks, 16), hasValue), hasValue);
            const __m128i rows = _mm_and_si128(places, _mm_and_si128(rowBits, _mm_and_si128(inRange, valued)));
            const __m128i higher = _mm_cmpgt_epi32(rows, best);
            best = _mm_or_si128(_mm_and_si128(higher, rows), _mm_andnot_si128(higher, best));
        }
        alignas(16) uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), best);
        highest = std::max({highest, lanes[0], lanes[1], lanes[2], lanes[3]});
#endif
        for (; cell != end; ++cell) {
            const bool counts = (cell->m_flags & kCellHasValue) && uint32_t(cell->m_fieldIndex - firstField) <= width;
            highest = std::max<uint32_t>(highest, counts ? cell->m_row : 0);
        }
        number += run.length;
    }
    return static_cast<uint16_t>(highest);
}

void zfsFieldCellTable::CopyFrom(const zfsFieldCellTable& other) {
    if (&other == this)
        return;
    other.LinkMade();
    FreeBlocks();
    m_heads = other.m_heads;
    m_tails = other.m_tails;
    m_index = other.m_index;
    m_indexShift = other.m_indexShift;
    m_indexed = other.m_indexed;
    m_highestKey = other.m_highestKey;
    m_highestAcross = other.m_highestAcross;
    m_firstBlockCells = other.m_firstBlockCells;
    MakeBlocks(0, other.m_count);
    m_count = other.m_count;
    for (size_t number = 0; number < m_count;) {
        const Run from = other.RunAt(number, m_count);
        const Run to = RunAt(number, m_count);
        std::uninitialized_copy_n(from.cells, from.length, to.cells);
        std::copy_n(from.next, from.length, to.next);
        number += from.length;
    }
}
