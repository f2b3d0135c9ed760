#pragma once

#include "foundation/status.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class zfsValueHeap;

// In a cell: no heap. As a target: the shared heap. For Register: any free id.
constexpr int16_t kNoHeapId = -1;

// Finds value heaps by the 16-bit id that value cells carry. It does not own them.
class zfsValueHeapRegistry {
public:
    // The id the heap got, or kNoHeapId with the status set when the id asked for is taken.
    int16_t Register(zccStatus& status, zfsValueHeap* heap, int16_t id = kNoHeapId);
    // Ids from 0 on are places in a table, so that finding a heap is one look; every form of a return makes one and
    // gives it up again.
    zfsValueHeap* Find(int16_t id) const {
        if (static_cast<uint16_t>(id) < m_heaps.size())
            return m_heaps[static_cast<uint16_t>(id)];
        return id < 0 ? FindNegative(id) : nullptr;
    }
    zfsValueHeap* Unregister(int16_t id);
    size_t GetCount() const { return m_count; }

private:
    int16_t NextId() const;
    zfsValueHeap* FindNegative(int16_t id) const;

    std::vector<zfsValueHeap*> m_heaps; // by id, null where there is none
    std::map<int16_t, zfsValueHeap*> m_negativeIds;
    size_t m_count = 0;
    int m_highest = 0; // of the ids in the table
};

// The program's registry. The shared heap, which serves the values that belong to no form, is always in it.
zfsValueHeapRegistry& GetValueHeapRegistry();
zfsValueHeap* FindValueHeap(int16_t id);
// Runs by itself when the registry is first used; calling it again changes nothing.
zccStatus RegisterSharedValueHeap();
int16_t GetSharedHeapId();
zfsValueHeap& GetSharedValueHeap();
