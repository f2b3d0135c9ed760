/*
 * Builds a table at compile time that gives each of the 256 byte values its class bits and its
 * lower-case and upper-case forms. The constructor starts from maps that change nothing, pairs
 * capitals with small letters, adds the other classes and gives punctuation to what is left. The
 * query functions just index the table, casting to uint8_t first because a plain char can be
 * negative.
 */
#pragma once

// Character classes and case maps of code page 1252, independent of any locale.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

// One bit each, so that classes can combine: 'A' has kCharUpper and kCharHexDigit, 0x81, and the
// space has kCharSpace and kCharBlank, 0x48.
inline constexpr uint8_t kCharUpper = 0x01;
inline constexpr uint8_t kCharLower = 0x02;
inline constexpr uint8_t kCharDigit = 0x04;
inline constexpr uint8_t kCharSpace = 0x08;
inline constexpr uint8_t kCharPunctuation = 0x10;
inline constexpr uint8_t kCharControl = 0x20;
inline constexpr uint8_t kCharBlank = 0x40;
inline constexpr uint8_t kCharHexDigit = 0x80;
inline constexpr uint8_t kCharLetter = kCharUpper | kCharLower;

struct zccCharTable {
    std::array<uint8_t, 256> classes{};
    std::array<uint8_t, 256> lower{};
    std::array<uint8_t, 256> upper{};

    constexpr zccCharTable() {
        for (unsigned code = 0; code < 256; ++code)
            lower[code] = upper[code] = static_cast<uint8_t>(code);
        // Pairs come before marks: PairLetters assigns the class byte and would wipe out a
        // hex-digit bit set earlier, while Mark only adds bits.
        PairLetters(0x41, 0x5A, 0x61);
        PairLetters(0x8A, 0x8A, 0x9A);
        PairLetters(0x8C, 0x8C, 0x9C);
        PairLetters(0x9F, 0x9F, 0xFF);
        // Two calls, because 0xD7 and 0xF7, the multiplication and division signs, interrupt the
        // letters.
        PairLetters(0xC0, 0xD6, 0xE0);
        PairLetters(0xD8, 0xDE, 0xF8);
        Mark(kCharLower, {{0xDF, 0xDF}}); // the sharp s has no capital
        Mark(kCharDigit, {{'0', '9'}});
        Mark(kCharHexDigit, {{'0', '9'}, {'A', 'F'}, {'a', 'f'}});
        Mark(kCharSpace, {{0x09, 0x0D}, {' ', ' '}, {0xA0, 0xA0}});
        Mark(kCharBlank, {{' ', ' '}});
        Mark(kCharControl, {{0x00, 0x1F}, {0x7F, 0x81}, {0x8D, 0x90}, {0x9D, 0x9E}});
        // Has to stay last, since it takes any code still without a bit for punctuation.
        for (uint8_t& bits : classes)
            bits = bits != 0 ? bits : kCharPunctuation;
    }

private:
    constexpr void PairLetters(unsigned firstUpper, unsigned lastUpper, unsigned firstLower) {
        // Both ranges run in step: from 0x41 and 0x61, the third round pairs 0x43 with 0x63.
        for (unsigned big = firstUpper, small = firstLower; big <= lastUpper; ++big, ++small) {
            classes[big] = kCharUpper;
            classes[small] = kCharLower;
            lower[big] = static_cast<uint8_t>(small);
            upper[small] = static_cast<uint8_t>(big);
        }
    }
    constexpr void Mark(uint8_t bit, std::initializer_list<std::pair<unsigned, unsigned>> ranges) {
        for (const auto& [first, last] : ranges) {
            for (unsigned code = first; code <= last; ++code)
                classes[code] |= bit;
        }
    }
};

inline constexpr zccCharTable kCharTable;

// One matching bit is enough, so kCharLetter accepts either case.
constexpr bool CharIs(char character, uint8_t classes) {
    return (kCharTable.classes[static_cast<uint8_t>(character)] & classes) != 0;
}

constexpr char CharToLower(char character) {
    return static_cast<char>(kCharTable.lower[static_cast<uint8_t>(character)]);
}
constexpr char CharToUpper(char character) {
    return static_cast<char>(kCharTable.upper[static_cast<uint8_t>(character)]);
}

// For a code 0 to 255, or -1 (end of data), which stays as it is.
constexpr int CharToLower(int code) {
    return code == -1 ? code : kCharTable.lower[static_cast<uint8_t>(code)];
}
constexpr int CharToUpper(int code) {
    // Without the test, -1 would be cast to 255, a small letter in this table, and come back as
    // 0x9F.
    return code == -1 ? code : kCharTable.upper[static_cast<uint8_t>(code)];
}

// -1, 0 or 1, by the lower-case forms as unsigned bytes.
int CompareNoCase(std::string_view first, std::string_view second);
