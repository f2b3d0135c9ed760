#include "import/zimImageInStream.h"

#include <algorithm>

zimImageInStream::zimImageInStream(ByteSpan image)
    : zccStream(kStatusOk, zccStreamMode::Binary, Direction::Input), m_image(image.begin(), image.end()) {}

zccStatus zimImageInStream::Seek(uint32_t position) {
    m_next = position;
    RestartInput();
    return kStatusOk;
}

size_t zimImageInStream::ReadBuffer(std::span<uint8_t> buffer) {
    const size_t start = std::min(m_next, m_image.size());
    const size_t count = std::min(buffer.size(), m_image.size() - start);
    std::copy_n(m_image.begin() + static_cast<ptrdiff_t>(start), count, buffer.begin());
    m_next = start + count;
    return count;
}
