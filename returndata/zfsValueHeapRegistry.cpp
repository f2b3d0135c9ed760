#include "returndata/zfsValueHeapRegistry.h"

#include "platform/kernel/reset.h"
#include "returndata/zfsValueHeap.h"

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
    ForgetLast();
    if (id == kNoHeapId)
        status = kStatusOutOfMemory;
    else if (!m_heaps.emplace(id, heap).second)
        status = kStatusBadIndex;
    return status == kStatusOk ? id : kNoHeapId;
}

int16_t zfsValueHeapRegistry::NextId() const {
    const int highest = m_heaps.empty() ? 0 : std::max<int>(m_heaps.rbegin()->first, 0);
    if (highest < INT16_MAX)
        return static_cast<int16_t>(highest + 1);

    // Forms take their ids from files, so the top can be reached while there are gaps below it.
    int id = 1;
    for (auto entry = m_heaps.upper_bound(0); entry != m_heaps.end() && entry->first == id; ++entry)
        ++id;
    return id <= INT16_MAX ? static_cast<int16_t>(id) : kNoHeapId;
}

zfsValueHeap* zfsValueHeapRegistry::FindInMap(int16_t id) const {
    const auto entry = m_heaps.find(id);
    if (entry == m_heaps.end())
        return nullptr;
    m_lastId = id;
    m_lastHeap = entry->second;
    return entry->second;
}

zfsValueHeap* zfsValueHeapRegistry::Unregister(int16_t id) {
    ForgetLast();
    const auto entry = m_heaps.extract(id);
    return entry ? entry.mapped() : nullptr;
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
