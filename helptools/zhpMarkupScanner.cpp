/*
 * Cuts marked-up text into tokens, one for each call of Next, and ends with End tokens once the
 * position reaches the size. Tokens refer to the text by offset and length, while the bold and
 * italic switches are kept in the scanner, so they must be read before the next call.
 */
#include "helptools/zhpMarkupScanner.h"

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

} // namespace

zhpToken zhpMarkupScanner::Next() {
    const auto size = static_cast<uint32_t>(m_text.size());
    if (m_position >= size)
        return {};
    const uint32_t start = m_position;
    if (m_text[start] == '[') {
        // "[Fees^205]" at 0 gives start 1, length 4, target 205 and position 10.
        zhpToken token{zhpToken::Kind::Link, start + 1, 0, 0};
        const size_t caret = m_text.find('^', start + 1);
        const uint32_t textEnd = caret == std::string_view::npos ? size : static_cast<uint32_t>(caret);
        token.length = textEnd - token.start;
        uint32_t at = textEnd + (caret == std::string_view::npos ? 0 : 1);
        for (; at < size && m_text[at] != ']'; ++at) {
            // The bound keeps the target to nine digits, so it cannot overflow; further digits are
            // skipped.
            if (m_text[at] >= '0' && m_text[at] <= '9' && token.target < 100'000'000)
                token.target = token.target * 10 + (m_text[at] - '0');
        }
        m_position = at < size ? at + 1 : size;
        return token;
    }
    if (m_text[start] == '<') {
        const size_t end = m_text.find(kCarriageReturn, start);
        const uint32_t lineEnd = end == std::string_view::npos ? size : static_cast<uint32_t>(end);
        m_position = lineEnd < size ? lineEnd + 1 : size;
        return {zhpToken::Kind::ReferenceLine, start, lineEnd - start, -1};
    }
    uint32_t at = start;
    for (; at < size && (m_text[at] == '|' || m_text[at] == '\\'); ++at) {
        if (m_text[at] == '|')
            m_bold = !m_bold;
        else
            m_italic = !m_italic;
    }
    if (at < size && (m_text[at] == kCarriageReturn || m_text[at] == kLineFeed)) {
        m_position = at + 1;
        return {zhpToken::Kind::LineBreak, at, 0, -1};
    }
    // A switch right before a link yields a Text token of length zero.
    uint32_t end = at;
    while (end < size && m_text[end] != '|' && m_text[end] != '\\' && m_text[end] != '[' &&
           m_text[end] != kCarriageReturn && m_text[end] != kLineFeed)
        ++end;
    m_position = end;
    return {zhpToken::Kind::Text, at, end - at, -1};
}
