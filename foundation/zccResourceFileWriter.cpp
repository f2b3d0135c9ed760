#include "foundation/zccResourceFileWriter.h"

#include <algorithm>
#include <numeric>

namespace {

// New records keep this distance from the directory, so that the next 200 entries need not move any.
constexpr uint32_t kDirectoryReserve = 201 * zccResourceFile::kEntrySize;
// Offsets stay far from wrapping around, whatever is moved.
constexpr uint64_t kMaxFileSize = INT32_MAX;

} // namespace

zccResourceFileWriter::zccResourceFileWriter(zccStatus& status, const zccFile& name)
    : zccResourceFile(status, name, zccOpenMode::Update) {
    if (status == kStatusOk)
        status = CheckRecordsAreApart();
}

// Moving records that overlap would damage the sound ones too.
zccStatus zccResourceFileWriter::CheckRecordsAreApart() {
    uint64_t end = DirectoryEnd();
    for (const size_t index : EntriesByOffset()) {
        const zccResourceDirEntry& entry = m_entries[index];
        if (entry.offset < end || entry.length < kRecordHeaderSize)
            return kStatusBadFileFormat;
        end = uint64_t{entry.offset} + entry.length;
    }
    return end > std::min<uint64_t>(Size(), kMaxFileSize) ? kStatusEndOfData : kStatusOk;
}

std::vector<size_t> zccResourceFileWriter::EntriesByOffset() const {
    std::vector<size_t> indexes(m_entries.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    std::sort(indexes.begin(), indexes.end(),
              [this](size_t first, size_t second) { return m_entries[first].offset < m_entries[second].offset; });
    return indexes;
}

uint32_t zccResourceFileWriter::FirstGap(uint32_t start, uint32_t length) const {
    for (const size_t index : EntriesByOffset()) {
        const zccResourceDirEntry& entry = m_entries[index];
        if (entry.offset >= start + length)
            break;
        start = std::max(start, entry.offset + entry.length);
    }
    return start;
}

uint32_t zccResourceFileWriter::RecordsEnd() const {
    uint32_t end = DirectoryEnd();
    for (const zccResourceDirEntry& entry : m_entries)
        end = std::max(end, entry.offset + entry.length);
    return end;
}

zccStatus zccResourceFileWriter::WriteAt(uint32_t offset, ByteSpan bytes) {
    zccStatus status = Seek(offset);
    if (status == kStatusOk)
        status = Write(bytes);
    return status != kStatusOk ? status : FlushBuffer();
}

zccStatus zccResourceFileWriter::WriteSlots(size_t first, size_t end) {
    ByteWriter slots(Order());
    for (const zccResourceDirEntry& entry : std::span(m_entries).subspan(first, end - first))
        slots.U16(entry.key.type).U16(entry.key.id).U32(entry.offset).U32(entry.length);
    return WriteAt(kHeaderSize + kEntrySize * static_cast<uint32_t>(first), slots.Data());
}

zccStatus zccResourceFileWriter::WriteDirectoryFrom(size_t first) {
    if (const zccStatus status = WriteSlots(first, m_entries.size()))
        return status;
    m_typeCount = 0;
    for (size_t index = 0; index < m_entries.size(); ++index)
        m_typeCount += index == 0 || m_entries[index].key.type != m_entries[index - 1].key.type;
    return WriteAt(0, EncodeHeader(Order(), m_typeCount, static_cast<uint32_t>(m_entries.size())));
}

zccStatus zccResourceFileWriter::MoveRecord(size_t index, uint32_t offset) {
    Bytes record(m_entries[index].length);
    if (const zccStatus status = ReadAt(m_entries[index].offset, record))
        return status;
    if (const zccStatus status = WriteAt(offset, record))
        return status;
    m_entries[index].offset = offset;
    return WriteSlots(index, index + 1);
}

zccStatus zccResourceFileWriter::MakeRoomForEntry() {
    for (const size_t index : EntriesByOffset()) {
        if (m_entries[index].offset >= DirectoryEnd() + kEntrySize)
            break;
        const uint32_t offset = FirstGap(DirectoryEnd() + kDirectoryReserve, m_entries[index].length);
        if (const zccStatus status = MoveRecord(index, offset))
            return status;
    }
    return kStatusOk;
}

zccStatus zccResourceFileWriter::WriteResource(uint16_t type, uint16_t id, ByteSpan data) {
    const zccResourceKey key{type, id};
    if (key == zccResourceKey())
        return kStatusBadIndex;
    if (data.size() + RecordsEnd() > kMaxFileSize)
        return kStatusDoesNotFit;
    const size_t index = IndexFor(key);
    const bool isNew = !HasKeyAt(index, key);
    if (const zccStatus status = isNew ? MakeRoomForEntry() : kStatusOk)
        return status;

    const auto size = static_cast<uint32_t>(data.size());
    const uint32_t length = size + kRecordHeaderSize;
    const zccResourceDirEntry entry{key, FirstGap(DirectoryEnd() + (isNew ? kDirectoryReserve : 0), length), length};
    if (const zccStatus status =
            WriteAt(entry.offset, ByteWriter(Order()).U32(length).U32(size).U16(0).Append(data).Data()))
        return status;
    if (!isNew) {
        m_entries[index] = entry;
        return WriteSlots(index, index + 1);
    }
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(index), entry);
    return WriteDirectoryFrom(index);
}

zccStatus zccResourceFileWriter::DeleteResource(uint16_t type, uint16_t id) {
    const size_t index = IndexFor({type, id});
    if (!HasKeyAt(index, {type, id}))
        return kStatusOk;
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    return WriteDirectoryFrom(index);
}

zccStatus zccResourceFileWriter::Flush() {
    uint32_t position = DirectoryEnd();
    for (const size_t index : EntriesByOffset()) {
        const zccResourceDirEntry entry = m_entries[index];
        if (entry.offset != position) {
            // A record that would overwrite its own only copy takes the way round the end of the file.
            const bool overlaps = entry.offset - position < entry.length;
            if (const zccStatus status = overlaps ? MoveRecord(index, RecordsEnd()) : kStatusOk)
                return status;
            if (const zccStatus status = MoveRecord(index, position))
                return status;
        }
        position += entry.length;
    }
    const zccStatus status = Seek(position);
    return status != kStatusOk ? status : Truncate();
}
