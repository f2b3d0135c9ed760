#include "foundation/zccArchive.h"

#include <algorithm>
#include <bit>

namespace {

template <typename Number>
Number Reversed(Number value) {
    auto bytes = std::bit_cast<std::array<uint8_t, sizeof(Number)>>(value);
    std::reverse(bytes.begin(), bytes.end());
    return std::bit_cast<Number>(bytes);
}

} // namespace

uint32_t zccArchive::BytesLeft() {
    if (m_readLimit == kNoReadLimit)
        return kNoReadLimit;
    const uint32_t position = Tell();
    return position < m_readLimit ? m_readLimit - position : 0;
}

void zccArchive::Attach(zccStatus& status, zccStream& stream) {
    if (status != kStatusOk)
        return;
    if (stream.IsBinary())
        m_stream = &stream;
    else
        status = kStatusStreamNotBinary;
}

template <typename Number>
zccArchive& zccArchive::ReadNumber(zccStream& (zccStream::*get)(Number&), Number& value) {
    if (m_stream && (m_stream->*get)(value).ReadStatus() == kStatusOk && IsSwapping())
        value = Reversed(value);
    return *this;
}

template zccArchive& zccArchive::ReadNumber(zccStream& (zccStream::*)(uint8_t&), uint8_t&);
template zccArchive& zccArchive::ReadNumber(zccStream& (zccStream::*)(uint16_t&), uint16_t&);
template zccArchive& zccArchive::ReadNumber(zccStream& (zccStream::*)(uint32_t&), uint32_t&);

zccArchive& zccArchive::ReadChar(char& value) {
    return ReadNumber(&zccStream::GetChar, value);
}

zccArchive& zccArchive::ReadInt(int16_t& value) {
    return ReadNumber(&zccStream::GetShort, value);
}

zccArchive& zccArchive::ReadLong(int32_t& value) {
    return ReadNumber(&zccStream::GetLong, value);
}

zccArchive& zccArchive::ReadBlockFromStream(std::span<uint8_t> bytes) {
    if (m_stream)
        m_stream->GetBlock(bytes);
    return *this;
}

zccArchive& zccArchive::WriteChar(char value) {
    if (m_stream)
        m_stream->PutChar(value);
    return *this;
}

zccArchive& zccArchive::WriteULong(uint32_t value) {
    if (m_stream)
        m_stream->PutULong(IsSwapping() ? Reversed(value) : value);
    return *this;
}

zccArchive& zccArchive::WriteBlock(ByteSpan bytes) {
    if (m_stream)
        m_stream->PutBlock(bytes);
    return *this;
}
