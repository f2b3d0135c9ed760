#pragma once

#include "foundation/status.h"
#include "foundation/zccByteWords.h"
#include "foundation/zccObject.h"
#include "platform/kernel/bytes.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

class zccArchive;
class zccStream;
class zccString;

constexpr int16_t kNoHandle = -1;

// One run of packed items. An item is the 16-bit handle that owns it (0xFFFF once it is dead), its text and a zero.
struct zfsDataHeap {
    Bytes items;
    uint32_t size = 0;    // how far the items may reach before the heap has to grow
    uint32_t garbage = 0; // bytes of dead items

    uint32_t Used() const { return static_cast<uint32_t>(items.size()); }
};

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
    // memory and holds no zero byte; the text is put straight behind the items, and the rest takes StoreElsewhere.
    [[gnu::always_inline]] int16_t Store(zccStatus& status, std::string_view text) {
        if (status != kStatusOk || m_freeHandle == kEndOfList || m_dataHeaps.empty() ||
            text.size() > kMaxDataHeapSize)
            return StoreElsewhere(status, text);
        zfsDataHeap& heap = m_dataHeaps.back();
        const uint32_t item = heap.Used();
        const auto itemSize = static_cast<uint32_t>(text.size()) + kItemOverhead;
        const auto start = reinterpret_cast<uintptr_t>(text.data());
        const auto items = reinterpret_cast<uintptr_t>(heap.items.data());
        if (item + itemSize > heap.size || item + itemSize > heap.items.capacity() ||
            (start >= items && start < items + heap.items.capacity()))
            return StoreElsewhere(status, text);
        // The memory is there already. A short item, as nearly every one is, is put together on the stack and
        // appended in one copy, without the room being filled with zeros first; a longer one grows the items over the
        // room, filled with zeros, and the zero that ends the text is one of them. A text that holds a zero byte is
        // stored the other way, which cuts it there.
        const uint16_t handle = m_freeHandle;
        if (itemSize <= kShortItemSize) {
            uint8_t built[kShortItemSize];
            if (CopyHoldsZero(built + kOwnerSize, text))
                return StoreElsewhere(status, text);
            built[0] = static_cast<uint8_t>(handle);
            built[1] = static_cast<uint8_t>(handle >> 8);
            built[kOwnerSize + text.size()] = 0;
            heap.items.insert(heap.items.end(), built, built + itemSize);
        } else {
            heap.items.resize(item + itemSize);
            uint8_t* const at = heap.items.data() + item;
            if (CopyHoldsZero(at + kOwnerSize, text)) {
                heap.items.resize(item);
                return StoreElsewhere(status, text);
            }
            at[0] = static_cast<uint8_t>(handle);
            at[1] = static_cast<uint8_t>(handle >> 8);
        }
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
    const std::vector<zfsDataHeap>& GetDataHeaps() const { return m_dataHeaps; }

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
        // Plain, so that a table that grows is filled with zeros at once: a new entry is free.
        uint16_t heapNumber; // from 1; 0 marks a free entry
        uint16_t offset;     // of the text, or the next free handle
    };
    static constexpr uint16_t kEndOfList = 0xFFFF;
    static constexpr uint16_t kDeadItem = 0xFFFF;
    static constexpr uint32_t kOwnerSize = 2;
    static constexpr uint32_t kItemOverhead = kOwnerSize + 1;
    // The longest item the inline store puts together on the stack.
    static constexpr uint32_t kShortItemSize = 48;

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

    std::vector<zfsDataHeap> m_dataHeaps;
    std::vector<HandleEntry> m_handles;
    Settings m_settings;
    uint16_t m_freeHandle = kEndOfList;
    uint16_t m_itemCount = 0;
    uint8_t m_readLockDepth = 0;
    bool m_locked = false;
};
