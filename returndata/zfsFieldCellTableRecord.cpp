// A cell table in a return file:
//
//     raw block  the first cell number of each of the 64 buckets
//     1          0xD8
//     1          number of blocks, at most 16; for each: slot count (2), then the slots as a raw block
//     1          "^"
//
// A slot has 16 bytes: next cell of the bucket (2), value flags, type, payload (4; for a text the heap id and the
// handle, 2 each), row (2), field (2), display kind, a zero, cell flags (2).
//
// Before file version 5: slot count (2), cell count (2) and, when there are slots, the buckets, the slots and "^".

#include "returndata/zfsFieldCellTable.h"

#include "foundation/zccArchive.h"
#include "foundation/zccPackedRecord.h"
#include "returndata/zfsRecordIO.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint8_t kBlocksTag = 0xD8;
constexpr uint8_t kEndTag = '^';
constexpr size_t kSlotSize = 16;
constexpr size_t kSlotGrowth = 16;

#if defined(__SSE2__)
// The slots of a run of cells, sixteen bytes at a step: a slot holds the cell's bytes as they lie on this processor,
// but for the word of the value's flags and type, which moves up by one word over the two bytes that follow it in
// the cell, and the link to the next cell, which comes first.
uint8_t* WriteSlotsOfRun(uint8_t* out, const zfsFieldCell* cells, const uint16_t* next, size_t length) {
    static_assert(sizeof(zfsFieldCell) == kSlotSize && std::endian::native == std::endian::little);
    for (size_t i = 0; i < length; ++i, out += kSlotSize) {
        const __m128i cell = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + i));
        const __m128i moved = _mm_shufflelo_epi16(cell, _MM_SHUFFLE(3, 2, 0, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_insert_epi16(moved, next[i], 0));
    }
    return out;
}
#endif

} // namespace

// Straight into the block, as two words that hold the slot's bytes in their order: this is where a save spends its
// time. The second word is the cell's last eight bytes as they lie.
void zfsFieldCellTable::WriteSlot(uint8_t* out, const zfsFieldCell& cell, uint16_t next) {
    const zfsValueCell& value = cell.GetValue();
    const uint64_t first = uint64_t{next} | uint64_t{value.GetFlags()} << 16 | uint64_t{value.GetType()} << 24 |
                           uint64_t{static_cast<uint32_t>(value.GetPayload())} << 32;
    const uint64_t second = uint64_t{cell.m_row} | uint64_t{cell.m_fieldIndex} << 16 | uint64_t{cell.m_kind} << 32 |
                            uint64_t{cell.m_spare} << 40 | uint64_t{cell.m_flags} << 48;
    const auto inOrder = [](uint64_t word) {
        return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? word : __builtin_bswap64(word);
    };
    const std::array<uint64_t, 2> words{inOrder(first), inOrder(second)};
    std::memcpy(out, words.data(), kSlotSize);
}

// Makes the cell of a whole slot, whose bytes may lie where the cell goes: they are all taken first. Each field is
// loaded whole and turned into the machine's order when the file's is the other.
template <bool kLittle>
[[gnu::always_inline]] inline void zfsFieldCellTable::MakeCellOfSlot(zfsFieldCell* place, uint16_t& next,
                                                                     const uint8_t* in) {
    constexpr bool kSwap = kLittle != (std::endian::native == std::endian::little);
    const auto u16 = [](const uint8_t* at) {
        uint16_t value;
        std::memcpy(&value, at, sizeof(value));
        return kSwap ? __builtin_bswap16(value) : value;
    };
    const auto u32 = [](const uint8_t* at) {
        uint32_t value;
        std::memcpy(&value, at, sizeof(value));
        return kSwap ? __builtin_bswap32(value) : value;
    };
    const uint16_t link = u16(in);
    const uint8_t valueFlags = in[2];
    const uint8_t type = in[3];
    // A number is one word of 4 bytes; a text is its heap id and then its handle, the heap id in the low half.
    uint32_t payload = u32(in + 4);
    if (!kLittle && IsHeapValueType(type))
        payload = payload << 16 | payload >> 16;
    const uint16_t row = u16(in + 8);
    const uint16_t fieldIndex = u16(in + 10);
    const uint8_t kind = in[12];
    const uint16_t cellFlags = u16(in + 14);

    next = link;
    zfsFieldCell& cell = *std::construct_at(place);
    // The cell is as new, so no text is released.
    cell.GetValue().InitNumber(type, static_cast<int32_t>(payload), valueFlags);
    cell.SetPosition(fieldIndex, row, kind);
    cell.SetFlags(cellFlags);
}

// The slots may have been read into the memory of their cells, each where its cell goes, as large as it. These are the
// cells, in the same order, that appending them one by one makes.
template <bool kLittle>
void zfsFieldCellTable::MakeCellsOfSlots(size_t first, size_t count, const uint8_t* slots, ChainsInOrder& chains) {
    static_assert(sizeof(zfsFieldCell) == kSlotSize);
    bool inOrder = chains.inOrder;
    uint64_t notByField = chains.notByField;
    uint64_t notByRow = chains.notByRow;
    for (size_t number = first, end = first + count; number < end;) {
        const Run run = RunAt(number, end);
        for (size_t i = 0; i < run.length; ++i, slots += kSlotSize) {
            uint32_t key;
#if defined(__SSE2__)
            if constexpr (kLittle && std::endian::native == std::endian::little) {
                // In one step where the file's order is the processor's: the slot is the cell's bytes but for its
                // link, which leaves the first word to the value's flags and type, and the byte that is always zero.
                const __m128i slot = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slots));
                const __m128i kept = _mm_set_epi8(-1, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, -1, -1);
                const __m128i bytes = _mm_and_si128(_mm_shufflelo_epi16(slot, _MM_SHUFFLE(3, 2, 1, 1)), kept);
                run.next[i] = static_cast<uint16_t>(_mm_cvtsi128_si32(slot));
                key = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(slot, 8)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(std::construct_at(run.cells + i)), bytes);
            } else
#endif
            {
                MakeCellOfSlot<kLittle>(run.cells + i, run.next[i], slots);
                key = KeyOf(run.cells[i].GetFieldIndex(), run.cells[i].GetRow());
            }
            // The row is the low half of the key, as it lies in the slot, and the field the high one.
            const auto fieldIndex = static_cast<uint16_t>(key >> 16);
            const auto row = static_cast<uint16_t>(key);
            const size_t bucket = BucketOf(fieldIndex, row);
            const uint32_t across = std::rotl(key, 16);
            const auto cellNumber = static_cast<uint16_t>(number + i);
            if (chains.last[bucket] == kNoCell) {
                inOrder &= m_heads[bucket] == cellNumber;
            } else {
                inOrder &= chains.nextOfLast[bucket] == cellNumber;
                notByField |= uint64_t{key <= chains.lastKey[bucket]} << bucket;
                notByRow |= uint64_t{across <= chains.lastAcross[bucket]} << bucket;
            }
            chains.last[bucket] = cellNumber;
            chains.nextOfLast[bucket] = run.next[i];
            chains.lastKey[bucket] = key;
            chains.lastAcross[bucket] = across;
        }
        number += run.length;
    }
    chains.inOrder = inOrder;
    chains.notByField = notByField;
    chains.notByRow = notByRow;
}

// Chains in order are sound: each leads from its bucket's first cell through its cells in the order of their numbers to
// the last, so it stays in its bucket, comes to an end and reaches every cell once; and with no (field, row) twice on
// it, an index of the cells in the order of their numbers finds what one made along the chains would.
bool zfsFieldCellTable::TakeChainsInOrder(const ChainsInOrder& chains) {
    if (!chains.inOrder || (chains.notByField & chains.notByRow) != 0)
        return false;
    for (size_t bucket = 0; bucket < kBucketCount; ++bucket) {
        if (chains.last[bucket] == kNoCell ? m_heads[bucket] != kNoCell : chains.nextOfLast[bucket] != kNoCell)
            return false;
    }
    m_tails = chains.last;
    m_index.clear();
    m_indexed = 0;
    m_highestKey = kUnknownKey;
    m_highestAcross = kUnknownKey;
    return true;
}

zccStatus zfsFieldCellTable::Write(zccStream& stream, bool shrink) const {
    LinkMade();
    std::array<uint8_t, sizeof(m_heads)> heads{};
    uint8_t* at = heads.data();
    for (const uint16_t head : m_heads)
        at = StoreRawU16(at, head);
    WriteRawBlock(stream, {heads.data(), static_cast<size_t>(at - heads.data())});

    stream.PutUChar(kBlocksTag).PutUChar(static_cast<uint8_t>((m_count + kSlotsPerBlock - 1) / kSlotsPerBlock));
    for (size_t first = 0; first < m_count; first += kSlotsPerBlock) {
        const size_t left = m_count - first;
        const size_t wanted = shrink ? left : (left + kSlotGrowth - 1) / kSlotGrowth * kSlotGrowth;
        const size_t count = std::min<size_t>(wanted, kSlotsPerBlock);
        const size_t end = first + std::min(left, count);
        stream.PutUShort(static_cast<uint16_t>(count));
        // Made in the stream's buffer where it has room, and else in a block of its own.
        const std::span<uint8_t> place = zccPackedRecord::WriteFrame(stream, count * kSlotSize);
        Bytes block;
        if (place.empty())
            block.resize(count * kSlotSize);
        uint8_t* const slots = place.empty() ? block.data() : place.data();
        uint8_t* out = slots;
        for (size_t number = first; number < end;) {
            const Run run = RunAt(number, end);
#if defined(__SSE2__)
            out = WriteSlotsOfRun(out, run.cells, run.next, run.length);
#else
            for (size_t i = 0; i < run.length; ++i, out += kSlotSize)
                WriteSlot(out, run.cells[i], run.next[i]);
#endif
            number += run.length;
        }
        for (size_t i = end - first; i < count; ++i, out += kSlotSize)
            WriteSlot(out, zfsFieldCell(), kNoCell);
        if (place.empty())
            stream.PutBlock({slots, count * kSlotSize});
    }
    return stream.PutUChar(kEndTag).Status();
}

zccStatus zfsFieldCellTable::Read(zccArchive& archive, uint16_t fileVersion) {
    FreeBlocks();
    if (fileVersion < zfsSince::kHeaderWord)
        return kStatusUnsupportedRecord;
    const zccStatus status =
        fileVersion < zfsSince::kCellBlocks ? ReadSingleBlock(archive) : ReadBlocks(archive, fileVersion);
    if (status != kStatusOk)
        FreeBlocks();
    return status;
}

zccStatus zfsFieldCellTable::ReadBlocks(zccArchive& archive, uint16_t fileVersion) {
    zccStatus status = kStatusOk;
    std::array<uint8_t, sizeof(m_heads)> heads;
    ReadRawBytes(status, archive, heads, fileVersion);
    if (status != kStatusOk)
        return status;
    const bool swap = (RawByteOrder(archive) == ByteOrder::Little) != (std::endian::native == std::endian::little);
    std::memcpy(m_heads.data(), heads.data(), heads.size());
    if (swap)
        std::ranges::transform(m_heads, m_heads.begin(), [](uint16_t head) { return __builtin_bswap16(head); });

    ExpectByte(status, archive, kBlocksTag, kStatusBadRecord);
    ChainsInOrder chains;
    chains.last.fill(kNoCell);
    const uint8_t blockCount = ReadByte(status, archive);
    FailIf(status, blockCount > kMaxBlocks, kStatusBadRecord);
    for (size_t i = 0; i < blockCount && status == kStatusOk; ++i) {
        // Cell numbers count on through the blocks, so each block that holds cells follows full ones.
        const uint16_t count = ReadWord(status, archive);
        FailIf(status, count > kSlotsPerBlock || (count > 0 && m_count != i * kSlotsPerBlock), kStatusBadRecord);
        if (status != kStatusOk)
            break;
        // Straight into the memory of the cells when they lie in one block of it, and into a block of its own when
        // not. The first block is made for the first block of slots.
        Bytes copied;
        uint8_t* slots = nullptr;
        if (count > 0) {
            MakeBlocks(m_count, m_count + size_t{count});
            const Run run = RunAt(m_count, m_count + size_t{count});
            if (run.length < count)
                copied.resize(count * kSlotSize);
            slots = run.length == count ? reinterpret_cast<uint8_t*>(run.cells) : copied.data();
        }
        ReadRawBytes(status, archive, {slots, count * kSlotSize}, fileVersion);
        if (status != kStatusOk)
            break;
        if (RawByteOrder(archive) == ByteOrder::Little)
            MakeCellsOfSlots<true>(m_count, count, slots, chains);
        else
            MakeCellsOfSlots<false>(m_count, count, slots, chains);
        m_count = static_cast<uint16_t>(m_count + count);
    }
    ExpectByte(status, archive, kEndTag, kStatusBadRecord);
    if (status != kStatusOk)
        return status;
    return TakeChainsInOrder(chains) || IndexChains() ? kStatusOk : kStatusBadRecord;
}

zccStatus zfsFieldCellTable::ReadSingleBlock(zccArchive& archive) {
    zccStatus status = kStatusOk;
    const uint16_t slotCount = ReadWord(status, archive);
    const uint16_t cellCount = ReadWord(status, archive);
    if (slotCount == 0)
        return status;
    FailIf(status, cellCount > slotCount, kStatusBadRecord);
    ReadPlainBlock(status, archive, sizeof(m_heads));

    const Bytes block = ReadPlainBlock(status, archive, slotCount * kSlotSize);
    for (uint16_t number = 0; number < cellCount && status == kStatusOk; ++number) {
        FailIf(status, block.size() < (number + size_t{1}) * kSlotSize, kStatusBadRecord);
        if (status != kStatusOk)
            break;
        zfsFieldCell stored;
        uint16_t next = kNoCell;
        if (RawByteOrder(archive) == ByteOrder::Little)
            MakeCellOfSlot<true>(&stored, next, &block[number * kSlotSize]);
        else
            MakeCellOfSlot<false>(&stored, next, &block[number * kSlotSize]);
        bool made = false;
        if (zfsFieldCell* cell = FindOrMake(status, stored.GetFieldIndex(), stored.GetRow(), stored.GetKind(), made))
            *cell = stored;
        FailIf(status, GetCount() == number, kStatusBadRecord);
    }
    ExpectByte(status, archive, kEndTag, kStatusBadRecord);
    return status;
}

// Every chain stays in its bucket and comes to an end, and every cell in use is on one. On the way the chain ends are
// noted and the cells indexed in the order of the chains: a (field, row) that a file has twice on its chain is found
// at its first cell.
bool zfsFieldCellTable::IndexChains() {
    m_tails.fill(kNoCell);
    m_index.clear();
    m_indexed = m_count;
    m_highestKey = kUnknownKey;
    m_highestAcross = kUnknownKey;
    if (m_count == 0)
        return std::all_of(m_heads.begin(), m_heads.end(), [](uint16_t head) { return head == kNoCell; });
    ResizeIndex(IndexSizeFor(m_count));
    size_t steps = 0;
    if (!(m_count <= m_firstBlockCells ? WalkChains<true>(steps) : WalkChains<false>(steps)))
        return false;
    // Cells off the chains are rare: only then is each asked whether it is in use.
    if (steps == m_count)
        return true;
    std::vector<uint8_t> reached(m_count, 0);
    for (const uint16_t head : m_heads) {
        for (uint16_t number = head; number != kNoCell; number = NextOf(number))
            reached[number] = true;
    }
    for (uint16_t number = 0; number < m_count; ++number) {
        if (!reached[number] && CellOf(number).GetFlags() != 0)
            return false;
    }
    return true;
}

// A cell reached twice fails the check of its bucket, when it is on two chains, or lies on a circle, which a walk goes
// round until it has taken more steps than there are cells: so counting the steps is all it takes to find both.
// The table's members are copied before: the stores into the index could be stores into them for all the compiler
// knows.
template <bool kOneBlock>
bool zfsFieldCellTable::WalkChains(size_t& stepsTaken) {
    // The key of each place that is taken, beside the index while it is made: a cell found in the index is not read.
    std::vector<uint32_t> placeKeys(m_index.size());
    uint32_t* const keys = placeKeys.data();
    uint16_t* const index = m_index.data();
    const size_t mask = m_index.size() - 1;
    const uint8_t shift = m_indexShift;
    const uint16_t count = m_count;
    const uint32_t firstBlockCells = m_firstBlockCells;
    const Block first = m_blocks[TopBit(firstBlockCells)];
    size_t steps = 0;
    for (size_t bucket = 0; bucket < kBucketCount; ++bucket) {
        uint16_t last = kNoCell;
        for (uint16_t number = m_heads[bucket]; number != kNoCell;) {
            if (number >= count || ++steps > count)
                return false;
            Block block = first;
            size_t at = number;
            if constexpr (!kOneBlock) {
                const uint32_t shifted = number + firstBlockCells;
                const int bit = TopBit(shifted);
                block = m_blocks[bit];
                at = shifted - (uint32_t{1} << bit);
            }
            const zfsFieldCell& cell = block.cells[at];
            const uint16_t fieldIndex = cell.GetFieldIndex();
            const uint16_t row = cell.GetRow();
            if (BucketOf(fieldIndex, row) != bucket)
                return false;
            const uint32_t key = KeyOf(fieldIndex, row);
            size_t place = PlaceOf(key, shift);
            while (index[place] != kNoCell && keys[place] != key)
                place = (place + 1) & mask;
            if (index[place] == kNoCell) {
                index[place] = number;
                keys[place] = key;
            }
            last = number;
            number = block.next[at];
        }
        m_tails[bucket] = last;
    }
    stepsTaken = steps;
    return true;
}
