#pragma once

#include "foundation/chartable.h"
#include "foundation/zccTextView.h"

#include <compare>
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
        for (size_t i = 0; i < kSize; ++i)
            m_bytes[i] = i < length ? CharToUpper(text[i]) : ' ';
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
    std::array<char, kSize> m_bytes = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
};

template <>
struct std::hash<zccNameKey> {
    size_t operator()(const zccNameKey& key) const { return std::hash<std::string_view>()(key.Padded()); }
};
