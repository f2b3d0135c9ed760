// A value heap in a return file:
//
//     2    record version: 2 (1 is read too)
//     4x4  initial size and growth of a data heap, initial count and growth of the handle table
//     2    first free handle
//     2    handle count
//     2    number of data heaps; for each: used, size, garbage (4 bytes each), then its items as a raw block
//          the handle table in raw blocks of up to 16250 entries: heap number (2), offset or next free handle (2)
//
// Record version 1 has a plain table with entries of 6 bytes. Before file version 6 there was one data heap only:
//
//     2x4  size, used, initial size, growth; then the items
//     2x4  handle count, first free handle, initial count, growth; then one offset (2) per handle

#include "returndata/zfsValueHeap.h"

#include "foundation/zccPackedRecord.h"
#include "returndata/zfsRecordIO.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint16_t kRecordVersion = 2;
constexpr uint16_t kWideHandlesVersion = 1;
constexpr size_t kHandlesPerBlock = 16250;
constexpr size_t kHandleEntrySize = 4;
constexpr size_t kWideHandleEntrySize = 6;

// The first zero byte in the range, or null. The texts of a heap are short, so they are looked through sixteen bytes
// at a step where the processor compares them at once, and else eight: a byte that is zero leaves its high bit set in
// the mask, and none below it is set by mistake.
[[gnu::always_inline]] inline const uint8_t* FindZero(const uint8_t* begin, const uint8_t* end) {
#if defined(__SSE2__)
    const __m128i zeros = _mm_setzero_si128();
    for (; end - begin >= 16; begin += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        if (const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, zeros))))
            return begin + std::countr_zero(found);
    }
#endif
    constexpr uint64_t kOnes = 0x0101010101010101;
    constexpr uint64_t kHighBits = 0x8080808080808080;
    if constexpr (std::endian::native == std::endian::little) {
        for (; end - begin >= 8; begin += 8) {
            uint64_t word;
            std::memcpy(&word, begin, sizeof word);
            if (const uint64_t zeros = (word - kOnes) & ~word & kHighBits)
                return begin + std::countr_zero(zeros) / 8;
        }
    }
    for (; begin < end; ++begin) {
        if (*begin == 0)
            return begin;
    }
    return nullptr;
}

// The zero that ends the text of the item that starts at `item`, behind its owner's two bytes, or null. Where the
// processor compares sixteen bytes at once, the first 32 bytes of the item are looked through in one step, which holds
// the whole of most items.
[[gnu::always_inline]] inline const uint8_t* FindTextEnd(const uint8_t* item, const uint8_t* end, uint32_t ownerSize) {
#if defined(__SSE2__)
    constexpr ptrdiff_t kStep = 2 * sizeof(__m128i);
    if (end - item >= kStep) {
        const __m128i zeros = _mm_setzero_si128();
        const auto zerosAt = [&](const uint8_t* at) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, zeros)));
        };
        // The owner's bytes may be zeros: they are no end.
        const uint32_t found = (zerosAt(item) | zerosAt(item + sizeof(__m128i)) << 16) >> ownerSize << ownerSize;
        return found != 0 ? item + std::countr_zero(found) : FindZero(item + kStep, end);
    }
#endif
    return end - item > ownerSize ? FindZero(item + ownerSize, end) : nullptr;
}

} // namespace

zccStatus zfsValueHeap::Write(zccStream& stream) const {
    stream.PutUShort(kRecordVersion).PutULong(m_settings.initialSize).PutULong(m_settings.growth);
    stream.PutULong(m_settings.initialHandles).PutULong(m_settings.handleGrowth);
    stream.PutUShort(m_freeHandle).PutUShort(GetHandleCount()).PutUShort(static_cast<uint16_t>(m_dataHeaps.size()));
    for (const zfsDataHeap& heap : m_dataHeaps) {
        stream.PutULong(heap.Used()).PutULong(heap.size).PutULong(heap.garbage);
        if (heap.size != 0)
            WriteRawBlock(stream, heap.items);
    }
    // Made in the stream's buffer where it has room, and else in a block of its own. In the
    // order of raw blocks an entry is as it lies in memory, where that order is the machine's.
    static_assert(sizeof(HandleEntry) == kHandleEntrySize && offsetof(HandleEntry, offset) == sizeof(uint16_t));
    for (size_t first = 0; first < m_handles.size(); first += kHandlesPerBlock) {
        const size_t count = std::min(kHandlesPerBlock, m_handles.size() - first);
        const std::span<uint8_t> place = zccPackedRecord::WriteFrame(stream, count * kHandleEntrySize);
        Bytes block;
        if (place.empty())
            block.resize(count * kHandleEntrySize);
        uint8_t* const entries = place.empty() ? block.data() : place.data();
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(entries, m_handles.data() + first, count * kHandleEntrySize);
        } else {
            uint8_t* at = entries;
            for (size_t i = first; i < first + count; ++i)
                at = StoreRawU16(StoreRawU16(at, m_handles[i].heapNumber), m_handles[i].offset);
        }
        if (place.empty())
            stream.PutBlock({entries, count * kHandleEntrySize});
    }
    return stream.Status();
}

zccStatus zfsValueHeap::Read(zccArchive& archive, uint16_t fileVersion, std::vector<uint8_t>* liveMarks) {
    Clear();
    return FinishReading(ReadRecord(archive, fileVersion), archive.IsSwapping(), liveMarks);
}

zccStatus zfsValueHeap::ReadOld(zccArchive& archive, std::vector<uint8_t>* liveMarks) {
    Clear();
    return FinishReading(ReadOldRecord(archive), archive.IsSwapping(), liveMarks);
}

zccStatus zfsValueHeap::ReadRecord(zccArchive& archive, uint16_t fileVersion) {
    zccStatus status = kStatusOk;
    const uint16_t version = ReadWord(status, archive);
    FailIf(status, version != kRecordVersion && version != kWideHandlesVersion, kStatusUnsupportedRecord);
    zfsNumberRun numbers(status, archive, 4 * sizeof(uint32_t) + 3 * sizeof(uint16_t));
    for (uint32_t* setting :
         {&m_settings.initialSize, &m_settings.growth, &m_settings.initialHandles, &m_settings.handleGrowth})
        *setting = numbers.Long();
    m_freeHandle = numbers.Word();
    const uint16_t handleCount = numbers.Word();

    for (uint16_t left = numbers.Word(); left > 0 && status == kStatusOk; --left) {
        zfsDataHeap& heap = m_dataHeaps.emplace_back();
        zfsNumberRun sizes(status, archive, 3 * sizeof(uint32_t));
        const uint32_t used = sizes.Long();
        heap.size = sizes.Long();
        sizes.Long(); // the garbage is counted anew
        FailIf(status, used > heap.size || heap.size > kMaxDataHeapSize, kStatusBadRecord);
        // Read straight into the heap's memory, which is not filled first.
        if (heap.size != 0 && status == kStatusOk) {
            heap.items.resize(used);
            ReadRawBytes(status, archive, {heap.items.data(), used}, fileVersion);
            // Bytes that a failed read left unset are no items.
            if (status != kStatusOk)
                heap.items.clear();
        }
    }
    if (status != kStatusOk)
        return status;
    return version == kRecordVersion ? ReadHandles(archive, handleCount, fileVersion)
                                     : ReadWideHandles(archive, handleCount);
}

zccStatus zfsValueHeap::ReadHandles(zccArchive& archive, uint16_t count, uint16_t fileVersion) {
    zccStatus status = kStatusOk;
    const bool little = RawByteOrder(archive) == ByteOrder::Little;
    m_handles.reserve(count);
    while (status == kStatusOk && m_handles.size() < count) {
        const size_t entries = std::min(count - m_handles.size(), kHandlesPerBlock);
        // Decoded where it lies, or from a block of its own; a block that was read has the size asked for, else none.
        Bytes copied;
        const ByteSpan block = ReadRawBlockView(status, archive, entries * kHandleEntrySize, fileVersion, copied);
        const size_t first = m_handles.size();
        m_handles.resize(first + block.size() / kHandleEntrySize);
        // The entries of a file in the order of this machine are copied as they are.
        if (little == (std::endian::native == std::endian::little)) {
            static_assert(sizeof(HandleEntry) == kHandleEntrySize && std::is_trivially_copyable_v<HandleEntry>);
            if (!block.empty())
                std::memcpy(m_handles.data() + first, block.data(), block.size());
            continue;
        }
        for (size_t i = first, at = 0; i < m_handles.size(); ++i, at += kHandleEntrySize)
            m_handles[i] = {LoadU16(&block[at], little), LoadU16(&block[at + 2], little)};
    }
    return status;
}

zccStatus zfsValueHeap::ReadWideHandles(zccArchive& archive, uint16_t count) {
    zccStatus status = kStatusOk;
    const Bytes block = ReadPlainBlock(status, archive, count * kWideHandleEntrySize);
    for (ByteReader reader(block, RawByteOrder(archive)); reader.Remaining() > 0;) {
        const uint16_t heapNumber = reader.U16();
        ByteReader rest(reader.Take(sizeof(uint32_t)), RawByteOrder(archive));
        m_handles.push_back({heapNumber, heapNumber == 0 ? rest.U16() : static_cast<uint16_t>(rest.U32())});
    }
    return status;
}

zccStatus zfsValueHeap::ReadOldRecord(zccArchive& archive) {
    zccStatus status = kStatusOk;
    zfsDataHeap& heap = m_dataHeaps.emplace_back();
    heap.size = ReadWord(status, archive);
    const uint16_t used = ReadWord(status, archive);
    m_settings.initialSize = ReadWord(status, archive);
    m_settings.growth = ReadWord(status, archive);
    FailIf(status, used > heap.size || heap.size > kMaxDataHeapSize, kStatusBadRecord);
    const Bytes items = ReadPlainBlock(status, archive, used);
    heap.items.assign(items.data(), items.size());

    const uint16_t handleCount = ReadWord(status, archive);
    m_freeHandle = ReadWord(status, archive);
    m_settings.initialHandles = ReadWord(status, archive);
    m_settings.handleGrowth = ReadWord(status, archive);
    const Bytes offsets = ReadPlainBlock(status, archive, handleCount * sizeof(uint16_t));
    for (ByteReader reader(offsets, RawByteOrder(archive)); reader.Remaining() > 0;)
        m_handles.push_back({1, reader.U16()});
    for (uint16_t handle = m_freeHandle; IsLive(static_cast<int16_t>(handle)); handle = m_handles[handle].offset)
        m_handles[handle].heapNumber = 0;
    return status;
}

zccStatus zfsValueHeap::FinishReading(zccStatus status, bool swapped, std::vector<uint8_t>* liveMarks) {
    FailIf(status, m_settings.initialSize > kMaxDataHeapSize, kStatusBadRecord);
    for (size_t i = 0; i < m_dataHeaps.size() && status == kStatusOk; ++i)
        FailIf(status, !AdoptItems(static_cast<uint16_t>(i + 1), swapped), kStatusBadRecord);
    FailIf(status, status == kStatusOk && !AreHandlesSound(liveMarks), kStatusBadRecord);
    if (status != kStatusOk) {
        Clear();
        m_settings = {};
    }
    return status;
}

// Counts the items of a data heap that has been read. Each must be whole and be what its handle points at. The items
// are walked as pointers, with the swap of the owners decided once for the heap: the stores into the items could change
// anything else as far as the compiler knows, so what the walk needs is in locals.
template <bool kSwapped>
bool zfsValueHeap::AdoptItemsOf(uint16_t heapNumber) {
    zfsDataHeap& heap = m_dataHeaps[heapNumber - 1];
    uint8_t* const items = heap.items.data();
    const uint8_t* const end = items + heap.Used();
    const HandleEntry* const handles = m_handles.data();
    const size_t handleCount = m_handles.size();
    uint32_t garbage = heap.garbage;
    uint16_t itemCount = m_itemCount;
    bool whole = true;
    for (uint8_t* item = items; item < end;) {
        // The item's size as ItemSizeAt gives it, without its call for every item.
        const uint8_t* terminator = FindTextEnd(item, end, kOwnerSize);
        if (!terminator) {
            whole = false;
            break;
        }
        if constexpr (kSwapped)
            std::swap(item[0], item[1]);
        const uint16_t owner = static_cast<uint16_t>(item[0] | item[1] << 8);
        if (owner == kDeadItem) {
            garbage += static_cast<uint32_t>(terminator + 1 - item);
        } else if (owner < handleCount && handles[owner].heapNumber == heapNumber &&
                   handles[owner].offset == item - items + kOwnerSize) {
            ++itemCount;
        } else {
            whole = false;
            break;
        }
        item = const_cast<uint8_t*>(terminator) + 1;
    }
    heap.garbage = garbage;
    m_itemCount = itemCount;
    return whole;
}

bool zfsValueHeap::AdoptItems(uint16_t heapNumber, bool swapped) {
    return swapped ? AdoptItemsOf<true>(heapNumber) : AdoptItemsOf<false>(heapNumber);
}

// No live handle lacks its item, and the free list passes free handles only and comes to an end. The live entries are
// counted, and marked where marks are asked for, sixteen at a step where the processor compares them at once: an
// entry's heap number is the low half of its four bytes, as the processor reads them.
bool zfsValueHeap::AreHandlesSound(std::vector<uint8_t>* liveMarks) const {
    const auto isLive = [](const HandleEntry& entry) { return entry.heapNumber != 0; };
    const size_t count = m_handles.size();
    if (liveMarks)
        liveMarks->resize(count);
    uint8_t* const marks = liveMarks ? liveMarks->data() : nullptr;
    size_t live = 0;
    size_t i = 0;
#if defined(__SSE2__)
    static_assert(std::endian::native == std::endian::little && sizeof(HandleEntry) == sizeof(uint32_t));
    const __m128i zeros = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi8(1);
    const auto freeMask = [&](size_t first) {
        const __m128i entries = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_handles.data() + first));
        return _mm_cmpeq_epi32(_mm_slli_epi32(entries, 16), zeros);
    };
    for (; i + 16 <= count; i += 16) {
        // A byte for each entry, all ones where it is free.
        const __m128i free = _mm_packs_epi16(_mm_packs_epi32(freeMask(i), freeMask(i + 4)),
                                             _mm_packs_epi32(freeMask(i + 8), freeMask(i + 12)));
        live += 16 - static_cast<size_t>(std::popcount(static_cast<unsigned>(_mm_movemask_epi8(free))));
        if (marks)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(marks + i), _mm_andnot_si128(free, ones));
    }
#endif
    for (; i < count; ++i) {
        live += isLive(m_handles[i]);
        if (marks)
            marks[i] = isLive(m_handles[i]);
    }
    if (live != m_itemCount)
        return false;
    size_t steps = 0;
    for (uint16_t handle = m_freeHandle; handle != kEndOfList; handle = m_handles[handle].offset) {
        if (handle >= count || isLive(m_handles[handle]) || ++steps > count)
            return false;
    }
    return true;
}
