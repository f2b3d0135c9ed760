#pragma once

// The lines and tokens of a text return. Everything with a status does nothing once that is set.

#include "foundation/status.h"
#include "foundation/zccStream.h"
#include "returndata/zfsValueHeap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Room for the longest value and all that stands before it.
constexpr size_t kMaxTextLineLength = zfsValueHeap::kMaxDataHeapSize + 1024;

// The line that ends the head of a form or of a record.
constexpr std::string_view kEndOfHeadLine = "*";

// An engine string without which the layout cannot be read or written.
std::string LoadMarker(zccStatus& status, uint16_t id);

// While one lives on the thread, LoadMarker loads each string once and then answers it from memory: writing a return
// asks for the same few strings for every form. The strings are loaded anew after the outermost one has ended.
class zfsMarkerScope {
public:
    zfsMarkerScope();
    zfsMarkerScope(const zfsMarkerScope&) = delete;
    zfsMarkerScope& operator=(const zfsMarkerScope&) = delete;
    ~zfsMarkerScope();
};
// The line between the records.
std::string LoadSeparator(zccStatus& status);

inline bool IsAtEnd(const zccStream& stream) {
    return stream.Status() == kStatusEndOfData;
}

void WriteTextLine(zccStatus& status, zccStream& stream, std::string_view line);
// `atEnd` is the status for data that end before the line.
std::string ReadTextLine(zccStatus& status, zccStream& stream, zccStatus atEnd);
// The same into a text that is reused; it is empty when the status is set.
void ReadTextLineInto(zccStatus& status, zccStream& stream, zccStatus atEnd, std::string& line);
// The same as a view, which is valid until the stream is read again; see zccStream::ReadLineView. A line that lies
// whole in the stream's buffer, with a byte behind it, is taken there inline by zccStream::TakeBufferedLine.
std::string_view ReadTextLineViewOf(zccStatus& status, zccStream& stream, zccStatus atEnd, std::string& spill);
inline std::string_view ReadTextLineView(zccStatus& status, zccStream& stream, zccStatus atEnd, std::string& spill) {
    if (std::string_view line; status == kStatusOk && stream.TakeBufferedLine(line, kMaxTextLineLength))
        return line;
    return ReadTextLineViewOf(status, stream, atEnd, spill);
}
// The next line, which stays unread; empty at the end of the data.
std::string PeekTextLine(zccStatus& status, zccStream& stream);
void ExpectTextLine(zccStatus& status, zccStream& stream, std::string_view expected);
// Takes lines up to and including the next separator.
void SkipToSeparator(zccStatus& status, zccStream& stream, zccStatus atEnd);

// Takes a line apart from left to right.
class zfsLineTokens {
public:
    static constexpr size_t kMaxTokenLength = 1024;

    explicit zfsLineTokens(std::string_view line) : m_rest(line) {}

    // The text up to the first of the separators or the end of the line.
    std::string_view ReadToken(zccStatus& status, std::string_view separators);
    uint32_t ReadNumberToken(zccStatus& status, std::string_view separators);
    // The same for separators that are known when the reader is compiled, whose table is made then too.
    template <char... Separators>
    std::string_view ReadToken(zccStatus& status) {
        static constexpr std::array<bool, 256> kEnds = [] {
            std::array<bool, 256> ends{};
            ((ends[static_cast<uint8_t>(Separators)] = true), ...);
            return ends;
        }();
        const char* const begin = m_rest.data();
        const char* const end = begin + m_rest.size();
        const char* at = begin;
        while (at != end && !kEnds[static_cast<uint8_t>(*at)])
            ++at;
        return TakeToken(status, static_cast<size_t>(at - begin));
    }
    template <char... Separators>
    uint32_t ReadNumberToken(zccStatus& status) {
        // A few plain digits before a separator or the end are the number itself; anything else is read as a token.
        uint32_t number = 0;
        size_t digits = 0;
        for (; digits < m_rest.size() && digits < 9; ++digits) {
            const auto digit = static_cast<uint32_t>(static_cast<uint8_t>(m_rest[digits]) - '0');
            if (digit > 9)
                break;
            number = number * 10 + digit;
        }
        if (digits > 0 && (digits == m_rest.size() || ((m_rest[digits] == Separators) || ...))) {
            TakeToken(status, digits);
            return number;
        }
        return NumberOf(status, ReadToken<Separators...>(status));
    }
    // What ended the last token; 0 for the end of the line.
    char Separator() const { return m_separator; }
    std::string_view Rest() const { return m_rest; }

private:
    std::string_view TakeToken(zccStatus& status, size_t length) {
        const std::string_view token = m_rest.substr(0, length);
        if (status == kStatusOk && length > kMaxTokenLength)
            status = kStatusTokenTooLong;
        m_separator = length < m_rest.size() ? m_rest[length] : '\0';
        m_rest.remove_prefix(length < m_rest.size() ? length + 1 : length);
        return token;
    }
    // TextToLong of the token; a token that does not start with 0 must not give 0.
    static uint32_t NumberOf(zccStatus& status, std::string_view token);

    std::string_view m_rest;
    char m_separator = '\0';
};
