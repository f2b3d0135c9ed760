#pragma once

// Reading and writing fixed layouts in an explicit byte order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

enum class ByteOrder { Little, Big };

inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// FNV-1a: the same in every run and every program, so it may be stored. No defence against forgery.
constexpr uint32_t HashBytes(ByteSpan bytes) {
    constexpr uint32_t kOffsetBasis = 2166136261;
    constexpr uint32_t kPrime = 16777619;
    uint32_t hash = kOffsetBasis;
    for (const uint8_t byte : bytes)
        hash = (hash ^ byte) * kPrime;
    return hash;
}

// Reads bytes that cannot be trusted. A read past the end gives zero or nothing and fails the reader for good,
// so a parser checks Ok() once after a run of reads.
class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes, ByteOrder order = ByteOrder::Little) : m_bytes(bytes), m_order(order) {}

    bool Ok() const { return m_ok; }
    void Fail() {
        m_ok = false;
        m_position = m_bytes.size();
    }
    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_bytes.size() - m_position; }

    ByteReader& Seek(size_t position) {
        if (m_ok && position <= m_bytes.size())
            m_position = position;
        else
            Fail();
        return *this;
    }
    void Skip(size_t count) { Take(count); }

    ByteSpan Take(size_t count) {
        if (count > Remaining()) {
            Fail();
            return {};
        }
        m_position += count;
        return m_bytes.subspan(m_position - count, count);
    }
    std::string_view Text(size_t length) { return AsText(Take(length)); }
    // A text that ends at a zero byte, which is skipped.
    std::string_view ZeroTerminated() {
        const std::string_view text = Text(AsText(m_bytes.subspan(m_position)).find('\0'));
        Skip(1);
        return text;
    }

    uint8_t U8() { return static_cast<uint8_t>(Number(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Number(2)); }
    uint32_t U32() { return Number(4); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32() { return static_cast<int32_t>(U32()); }

private:
    uint32_t Number(size_t size) {
        const ByteSpan bytes = Take(size);
        uint32_t value = 0;
        for (size_t i = 0; i < bytes.size(); ++i)
            value |= uint32_t{bytes[i]} << 8 * (m_order == ByteOrder::Little ? i : size - 1 - i);
        return value;
    }

    ByteSpan m_bytes;
    ByteOrder m_order;
    size_t m_position = 0;
    bool m_ok = true;
};

class ByteWriter {
public:
    explicit ByteWriter(ByteOrder order = ByteOrder::Little) : m_order(order) {}

    const Bytes& Data() const { return m_bytes; }
    size_t Size() const { return m_bytes.size(); }

    ByteWriter& U8(uint32_t value) { return Number(value, 1); }
    ByteWriter& U16(uint32_t value) { return Number(value, 2); }
    ByteWriter& U32(uint32_t value) { return Number(value, 4); }
    ByteWriter& Append(ByteSpan bytes) {
        const size_t at = Size();
        Zeros(bytes.size());
        std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return *this;
    }
    ByteWriter& Text(std::string_view text) { return Append(AsBytes(text)); }
    ByteWriter& ZeroTerminated(std::string_view text) { return Text(text).U8(0); }
    ByteWriter& Zeros(size_t count) {
        m_bytes.resize(Size() + count);
        return *this;
    }

    // Fill in a number that was not known when its place was written.
    void PatchU16(size_t position, uint32_t value) { Store(position, value, 2); }

private:
    ByteWriter& Number(uint32_t value, size_t size) {
        Zeros(size);
        Store(Size() - size, value, size);
        return *this;
    }
    void Store(size_t position, uint32_t value, size_t size) {
        for (size_t i = 0; i < size; ++i)
            m_bytes.at(position + i) =
                static_cast<uint8_t>(value >> 8 * (m_order == ByteOrder::Little ? i : size - 1 - i));
    }

    Bytes m_bytes;
    ByteOrder m_order;
};
