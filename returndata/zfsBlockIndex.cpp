#include "returndata/zfsBlockIndex.h"

#include "returndata/zfsRecordIO.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint32_t kFixedHeaderSize = 5;

zccStatus SeekTo(zccArchive& archive, uint32_t position) {
    return archive.Status() == kStatusOk && archive.Tell() == position ? kStatusOk : archive.Seek(position);
}

// A save writes a few blocks for every form, nested a few deep. Large tables are rare and not kept.
constexpr size_t kSpareTablesKept = 16;
constexpr size_t kSpareTableCapacity = 1024;
thread_local std::vector<std::vector<uint32_t>> t_spareTables;

} // namespace

zfsBlockIndex::zfsBlockIndex(zccStatus& status, zfsBlockTag tag, size_t capacity) : m_tag(tag) {
    FailIf(status, capacity > UINT16_MAX, kStatusOutOfMemory);
    if (!t_spareTables.empty()) {
        m_table = std::move(t_spareTables.back());
        t_spareTables.pop_back();
    }
    m_table.assign(std::clamp<size_t>(capacity, 1, UINT16_MAX), kNoPosition);
}

zfsBlockIndex::~zfsBlockIndex() {
    if (m_table.capacity() > 0 && m_table.capacity() <= kSpareTableCapacity && t_spareTables.size() < kSpareTablesKept)
        t_spareTables.push_back(std::move(m_table));
}

uint32_t zfsBlockIndex::HeaderSize() const {
    return kFixedHeaderSize + GetCapacity() * uint32_t{sizeof(uint32_t)};
}

// The header as a binary stream holds it: the tag, the capacity and the count most significant byte first, then the
// table as a raw block. The bytes stay with the thread, as a save writes a few blocks for every form, each twice.
ByteSpan zfsBlockIndex::MakeHeader() const {
    thread_local Bytes t_header;
    t_header.resize(HeaderSize());
    uint8_t* at = t_header.data();
    *at++ = static_cast<uint8_t>(m_tag);
    for (const uint16_t word : {GetCapacity(), m_used}) {
        *at++ = static_cast<uint8_t>(word >> 8);
        *at++ = static_cast<uint8_t>(word);
    }
    for (const uint32_t entry : m_table)
        at = StoreRawU32(at, entry);
    return t_header;
}

zccStatus zfsBlockIndex::WriteBlockHeader(zccStream& stream) {
    m_start = stream.Tell();
    if (stream.IsBinary())
        return stream.PutBlock(MakeHeader()).Status();
    const ByteSpan header = MakeHeader();
    stream.PutUChar(static_cast<uint8_t>(m_tag)).PutUShort(GetCapacity()).PutUShort(m_used);
    return stream.PutBlock(header.subspan(kFixedHeaderSize)).Status();
}

void zfsBlockIndex::AddEntry(zccStatus& status, zccStream& stream) {
    FailIf(status, m_used == m_table.size(), kStatusFull);
    if (status == kStatusOk)
        m_table[m_used++] = stream.Tell() - m_start;
}

zccStatus zfsBlockIndex::FinishBlock(zccStream& stream) {
    if (m_start == kNoPosition)
        return kStatusBlockNotWritten;
    if (stream.IsBinary())
        return stream.Overwrite(m_start, MakeHeader());
    const uint32_t end = stream.Tell();
    zccStatus status = stream.Seek(m_start);
    if (status == kStatusOk)
        status = WriteBlockHeader(stream);
    return status != kStatusOk ? status : stream.Seek(end);
}

zccStatus zfsBlockIndex::ReadBlockHeader(zccArchive& archive, uint32_t limit) {
    m_table.clear();
    m_used = 0;
    m_start = kNoPosition;
    zccStatus status = kStatusOk;
    const uint32_t start = archive.Tell();
    ExpectByte(status, archive, static_cast<uint8_t>(m_tag), kStatusTagMismatch);
    // Both words in one take where the buffer holds them, as it mostly does, in the order the archive reads them.
    uint16_t capacity = 0;
    uint16_t storedCount = 0;
    if (const uint8_t* at = status == kStatusOk ? archive.TakeBuffered(2 * sizeof(uint16_t)) : nullptr) {
        const bool swap = archive.IsSwapping();
        capacity = swap ? static_cast<uint16_t>(at[0] | at[1] << 8) : GetBigEndian16(at);
        storedCount = swap ? static_cast<uint16_t>(at[2] | at[3] << 8) : GetBigEndian16(at + 2);
    } else {
        capacity = ReadWord(status, archive);
        storedCount = ReadWord(status, archive);
    }
    const uint16_t used = capacity == 0 ? 0 : storedCount;
    FailIf(status, used > capacity, kStatusBadRecord);

    // The table is decoded where it lies in the stream's buffer, as it mostly does, else read into a buffer that stays
    // with the thread; it goes into a table of the thread's spares: a file has a few blocks for every form.
    if (m_table.capacity() == 0 && !t_spareTables.empty()) {
        m_table = std::move(t_spareTables.back());
        t_spareTables.pop_back();
    }
    const size_t size = capacity * sizeof(uint32_t);
    const uint8_t* table = status == kStatusOk ? archive.TakeBuffered(size) : nullptr;
    size_t entries = capacity;
    if (!table) {
        thread_local Bytes t_table;
        ReadPlainBlockInto(status, archive, size, t_table);
        table = t_table.data();
        entries = t_table.size() / sizeof(uint32_t);
    }
    m_table.resize(entries);
    const bool little = RawByteOrder(archive) == ByteOrder::Little;
    for (size_t i = 0; i < entries; ++i) {
        const uint8_t* at = table + i * sizeof(uint32_t);
        m_table[i] = little ? uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24
                            : uint32_t{at[3]} | uint32_t{at[2]} << 8 | uint32_t{at[1]} << 16 | uint32_t{at[0]} << 24;
    }
    if (status != kStatusOk)
        return status;
    if (used > 0 && (m_table.front() < HeaderSize() || !std::is_sorted(m_table.begin(), m_table.begin() + used) ||
                     uint64_t{start} + m_table[used - 1] > limit))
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
