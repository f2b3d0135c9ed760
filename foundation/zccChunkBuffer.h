#pragma once

#include "foundation/zccArchive.h"

#include <array>
#include <deque>

struct zccChunk {
    static constexpr size_t kCapacity = 100;

    size_t fill = 0;
    std::array<uint8_t, kCapacity> data{};
};

// A growable buffer in memory with a read position. Every chunk but the last is full.
// Inside another stream it is saved as its byte count (PutULong), a line feed and the bytes.
class zccChunkBuffer : public zccObject {
public:
    void Clear();
    void Rewind();
    void NextChunk();
    void SetLastChunk();
    // Null behind the last chunk.
    const zccChunk* CurrentChunk() const { return m_current < m_chunks.size() ? &m_chunks[m_current] : nullptr; }
    void AddChunk(zccStatus& status);
    uint32_t TotalSize() const;
    Bytes Contents() const;

    // Appends, and leaves the read position at the end.
    void Write(zccStatus& status, ByteSpan bytes);
    // Answers the number of bytes delivered; fewer than asked for sets the end-of-data status.
    size_t Read(zccStatus& status, std::span<uint8_t> buffer);

    void SaveToStream(zccStatus& status, zccStream& stream);
    // Both leave the buffer rewound. Data that ends inside the block is a failure; right behind it, it is none.
    void LoadFromStream(zccStatus& status, zccStream& stream);
    void LoadFromArchive(zccStatus& status, zccArchive& archive);

private:
    void LoadContents(zccStatus& status, zccStream& stream, uint32_t size);

    std::deque<zccChunk> m_chunks;
    size_t m_current = 0;
    size_t m_offset = 0;
};
