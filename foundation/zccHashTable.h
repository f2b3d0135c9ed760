#pragma once

#include "foundation/zccPtrArray.h"

// A fixed number of buckets of pointers. It never owns its entries.
template <typename T>
class zccHashTable : public zccObject {
public:
    using CompareFn = typename zccPtrArray<T>::CompareFn;
    // A bucket index below the count.
    using HashFn = size_t (*)(const T* key, size_t bucketCount);
    // What is stored for an element that is added.
    using StoreFn = T* (*)(T* element);

    zccHashTable(zccStatus& status, size_t bucketCount, CompareFn compare, HashFn hash, StoreFn store = nullptr)
        : m_buckets(status == kStatusOk ? bucketCount : 0, zccPtrArray<T>(false, 0, 1, compare)),
          m_hash(hash),
          m_store(store) {}

    T* Find(const T* key) const { return m_buckets.empty() ? nullptr : m_buckets.at(IndexOf(key)).Find(key); }

    // Replaces an equal entry.
    zccStatus Add(T* element) {
        if (m_buckets.empty())
            return kStatusNoObject;
        zccPtrArray<T>& bucket = m_buckets.at(IndexOf(element));
        T* entry = m_store ? m_store(element) : element;
        bucket.Remove(entry);
        return bucket.AddFirst(entry);
    }

    void RemoveAll() {
        for (zccPtrArray<T>& bucket : m_buckets)
            bucket.Reset();
    }

private:
    size_t IndexOf(const T* key) const { return m_hash(key, m_buckets.size()); }

    std::vector<zccPtrArray<T>> m_buckets;
    HashFn m_hash;
    StoreFn m_store;
};
