#include "returndata/zfsValueHeapRegistry.h"

#include "platform/kernel/reset.h"
#include "returndata/zfsValueHeap.h"

#include <algorithm>
#include <utility>

namespace {

struct ValueStores {
    ValueStores() {
        zccStatus status = kStatusOk;
        sharedHeapId = registry.Register(status, &sharedHeap);
    }

    zfsValueHeapRegistry registry;
    zfsValueHeap sharedHeap;
    int16_t sharedHeapId;
};

// Never destroyed: objects of static lifetime may still release their values while the program ends.
ValueStores& Stores() {
    static ValueStores* const stores = new ValueStores;
    return *stores;
}

// After every owner of values has been reset.
const ResetHook resetSharedHeap(ResetStage::Foundation, [] { Stores().sharedHeap.Clear(); });

} // namespace

int16_t zfsValueHeapRegistry::Register(zccStatus& status, zfsValueHeap* heap, int16_t id) {
    if (status != kStatusOk)
        return kNoHeapId;
    if (id == kNoHeapId)
        id = NextId();
    if (id == kNoHeapId) {
        status = kStatusOutOfMemory;
    } else if (id < 0) {
        if (!m_negativeIds.emplace(id, heap).second)
            status = kStatusBadIndex;
    } else {
        if (static_cast<size_t>(id) >= m_heaps.size())
            m_heaps.resize(static_cast<size_t>(id) + 1);
        if (m_heaps[static_cast<size_t>(id)])
            status = kStatusBadIndex;
        else
            m_heaps[static_cast<size_t>(id)] = heap;
        m_highest = std::max<int>(m_highest, id);
    }
    if (status != kStatusOk)
        return kNoHeapId;
    ++m_count;
    return id;
}

int16_t zfsValueHeapRegistry::NextId() const {
    if (m_highest < INT16_MAX)
        return static_cast<int16_t>(m_highest + 1);

    // Forms take their ids from files, so the top can be reached while there are gaps below it.
    int id = 1;
    while (id <= INT16_MAX && m_heaps[static_cast<size_t>(id)])
        ++id;
    return id <= INT16_MAX ? static_cast<int16_t>(id) : kNoHeapId;
}

zfsValueHeap* zfsValueHeapRegistry::FindNegative(int16_t id) const {
    const auto entry = m_negativeIds.find(id);
    return entry == m_negativeIds.end() ? nullptr : entry->second;
}

zfsValueHeap* zfsValueHeapRegistry::Unregister(int16_t id) {
    zfsValueHeap* heap = nullptr;
    if (id < 0) {
        const auto entry = m_negativeIds.extract(id);
        heap = entry ? entry.mapped() : nullptr;
    } else if (static_cast<size_t>(id) < m_heaps.size()) {
        heap = std::exchange(m_heaps[static_cast<size_t>(id)], nullptr);
    }
    if (!heap)
        return nullptr;
    --m_count;
    while (m_highest > 0 && !m_heaps[static_cast<size_t>(m_highest)])
        --m_highest;
    return heap;
}

zfsValueHeapRegistry& GetValueHeapRegistry() {
    return Stores().registry;
}

zfsValueHeap* FindValueHeap(int16_t id) {
    return Stores().registry.Find(id);
}

zccStatus RegisterSharedValueHeap() {
    return GetSharedHeapId() == kNoHeapId ? kStatusOutOfMemory : kStatusOk;
}

int16_t GetSharedHeapId() {
    return Stores().sharedHeapId;
}

zfsValueHeap& GetSharedValueHeap() {
    return Stores().sharedHeap;
}
