#include "returndata/zfsImageStream.h"

#include "foundation/zccFileStream.h"

#include <algorithm>
#include <utility>

namespace {

thread_local Bytes t_spareImage;
// The same for reading: a buffer that is already as large is neither filled nor faulted in again.
thread_local Bytes t_spareInput;

} // namespace

zfsImageStream::zfsImageStream(zccStreamMode mode)
    : zccStream(kStatusOk, mode, Direction::Output), m_image(std::exchange(t_spareImage, {})) {
    m_image.clear();
}

zfsImageStream::~zfsImageStream() {
    if (m_image.capacity() > t_spareImage.capacity())
        t_spareImage = std::move(m_image);
}

zccStatus zfsImageStream::Seek(uint32_t position) {
    if (position > Image().size())
        return kStatusSeekFailed;
    m_next = position;
    return kStatusOk;
}

zccStatus zfsImageStream::Overwrite(uint32_t position, ByteSpan bytes) {
    if (Status() != kStatusOk)
        return Status();
    if (position > Tell() || bytes.size() > Tell() - position)
        return kStatusSeekFailed;
    // The bytes from m_next on are still in the stream's buffer, and are changed there.
    const size_t inImage = position < m_next ? std::min(bytes.size(), m_next - position) : 0;
    if (inImage > 0)
        std::copy_n(bytes.begin(), inImage, m_image.begin() + static_cast<std::ptrdiff_t>(position));
    if (inImage < bytes.size())
        std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(inImage), bytes.end(),
                  PendingBytes().begin() + static_cast<std::ptrdiff_t>(position + inImage - m_next));
    return kStatusOk;
}

ByteSpan zfsImageStream::Image() {
    Sync();
    return m_image;
}

zccStatus zfsImageStream::WriteBuffer(ByteSpan bytes) {
    // Overwrites what is there and appends the rest, without filling the new part first.
    const size_t overlap = std::min(bytes.size(), m_image.size() - m_next);
    std::copy_n(bytes.begin(), overlap, m_image.begin() + static_cast<std::ptrdiff_t>(m_next));
    if (m_image.capacity() < m_next + bytes.size())
        m_image.reserve(std::max({m_image.capacity() * 2, m_next + bytes.size(), kInitialCapacity}));
    m_image.insert(m_image.end(), bytes.begin() + static_cast<std::ptrdiff_t>(overlap), bytes.end());
    m_next += bytes.size();
    return kStatusOk;
}

std::unique_ptr<zfsImageInStream> zfsImageInStream::ReadWhole(zccFileInStream& file) {
    const uint32_t position = file.Tell();
    Bytes image = std::exchange(t_spareInput, {});
    image.resize(file.FileSize());
    // The end of the data must come right behind the last byte, or the size was not the file's.
    const bool whole = file.Seek(0) == kStatusOk && file.GetBlock(image) == image.size() &&
                       file.Status() == kStatusEndOfData && file.ReadStatus() == kStatusOk && position <= image.size();
    if (file.Seek(position) != kStatusOk || !whole) {
        t_spareInput = std::move(image);
        return nullptr;
    }
    std::unique_ptr<zfsImageInStream> stream(new zfsImageInStream(file, std::move(image)));
    stream->Seek(position);
    return stream;
}

zfsImageInStream::zfsImageInStream(zccFileInStream& file, Bytes image)
    : zccStream(kStatusOk, zccStreamMode::Binary, Direction::Input), m_file(file), m_image(std::move(image)) {}

zfsImageInStream::~zfsImageInStream() {
    if (m_image.capacity() > t_spareInput.capacity())
        t_spareInput = std::move(m_image);
}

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
    const size_t count = m_next < m_image.size() ? std::min(buffer.size(), m_image.size() - m_next) : 0;
    std::copy_n(m_image.begin() + static_cast<std::ptrdiff_t>(std::min(m_next, m_image.size())), count,
                buffer.begin());
    m_next += count;
    return count;
}

ByteSpan zfsImageInStream::ReadInput(std::span<uint8_t>) {
    const size_t start = std::min(m_next, m_image.size());
    m_next = std::max(m_next, m_image.size());
    return ByteSpan(m_image).subspan(start);
}
