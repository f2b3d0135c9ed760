#include "returndata/zfsImageStream.h"

#include <algorithm>

zccStatus zfsImageStream::Seek(uint32_t position) {
    if (position > Image().size())
        return kStatusSeekFailed;
    m_next = position;
    return kStatusOk;
}

ByteSpan zfsImageStream::Image() {
    Sync();
    return m_image;
}

zccStatus zfsImageStream::WriteBuffer(ByteSpan bytes) {
    m_image.resize(std::max(m_image.size(), m_next + bytes.size()));
    std::copy(bytes.begin(), bytes.end(), m_image.data() + m_next);
    m_next += bytes.size();
    return kStatusOk;
}
