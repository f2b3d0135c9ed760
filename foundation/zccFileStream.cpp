#include "foundation/zccFileStream.h"

zccFileInStream::zccFileInStream(zccStatus& status, const zccPath& path, zccStreamMode mode)
    : zccStream(status, mode, Direction::Input), m_file(status, path) {
    if (status != kStatusOk)
        return;
    m_readOnly = !m_file.IsWritable();
    status = m_file.Open(zccOpenMode::Read, IsBinary());
    Fail(status);
    RestartInput();
    status = ReadStatus();
}

zccFileInStream::zccFileInStream(zccStatus& status, std::string_view path, zccStreamMode mode)
    : zccFileInStream(status, zccPath(status, path), mode) {}

size_t zccFileInStream::ReadBuffer(std::span<uint8_t> buffer) {
    if (IsText())
        m_textBufferStart = m_file.Tell();
    size_t count = 0;
    // A read error must not pass for the end of the file.
    if (const zccStatus status = m_file.ReadLong(buffer, count); status != kStatusEndOfData)
        Fail(status);
    return count;
}

zccStatus zccFileInStream::Seek(uint32_t position) {
    const zccStatus status = m_file.Seek(position);
    if (status == kStatusOk)
        RestartInput();
    return status;
}

uint32_t zccFileInStream::Tell() {
    const uint32_t bufferEnd = m_file.Tell();
    if (IsBinary() || UnreadBytes() == 0)
        return bufferEnd - static_cast<uint32_t>(UnreadBytes());
    // The buffer no longer shows which of its line ends were two bytes, so the part taken is read again.
    std::array<uint8_t, kBufferSize> taken;
    Fail(m_file.Seek(m_textBufferStart));
    m_file.Read({taken.data(), BufferPosition()});
    const uint32_t position = m_file.Tell();
    Fail(m_file.Seek(bufferEnd));
    return position;
}

zccFileOutStream::zccFileOutStream(zccStatus& status, const zccPath& path, zccStreamMode mode, zccOpenMode openMode)
    : zccFileOutStream(status, mode) {
    OpenFile(status, path, openMode);
}

zccFileOutStream::zccFileOutStream(zccStatus& status, std::string_view path, zccStreamMode mode, zccOpenMode openMode)
    : zccFileOutStream(status, zccPath(status, path), mode, openMode) {}

void zccFileOutStream::OpenFile(zccStatus& status, const zccPath& path, zccOpenMode openMode) {
    if (status == kStatusOk) {
        m_file.SetPath(path);
        status = m_file.Open(openMode, IsBinary());
    }
    Fail(status);
}

zccStatus zccFileOutStream::Seek(uint32_t position) {
    Sync();
    return m_file.Seek(position);
}

uint32_t zccFileOutStream::Tell() {
    Spill();
    return m_file.Tell();
}
