#include "foundation/zccChunkBuffer.h"

#include <algorithm>

void zccChunkBuffer::Clear() {
    m_chunks.clear();
    Rewind();
}

void zccChunkBuffer::Rewind() {
    m_current = 0;
    m_offset = 0;
}

void zccChunkBuffer::NextChunk() {
    m_current = std::min(m_current + 1, m_chunks.size());
    m_offset = 0;
}

void zccChunkBuffer::SetLastChunk() {
    m_current = m_chunks.empty() ? 0 : m_chunks.size() - 1;
}

void zccChunkBuffer::AddChunk(zccStatus& status) {
    if (status != kStatusOk)
        return;
    m_chunks.emplace_back();
    SetLastChunk();
    m_offset = 0;
}

uint32_t zccChunkBuffer::TotalSize() const {
    size_t size = 0;
    for (const zccChunk& chunk : m_chunks)
        size += chunk.fill;
    return static_cast<uint32_t>(size);
}

Bytes zccChunkBuffer::Contents() const {
    Bytes contents(TotalSize());
    auto next = contents.begin();
    for (const zccChunk& chunk : m_chunks)
        next = std::copy_n(chunk.data.begin(), chunk.fill, next);
    return contents;
}

void zccChunkBuffer::Write(zccStatus& status, ByteSpan bytes) {
    if (status != kStatusOk)
        return;
    if (m_chunks.empty())
        AddChunk(status);
    SetLastChunk();
    while (!bytes.empty()) {
        zccChunk& chunk = m_chunks.back();
        const size_t count = std::min(bytes.size(), zccChunk::kCapacity - chunk.fill);
        std::copy_n(bytes.begin(), count, chunk.data.begin() + chunk.fill);
        bytes = bytes.subspan(count);
        chunk.fill += count;
        if (chunk.fill == zccChunk::kCapacity)
            AddChunk(status);
    }
    m_offset = m_chunks.back().fill;
}

size_t zccChunkBuffer::Read(zccStatus& status, std::span<uint8_t> buffer) {
    size_t done = 0;
    while (status == kStatusOk && done < buffer.size()) {
        const zccChunk* chunk = CurrentChunk();
        if (!chunk || m_offset >= chunk->fill) {
            status = kStatusEndOfData;
            break;
        }
        const size_t count = std::min(chunk->fill - m_offset, buffer.size() - done);
        std::copy_n(chunk->data.begin() + m_offset, count, buffer.begin() + done);
        done += count;
        m_offset += count;
        if (m_offset == zccChunk::kCapacity)
            NextChunk();
    }
    return done;
}

void zccChunkBuffer::SaveToStream(zccStatus& status, zccStream& stream) {
    if (status != kStatusOk)
        return;
    status = stream.PutULong(TotalSize()).PutChar('\n').PutString(AsText(Contents())).Status();
    Rewind();
}

void zccChunkBuffer::LoadFromStream(zccStatus& status, zccStream& stream) {
    if (status != kStatusOk)
        return;
    uint32_t size = 0;
    stream.GetULong(size);
    LoadContents(status, stream, size);
}

void zccChunkBuffer::LoadFromArchive(zccStatus& status, zccArchive& archive) {
    if (status != kStatusOk)
        return;
    uint32_t size = 0;
    if (archive.ReadULong(size).HasStream())
        LoadContents(status, *archive.Stream(), size);
    else
        status = archive.Status();
}

void zccChunkBuffer::LoadContents(zccStatus& status, zccStream& stream, uint32_t size) {
    Clear();
    // Blocks without the separator are accepted too.
    if (stream.PeekByte() == '\n')
        stream.GetByte();
    const std::string contents = stream.GetString(size);
    status = stream.ReadStatus();
    if (!contents.empty())
        Write(status, AsBytes(contents));
    Rewind();
}
