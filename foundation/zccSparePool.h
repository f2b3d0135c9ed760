#pragma once

#include <cstddef>

// Objects that are made and dropped at a high rate wait here for their next use instead of going back to the
// allocator. A plain array, so that it outlives every static object that gives one back at exit. Under the address
// sanitizer the pool keeps nothing and every object is its own allocation, so that a use after the free is still
// found. One pool for each type and capacity.
template <typename T, size_t Capacity>
class zccSparePool {
public:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr size_t kCapacity = 0;
#else
    static constexpr size_t kCapacity = Capacity;
#endif

    // An object as it was given back, or null when none waits.
    static T* Take() {
        return s_count == 0 ? nullptr : s_items[--s_count];
    }
    // When it is full, the caller deletes what it would give back.
    static bool IsFull() {
        return s_count == kCapacity;
    }
    static void Keep(T* item) {
        s_items[s_count++] = item;
    }

private:
    static inline T* s_items[kCapacity + 1] = {};
    static inline size_t s_count = 0;
};
