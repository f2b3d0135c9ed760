/*
 * Builds the command text sent to the finance program and turns its reply text into typed results.
 * Command passes each argument through QuotedArgument; the open and create readers first cut the
 * line end with WithoutLineEnd and then compare the whole remaining text, case included. No state
 * is kept between calls, and a reply that fits no known form gives a plain failure value instead
 * of an exception.
 */
#include "import/zimPennlowProtocol.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"

#include <algorithm>
#include <filesystem>

namespace zimPennlow {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kQuotedCharacters = ",)]\"";
constexpr std::string_view kOpened = "OPENED";
constexpr std::string_view kInvalidPassword = "INVALID PASSWORD";
constexpr std::string_view kRejected = "Rejected";
constexpr int kHundredths = 100;

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string QuotedArgument(std::string_view argument) {
    // A blank matters only at either end: "My File" goes bare, while "File " is quoted.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const bool outerBlank = !argument.empty() && (blank(argument.front()) || blank(argument.back()));
    if (argument.find_first_of(kQuotedCharacters) == std::string_view::npos && !outerBlank)
        return std::string(argument);
    std::string quoted = "\"";
    for (char c : argument) {
        quoted += c;
        // The quote is added a second time, so a"b leaves as "a""b".
        if (c == '"')
            quoted += c;
    }
    return quoted + '"';
}

std::string Command(std::string_view name, const std::vector<std::string>& arguments) {
    std::string command = "[" + std::string(name) + "](";
    // With no arguments the loop adds nothing and the command still carries its brackets:
    // "[Name]()".
    for (size_t at = 0; at < arguments.size(); ++at)
        command += (at ? ", " : "") + QuotedArgument(arguments[at]);
    return command + ")";
}

// The result is a view into the caller's text and is valid only as long as that text. One line end
// at most is cut.
std::string_view WithoutLineEnd(std::string_view reply) {
    if (reply.ends_with(kLineEnd))
        reply.remove_suffix(kLineEnd.size());
    return reply;
}

// Three passes share one position: skip to the number, read the integer part, read the fraction.
// "Version 2.05" gives 2 * 100 + 0 * 10 + 5 = 205, and "1,234.5" gives 123450.
int VersionHundredths(std::string_view reply) {
    size_t at = 0;
    while (at < reply.size() && !IsDigit(reply[at]) && reply[at] != '.')
        ++at;
    // Versions are small; a longer run of digits stops counting instead of overflowing.
    constexpr int kLargest = 1'000'000;
    int whole = 0;
    for (; at < reply.size() && (IsDigit(reply[at]) || reply[at] == ','); ++at) {
        // The cap also keeps the return value in range: 1,000,000 * 100 plus at most 99 still fits
        // an int.
        if (IsDigit(reply[at]))
            whole = std::min(whole * 10 + (reply[at] - '0'), kLargest);
    }
    int fraction = 0;
    if (at < reply.size() && reply[at] == '.') {
        ++at;
        // The scale runs 10, 1, 0, so at most two digits count and a single one is taken as
        // tenths.
        for (int scale = kHundredths / 10; scale > 0 && at < reply.size() && IsDigit(reply[at]); scale /= 10, ++at)
            fraction += (reply[at] - '0') * scale;
    }
    return whole * kHundredths + fraction;
}

std::optional<std::string> DataFileName(std::string_view reply) {
    // Without the cast, bytes above 127 would be negative where char is signed and would be cut
    // from the name as if they were blanks.
    while (!reply.empty() && static_cast<unsigned char>(reply.back()) <= ' ')
        reply.remove_suffix(1);
    if (reply.empty() || IsSeparator(reply.back()))
        return std::nullopt;
    return std::string(reply);
}

std::string BaseName(std::string_view fileName) {
    const size_t separator = fileName.find_last_of("\\/");
    // A name without a separator is taken whole: "C:\Data\Home.dat" and "home.dat" both reduce to
    // the same base. After a trailing separator the substring is empty.
    std::string base(separator == std::string_view::npos ? fileName : fileName.substr(separator + 1));
    return AnsiUpperText(base);
}

OpenResult ReadOpenReply(std::string_view reply) {
    const std::string_view text = WithoutLineEnd(reply);
    if (text == kOpened)
        return OpenResult::Opened;
    return text == kInvalidPassword ? OpenResult::InvalidPassword : OpenResult::Failed;
}

CreateResult ReadCreateReply(std::string_view reply, std::string& file) {
    const std::string_view text = WithoutLineEnd(reply);
    if (text == kRejected)
        return CreateResult::Rejected;
    std::error_code error;
    // The system's file calls end a name at a NUL, so such a name could be tested as a shorter one
    // than the one stored. The overload with an error code reports a failed lookup as false, which
    // becomes Failed.
    if (text.empty() || text.find('\0') != std::string_view::npos ||
        !std::filesystem::is_regular_file(NativePath(std::string(text)), error))
        return CreateResult::Failed;
    // Written only on success; with any other result the caller's string keeps its old value.
    file = text;
    return CreateResult::Created;
}

} // namespace zimPennlow
