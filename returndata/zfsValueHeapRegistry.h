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
    // The last heap found is kept beside the map: values are read and stored in runs on one form's heap.
    zfsValueHeap* Find(int16_t id) const {
        if (id == m_lastId && m_lastHeap)
            return m_lastHeap;
        return FindInMap(id);
    }
    zfsValueHeap* Unregister(int16_t id);
    size_t GetCount() const { return m_heaps.size(); }

private:
    int16_t NextId() const;
    zfsValueHeap* FindInMap(int16_t id) const;
    // Every change of the map forgets the last heap found.
    void ForgetLast() const {
        m_lastId = kNoHeapId;
        m_lastHeap = nullptr;
    }

    std::map<int16_t, zfsValueHeap*> m_heaps;
    mutable int16_t m_lastId = kNoHeapId;
    mutable zfsValueHeap* m_lastHeap = nullptr;
};

// The program's registry. The shared heap, which serves the values that belong to no form, is always in it.
zfsValueHeapRegistry& GetValueHeapRegistry();
zfsValueHeap* FindValueHeap(int16_t id);
// Runs by itself when the registry is first used; calling it again changes nothing.
zccStatus RegisterSharedValueHeap();
int16_t GetSharedHeapId();
zfsValueHeap& GetSharedValueHeap();
