#pragma once

#include "foundation/chartable.h"
#include "foundation/zccTextView.h"

#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>
#include <string>

// The name of a form, field or line: eight characters, upper-cased and padded with blanks, not terminated.
class zccNameKey {
public:
    static constexpr size_t kSize = 8;

    constexpr zccNameKey() = default;
    constexpr zccNameKey(const char* text) { AssignText(text); }
    constexpr explicit zccNameKey(zccTextView text) { AssignText(text); }
    // Eight stored bytes, taken as they are.
    static zccNameKey FromBytes(const void* bytes) {
        zccNameKey key;
        std::memcpy(key.m_bytes.data(), bytes, kSize);
        return key;
    }

    constexpr void Set(size_t length, const char* text) {
        if (std::is_constant_evaluated() || std::endian::native != std::endian::little || length < 4) {
            for (size_t i = 0; i < kSize; ++i)
                m_bytes[i] = i < length ? CharToUpper(text[i]) : ' ';
            return;
        }
        SetWhole(length, text);
    }
    constexpr void AssignText(zccTextView text) { Set(text.size(), text.data()); }
    constexpr void AssignString(zccTextView text) { AssignText(text); }

    // The characters before the first blank.
    std::string ToText() const { return std::string(Padded().substr(0, Padded().find(' '))); }
    // The buffer holds at least kSize + 1 bytes.
    void ToText(char* buffer) const { buffer[ToText().copy(buffer, kSize)] = '\0'; }
    constexpr std::string_view Padded() const { return {m_bytes.data(), kSize}; }
    constexpr const char* Bytes() const { return m_bytes.data(); }
    void Copy(void* target) const { std::memcpy(target, Bytes(), kSize); }
    bool IsBlank() const { return *this == zccNameKey(); }

    int Compare(const zccNameKey& other) const { return std::memcmp(Bytes(), other.Bytes(), kSize); }
    bool operator==(const zccNameKey& other) const { return Compare(other) == 0; }
    std::strong_ordering operator<=>(const zccNameKey& other) const { return Compare(other) <=> 0; }

private:
    static constexpr uint64_t kEveryByte = 0x0101010101010101;
    static constexpr uint64_t kHighBits = 0x80 * kEveryByte;

    // A name of four characters or more, built as one word: it is read in two pieces of four that may overlap, the
    // rest is blanks, and the small letters of ASCII become capitals at once; other letters go through the table.
    void SetWhole(size_t length, const char* text) {
        uint64_t word = 0;
        if (length >= kSize) {
            std::memcpy(&word, text, kSize);
        } else {
            uint32_t first = 0;
            uint32_t last = 0;
            std::memcpy(&first, text, sizeof first);
            std::memcpy(&last, text + length - sizeof last, sizeof last);
            const uint64_t kept = (uint64_t{1} << (8 * length)) - 1;
            word = ((first | uint64_t{last} << (8 * (length - sizeof last))) & kept) | (' ' * kEveryByte & ~kept);
        }
        if (word & kHighBits) {
            for (size_t i = 0; i < kSize; ++i)
                m_bytes[i] = i < length ? CharToUpper(text[i]) : ' ';
            return;
        }
        // Bytes under 0x80 only: the high bit of each sum tells whether the byte is at least 'a', or above 'z'.
        const uint64_t fromA = word + (0x80 - 'a') * kEveryByte;
        const uint64_t pastZ = word + (0x80 - 'z' - 1) * kEveryByte;
        word ^= (fromA & ~pastZ & kHighBits) >> 2;
        std::memcpy(m_bytes.data(), &word, kSize);
    }

    std::array<char, kSize> m_bytes = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
};

template <>
struct std::hash<zccNameKey> {
    size_t operator()(const zccNameKey& key) const { return std::hash<std::string_view>()(key.Padded()); }
};
