/*
 * Reads a file of resources that are found by type and id. Opening checks the header and loads the
 * whole directory, which must be sorted because lookups use binary search. LoadResource then goes
 * from the directory entry to the record header and on to the data, relying on the file position
 * that each read leaves behind.
 */
#include "foundation/zccResourceFile.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kSignature = "XPRF";
constexpr uint8_t kFormatVersion = 1;
constexpr size_t kByteOrderOffset = 4;
// 4 bytes of signature and 6 single bytes stand before the counts.
constexpr size_t kCountsOffset = 10;

} // namespace

Bytes zccResourceFile::EncodeHeader(ByteOrder order, uint16_t typeCount, uint32_t entryCount) {
    ByteWriter header(order);
    header.Text(kSignature).U8(order == ByteOrder::Big).U8(kFormatVersion);
    header.U8(kHeaderSize).U8(kEntrySize).U8(kRecordHeaderSize).U8(0);
    return header.U16(typeCount).U32(entryCount).Data();
}

zccResourceFile::zccResourceFile(zccStatus& status, const zccFile& name, zccOpenMode mode) {
    AssignNames(name);
    if (status == kStatusOk)
        status = Open(mode, true);
    if (status == kStatusOk)
        status = ReadDirectory();
}

zccStatus zccResourceFile::ReadAt(uint32_t offset, std::span<uint8_t> buffer) {
    size_t bytesRead = 0;
    const zccStatus status = Seek(offset);
    return status != kStatusOk ? status : ReadLong(buffer, bytesRead);
}

zccStatus zccResourceFile::ReadHeader(uint32_t& entryCount) {
    Bytes header(kHeaderSize);
    if (const zccStatus status = ReadAt(0, header))
        return status;
    // Any value but 0 is taken as big-endian for now; the comparison below accepts only 1.
    m_order = header[kByteOrderOffset] == 0 ? ByteOrder::Little : ByteOrder::Big;
    ByteReader counts(header, m_order);
    m_typeCount = counts.Seek(kCountsOffset).U16();
    entryCount = counts.U32();
    // Encoding the header again from the values read and comparing all of it checks signature,
    // version, the sizes and the zero byte at once.
    return header == EncodeHeader(m_order, m_typeCount, entryCount) ? kStatusOk : kStatusBadFileFormat;
}

zccStatus zccResourceFile::ReadDirectory() {
    uint32_t entryCount = 0;
    if (const zccStatus status = ReadHeader(entryCount))
        return status;
    // Computed in 64 bits so that a large count cannot wrap, and checked before the count decides
    // how much memory is taken.
    if (kHeaderSize + uint64_t{entryCount} * kEntrySize > Size())
        return kStatusEndOfData;
    Bytes directory(size_t{entryCount} * kEntrySize);
    if (const zccStatus status = ReadAt(kHeaderSize, directory))
        return status;

    zccResourceKey previous;
    for (ByteReader reader(directory, m_order); reader.Remaining() > 0;) {
        // The braces matter: they guarantee that the reads run from left to right, which function
        // arguments would not.
        const zccResourceDirEntry entry{{reader.U16(), reader.U16()}, reader.U32(), reader.U32()};
        // Keys must rise strictly, which rules out duplicates and keeps IndexFor correct.
        if (entry.key <= previous)
            return kStatusBadFileFormat;
        previous = entry.key;
        m_entries.push_back(entry);
    }
    return kStatusOk;
}

// The index of the first entry not below the key, which may be the end; HasKeyAt tells whether the
// key is really there.
size_t zccResourceFile::IndexFor(zccResourceKey key) const {
    const auto isBefore = [key](const zccResourceDirEntry& entry) { return entry.key < key; };
    return static_cast<size_t>(std::partition_point(m_entries.begin(), m_entries.end(), isBefore) - m_entries.begin());
}

bool zccResourceFile::HasKeyAt(size_t index, zccResourceKey key) const {
    return index < m_entries.size() && m_entries[index].key == key;
}

zccStatus zccResourceFile::ListEntries(std::vector<zccResourceKey>& keys) const {
    for (const zccResourceDirEntry& entry : m_entries)
        keys.push_back(entry.key);
    return kStatusOk;
}

zccStatus zccResourceFile::FindEntry(uint16_t type, uint16_t id, uint32_t& offset) const {
    const size_t index = IndexFor({type, id});
    // Offset 0 means not found. No record can start there, since the file header does.
    offset = HasKeyAt(index, {type, id}) ? m_entries[index].offset : 0;
    return kStatusOk;
}

zccStatus zccResourceFile::ReadRecordHeader(uint32_t offset, uint32_t& dataSize) {
    if (offset < DirectoryEnd())
        return kStatusBadFileFormat;
    std::array<uint8_t, kRecordHeaderSize> header;
    // A record header cut off by the end of the file means a bad offset, so it counts as a format
    // error.
    if (const zccStatus status = ReadAt(offset, header))
        return status == kStatusEndOfData ? kStatusBadFileFormat : status;
    ByteReader reader(header, m_order);
    const uint64_t length = reader.U32();
    dataSize = reader.U32();
    // The stored length includes the record header. The 64-bit sum keeps a data size near the
    // 32-bit limit from wrapping.
    if (length != uint64_t{dataSize} + kRecordHeaderSize || reader.U16() != 0)
        return kStatusBadFileFormat;
    return offset + length > Size() ? kStatusEndOfData : kStatusOk;
}

zccStatus zccResourceFile::LoadResource(zccGlobalBlock& block, uint16_t type, uint16_t id) {
    uint32_t offset = 0;
    FindEntry(type, id, offset);
    if (offset == 0)
        return kStatusResourceNotFound;
    uint32_t dataSize = 0;
    if (const zccStatus status = ReadRecordHeader(offset, dataSize))
        return status;

    // Only a block that was empty on entry is freed after a failure; storage the caller already
    // had stays with the block.
    const bool wasEmpty = block.IsEmpty();
    zccStatus status = block.Resize(dataSize);
    if (status == kStatusOk) {
        size_t bytesRead = 0;
        // Reads on from right behind the record header, so nothing may move the file position in
        // between. The temporary lock lasts until the read is done and is gone before Free.
        status = ReadLong(zccBlockLock(block).Data(), bytesRead);
    }
    if (status != kStatusOk && wasEmpty)
        block.Free();
    return status;
}
