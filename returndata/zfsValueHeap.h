#pragma once

#include "foundation/status.h"
#include "foundation/zccByteWords.h"
#include "foundation/zccObject.h"
#include "platform/kernel/bytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class zccArchive;
class zccStream;
class zccString;

constexpr int16_t kNoHandle = -1;

// The memory of value heaps, in blocks of a few sizes that wait for their next use: every form that a file gives
// makes a heap, and every form that is dropped gives one up. A block larger than the largest size is allocated alone.
namespace zfsHeapMemory {
// A block of at least `size` bytes, which says how many it holds.
void* Take(size_t& size);
// Gives back a block that Take gave for a size that is as large as the one it says or larger.
void Give(void* block, size_t size);
} // namespace zfsHeapMemory

// An array of plain elements whose memory is that of the value heaps. It grows without filling its room: a new
// element holds what the memory held until it is set.
template <typename T>
class zfsHeapArray {
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= alignof(std::max_align_t));

public:
    zfsHeapArray() = default;
    zfsHeapArray(const zfsHeapArray& other) { assign(other.data(), other.size()); }
    zfsHeapArray(zfsHeapArray&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)),
          m_size(std::exchange(other.m_size, 0)),
          m_capacity(std::exchange(other.m_capacity, 0)) {}
    zfsHeapArray& operator=(zfsHeapArray other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        return *this;
    }
    ~zfsHeapArray() {
        if (m_data)
            zfsHeapMemory::Give(m_data, m_capacity * sizeof(T));
    }

    T* data() { return m_data; }
    const T* data() const { return m_data; }
    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    T& operator[](size_t i) { return m_data[i]; }
    const T& operator[](size_t i) const { return m_data[i]; }

    [[gnu::always_inline]] void reserve(size_t count) {
        if (count > m_capacity)
            Reallocate(count);
    }
    // Elements that it adds are not set.
    [[gnu::always_inline]] void resize(size_t count) {
        reserve(count);
        m_size = count;
    }
    void push_back(const T& value) {
        if (m_size == m_capacity)
            Reallocate(std::max<size_t>(2 * m_capacity, 1));
        m_data[m_size++] = value;
    }
    void assign(const T* from, size_t count) {
        m_size = 0;
        reserve(count);
        if (count > 0)
            std::memcpy(m_data, from, count * sizeof(T));
        m_size = count;
    }
    // The memory stays for what comes next.
    void clear() { m_size = 0; }

private:
    // Out of line, so that what grows within the room stays a compare and a store.
    [[gnu::noinline]] void Reallocate(size_t count) {
        size_t bytes = count * sizeof(T);
        T* const grown = static_cast<T*>(zfsHeapMemory::Take(bytes));
        if (m_size > 0)
            std::memcpy(grown, m_data, m_size * sizeof(T));
        if (m_data)
            zfsHeapMemory::Give(m_data, m_capacity * sizeof(T));
        m_data = grown;
        m_capacity = bytes / sizeof(T);
    }

    T* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

// A standard allocator over the same memory.
template <typename T>
struct zfsHeapAllocator {
    using value_type = T;
    zfsHeapAllocator() = default;
    template <typename U>
    zfsHeapAllocator(const zfsHeapAllocator<U>&) {}
    T* allocate(size_t count) {
        size_t bytes = count * sizeof(T);
        return static_cast<T*>(zfsHeapMemory::Take(bytes));
    }
    void deallocate(T* block, size_t count) { zfsHeapMemory::Give(block, count * sizeof(T)); }
    template <typename U>
    bool operator==(const zfsHeapAllocator<U>&) const {
        return true;
    }
};

// One run of packed items. An item is the 16-bit handle that owns it (0xFFFF once it is dead), its text and a zero.
struct zfsDataHeap {
    zfsHeapArray<uint8_t> items;
    uint32_t size = 0;    // how far the items may reach before the heap has to grow
    uint32_t garbage = 0; // bytes of dead items

    uint32_t Used() const { return static_cast<uint32_t>(items.size()); }
};
using zfsDataHeaps = std::vector<zfsDataHeap, zfsHeapAllocator<zfsDataHeap>>;

// Keeps the texts of value cells and names each by a 16-bit handle. Its layout is that of the return file.
class zfsValueHeap : public zccObject {
public:
    static constexpr uint32_t kMaxDataHeapSize = 65000;
    static constexpr uint32_t kMaxHandles = 65535;

    zfsValueHeap() = default;
    zfsValueHeap(uint32_t initialSize, uint32_t growth, uint32_t initialHandles, uint32_t handleGrowth)
        : m_settings{initialSize, growth, initialHandles, handleGrowth} {}

    // The new handle, or kNoHandle with the status set. A text ends at its first zero byte.
    // Inline for the way nearly every text goes, above all in a load, which fills a heap that only grows: behind the
    // items of the last data heap, where both its size and its memory have room, from a text that lies outside that
    // memory and holds no zero byte; the item is made straight behind the items, and the rest takes StoreElsewhere.
    [[gnu::always_inline]] int16_t Store(zccStatus& status, std::string_view text) {
        if (status != kStatusOk || m_freeHandle == kEndOfList || m_dataHeaps.empty() || text.size() > kMaxDataHeapSize)
            return StoreElsewhere(status, text);
        zfsDataHeap& heap = m_dataHeaps.back();
        const uint32_t item = heap.Used();
        const auto itemSize = static_cast<uint32_t>(text.size()) + kItemOverhead;
        const auto start = reinterpret_cast<uintptr_t>(text.data());
        const auto items = reinterpret_cast<uintptr_t>(heap.items.data());
        if (item + itemSize > heap.size || item + itemSize > heap.items.capacity() ||
            (start >= items && start < items + heap.items.capacity()))
            return StoreElsewhere(status, text);
        // The memory is there already, so the item is made where it goes, without the room being filled first; a text
        // that holds a zero byte is stored the other way, which cuts it there, and what was copied is left behind the
        // items.
        uint8_t* const at = heap.items.data() + item;
        if (CopyHoldsZero(at + kOwnerSize, text))
            return StoreElsewhere(status, text);
        const uint16_t handle = m_freeHandle;
        at[0] = static_cast<uint8_t>(handle);
        at[1] = static_cast<uint8_t>(handle >> 8);
        at[kOwnerSize + text.size()] = 0;
        heap.items.resize(item + itemSize);
        m_freeHandle = m_handles[handle].offset;
        m_handles[handle] = {static_cast<uint16_t>(m_dataHeaps.size()), static_cast<uint16_t>(item + kOwnerSize)};
        ++m_itemCount;
        return static_cast<int16_t>(handle);
    }
    int16_t StoreString(zccStatus& status, const zccString& text);
    // A handle that is not live is ignored.
    void Free(int16_t handle);

    bool IsLive(int16_t handle) const {
        const auto index = static_cast<uint16_t>(handle);
        return index < m_handles.size() && m_handles[index].heapNumber != 0;
    }
    // Valid until the next Store or Compact; the empty text for a handle that is not live.
    const char* GetData(int16_t handle) const;
    void CopyText(int16_t handle, zccString& text) const;

    void Compact(zfsDataHeap& heap);
    void CompactAll();
    void Clear();

    uint16_t GetItemCount() const { return m_itemCount; }
    uint16_t GetHandleCount() const { return static_cast<uint16_t>(m_handles.size()); }
    const zfsDataHeaps& GetDataHeaps() const { return m_dataHeaps; }

    // The locks only record who is using the heap: its memory never moves behind a caller's back.
    void LockAll() { m_locked = true; }
    void UnlockAll() { m_locked = false; }
    bool IsLocked() const { return m_locked; }
    void LockForRead();
    void UnlockForRead();

    zccStatus Write(zccStream& stream) const;
    // Both readers check every size, offset and link, and leave the heap empty when they fail. Where `liveMarks` is
    // given, a read that succeeds leaves one mark in it for every handle: 1 where it is live, else 0.
    zccStatus Read(zccArchive& archive, uint16_t fileVersion, std::vector<uint8_t>* liveMarks = nullptr);
    zccStatus ReadOld(zccArchive& archive, std::vector<uint8_t>* liveMarks = nullptr);

private:
    struct Settings {
        uint32_t initialSize = 512; // of a data heap
        uint32_t growth = 512;
        uint32_t initialHandles = 64;
        uint32_t handleGrowth = 64;
    };
    struct HandleEntry {
        uint16_t heapNumber; // from 1; 0 marks a free entry
        uint16_t offset;     // of the text, or the next free handle
    };
    static constexpr uint16_t kEndOfList = 0xFFFF;
    static constexpr uint16_t kDeadItem = 0xFFFF;
    static constexpr uint32_t kOwnerSize = 2;
    static constexpr uint32_t kItemOverhead = kOwnerSize + 1;

    static uint16_t OwnerAt(const zfsDataHeap& heap, uint32_t item);
    static void SetOwnerAt(zfsDataHeap& heap, uint32_t item, uint16_t handle);
    static uint32_t ItemSizeAt(const zfsDataHeap& heap, uint32_t item);

    // Store for every text the inline way does not take.
    int16_t StoreElsewhere(zccStatus& status, std::string_view text);
    // Copies the text and answers whether it holds a zero byte, a word at a step.
    [[gnu::always_inline]] static bool CopyHoldsZero(uint8_t* to, std::string_view text) {
        return CopyWordsFinding(to, text.data(), text.size(), 1, [](uint64_t word) { return ZeroBytesOf(word); });
    }
    bool LiesInItems(std::string_view text) const;
    zccStatus GrowHandles();
    zfsDataHeap* FindRoom(uint32_t itemSize);
    bool Grow(zfsDataHeap& heap, uint32_t itemSize);

    zccStatus ReadRecord(zccArchive& archive, uint16_t fileVersion);
    zccStatus ReadOldRecord(zccArchive& archive);
    zccStatus ReadHandles(zccArchive& archive, uint16_t count, uint16_t fileVersion);
    zccStatus ReadWideHandles(zccArchive& archive, uint16_t count);
    zccStatus FinishReading(zccStatus status, bool swapped, std::vector<uint8_t>* liveMarks);
    bool AdoptItems(uint16_t heapNumber, bool swapped);
    template <bool kSwapped>
    bool AdoptItemsOf(uint16_t heapNumber);
    bool AreHandlesSound(std::vector<uint8_t>* liveMarks) const;

    zfsDataHeaps m_dataHeaps;
    zfsHeapArray<HandleEntry> m_handles;
    Settings m_settings;
    uint16_t m_freeHandle = kEndOfList;
    uint16_t m_itemCount = 0;
    uint8_t m_readLockDepth = 0;
    bool m_locked = false;
};
