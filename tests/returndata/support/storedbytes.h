#pragma once

// Records of return files as bytes in memory.

#include "foundation/zccArchive.h"
#include "returndata/zfsImageStream.h"

#include <string>

// Pairs of hex digits; white space between them is ignored.
std::string FromHex(std::string_view hex);
// The bytes with those at the offset overwritten.
std::string Patched(std::string bytes, size_t offset, std::string_view hex);

class BytesInStream : public zccStream {
public:
    explicit BytesInStream(std::string_view bytes, zccStreamMode mode = zccStreamMode::Binary);

    zccStatus Seek(uint32_t position) override;
    uint32_t Tell() override { return static_cast<uint32_t>(m_next - UnreadBytes()); }

private:
    size_t ReadBuffer(std::span<uint8_t> buffer) override;

    std::string m_bytes;
    size_t m_next = 0;
};

class BytesArchive : public zccSwapArchive {
public:
    explicit BytesArchive(std::string_view bytes, bool swapped = false);

private:
    BytesInStream m_source;
};
