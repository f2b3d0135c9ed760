#pragma once

// Taking line-oriented text apart.

#include <algorithm>
#include <string_view>

// Takes a line, with its line end, off the front of a text.
constexpr std::string_view TakeLine(std::string_view& text) {
    const size_t end = text.find('\n');
    const std::string_view line = end == std::string_view::npos ? text : text.substr(0, end + 1);
    text.remove_prefix(line.size());
    return line;
}

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r\xA0";

constexpr std::string_view TrimmedRight(std::string_view text) {
    return text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
}

// Without white space at either end, and so without a line end.
constexpr std::string_view Trimmed(std::string_view text) {
    return TrimmedRight(text.substr(std::min(text.find_first_not_of(kWhiteSpace), text.size())));
}
