#pragma once

#include "foundation/zccStream.h"

// An output stream into memory in which one can seek. A file's blocks are each written twice, which is far cheaper
// here than on disk.
class zfsImageStream final : public zccStream {
public:
    explicit zfsImageStream(zccStreamMode mode = zccStreamMode::Binary)
        : zccStream(kStatusOk, mode, Direction::Output) {}

    zccStatus Seek(uint32_t position) override;
    uint32_t Tell() override { return static_cast<uint32_t>(m_next + BufferPosition()); }
    // Everything that has been put.
    ByteSpan Image();

private:
    zccStatus WriteBuffer(ByteSpan bytes) override;

    Bytes m_image;
    size_t m_next = 0;
};
