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
    if (IsText())
        m_text = std::exchange(t_spareText, {});
    status = m_file.Open(zccOpenMode::Read, IsBinary());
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
        m_text.joinedLineEnds.clear();
        status = m_file.ReadOn(m_text, kBufferSize);
        m_textRead = true;
        m_textComplete = status != kStatusOk;
        m_nextOffset = 0;
    } else if (m_nextOffset >= m_text.size && !m_textComplete) {
        status = m_file.ReadOn(m_text);
        m_textComplete = true;
    }
    // A read error must not pass for the end of the file.
    if (status != kStatusEndOfData)
        Fail(status);
    m_inputOffset = std::min(m_nextOffset, m_text.size);
    m_nextOffset = m_text.size;
    if (m_inputOffset == m_text.size)
        return {};
    return {m_text.bytes.get() + m_inputOffset, m_text.size - m_inputOffset};
}

// The i-th joined line end had its CR at its own place plus i.
std::optional<size_t> zccFileInStream::TextOffsetOf(uint32_t position) const {
    if (!m_textRead || position < m_textStart)
        return std::nullopt;
    const size_t distance = position - m_textStart;
    const std::vector<uint32_t>& joined = m_text.joinedLineEnds;
    size_t before = 0;
    for (size_t count = joined.size(); count > 0;) {
        const size_t half = count / 2;
        if (joined[before + half] + (before + half) < distance) {
            before += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    const size_t offset = distance - before;
    if (offset > m_text.size || (before > 0 && offset == joined[before - 1]))
        return std::nullopt;
    return offset;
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
    // The bytes taken, and the CRs that were joined among them.
    const size_t offset = m_inputOffset + BufferPosition();
    const std::vector<uint32_t>& joined = m_text.joinedLineEnds;
    const auto before = static_cast<size_t>(std::lower_bound(joined.begin(), joined.end(), offset) - joined.begin());
    return m_textStart + static_cast<uint32_t>(offset + before);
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
