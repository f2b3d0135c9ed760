#pragma once

// A 16-bit number on a line of its own, the unit of the engine's text records. Both do nothing once the status is set.

#include "foundation/zccStream.h"

inline void WriteNumberLine(zccStatus& status, zccStream& stream, size_t number) {
    if (status == kStatusOk)
        status = number > UINT16_MAX ? kStatusDoesNotFit
                                     : stream.PutUShort(static_cast<uint16_t>(number)).PutChar('\n').Status();
}

inline uint16_t ReadNumberLine(zccStatus& status, zccStream& stream) {
    if (status != kStatusOk)
        return 0;
    // The stream itself passes over a line that holds no number without a word.
    const bool isNumber = stream.IsBinary() || CharIs(static_cast<char>(stream.PeekByte()), kCharDigit);
    uint16_t number = 0;
    stream.GetUShort(number).SkipLine();
    status = stream.ReadStatus();
    if (status == kStatusOk && !isNumber)
        status = kStatusBadRecord;
    return number;
}
