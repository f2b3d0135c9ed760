#pragma once

// The pieces of the interview's text layouts: decimal numbers on lines of their own, names as lines, and counted
// strings (the length on a line, then exactly that many characters). What is read is outside input: a counted
// string over kMaxLayoutText is a bad record. Everything does nothing once the status is set.

#include "calc/numberlines.h"
#include "foundation/zccString.h"

inline constexpr size_t kMaxLayoutText = 1023;
inline constexpr size_t kMaxLayoutLine = 1023;

void WriteCountedString(zccStatus& status, zccStream& stream, std::string_view text);
zccString ReadCountedString(zccStatus& status, zccStream& stream);
void WriteLayoutLine(zccStatus& status, zccStream& stream, std::string_view text);
zccString ReadLayoutLine(zccStatus& status, zccStream& stream);
// Signed values are written as their 16 bits, -1 as 65535.
inline void WriteSignedLine(zccStatus& status, zccStream& stream, int16_t value) {
    WriteNumberLine(status, stream, static_cast<uint16_t>(value));
}
inline int16_t ReadSignedLine(zccStatus& status, zccStream& stream) {
    return static_cast<int16_t>(ReadNumberLine(status, stream));
}

// Passes over the lines of a record's text that is not read back, up to the line that ends the record.
zccStatus SkipTextDump(zccStream& stream);
