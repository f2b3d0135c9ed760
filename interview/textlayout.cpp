#include "interview/textlayout.h"

#include "returndata/zfsTextIO.h"

void WriteCountedString(zccStatus& status, zccStream& stream, std::string_view text) {
    WriteNumberLine(status, stream, text.size());
    if (status == kStatusOk)
        status = stream.PutString(text).Status();
}

zccString ReadCountedString(zccStatus& status, zccStream& stream) {
    const uint16_t length = ReadNumberLine(status, stream);
    if (status == kStatusOk && length > kMaxLayoutText)
        status = kStatusBadRecord;
    if (status != kStatusOk)
        return {};
    const std::string text = stream.GetString(length);
    status = stream.ReadStatus();
    if (status == kStatusOk && text.size() != length)
        status = kStatusEndOfData;
    return zccString(text);
}

void WriteLayoutLine(zccStatus& status, zccStream& stream, std::string_view text) {
    if (status == kStatusOk)
        status = stream.PutString(text).PutChar('\n').Status();
}

zccString ReadLayoutLine(zccStatus& status, zccStream& stream) {
    if (status != kStatusOk)
        return {};
    std::string line = stream.ReadLine(kMaxLayoutLine);
    status = stream.ReadStatus();
    return zccString(line);
}

zccStatus SkipTextDump(zccStream& stream) {
    zccStatus status = kStatusOk;
    const std::string separator = LoadSeparator(status);
    while (status == kStatusOk && !IsAtEnd(stream) && PeekTextLine(status, stream) != separator)
        stream.SkipLine();
    return status;
}
