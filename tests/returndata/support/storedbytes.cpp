#include "tests/returndata/support/storedbytes.h"

#include <cctype>

std::string FromHex(std::string_view hex) {
    std::string digits(hex);
    std::erase_if(digits, [](unsigned char character) { return std::isspace(character); });
    std::string bytes;
    for (size_t i = 0; i < digits.size(); i += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string Patched(std::string bytes, size_t offset, std::string_view hex) {
    const std::string patch = FromHex(hex);
    return bytes.replace(offset, patch.size(), patch);
}

BytesInStream::BytesInStream(std::string_view bytes, zccStreamMode mode)
    : zccStream(kStatusOk, mode, Direction::Input), m_bytes(bytes) {
    RestartInput();
}

zccStatus BytesInStream::Seek(uint32_t position) {
    m_next = position;
    RestartInput();
    return kStatusOk;
}

size_t BytesInStream::ReadBuffer(std::span<uint8_t> buffer) {
    if (m_next >= m_bytes.size())
        return 0;
    const size_t count = m_bytes.copy(reinterpret_cast<char*>(buffer.data()), buffer.size(), m_next);
    m_next += count;
    return count;
}

BytesArchive::BytesArchive(std::string_view bytes, bool swapped) : m_source(bytes) {
    zccStatus status = kStatusOk;
    Attach(status, m_source);
    SetSwap(swapped ? kSwappedOrder : 0);
}
