#include "returndata/zfsBlockIndex.h"

#include "returndata/zfsRecordIO.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint32_t kFixedHeaderSize = 5;

zccStatus SeekTo(zccArchive& archive, uint32_t position) {
    return archive.Status() == kStatusOk && archive.Tell() == position ? kStatusOk : archive.Seek(position);
}

// The fixed part as a binary stream holds it, most significant byte first.
uint8_t* StoreWord(uint8_t* at, uint16_t word) {
    at[0] = static_cast<uint8_t>(word >> 8);
    at[1] = static_cast<uint8_t>(word);
    return at + 2;
}

} // namespace

uint32_t zfsBlockIndex::HeaderSize() const {
    return kFixedHeaderSize + GetCapacity() * uint32_t{sizeof(uint32_t)};
}

zfsBlockWriter::zfsBlockWriter(zccStatus& status, zfsBlockTag tag, size_t capacity)
    : m_tag(tag), m_capacity(static_cast<uint16_t>(std::clamp<size_t>(capacity, 1, UINT16_MAX))) {
    FailIf(status, capacity > UINT16_MAX, kStatusOutOfMemory);
    if (m_capacity > kEntriesInside)
        m_outside.resize(m_capacity);
}

uint32_t zfsBlockWriter::HeaderSize(uint16_t capacity) {
    return kFixedHeaderSize + capacity * uint32_t{sizeof(uint32_t)};
}

uint32_t zfsBlockWriter::HeaderSize() const {
    return HeaderSize(m_capacity);
}

// The tag, the capacity and the count most significant byte first, then the table as a raw block.
void zfsBlockWriter::MakeHeader(uint8_t* out, zfsBlockTag tag, uint16_t capacity, uint16_t used,
                                const uint32_t* entries) {
    *out++ = static_cast<uint8_t>(tag);
    out = StoreWord(StoreWord(out, capacity), used);
    for (size_t i = 0; i < capacity; ++i)
        out = StoreRawU32(out, i < used ? entries[i] : zfsBlockIndex::kNoPosition);
}

zccStatus zfsBlockWriter::WriteBlockHeader(zccStream& stream) {
    m_start = stream.Tell();
    if (stream.IsBinary()) {
        if (const std::span<uint8_t> place = stream.PutInPlace(HeaderSize()); !place.empty()) {
            MakeHeader(place.data());
            return stream.Status();
        }
    }
    Bytes header(HeaderSize());
    MakeHeader(header.data());
    if (stream.IsBinary())
        return stream.PutBlock(header).Status();
    stream.PutUChar(static_cast<uint8_t>(m_tag)).PutUShort(m_capacity).PutUShort(m_used);
    return stream.PutBlock(ByteSpan(header).subspan(kFixedHeaderSize)).Status();
}

void zfsBlockWriter::AddEntry(zccStatus& status, zccStream& stream) {
    FailIf(status, m_used == m_capacity, kStatusFull);
    if (status == kStatusOk)
        Entries()[m_used++] = stream.Tell() - m_start;
}

// The entry that marks the end leads behind the header, where the end is.
zccStatus zfsBlockWriter::WriteEmptyBlock(zccStream& stream, zfsBlockTag tag, bool markEnd) {
    constexpr uint32_t kSize = kFixedHeaderSize + sizeof(uint32_t);
    if (stream.IsBinary()) {
        constexpr uint32_t kEnd = kSize;
        if (const std::span<uint8_t> place = stream.PutInPlace(kSize); !place.empty()) {
            MakeHeader(place.data(), tag, 1, markEnd, &kEnd);
            return stream.Status();
        }
        std::array<uint8_t, kSize> header;
        MakeHeader(header.data(), tag, 1, markEnd, &kEnd);
        return stream.PutBlock(header).Status();
    }
    zccStatus status = kStatusOk;
    zfsBlockWriter block(status, tag, 1);
    if ((status = block.WriteBlockHeader(stream)) == kStatusOk && markEnd)
        block.AddEntry(status, stream);
    return status != kStatusOk ? status : block.FinishBlock(stream);
}

// What changed since the header was written: the count and the entries used, which follow it.
zccStatus zfsBlockWriter::FinishBlock(zccStream& stream) {
    if (m_start == zfsBlockIndex::kNoPosition)
        return kStatusBlockNotWritten;
    if (!stream.IsBinary()) {
        const uint32_t end = stream.Tell();
        zccStatus status = stream.Seek(m_start);
        if (status == kStatusOk)
            status = WriteBlockHeader(stream);
        return status != kStatusOk ? status : stream.Seek(end);
    }
    constexpr size_t kCountOffset = 3;
    const size_t size = sizeof(uint16_t) + m_used * sizeof(uint32_t);
    std::array<uint8_t, sizeof(uint16_t) + kEntriesInside * sizeof(uint32_t)> inside;
    Bytes outside(m_used > kEntriesInside ? size : 0);
    uint8_t* const changed = m_used > kEntriesInside ? outside.data() : inside.data();
    uint8_t* at = StoreWord(changed, m_used);
    for (size_t i = 0; i < m_used; ++i)
        at = StoreRawU32(at, Entries()[i]);
    return stream.Overwrite(m_start + kCountOffset, {changed, size});
}

zccStatus zfsBlockIndex::ReadBlockHeader(zccArchive& archive, uint32_t limit) {
    m_capacity = 0;
    m_used = 0;
    m_start = kNoPosition;
    zccStatus status = kStatusOk;
    const uint32_t start = archive.Tell();
    ExpectByte(status, archive, static_cast<uint8_t>(m_tag), kStatusTagMismatch);
    // Both words in one take where the buffer holds them, as it mostly does.
    zfsNumberRun words(status, archive, 2 * sizeof(uint16_t));
    const uint16_t capacity = words.Word();
    const uint16_t storedCount = words.Word();
    const uint16_t used = capacity == 0 ? 0 : storedCount;
    FailIf(status, used > capacity, kStatusBadRecord);

    // The table is decoded where it lies in the stream's buffer, as it mostly does, else read into a buffer of its own.
    const size_t size = capacity * sizeof(uint32_t);
    const uint8_t* table = status == kStatusOk ? archive.TakeBuffered(size) : nullptr;
    Bytes copied;
    if (!table) {
        ReadPlainBlockInto(status, archive, size, copied);
        table = copied.data();
    }
    if (status != kStatusOk)
        return status;
    // A large table goes into memory of its own.
    uint32_t* entries = m_inside.data();
    if (capacity > kEntriesInside) {
        m_outside.resize(capacity);
        entries = m_outside.data();
    }
    const bool little = RawByteOrder(archive) == ByteOrder::Little;
    for (size_t i = 0; i < capacity; ++i)
        entries[i] = LoadU32(table + i * sizeof(uint32_t), little);
    m_capacity = capacity;
    if (used > 0 && (entries[0] < HeaderSize() || !std::is_sorted(entries, entries + used) ||
                     uint64_t{start} + entries[used - 1] > limit))
        return kStatusBadRecord;
    m_start = start;
    m_used = used;
    return kStatusOk;
}

zccStatus zfsBlockIndex::SeekEntry(zccArchive& archive, size_t entry) const {
    return entry < m_used ? SeekTo(archive, EntryPosition(entry)) : kStatusBadIndex;
}

// Whatever follows a block without entries begins behind its header.
zccStatus zfsBlockIndex::SeekLast(zccArchive& archive) const {
    if (m_start == kNoPosition)
        return kStatusBadIndex;
    return SeekTo(archive, m_used > 0 ? EntryPosition(m_used - 1u) : m_start + HeaderSize());
}
