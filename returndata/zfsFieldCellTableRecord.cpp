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

#include "returndata/zfsRecordIO.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr uint8_t kBlocksTag = 0xD8;
constexpr uint8_t kEndTag = '^';
constexpr size_t kSlotSize = 16;
constexpr size_t kSlotGrowth = 16;

} // namespace

// Straight into the block, as two words that hold the slot's bytes in their order: this is where a save spends its
// time. The words are stored whole, and the compiler knows that such stores leave the table alone.
void zfsFieldCellTable::WriteSlot(uint64_t* out, const Slot& slot) {
    const zfsFieldCell& cell = slot.cell;
    const zfsValueCell& value = cell.GetValue();
    const uint64_t first = uint64_t{slot.next} | uint64_t{value.GetFlags()} << 16 | uint64_t{value.GetType()} << 24 |
                           uint64_t{static_cast<uint32_t>(value.GetPayload())} << 32;
    const uint64_t second = uint64_t{cell.GetRow()} | uint64_t{cell.GetFieldIndex()} << 16 |
                            uint64_t{cell.GetKind()} << 32 | uint64_t{cell.GetFlags()} << 48;
    const auto inOrder = [](uint64_t word) {
        return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? word : __builtin_bswap64(word);
    };
    out[0] = inOrder(first);
    out[1] = inOrder(second);
}

// Straight from the block as well, which the caller has checked to hold a whole slot.
template <bool kLittle>
[[gnu::always_inline]] inline void zfsFieldCellTable::ReadSlotInto(Slot& slot, const uint8_t* in) {
    const auto u16 = [](const uint8_t* at) {
        return static_cast<uint16_t>(kLittle ? at[0] | at[1] << 8 : at[0] << 8 | at[1]);
    };
    slot.next = u16(in);
    zfsValueCell& value = slot.cell.GetValue();
    // The slot is as new, so no text is released.
    const uint8_t type = in[3];
    if (IsHeapValueType(type)) {
        value.InitFresh(type, 0, in[2]);
        value.SetHeapRef(static_cast<int16_t>(u16(in + 4)), static_cast<int16_t>(u16(in + 6)));
    } else {
        const uint32_t low = u16(in + (kLittle ? 4 : 6));
        const uint32_t high = u16(in + (kLittle ? 6 : 4));
        value.InitNumber(type, static_cast<int32_t>(high << 16 | low), in[2]);
    }
    slot.cell.SetRow(u16(in + 8));
    slot.cell.SetFieldIndex(u16(in + 10));
    slot.cell.SetKind(in[12]);
    slot.cell.SetFlags(u16(in + 14));
}

// The whole block at once, the slots read in place: the same cells, in the same order, as appended one by one.
template <bool kLittle>
void zfsFieldCellTable::AppendSlots(ByteSpan block) {
    const size_t first = m_slots.size();
    const size_t added = block.size() / kSlotSize;
    m_slots.resize(first + added);
    m_addresses.resize(first + added);
    auto slot = m_slots.begin() + static_cast<std::ptrdiff_t>(first);
    for (size_t i = 0; i < added; ++i, ++slot) {
        ReadSlotInto<kLittle>(*slot, &block[i * kSlotSize]);
        m_addresses[first + i] = &*slot;
    }
}

zfsFieldCellTable::Slot zfsFieldCellTable::ReadSlot(const uint8_t* in, ByteOrder order) {
    Slot slot;
    if (order == ByteOrder::Little)
        ReadSlotInto<true>(slot, in);
    else
        ReadSlotInto<false>(slot, in);
    return slot;
}

zccStatus zfsFieldCellTable::Write(zccStream& stream, bool shrink) const {
    std::array<uint8_t, sizeof(m_heads)> heads{};
    uint8_t* at = heads.data();
    for (const uint16_t head : m_heads)
        at = StoreRawU16(at, head);
    WriteRawBlock(stream, {heads.data(), static_cast<size_t>(at - heads.data())});

    stream.PutUChar(kBlocksTag).PutUChar(static_cast<uint8_t>((m_slots.size() + kSlotsPerBlock - 1) / kSlotsPerBlock));
    for (size_t first = 0; first < m_slots.size(); first += kSlotsPerBlock) {
        const size_t left = m_slots.size() - first;
        const size_t wanted = shrink ? left : (left + kSlotGrowth - 1) / kSlotGrowth * kSlotGrowth;
        const size_t count = std::min<size_t>(wanted, kSlotsPerBlock);
        // One block for all tables of the thread, and the slots by their addresses rather than through the deque.
        thread_local std::vector<uint64_t> t_block;
        t_block.resize(count * kSlotSize / sizeof(uint64_t));
        static const Slot kUnused;
        // The slots lie in small pieces all over the memory, and a save finds them out of the cache: each is asked
        // for a few slots ahead.
        constexpr size_t kAhead = 8;
        for (size_t i = 0; i < count; ++i) {
            if (i + kAhead < left)
                __builtin_prefetch(m_addresses[first + i + kAhead]);
            WriteSlot(&t_block[i * kSlotSize / sizeof(uint64_t)], i < left ? *m_addresses[first + i] : kUnused);
        }
        stream.PutUShort(static_cast<uint16_t>(count));
        WriteRawBlock(stream, {reinterpret_cast<const uint8_t*>(t_block.data()), count * kSlotSize});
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
    const Bytes heads = ReadRawBlock(status, archive, sizeof(m_heads), fileVersion);
    ByteReader headReader(heads, RawByteOrder(archive));
    for (uint16_t& head : m_heads)
        head = headReader.U16();

    ExpectByte(status, archive, kBlocksTag, kStatusBadRecord);
    const uint8_t blockCount = ReadByte(status, archive);
    FailIf(status, blockCount > kMaxBlocks, kStatusBadRecord);
    for (size_t i = 0; i < blockCount && status == kStatusOk; ++i) {
        // Cell numbers count on through the blocks, so each block that holds cells follows full ones.
        const uint16_t count = ReadWord(status, archive);
        FailIf(status, count > kSlotsPerBlock || (count > 0 && m_slots.size() != i * kSlotsPerBlock), kStatusBadRecord);
        // One block for all tables of the thread.
        thread_local Bytes t_block;
        ReadRawBlockInto(status, archive, count * kSlotSize, fileVersion, t_block);
        if (RawByteOrder(archive) == ByteOrder::Little)
            AppendSlots<true>(t_block);
        else
            AppendSlots<false>(t_block);
    }
    ExpectByte(status, archive, kEndTag, kStatusBadRecord);
    if (status != kStatusOk)
        return status;
    return IndexChains() ? kStatusOk : kStatusBadRecord;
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
        const zfsFieldCell stored = ReadSlot(&block[number * kSlotSize], RawByteOrder(archive)).cell;
        if (zfsFieldCell* cell = FindOrCreate(status, stored.GetFieldIndex(), stored.GetRow(), stored.GetKind()))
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
    thread_local std::vector<uint8_t> t_reached;
    std::vector<uint8_t>& reached = t_reached;
    reached.assign(m_addresses.size(), 0);
    m_tails.fill(kNoCell);
    PrepareIndex();
    size_t reachedCount = 0;
    for (size_t bucket = 0; bucket < kBucketCount; ++bucket) {
        for (uint16_t number = m_heads[bucket]; number != kNoCell;) {
            if (number >= m_addresses.size() || reached[number])
                return false;
            const Slot& slot = *m_addresses[number];
            const uint16_t fieldIndex = slot.cell.GetFieldIndex();
            const uint16_t row = slot.cell.GetRow();
            if (BucketOf(fieldIndex, row) != bucket)
                return false;
            reached[number] = true;
            ++reachedCount;
            PlaceInIndex(number, KeyOf(fieldIndex, row));
            m_tails[bucket] = number;
            number = slot.next;
        }
    }
    // Cells off the chains are rare: only then is each asked whether it is in use.
    if (reachedCount == m_addresses.size())
        return true;
    for (size_t number = 0; number < m_addresses.size(); ++number) {
        if (!reached[number] && m_addresses[number]->cell.GetFlags() != 0)
            return false;
    }
    return true;
}
