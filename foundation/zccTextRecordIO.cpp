/*
 * Writes and reads texts on a stream as a 16-bit length and the characters, and reads lines of
 * limited length. Each operation runs only while the status is kStatusOk and passes the stream's
 * status back through the same variable.
 */
#include "foundation/zccTextRecordIO.h"

zccTextRecordIO::zccTextRecordIO(zccStatus& status, zccStream& stream, uint16_t scratchSize)
    : m_stream(stream), m_scratchSize(scratchSize) {
    if (status == kStatusOk)
        status = stream.Status();
}

void zccTextRecordIO::Write(zccStatus& status, std::string_view text, std::string_view separator) {
    if (status != kStatusOk)
        return;
    if (text.size() > UINT16_MAX)
        m_stream.Fail(kStatusDoesNotFit);
    status = m_stream.PutUInt(static_cast<uint16_t>(text.size())).PutString(separator).PutString(text).Status();
}

zccString zccTextRecordIO::Read(zccStatus& status, bool skipLine) {
    if (status != kStatusOk)
        return {};
    uint16_t length = 0;
    m_stream.GetUShort(length);
    if (skipLine)
        m_stream.SkipLine();
    const std::string text = m_stream.GetString(length);
    status = m_stream.ReadStatus();
    return status == kStatusOk ? zccString(text) : zccString();
}

zccString zccTextRecordIO::ReadLine(zccStatus& status) {
    // A scratch size of 0 is caught here, as the subtraction below would wrap to the largest
    // size_t; the status stays as it was.
    if (status != kStatusOk || m_scratchSize == 0)
        return {};
    const std::string line = m_stream.ReadLine(m_scratchSize - size_t{1});
    status = m_stream.ReadStatus();
    return line;
}
