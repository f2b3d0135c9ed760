#include "foundation/zccMemoryStream.h"

zccMemoryInStream::zccMemoryInStream(zccStatus& status, zccChunkBuffer& chunks, zccStreamMode mode)
    : zccStream(status, mode, Direction::Input), m_chunks(chunks) {
    if (status != kStatusOk)
        return;
    chunks.Rewind();
    RestartInput();
}

size_t zccMemoryInStream::ReadBuffer(std::span<uint8_t> buffer) {
    zccStatus endOfData = kStatusOk;
    return m_chunks.Read(endOfData, buffer);
}

zccMemoryOutStream::zccMemoryOutStream(zccStatus& status, zccChunkBuffer& chunks, zccStreamMode mode)
    : zccStream(status, mode, Direction::Output), m_chunks(chunks) {
    if (status == kStatusOk)
        chunks.Clear();
}

zccStatus zccMemoryOutStream::WriteBuffer(ByteSpan bytes) {
    zccStatus status = kStatusOk;
    m_chunks.Write(status, bytes);
    return status;
}
