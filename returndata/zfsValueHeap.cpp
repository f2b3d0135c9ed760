#include "returndata/zfsValueHeap.h"

#include "foundation/zccSparePool.h"
#include "foundation/zccString.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <string>

namespace {

// The sizes of the blocks that wait, from 64 bytes to 4 KiB: a heap's first items, its handle table and its list of
// data heaps take one each.
constexpr size_t kSmallestBlockBits = 6;
constexpr size_t kLargestBlockBits = 12;
constexpr size_t kWaitingBlocks = 256;

template <size_t kBits>
struct alignas(std::max_align_t) HeapBlock {
    unsigned char bytes[size_t{1} << kBits];
};

template <size_t kBits>
void* TakeBlock() {
    if (void* kept = zccSparePool<HeapBlock<kBits>, kWaitingBlocks>::Take())
        return kept;
    return new HeapBlock<kBits>;
}

template <size_t kBits>
void GiveBlock(void* block) {
    using Pool = zccSparePool<HeapBlock<kBits>, kWaitingBlocks>;
    if (Pool::IsFull())
        delete static_cast<HeapBlock<kBits>*>(block);
    else
        Pool::Keep(static_cast<HeapBlock<kBits>*>(block));
}

// The bits of the size of the block that holds `size` bytes, which is never below the smallest.
size_t BlockBitsFor(size_t size) {
    return std::max<size_t>(std::bit_width(size - 1), kSmallestBlockBits);
}

template <size_t... kOffsets>
void* TakeOfBits(size_t bits, std::index_sequence<kOffsets...>) {
    void* block = nullptr;
    static_cast<void>(
        ((bits == kSmallestBlockBits + kOffsets ? (block = TakeBlock<kSmallestBlockBits + kOffsets>(), true) : false) ||
         ...));
    return block;
}

template <size_t... kOffsets>
void GiveOfBits(void* block, size_t bits, std::index_sequence<kOffsets...>) {
    static_cast<void>(
        ((bits == kSmallestBlockBits + kOffsets ? (GiveBlock<kSmallestBlockBits + kOffsets>(block), true) : false) ||
         ...));
}

using BlockSizes = std::make_index_sequence<kLargestBlockBits - kSmallestBlockBits + 1>;

} // namespace

void* zfsHeapMemory::Take(size_t& size) {
    const size_t bits = BlockBitsFor(std::max<size_t>(size, 1));
    if (bits > kLargestBlockBits)
        return ::operator new(size);
    size = size_t{1} << bits;
    return TakeOfBits(bits, BlockSizes());
}

void zfsHeapMemory::Give(void* block, size_t size) {
    const size_t bits = BlockBitsFor(std::max<size_t>(size, 1));
    if (bits > kLargestBlockBits)
        ::operator delete(block);
    else
        GiveOfBits(block, bits, BlockSizes());
}

uint16_t zfsValueHeap::OwnerAt(const zfsDataHeap& heap, uint32_t item) {
    return static_cast<uint16_t>(heap.items[item] | heap.items[item + 1] << 8);
}

void zfsValueHeap::SetOwnerAt(zfsDataHeap& heap, uint32_t item, uint16_t handle) {
    heap.items[item] = static_cast<uint8_t>(handle);
    heap.items[item + 1] = static_cast<uint8_t>(handle >> 8);
}

// 0 when no whole item starts there.
uint32_t zfsValueHeap::ItemSizeAt(const zfsDataHeap& heap, uint32_t item) {
    const size_t terminator = AsText(heap.items).find('\0', item + kOwnerSize);
    return terminator == std::string_view::npos ? 0 : static_cast<uint32_t>(terminator + 1 - item);
}

int16_t zfsValueHeap::StoreElsewhere(zccStatus& status, std::string_view text) {
    if (status == kStatusOk && m_freeHandle == kEndOfList)
        status = GrowHandles();
    if (status != kStatusOk)
        return kNoHandle;

    const void* zero = text.empty() ? nullptr : std::memchr(text.data(), 0, text.size());
    if (zero)
        text = text.substr(0, static_cast<const char*>(zero) - text.data());
    text = text.substr(0, std::min<size_t>(text.size(), kMaxDataHeapSize));
    // The text may lie in this very heap, which making room rearranges; only then is it copied first.
    if (LiesInItems(text)) {
        const std::string copy(text);
        return StoreElsewhere(status, copy);
    }
    const auto itemSize = static_cast<uint32_t>(text.size()) + kItemOverhead;
    // The last heap, where FindRoom looks first, nearly always has the room.
    zfsDataHeap* last = m_dataHeaps.empty() ? nullptr : &m_dataHeaps.back();
    zfsDataHeap* heap = last && last->Used() + itemSize <= last->size ? last : FindRoom(itemSize);
    if (!heap) {
        status = kStatusOutOfMemory;
        return kNoHandle;
    }

    const uint16_t handle = m_freeHandle;
    const uint32_t item = heap->Used();
    m_freeHandle = m_handles[handle].offset;
    m_handles[handle] = {static_cast<uint16_t>(heap - m_dataHeaps.data() + 1),
                         static_cast<uint16_t>(item + kOwnerSize)};
    // The item is written once, owner, text and zero, where it goes behind those before it. The memory grows to what
    // the heap may take at once, and by doubling beyond.
    zfsHeapArray<uint8_t>& items = heap->items;
    if (items.capacity() < item + itemSize)
        items.reserve(std::max<size_t>(heap->size, 2 * items.capacity()));
    items.resize(item + itemSize);
    SetOwnerAt(*heap, item, handle);
    if (!text.empty())
        std::memcpy(&items[item + kOwnerSize], text.data(), text.size());
    items[item + kOwnerSize + text.size()] = 0;
    ++m_itemCount;
    return static_cast<int16_t>(handle);
}

bool zfsValueHeap::LiesInItems(std::string_view text) const {
    const auto start = reinterpret_cast<uintptr_t>(text.data());
    for (const zfsDataHeap& heap : m_dataHeaps) {
        const auto items = reinterpret_cast<uintptr_t>(heap.items.data());
        if (start >= items && start < items + heap.items.capacity())
            return true;
    }
    return false;
}

int16_t zfsValueHeap::StoreString(zccStatus& status, const zccString& text) {
    return Store(status, text.View());
}

zccStatus zfsValueHeap::GrowHandles() {
    const size_t oldCount = m_handles.size();
    if (oldCount == kMaxHandles)
        return kStatusFull;
    const size_t step = std::max(oldCount == 0 ? m_settings.initialHandles : m_settings.handleGrowth, 1u);
    const size_t newCount = std::min<size_t>(oldCount + step, kMaxHandles);
    m_handles.resize(newCount);
    // The new entries are free and join the free list in order, the last of them before what was free already; linked
    // front to back, each to the next, in a loop the compiler may do several entries at a step.
    HandleEntry* const entries = m_handles.data();
    for (size_t handle = oldCount; handle + 1 < newCount; ++handle)
        entries[handle] = {0, static_cast<uint16_t>(handle + 1)};
    entries[newCount - 1] = {0, m_freeHandle};
    m_freeHandle = static_cast<uint16_t>(oldCount);
    return kStatusOk;
}

zfsDataHeap* zfsValueHeap::FindRoom(uint32_t itemSize) {
    for (auto heap = m_dataHeaps.rbegin(); heap != m_dataHeaps.rend(); ++heap) {
        if (heap->Used() + itemSize <= heap->size)
            return &*heap;
    }
    for (auto heap = m_dataHeaps.rbegin(); heap != m_dataHeaps.rend(); ++heap) {
        if (heap->Used() - heap->garbage + itemSize <= heap->size) {
            Compact(*heap);
            return &*heap;
        }
    }
    for (zfsDataHeap& heap : m_dataHeaps) {
        if (Grow(heap, itemSize))
            return &heap;
    }
    zfsDataHeap fresh;
    if (m_dataHeaps.size() == UINT16_MAX || !Grow(fresh, itemSize))
        return nullptr;
    return &m_dataHeaps.emplace_back(std::move(fresh));
}

bool zfsValueHeap::Grow(zfsDataHeap& heap, uint32_t itemSize) {
    const uint64_t regular =
        heap.size == 0 ? m_settings.initialSize : uint64_t{heap.size} - heap.garbage + m_settings.growth;
    const uint64_t size = std::max<uint64_t>(regular, heap.Used() - heap.garbage + itemSize);
    if (size > kMaxDataHeapSize)
        return false;
    Compact(heap);
    heap.size = static_cast<uint32_t>(size);
    return true;
}

void zfsValueHeap::Free(int16_t handle) {
    if (!IsLive(handle))
        return;
    HandleEntry& entry = m_handles[static_cast<uint16_t>(handle)];
    zfsDataHeap& heap = m_dataHeaps[entry.heapNumber - 1];
    const uint32_t item = entry.offset - kOwnerSize;
    const uint32_t itemSize = ItemSizeAt(heap, item);
    if (item + itemSize == heap.Used()) {
        heap.items.resize(item);
    } else {
        SetOwnerAt(heap, item, kDeadItem);
        heap.garbage += itemSize;
    }
    entry = {0, m_freeHandle};
    m_freeHandle = static_cast<uint16_t>(handle);
    --m_itemCount;
}

const char* zfsValueHeap::GetData(int16_t handle) const {
    if (!IsLive(handle))
        return "";
    const HandleEntry& entry = m_handles[static_cast<uint16_t>(handle)];
    return reinterpret_cast<const char*>(m_dataHeaps[entry.heapNumber - 1].items.data()) + entry.offset;
}

void zfsValueHeap::CopyText(int16_t handle, zccString& text) const {
    text.AssignText(GetData(handle));
}

void zfsValueHeap::Compact(zfsDataHeap& heap) {
    if (heap.garbage == 0)
        return;
    uint32_t end = 0;
    for (uint32_t item = 0; item < heap.Used();) {
        const uint32_t itemSize = ItemSizeAt(heap, item);
        if (const uint16_t owner = OwnerAt(heap, item); owner != kDeadItem) {
            std::memmove(&heap.items[end], &heap.items[item], itemSize);
            m_handles[owner].offset = static_cast<uint16_t>(end + kOwnerSize);
            end += itemSize;
        }
        item += itemSize;
    }
    heap.items.resize(end);
    heap.garbage = 0;
}

void zfsValueHeap::CompactAll() {
    for (zfsDataHeap& heap : m_dataHeaps)
        Compact(heap);
}

void zfsValueHeap::Clear() {
    m_dataHeaps.clear();
    m_handles.clear();
    m_freeHandle = kEndOfList;
    m_itemCount = 0;
}

void zfsValueHeap::LockForRead() {
    if (m_readLockDepth++ == 0)
        LockAll();
}

void zfsValueHeap::UnlockForRead() {
    if (m_readLockDepth > 0 && --m_readLockDepth == 0)
        UnlockAll();
}
