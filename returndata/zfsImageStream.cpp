#include "returndata/zfsImageStream.h"

#include "foundation/zccFileStream.h"

#include <algorithm>
#include <utility>

zfsImageStream::zfsImageStream(zccStreamMode mode, Memory* kept)
    : zccStream(kStatusOk, mode, Direction::Output),
      m_kept(kept),
      m_memory(kept ? std::exchange(*kept, {}) : Memory()) {
    LendRoomFrom(0);
}

zfsImageStream::~zfsImageStream() {
    if (m_kept && m_memory.capacity > m_kept->capacity)
        *m_kept = std::move(m_memory);
}

void zfsImageStream::LendRoomFrom(size_t size) {
    if (m_memory.capacity < std::max(size, m_next + kLeastRoom)) {
        const size_t capacity =
            std::max({m_memory.capacity * 2, size + kLeastRoom, m_next + kLeastRoom, kInitialCapacity});
        auto bytes = std::make_unique_for_overwrite<uint8_t[]>(capacity);
        if (m_size > 0)
            std::copy_n(m_memory.bytes.get(), m_size, bytes.get());
        m_memory = {std::move(bytes), capacity};
    }
    LendRoom({m_memory.bytes.get() + m_next, m_memory.capacity - m_next});
}

zccStatus zfsImageStream::Seek(uint32_t position) {
    Spill();
    if (position > m_size)
        return kStatusSeekFailed;
    m_next = position;
    LendRoomFrom(0);
    return kStatusOk;
}

zccStatus zfsImageStream::Overwrite(uint32_t position, ByteSpan bytes) {
    if (Status() != kStatusOk)
        return Status();
    if (position > Tell() || bytes.size() > Tell() - position)
        return kStatusSeekFailed;
    // What the stream has put since its last spill lies in the image too.
    std::copy(bytes.begin(), bytes.end(), m_memory.bytes.get() + position);
    return kStatusOk;
}

ByteSpan zfsImageStream::Image() {
    Sync();
    return {m_memory.bytes.get(), m_size};
}

// The room's bytes are where they go; others are copied there.
zccStatus zfsImageStream::WriteBuffer(ByteSpan bytes) {
    if (bytes.data() != m_memory.bytes.get() + m_next) {
        LendRoomFrom(m_next + bytes.size());
        std::copy(bytes.begin(), bytes.end(), m_memory.bytes.get() + m_next);
    }
    m_next += bytes.size();
    m_size = std::max(m_size, m_next);
    LendRoomFrom(0);
    return kStatusOk;
}

std::unique_ptr<zfsImageInStream> zfsImageInStream::ReadWhole(zccFileInStream& file) {
    const uint32_t position = file.Tell();
    Image image;
    image.size = file.FileSize();
    image.bytes = std::make_unique_for_overwrite<uint8_t[]>(image.size);
    // The end of the data must come right behind the last byte, or the size was not the file's.
    const bool whole = file.Seek(0) == kStatusOk && file.GetBlock({image.bytes.get(), image.size}) == image.size &&
                       file.Status() == kStatusEndOfData && file.ReadStatus() == kStatusOk && position <= image.size;
    if (file.Seek(position) != kStatusOk || !whole)
        return nullptr;
    std::unique_ptr<zfsImageInStream> stream(new zfsImageInStream(file, std::move(image)));
    stream->Seek(position);
    return stream;
}

zfsImageInStream::zfsImageInStream(zccFileInStream& file, Image image)
    : zccStream(kStatusOk, zccStreamMode::Binary, Direction::Input), m_file(file), m_image(std::move(image)) {}

zfsImageInStream::~zfsImageInStream() = default;

zccStatus zfsImageInStream::Seek(uint32_t position) {
    // As in a file, a position behind the end is allowed and has nothing to read.
    m_next = position;
    RestartInput();
    return kStatusOk;
}

zccStatus zfsImageInStream::GetFileName(zccString& name) const {
    return m_file.GetFileName(name);
}

size_t zfsImageInStream::ReadBuffer(std::span<uint8_t> buffer) {
    const size_t count = m_next < m_image.size ? std::min(buffer.size(), m_image.size - m_next) : 0;
    std::copy_n(m_image.bytes.get() + std::min(m_next, m_image.size), count, buffer.begin());
    m_next += count;
    return count;
}

ByteSpan zfsImageInStream::ReadInput(std::span<uint8_t>) {
    const size_t start = std::min(m_next, m_image.size);
    m_next = std::max(m_next, m_image.size);
    return m_image.View().subspan(start);
}
