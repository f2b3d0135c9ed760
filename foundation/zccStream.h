#pragma once

#include "foundation/status.h"
#include "foundation/zccByteWords.h"
#include "foundation/zccObject.h"
#include "foundation/zccString.h"
#include "platform/kernel/bytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

// Text streams hold numbers as decimal text, binary streams most significant byte first.
enum class zccStreamMode : uint16_t { Text = 0x01, Binary = 0x02 };

// A buffered byte stream, either input or output. Its status is sticky: once it is set, every put and get does
// nothing, so the owner checks once when the work is done.
//
// Reading: Status() reports the end of data as soon as the last byte has been taken. ReadStatus() tells that
// from a get that really ran short. A source may hand the stream its line ends as they lie on disk (JoinLineEnds): the
// gets then read each CR LF as one LF, the lines end at it and take both, and positions count both bytes.
// Writing: the last step is Commit(). A stream that is destroyed without it drops its last buffer.
class zccStream : public zccObject {
public:
    static constexpr size_t kBufferSize = 2048;
    static constexpr size_t kMaxNumberLength = 79;

    zccStream(const zccStream&) = delete;
    zccStream& operator=(const zccStream&) = delete;

    bool IsText() const { return m_mode == zccStreamMode::Text; }
    bool IsBinary() const { return m_mode == zccStreamMode::Binary; }
    bool IsInput() const { return m_direction == Direction::Input; }
    bool IsOutput() const { return m_direction == Direction::Output; }

    zccStatus Status() const { return m_status; }
    // As Status(), but 0 at the end of data while every get has had all its bytes.
    zccStatus ReadStatus() const { return m_status == kStatusEndOfData && !m_ranShort ? kStatusOk : m_status; }
    // Keeps an earlier failure.
    void Fail(zccStatus status);

    virtual zccStatus Seek(uint32_t position) = 0;
    virtual uint32_t Tell() = 0;
    // Where Seek can go: the number of bytes counted as Tell counts them; 0 when the stream does not know it.
    virtual uint32_t SeekableSize() { return 0; }
    virtual zccStatus GetFileName(zccString& name) const;

    // Input: replaces the buffer by the next bytes. Output: passes on everything that has been put.
    void Sync();
    // Output, binary: puts the bytes again at a position that has been written, up to Tell(), and goes on at Tell().
    virtual zccStatus Overwrite(uint32_t position, ByteSpan bytes);
    [[nodiscard]] virtual zccStatus Commit();

    void PutByte(uint8_t byte);
    uint8_t GetByte();
    // The next byte, which stays unread; 0 when there is none.
    uint8_t PeekByte() const {
        if (m_status != kStatusOk || m_position >= m_limit)
            return 0;
        const uint8_t byte = m_input[m_position];
        const bool pair =
            byte == '\r' && m_joinsLineEnds && m_position + 1 < m_limit && m_input[m_position + 1] == '\n';
        return pair ? '\n' : byte;
    }
    // Binary input: the next `count` bytes, taken, when the buffer holds them and at least one more, as it mostly
    // does; null, with nothing taken, when they would have to be read or the status is set. Valid until the next get.
    const uint8_t* TakeBuffered(size_t count) {
        if (m_status != kStatusOk || m_mode != zccStreamMode::Binary || m_direction != Direction::Input ||
            m_limit - m_position <= count)
            return nullptr;
        const uint8_t* const at = m_input + m_position;
        m_position += count;
        return at;
    }

    // No separator is ever added between values. A byte, and a binary number where the buffer has room for it, as
    // mostly, is put inline: a binary file has several for every form.
    zccStream& PutChar(char value) { return PutUChar(static_cast<uint8_t>(value)); }
    zccStream& PutUChar(uint8_t value) {
        if (m_position < m_room && CanPut())
            m_output[m_position++] = value;
        else
            PutByte(value);
        return *this;
    }
    zccStream& PutShort(int16_t value) { return PutInBuffer(static_cast<uint16_t>(value)) ? *this : PutNumber(value); }
    zccStream& PutInt(int16_t value) { return PutShort(value); }
    zccStream& PutUShort(uint16_t value) { return PutInBuffer(value) ? *this : PutNumber(value); }
    zccStream& PutUInt(uint16_t value) { return PutUShort(value); }
    zccStream& PutLong(int32_t value) { return PutInBuffer(static_cast<uint32_t>(value)) ? *this : PutNumber(value); }
    zccStream& PutULong(uint32_t value) { return PutInBuffer(value) ? *this : PutNumber(value); }
    zccStream& PutFloat(float value);
    zccStream& PutDouble(double value);
    zccStream& PutString(std::string_view text);
    // Output: room for `size` bytes behind what has been put, for the caller to fill and pass on with TakeRoom, so
    // that a text is made where it goes instead of being copied there. The buffer is spilled first when it has less
    // left. Null for an input stream, once the status is set, and for more than the buffer holds (or the room that a
    // sink lends, see LendRoom).
    char* PutRoom(size_t size) {
        if (size <= m_room - m_position && CanPut())
            return reinterpret_cast<char*>(m_output + m_position);
        return SpillForRoom(size);
    }
    // Puts the first `count` bytes of the room that the last PutRoom gave; nothing may be put in between.
    void TakeRoom(size_t count) { m_position += count; }
    // Binary streams only.
    zccStream& PutBlock(ByteSpan bytes);
    // Binary output: the place of the next `size` bytes in the buffer, which the caller fills before anything else is
    // put, so that they are made where they are written. Empty, and nothing put, when they do not fit into the buffer
    // or the stream has failed.
    std::span<uint8_t> PutInPlace(size_t size) {
        char* const room = IsText() ? nullptr : PutRoom(size);
        if (!room)
            return {};
        TakeRoom(size);
        return {reinterpret_cast<uint8_t*>(room), size};
    }

    // A get that fails leaves its target as it was. A text number starts at the very next byte and leaves the
    // byte behind it unread; where no number starts, nothing is read and no status is set.
    zccStream& GetChar(char& value);
    zccStream& GetUChar(uint8_t& value);
    zccStream& GetShort(int16_t& value);
    zccStream& GetInt(int16_t& value) { return GetShort(value); }
    zccStream& GetUShort(uint16_t& value);
    zccStream& GetUInt(uint16_t& value) { return GetUShort(value); }
    zccStream& GetLong(int32_t& value);
    zccStream& GetULong(uint32_t& value);
    zccStream& GetFloat(float& value);
    zccStream& GetDouble(double& value);
    // Binary streams only. Answers the number of bytes obtained.
    size_t GetBlock(std::span<uint8_t> bytes);
    // The counterpart of PutString, for both modes. The text is shorter than asked for when the data ends.
    std::string GetString(size_t length);

    // Takes a whole line and its CR or LF, and stores what fits with a terminator. Answers the length stored.
    size_t ReadLine(std::span<char> buffer);
    size_t GetLine(std::span<char> buffer) { return ReadLine(buffer); }
    std::string ReadLine(size_t maxLength);
    // The same into a text that is reused, which keeps its room from line to line.
    void ReadLineInto(std::string& line, size_t maxLength);
    // The same as a view: into the buffer when it holds the whole line and its end, else into `spill`. Valid until
    // the next get.
    std::string_view ReadLineView(std::string& spill, size_t maxLength) {
        if (std::string_view line; TakeBufferedLine(line, maxLength))
            return line;
        ReadLineInto(spill, maxLength);
        return spill;
    }
    // Input: takes the next line as ReadLineView does, when the buffer holds it with a byte behind its end, as it
    // mostly does; false, with nothing taken, when it would have to be read or the status is set.
    bool TakeBufferedLine(std::string_view& line, size_t maxLength) {
        if (!IsInput() || m_status != kStatusOk)
            return false;
        const auto* const begin = reinterpret_cast<const char*>(m_input + m_position);
        const auto* const end = reinterpret_cast<const char*>(m_input + m_limit);
        const auto* const stop = reinterpret_cast<const char*>(FindLineEndIn(m_input + m_position, m_input + m_limit));
        // A line whose end reaches the last byte would have the buffer refilled under it; such a line, and one that
        // ends on the byte before the last, is read by ReadLineInto instead.
        if (end - stop <= 2)
            return false;
        uint16_t endBytes;
        std::memcpy(&endBytes, stop, sizeof endBytes);
        const size_t endLength = 1 + static_cast<size_t>(endBytes == m_pairedEnd);
        const auto run = static_cast<size_t>(stop - begin);
        m_position += run + endLength;
        line = {begin, std::min(run, maxLength)};
        return true;
    }
    // The next line without taking it, when the buffer holds it up to its line end; false when it would have to be
    // read to be seen. The view is valid until the next get.
    bool PeekBufferedLine(std::string_view& line, size_t maxLength) const;
    bool PeekBufferedLine(std::string& line, size_t maxLength) const;
    // Input: the unread bytes of the buffer, with the line ends as the source gave them (see JoinLineEnds); empty once
    // the status is set.
    std::string_view PeekBuffered() const {
        if (!IsInput() || m_status != kStatusOk)
            return {};
        return {reinterpret_cast<const char*>(m_input + m_position), m_limit - m_position};
    }
    // Input: how many bytes the line end at `at` takes, a CR or an LF of PeekBuffered() with a byte behind it: both of
    // a CR LF where the stream joins line ends, as a line take does, else one.
    size_t LineEndLength(const char* at) const {
        uint16_t endBytes;
        std::memcpy(&endBytes, at, sizeof endBytes);
        return 1 + static_cast<size_t>(endBytes == m_pairedEnd);
    }
    // Input: takes the first `size` bytes of PeekBuffered(), which the caller has read there as whole lines, each ended
    // as LineEndLength says, when the buffer holds a byte more; false, with nothing taken, otherwise.
    bool TakeBufferedLines(size_t size) {
        if (!IsInput() || m_status != kStatusOk || size == 0 || m_limit - m_position <= size)
            return false;
        m_position += size;
        return true;
    }
    // Input: takes `text`, which is not empty, when the buffer starts with it and holds a byte more, so that the bytes
    // are taken as a reader of lines would take them; false, with nothing taken, otherwise.
    // Where the stream joins line ends, an LF of the text is matched by a CR LF as well.
    bool SkipBufferedText(std::string_view text) {
        if (m_joinsLineEnds)
            return SkipBufferedJoined(text);
        const std::string_view buffered = PeekBuffered();
        if (text.empty() || buffered.size() <= text.size() || buffered.compare(0, text.size(), text) != 0)
            return false;
        m_position += text.size();
        return true;
    }
    void SkipLine() { ReadLine(size_t{0}); }

    std::string ReadNumberToken(bool floating, bool isSigned);

protected:
    enum class Direction { Input, Output };

    zccStream(zccStatus status, zccStreamMode mode, Direction direction);

    // The source of an input stream: answers the number of bytes delivered.
    virtual size_t ReadBuffer(std::span<uint8_t> buffer);
    // The bytes the stream reads next: what ReadBuffer puts into the buffer, or a source that holds all of its bytes in
    // memory answers them where they lie, valid while the stream lives, and the gets read them there.
    virtual ByteSpan ReadInput(std::span<uint8_t> buffer) { return buffer.first(ReadBuffer(buffer)); }
    // The sink of an output stream. The bytes are either a sink's own room (LendRoom), filled where they go, or other
    // bytes to be copied.
    virtual zccStatus WriteBuffer(ByteSpan bytes);
    virtual zccStatus FlushSink() { return kStatusOk; }

    // Empties the buffer into the sink, which may go on buffering.
    void Spill();
    // Starts afresh after the source has been positioned.
    void RestartInput();
    size_t BufferPosition() const { return m_position; }
    // Input: from now on the input holds its line ends as they lie on disk, where CR LF is one. A source that asks for
    // it never ends an input between the CR and the LF of a pair but at the end of its data, so that the look at the
    // next byte (PeekByte) sees both; the gets take a pair across a refill all the same.
    void JoinLineEnds() {
        m_joinsLineEnds = true;
        m_pairedEnd = kCrLf;
    }
    // Output: the puts go from now on straight into `room`, memory of the sink's own, and the next spill hands them to
    // WriteBuffer where they lie, so that a sink that keeps all of its bytes in memory copies none of them again. The
    // room starts empty; an empty span gives the stream back its own buffer.
    void LendRoom(std::span<uint8_t> room);
    size_t UnreadBytes() const { return m_limit - m_position; }

private:
    bool CanPut() const { return IsOutput() && m_status == kStatusOk; }
    bool BeginGet();
    void Refill();
    void PutBytes(ByteSpan bytes);
    // Takes the CR or LF at the position, and the LF behind a CR where the stream joins line ends.
    void TakeLineEnd();
    bool SkipBufferedJoined(std::string_view text);
    char* SpillForRoom(size_t size);
    // Binary output with room for it: the number's bits, most significant byte first.
    template <typename Bits>
    bool PutInBuffer(Bits bits) {
        if (m_mode != zccStreamMode::Binary || m_room - m_position < sizeof(Bits) || !CanPut())
            return false;
        uint8_t* const out = m_output + m_position;
        for (size_t i = 0; i < sizeof(Bits); ++i)
            out[i] = static_cast<uint8_t>(bits >> 8 * (sizeof(Bits) - 1 - i));
        m_position += sizeof(Bits);
        return true;
    }
    size_t GetBytes(std::span<uint8_t> bytes);
    template <typename Number>
    zccStream& PutNumber(Number value);
    template <typename Number>
    zccStream& GetNumber(Number& value);

    zccStreamMode m_mode;
    Direction m_direction;
    zccStatus m_status;
    bool m_ranShort = false;
    bool m_joinsLineEnds = false;
    // The two bytes of a CR LF as a number, which the line takes compare with the end of a line where the stream joins
    // line ends; else 0, which no line end begins with.
    static constexpr uint16_t kCrLf = std::endian::native == std::endian::little ? '\r' | '\n' << 8 : '\r' << 8 | '\n';
    uint16_t m_pairedEnd = 0;
    size_t m_limit = 0; // input: the bytes in the buffer
    size_t m_position = 0;
    std::array<uint8_t, kBufferSize> m_buffer;
    // Input: the bytes being read, the buffer's or those that ReadInput answered.
    const uint8_t* m_input = m_buffer.data();
    // Output: where the puts go and how many fit there, the buffer or the room a sink lends.
    uint8_t* m_output = m_buffer.data();
    size_t m_room = kBufferSize;
};
