#pragma once

// The lines and tokens of a text return. Everything with a status does nothing once that is set.

#include "foundation/status.h"
#include "foundation/zccStream.h"

#include <string>
#include <string_view>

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
// The next line, which stays unread; empty at the end of the data.
std::string PeekTextLine(zccStatus& status, zccStream& stream);
void ExpectTextLine(zccStatus& status, zccStream& stream, std::string_view expected);
// Takes lines up to and including the next separator.
void SkipToSeparator(zccStatus& status, zccStream& stream, zccStatus atEnd);

// Takes a line apart from left to right.
class zfsLineTokens {
public:
    explicit zfsLineTokens(std::string_view line) : m_rest(line) {}

    // The text up to the first of the separators or the end of the line.
    std::string_view ReadToken(zccStatus& status, std::string_view separators);
    uint32_t ReadNumberToken(zccStatus& status, std::string_view separators);
    // What ended the last token; 0 for the end of the line.
    char Separator() const { return m_separator; }
    std::string_view Rest() const { return m_rest; }

private:
    std::string_view m_rest;
    char m_separator = '\0';
};
