#pragma once

#include "foundation/zccBlockPool.h"
#include "foundation/zccHeapObject.h"

// Storage for the objects of one class that are made and deleted in large numbers. It must outlive them.
class zccObjectPool : public zccObject {
public:
    explicit zccObjectPool(size_t elementSize) : m_elementSize(elementSize), m_blocks(sizeof(Header) + elementSize) {}

    size_t ElementSize() const { return m_elementSize; }
    // The element freed last is handed out next.
    void* Alloc();
    void Free(void* element);
    static zccObjectPool& PoolOf(void* element);

private:
    // Stands in front of every element.
    struct Header {
        zccObjectPool* pool;
    };

    size_t m_elementSize;
    zccBlockPool m_blocks;
};

// An object made with `new (pool) Class(...)`. A plain delete gives its storage back to that pool.
class zccPooledObject : public zccHeapObject {
public:
    static void* operator new(size_t size, zccObjectPool& pool);
    static void operator delete(void* storage) { Release(storage); }
    static void operator delete(void* storage, zccObjectPool&) { Release(storage); }

private:
    static void Release(void* storage);
};
