/*
 * Parses lines of context and page pairs into a map and looks pages up in it. Read loads the file
 * and hands its bytes to Parse, which calls ReadNumber twice on each line that is not empty.
 * ReadNumber cuts what it has read off the front, so that the second number and the check for
 * leftovers start where the last read ended.
 */
#include "helptools/help/zhpContextMap.h"

#include "helptools/help/zhpHelpFile.h"

#include <charconv>

namespace {

bool ReadNumber(std::string_view& text, uint32_t& value, int base) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    // from_chars takes no 0x prefix, so it is required and cut off here.
    if (base == 16) {
        if (!text.starts_with("0x"))
            return false;
        text.remove_prefix(2);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end == text.data())
        return false;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}

} // namespace

zccStatus zhpContextMap::Parse(std::string_view text) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        uint32_t context = 0;
        uint32_t page = 0;
        // Pages above 32767 are refused, as the help file numbers its pages with signed 16 bits.
        if (!ReadNumber(line, context, 16) || !ReadNumber(line, page, 10) || page > INT16_MAX ||
            line.find_first_not_of(' ') != std::string_view::npos)
            return kStatusBadFileFormat;
        // A repeated context takes the page of its last line.
        m_pages[context] = static_cast<uint16_t>(page);
    }
    return kStatusOk;
}

zccStatus zhpContextMap::Read(std::string_view path) {
    Bytes bytes;
    const zccStatus status = LoadWholeFile(path, bytes);
    return status == kStatusOk ? Parse(AsText(bytes)) : status;
}

bool zhpContextMap::Find(uint32_t context, uint16_t& page) const {
    const auto found = m_pages.find(context);
    if (found == m_pages.end())
        return false;
    page = found->second;
    return true;
}
