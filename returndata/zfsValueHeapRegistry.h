#pragma once

#include "foundation/status.h"

#include <cstddef>
#include <cstdint>
#include <map>

class zfsValueHeap;

// In a cell: no heap. As a target: the shared heap. For Register: any free id.
constexpr int16_t kNoHeapId = -1;

// Finds value heaps by the 16-bit id that value cells carry. It does not own them.
class zfsValueHeapRegistry {
public:
    // The id the heap got, or kNoHeapId with the status set when the id asked for is taken.
    int16_t Register(zccStatus& status, zfsValueHeap* heap, int16_t id = kNoHeapId);
    zfsValueHeap* Find(int16_t id) const;
    zfsValueHeap* Unregister(int16_t id);
    size_t GetCount() const { return m_heaps.size(); }

private:
    int16_t NextId() const;

    std::map<int16_t, zfsValueHeap*> m_heaps;
};

// The program's registry. The shared heap, which serves the values that belong to no form, is always in it.
zfsValueHeapRegistry& GetValueHeapRegistry();
zfsValueHeap* FindValueHeap(int16_t id);
// Runs by itself when the registry is first used; calling it again changes nothing.
zccStatus RegisterSharedValueHeap();
int16_t GetSharedHeapId();
zfsValueHeap& GetSharedValueHeap();
