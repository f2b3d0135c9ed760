#include "platform/kernel/codepage.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr char kEscape = 0x7F;

} // namespace

void AppendUtf8(std::string& out, char32_t character) {
    if (character < 0x80) {
        out += static_cast<char>(character);
        return;
    }
    if (character < 0x800) {
        out += static_cast<char>(0xC0 | character >> 6);
    } else {
        out += static_cast<char>(0xE0 | character >> 12);
        out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    }
    out += static_cast<char>(0x80 | (character & 0x3F));
}

char* AnsiUpper(char* text) {
    std::transform(text, text + std::string_view(text).size(), text, AnsiUpperChar);
    return text;
}

void AnsiLowerBuff(char* text, size_t length) {
    std::transform(text, text + length, text, AnsiLowerChar);
}

std::string AnsiUpperText(std::string_view ansi) {
    std::string upper(ansi);
    std::transform(upper.begin(), upper.end(), upper.begin(), AnsiUpperChar);
    return upper;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AnsiUpperChar(x) == AnsiUpperChar(y); });
}

int CopyToBuffer(std::string_view text, char* buffer, int bufferSize) {
    if (!buffer || bufferSize <= 0)
        return 0;
    const size_t length = text.copy(buffer, static_cast<size_t>(bufferSize) - 1);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    for (char byte : ansi)
        AppendUtf8(out, AnsiToUnicode(byte));
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string out;
    while (!utf8.empty())
        out += UnicodeToAnsi(codepage::TakeUtf8(utf8)).value_or('?');
    return out;
}

std::optional<std::string> Utf8ToAnsiExact(std::string_view utf8) {
    std::string out = Utf8ToAnsi(utf8);
    if (AnsiToUtf8(out) != utf8)
        return std::nullopt;
    return out;
}

std::string FileNameToAnsi(std::string_view native) {
    std::string out;
    while (!native.empty()) {
        const std::string_view before = native;
        const auto byte = UnicodeToAnsi(codepage::TakeUtf8(native));
        if (byte && *byte != kEscape) {
            out += *byte;
            continue;
        }
        for (unsigned char raw : before.substr(0, before.size() - native.size()))
            out += {kEscape, "0123456789ABCDEF"[raw >> 4], "0123456789ABCDEF"[raw & 15]};
    }
    return out;
}

std::string AnsiToFileName(std::string_view ansi) {
    std::string out;
    for (size_t i = 0; i < ansi.size(); ++i) {
        unsigned raw = 0;
        const char* digits = ansi.data() + i + 1;
        const bool escaped =
            ansi[i] == kEscape && i + 2 < ansi.size() && std::from_chars(digits, digits + 2, raw, 16).ptr == digits + 2;
        // Only bytes that FileNameToAnsi escapes are taken back: an escape can never hide a '/' or a '.'.
        if (escaped && raw >= kEscape) {
            out += static_cast<char>(raw);
            i += 2;
        } else {
            AppendUtf8(out, AnsiToUnicode(ansi[i]));
        }
    }
    return out;
}
