#pragma once

// Streams over bytes in memory, for tests and fuzz targets.

#include "foundation/zccMemoryStream.h"

#include <optional>

class StreamSource {
public:
    StreamSource(ByteSpan bytes, zccStreamMode mode) {
        zccStatus status = kStatusOk;
        m_chunks.Write(status, bytes);
        m_stream.emplace(status, m_chunks, mode);
    }
    explicit StreamSource(std::string_view text) : StreamSource(AsBytes(text), zccStreamMode::Text) {}

    zccStream& operator*() { return *m_stream; }
    zccStream* operator->() { return &*m_stream; }

    // The stream must be binary.
    zccSwapArchive Archive(bool swap = false) {
        zccStatus status = kStatusOk;
        return zccSwapArchive(status, *m_stream, swap ? zccSwapArchive::kSwappedOrder : 0);
    }

private:
    zccChunkBuffer m_chunks;
    std::optional<zccMemoryInStream> m_stream;
};

// What the function writes to the stream it is given.
template <typename Writer>
Bytes BytesWritten(Writer write, zccStreamMode mode = zccStreamMode::Binary) {
    zccStatus status = kStatusOk;
    zccChunkBuffer chunks;
    zccMemoryOutStream stream(status, chunks, mode);
    write(stream);
    stream.Flush();
    return chunks.Contents();
}

template <typename Writer>
std::string TextWritten(Writer write) {
    return std::string(AsText(BytesWritten(write, zccStreamMode::Text)));
}
