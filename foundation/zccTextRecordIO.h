#pragma once

#include "foundation/zccStream.h"

// Counted strings and whole lines on a stream. Every operation does nothing while the status is set. A string or
// line that ends with the last byte of the data is delivered whole, with status 0.
class zccTextRecordIO : public zccObject {
public:
    // Lines are cut to scratchSize - 1 characters.
    zccTextRecordIO(zccStatus& status, zccStream& stream, uint16_t scratchSize);

    // The 16-bit length, a line feed, the characters.
    void WriteString(zccStatus& status, std::string_view text) { Write(status, text, "\n"); }
    zccString ReadString(zccStatus& status) { return Read(status, true); }
    // The same without the line feed.
    void WriteStringRaw(zccStatus& status, std::string_view text) { Write(status, text, ""); }
    zccString ReadStringRaw(zccStatus& status) { return Read(status, false); }

    zccString ReadLine(zccStatus& status);

private:
    void Write(zccStatus& status, std::string_view text, std::string_view separator);
    zccString Read(zccStatus& status, bool skipLine);

    zccStream& m_stream;
    uint16_t m_scratchSize;
};
