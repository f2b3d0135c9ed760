#include "foundation/zccFileStream.h"

#include <algorithm>
#include <utility>

namespace {

// The memory of the largest text that a stream of the thread has read lately, which the next one reads into: the files
// of a return are read one after the other, and memory that was just used is found in the caches and need not be
// asked for again.
thread_local zccFileContents t_spareText;

} // namespace

zccFileInStream::zccFileInStream(zccStatus& status, const zccPath& path, zccStreamMode mode)
    : zccStream(status, mode, Direction::Input), m_file(status, path) {
    if (status != kStatusOk)
        return;
    m_readOnly = !m_file.IsWritable();
    // A text is read as it lies on disk, which the stream joins as it takes it.
    if (IsText()) {
        m_text = std::exchange(t_spareText, {});
        JoinLineEnds();
    }
    status = m_file.Open(zccOpenMode::Read, true);
    Fail(status);
    RestartInput();
    status = ReadStatus();
}

zccFileInStream::zccFileInStream(zccStatus& status, std::string_view path, zccStreamMode mode)
    : zccFileInStream(status, zccPath(status, path), mode) {}

zccFileInStream::~zccFileInStream() {
    if (m_text.room > t_spareText.room)
        t_spareText = std::exchange(m_text, {});
}

size_t zccFileInStream::ReadBuffer(std::span<uint8_t> buffer) {
    size_t count = 0;
    // A read error must not pass for the end of the file.
    if (const zccStatus status = m_file.ReadLong(buffer, count); status != kStatusEndOfData)
        Fail(status);
    return count;
}

// A text is read a buffer's worth at first, which is all that a look at the start or at the end of a file needs, and
// then, when the gets go on past it, to its end. The next refill after the text finds the end.
ByteSpan zccFileInStream::ReadInput(std::span<uint8_t> buffer) {
    if (IsBinary())
        return buffer.first(ReadBuffer(buffer));
    zccStatus status = kStatusOk;
    if (!m_textRead) {
        m_textStart = m_file.Tell();
        m_text.size = 0;
        status = m_file.ReadOn(m_text, kBufferSize);
        m_textRead = true;
        m_textComplete = status != kStatusOk;
        m_nextOffset = 0;
    } else if (m_nextOffset >= HeldEnd() && !m_textComplete) {
        status = m_file.ReadOn(m_text);
        m_textComplete = true;
    }
    // A read error must not pass for the end of the file.
    if (status != kStatusEndOfData)
        Fail(status);
    const size_t end = HeldEnd();
    m_inputOffset = std::min(m_nextOffset, end);
    m_nextOffset = end;
    if (m_inputOffset == end)
        return {};
    return {m_text.bytes.get() + m_inputOffset, end - m_inputOffset};
}

size_t zccFileInStream::HeldEnd() const {
    const bool cut = !m_textComplete && m_text.size > 0 && m_text.bytes[m_text.size - 1] == '\r';
    return m_text.size - (cut ? 1 : 0);
}

std::optional<size_t> zccFileInStream::TextOffsetOf(uint32_t position) const {
    if (!m_textRead || position < m_textStart || position - m_textStart > m_text.size)
        return std::nullopt;
    return position - m_textStart;
}

// A failed stream seeks the file, as a binary one does.
zccStatus zccFileInStream::Seek(uint32_t position) {
    if (IsText() && (Status() == kStatusOk || Status() == kStatusEndOfData)) {
        if (const std::optional<size_t> offset = TextOffsetOf(position)) {
            m_nextOffset = *offset;
            RestartInput();
            return kStatusOk;
        }
    }
    const zccStatus status = m_file.Seek(position);
    if (status == kStatusOk) {
        m_textRead = false;
        RestartInput();
    }
    return status;
}

uint32_t zccFileInStream::Tell() {
    if (IsBinary() || !m_textRead)
        return m_file.Tell() - static_cast<uint32_t>(UnreadBytes());
    return m_textStart + static_cast<uint32_t>(m_inputOffset + BufferPosition());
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
