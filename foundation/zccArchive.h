#pragma once

#include "foundation/zccStream.h"

#include <algorithm>

inline uint16_t GetBigEndian16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

inline uint32_t GetBigEndian32(const uint8_t* bytes) {
    return uint32_t{GetBigEndian16(bytes)} << 16 | GetBigEndian16(bytes + 2);
}

// Typed reading and writing over a binary stream, which the archive does not own. Calls can be chained; the
// caller checks the status once at the end. Without a stream they do nothing.
class zccArchive : public zccObject {
public:
    zccArchive() = default;
    zccArchive(zccStatus& status, zccStream& stream) { Attach(status, stream); }

    void Attach(zccStatus& status, zccStream& stream);
    bool HasStream() const { return m_stream != nullptr; }
    zccStream* Stream() const { return m_stream; }
    zccStream* GetStream() const { return m_stream; }

    zccStatus Status() const { return m_stream ? m_stream->Status() : kStatusNoStream; }
    zccStatus GetStatus() const { return Status(); }
    // As Status(), but 0 at the end of data while every read has had all its bytes.
    zccStatus ReadStatus() const { return m_stream ? m_stream->ReadStatus() : kStatusNoStream; }
    zccStatus Seek(uint32_t position) { return m_stream ? m_stream->Seek(position) : kStatusNoStream; }
    uint32_t Tell() { return m_stream ? m_stream->Tell() : 0; }

    // Where the record being read ends, so that its reader can check a stored count against the bytes that are
    // really there before it allocates. kNoReadLimit when nobody has said.
    static constexpr uint32_t kNoReadLimit = UINT32_MAX;
    void SetReadLimit(uint32_t end) { m_readLimit = end; }
    uint32_t GetReadLimit() const { return m_readLimit; }
    // The bytes between the position and the limit; kNoReadLimit without a limit.
    uint32_t BytesLeft();

    bool IsSwapping() const { return m_swap; }

    // Numbers that lie whole in the stream's buffer are read here inline; the others by the stream.
    zccArchive& ReadChar(char& value);
    zccArchive& ReadUChar(uint8_t& value) {
        if (const uint8_t* at = TakeBuffered(1)) {
            value = *at;
            return *this;
        }
        return ReadNumber(&zccStream::GetUChar, value);
    }
    zccArchive& ReadInt(int16_t& value);
    zccArchive& ReadUShort(uint16_t& value) {
        if (const uint8_t* at = TakeBuffered(2)) {
            value = m_swap ? static_cast<uint16_t>(at[0] | at[1] << 8) : GetBigEndian16(at);
            return *this;
        }
        return ReadNumber(&zccStream::GetUShort, value);
    }
    zccArchive& ReadUInt(uint16_t& value) { return ReadUShort(value); }
    zccArchive& ReadLong(int32_t& value);
    zccArchive& ReadULong(uint32_t& value) {
        if (const uint8_t* at = TakeBuffered(4)) {
            value = m_swap ? uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24
                           : GetBigEndian32(at);
            return *this;
        }
        return ReadNumber(&zccStream::GetULong, value);
    }
    // Blocks are never swapped.
    zccArchive& ReadBlock(std::span<uint8_t> bytes) {
        if (const uint8_t* at = TakeBuffered(bytes.size())) {
            std::copy_n(at, bytes.size(), bytes.data());
            return *this;
        }
        return ReadBlockFromStream(bytes);
    }
    // The next bytes where they lie in the stream's buffer, taken, so that a reader can decode them in place; null,
    // with nothing taken, when the buffer does not hold them and at least one more (zccStream::TakeBuffered).
    const uint8_t* TakeBuffered(size_t count) { return m_stream ? m_stream->TakeBuffered(count) : nullptr; }

    zccArchive& WriteChar(char value);
    zccArchive& WriteULong(uint32_t value);
    zccArchive& WriteBlock(ByteSpan bytes);

protected:
    bool m_swap = false;

private:
    template <typename Number>
    zccArchive& ReadNumber(zccStream& (zccStream::*get)(Number&), Number& value);
    zccArchive& ReadBlockFromStream(std::span<uint8_t> bytes);

    zccStream* m_stream = nullptr;
    uint32_t m_readLimit = kNoReadLimit;
};

// An archive for data that may have been stored least significant byte first.
class zccSwapArchive : public zccArchive {
public:
    static constexpr int kSwappedOrder = 1;

    zccSwapArchive() = default;
    zccSwapArchive(zccStatus& status, zccStream& stream, int order) : zccArchive(status, stream) { SetSwap(order); }

    bool SetSwap(int order) { return m_swap = order == kSwappedOrder; }
};
