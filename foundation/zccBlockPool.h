#pragma once

#include <cstddef>

// Hands out small blocks of one size, cut from larger chunks. The block freed last is handed out next.
class zccBlockPool {
public:
    constexpr explicit zccBlockPool(size_t elementSize)
        : m_elementSize(elementSize == 0 ? sizeof(Link)
                                         : (elementSize + sizeof(Link) - 1) / sizeof(Link) * sizeof(Link)) {}
    zccBlockPool(const zccBlockPool&) = delete;
    zccBlockPool& operator=(const zccBlockPool&) = delete;
    ~zccBlockPool() { FreeAll(); }

    // Rounded up to whole pointers.
    size_t ElementSize() const { return m_elementSize; }
    size_t ElementsPerChunk() const { return (kChunkSize - sizeof(Link)) / m_elementSize; }

    // Not cleared. Null when an element is larger than a chunk.
    void* Alloc();
    void Free(void* block);
    // Ends every block that was handed out.
    void FreeAll();

private:
    static constexpr size_t kChunkSize = 2048;

    // Stands at the start of every chunk and of every free element.
    struct Link {
        Link* next;
    };

    void AddChunk();

    size_t m_elementSize;
    Link* m_freeElements = nullptr;
    Link* m_chunks = nullptr;
};
