#include "foundation/zccBlockPool.h"

#include <new>
#include <utility>

void* zccBlockPool::Alloc() {
    if (ElementsPerChunk() == 0)
        return nullptr;
    if (!m_freeElements)
        AddChunk();
    return std::exchange(m_freeElements, m_freeElements->next);
}

void zccBlockPool::Free(void* block) {
    if (block)
        m_freeElements = new (block) Link{m_freeElements};
}

void zccBlockPool::FreeAll() {
    while (m_chunks)
        ::operator delete(std::exchange(m_chunks, m_chunks->next));
    m_freeElements = nullptr;
}

void zccBlockPool::AddChunk() {
    auto* chunk = static_cast<std::byte*>(::operator new(kChunkSize));
    m_chunks = new (chunk) Link{m_chunks};
    for (size_t i = ElementsPerChunk(); i-- > 0;)
        Free(chunk + sizeof(Link) + i * m_elementSize);
}
