#include "helptools/letters/zclCountedText.h"

#include <algorithm>
#include <array>

void PutCountedText(zccStream& stream, const zccString& text) {
    stream.PutULong(static_cast<uint32_t>(text.Length()));
    stream.PutBlock(ByteSpan(reinterpret_cast<const uint8_t*>(text.Text()), text.Length()));
}

zccStatus ReadCountedText(zccArchive& archive, zccString& text) {
    uint32_t length = 0;
    if (archive.ReadULong(length).ReadStatus() != kStatusOk)
        return archive.ReadStatus();
    text = zccString();
    std::array<uint8_t, 64> piece;
    while (length > 0) {
        const size_t count = std::min<size_t>(length, piece.size());
        archive.ReadBlock(std::span(piece.data(), count));
        if (const zccStatus status = archive.ReadStatus())
            return status == kStatusEndOfData ? kStatusLengthMismatch : status;
        if (const zccStatus status = text.AppendBuffer(reinterpret_cast<const char*>(piece.data()), count))
            return status;
        length -= static_cast<uint32_t>(count);
    }
    return kStatusOk;
}
