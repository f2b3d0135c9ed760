#pragma once

// Every text of the running program is code page 1252. UTF-8 exists only outside: in source files, file names,
// on the display and in the clipboard.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace codepage {

// The characters of the bytes 0x80 to 0x9F; the five unassigned bytes stand for themselves.
inline constexpr char16_t kBytes80To9F[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                              0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

inline constexpr char32_t kMalformed = 0xFFFD;

// Takes one character off the front of a non-empty UTF-8 text.
constexpr char32_t TakeUtf8(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;
    if (lead < 0xC2 || lead > 0xF4)
        return kMalformed;
    const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t character = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return kMalformed;
        character = character << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    const bool overlong = (following == 2 && character < 0x800) || (following == 3 && character < 0x10000);
    return overlong ? kMalformed : character;
}

} // namespace codepage

constexpr char32_t AnsiToUnicode(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return code >= 0x80 && code < 0xA0 ? codepage::kBytes80To9F[code - 0x80] : code;
}

constexpr std::optional<char> UnicodeToAnsi(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    for (int i = 0; i < 32; ++i) {
        if (codepage::kBytes80To9F[i] == character)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

// The system's case mapping: the letters of ASCII and Latin-1 that exist in both cases.
constexpr char AnsiUpperChar(char c) {
    const auto code = static_cast<unsigned char>(c);
    const bool lower = (code >= 'a' && code <= 'z') || (code >= 0xE0 && code <= 0xFE && code != 0xF7);
    return lower ? static_cast<char>(code - 0x20) : c;
}

constexpr char AnsiLowerChar(char c) {
    const auto lower = static_cast<char>(c + 0x20);
    return AnsiUpperChar(lower) == c ? lower : c;
}

std::string AnsiUpperText(std::string_view ansi);
// In place; the first gives its argument back.
char* AnsiUpper(char* text);
void AnsiLowerBuff(char* text, size_t length);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Puts as much of the text as fits, and a terminating zero, into a caller's buffer. Returns the characters copied.
int CopyToBuffer(std::string_view text, char* buffer, int bufferSize);

// The character lies in the basic plane.
void AppendUtf8(std::string& out, char32_t character);
std::string AnsiToUtf8(std::string_view ansi);
// Characters outside the code page become '?'.
std::string Utf8ToAnsi(std::string_view utf8);
// Nothing when a character lies outside the code page.
std::optional<std::string> Utf8ToAnsiExact(std::string_view utf8);

// File names convert without loss, so that a home directory in another script still opens: a byte that belongs
// to no character of the code page is held as 0x7F and two hex digits.
std::string FileNameToAnsi(std::string_view native);
std::string AnsiToFileName(std::string_view ansi);

namespace codepage {

template <size_t N>
struct Literal {
    char bytes[N] = {};

    consteval Literal(const char (&utf8)[N]) {
        std::string_view rest(utf8, N - 1);
        for (size_t i = 0; !rest.empty(); ++i)
            bytes[i] = UnicodeToAnsi(TakeUtf8(rest)).value();
    }
};

} // namespace codepage

// "Größe"_ansi is the text in code page 1252; a character outside it does not compile.
template <codepage::Literal text>
constexpr const char* operator""_ansi() {
    return text.bytes;
}
