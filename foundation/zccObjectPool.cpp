#include "foundation/zccObjectPool.h"

#include <new>

void* zccObjectPool::Alloc() {
    void* block = m_blocks.Alloc();
    return block ? new (block) Header{this} + 1 : nullptr;
}

void zccObjectPool::Free(void* element) {
    m_blocks.Free(static_cast<Header*>(element) - 1);
}

zccObjectPool& zccObjectPool::PoolOf(void* element) {
    return *(static_cast<Header*>(element) - 1)->pool;
}

void* zccPooledObject::operator new(size_t size, zccObjectPool& pool) {
    void* storage = size <= pool.ElementSize() ? pool.Alloc() : nullptr;
    if (!storage)
        throw std::bad_alloc();
    return storage;
}

void zccPooledObject::Release(void* storage) {
    if (storage)
        zccObjectPool::PoolOf(storage).Free(storage);
}
