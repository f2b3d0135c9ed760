#pragma once

#include "foundation/zccChunkBuffer.h"

// Streams over a chunk buffer, which they do not own. They have no positions: Seek and Tell answer 0.
// Text mode changes no line ends.

class zccMemoryInStream : public zccStream {
public:
    // Rewinds the chunk buffer.
    zccMemoryInStream(zccStatus& status, zccChunkBuffer& chunks, zccStreamMode mode);

    zccStatus Seek(uint32_t) override { return kStatusOk; }
    uint32_t Tell() override { return 0; }

protected:
    size_t ReadBuffer(std::span<uint8_t> buffer) override;

private:
    zccChunkBuffer& m_chunks;
};

class zccMemoryOutStream : public zccStream {
public:
    // Clears the chunk buffer, which is complete only after Flush() or Commit().
    zccMemoryOutStream(zccStatus& status, zccChunkBuffer& chunks, zccStreamMode mode);

    void Flush() { Sync(); }
    zccStatus Seek(uint32_t) override { return kStatusOk; }
    uint32_t Tell() override { return 0; }

protected:
    zccStatus WriteBuffer(ByteSpan bytes) override;

private:
    zccChunkBuffer& m_chunks;
};
