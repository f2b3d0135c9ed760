#pragma once

#include "foundation/zccFile.h"
#include "foundation/zccStream.h"

#include <optional>

// Positions count the bytes on disk, also in text mode, so whatever Tell() answers is good for Seek().
// A text file is read into memory of its own in two pieces at most, a buffer's worth and then the rest, as its bytes
// lie on disk: the stream joins its CR LFs as the gets take them (zccStream::JoinLineEnds), the lines are taken where
// they lie, a position is the place in that memory, and a seek to a place inside what has been read only moves the gets
// there.
class zccFileInStream : public zccStream {
public:
    // An empty file opens with status 0; the stream itself is then at the end of its data.
    zccFileInStream(zccStatus& status, const zccPath& path, zccStreamMode mode);
    zccFileInStream(zccStatus& status, std::string_view path, zccStreamMode mode);
    ~zccFileInStream() override;

    bool IsReadOnly() const { return m_readOnly; }
    uint32_t FileSize() { return m_file.Size(); }
    // The next byte, or 255 when there is none.
    uint8_t Peek() const { return Status() == kStatusOk ? PeekByte() : UINT8_MAX; }

    // Clears the end of data, but no other status.
    zccStatus Seek(uint32_t position) override;
    uint32_t Tell() override;
    uint32_t SeekableSize() override { return FileSize(); }
    zccStatus GetFileName(zccString& name) const override { return m_file.GetFullName(name); }

protected:
    size_t ReadBuffer(std::span<uint8_t> buffer) override;
    ByteSpan ReadInput(std::span<uint8_t> buffer) override;

private:
    // Text mode: the place in m_text of the byte at `position` on disk; none outside of it.
    std::optional<size_t> TextOffsetOf(uint32_t position) const;
    // Text mode: the end of the bytes that the gets may have, which is all that has been read but a CR at its end while
    // the file goes on: it may be the first half of a CR LF.
    size_t HeldEnd() const;

    zccFile m_file;
    bool m_readOnly = true;
    // Text mode: the file from m_textStart on disk, as far as it has been read (to its end once m_textComplete); the
    // next refill starts at m_nextOffset, and the input that the gets take began at m_inputOffset.
    zccFileContents m_text;
    bool m_textRead = false;
    bool m_textComplete = false;
    uint32_t m_textStart = 0;
    size_t m_nextOffset = 0;
    size_t m_inputOffset = 0;
};

// Writes a file in place. For a file that must not be lost, use zccSafeFileOutStream.
class zccFileOutStream : public zccStream {
public:
    zccFileOutStream(zccStatus& status, const zccPath& path, zccStreamMode mode,
                     zccOpenMode openMode = zccOpenMode::Create);
    zccFileOutStream(zccStatus& status, std::string_view path, zccStreamMode mode,
                     zccOpenMode openMode = zccOpenMode::Create);

    zccStatus Seek(uint32_t position) override;
    uint32_t Tell() override;
    zccStatus GetFileName(zccString& name) const override { return m_file.GetFullName(name); }

protected:
    // For a derived stream that chooses the file itself.
    zccFileOutStream(zccStatus status, zccStreamMode mode) : zccStream(status, mode, Direction::Output) {}
    void OpenFile(zccStatus& status, const zccPath& path, zccOpenMode openMode);
    zccStatus CloseFile() { return m_file.Close(); }

    zccStatus WriteBuffer(ByteSpan bytes) override { return m_file.Write(bytes); }
    zccStatus FlushSink() override { return m_file.FlushBuffer(); }

private:
    zccFile m_file;
};
