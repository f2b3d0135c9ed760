// In a file: 0xD3, the count (2) and, unless that is 0, a raw block of 8-byte names. The older record has the tag
// 0xD2 and a plain block with four more bytes behind each name.

#include "returndata/zfsAuxTable.h"

#include "returndata/zfsFileVersion.h"
#include "returndata/zfsRecordIO.h"

namespace {

constexpr uint8_t kTag = 0xD3;
constexpr uint8_t kOldTag = 0xD2;
constexpr size_t kOldEntrySize = 12;

} // namespace

void zfsAuxTable::Resize(uint16_t capacity) {
    m_names.clear();
    m_names.reserve(capacity);
    m_capacity = capacity;
}

zccStatus zfsAuxTable::Append(const zccNameKey& name) {
    if (GetCount() == m_capacity)
        return kStatusFull;
    m_names.push_back(name);
    return kStatusOk;
}

zccNameKey zfsAuxTable::At(zccStatus& status, size_t index) const {
    FailIf(status, index >= m_names.size(), kStatusBadIndex);
    return status == kStatusOk ? m_names[index] : zccNameKey();
}

zccStatus zfsAuxTable::Write(zccStream& stream) const {
    Bytes names(m_names.size() * zccNameKey::kSize);
    for (size_t i = 0; i < m_names.size(); ++i)
        m_names[i].Copy(&names[i * zccNameKey::kSize]);
    return WriteNames(stream, names);
}

zccStatus zfsAuxTable::WriteNames(zccStream& stream, ByteSpan names) {
    stream.PutUChar(kTag).PutUShort(static_cast<uint16_t>(names.size() / zccNameKey::kSize));
    if (!names.empty())
        WriteRawBlock(stream, names);
    return stream.Status();
}

bool zfsAuxTable::StartsWith(uint8_t byte) {
    return byte == kTag || byte == kOldTag;
}

zccStatus zfsAuxTable::Read(zccArchive& archive) {
    zccStatus status = kStatusOk;
    const uint8_t tag = ReadByte(status, archive);
    FailIf(status, !StartsWith(tag), kStatusTagMismatch);
    Resize(ReadWord(status, archive));
    if (m_capacity == 0)
        return status;

    const size_t entrySize = tag == kTag ? zccNameKey::kSize : kOldEntrySize;
    const Bytes entries = tag == kTag ? ReadRawBlock(status, archive, m_capacity * entrySize, GetReadContext().Get())
                                      : ReadPlainBlock(status, archive, m_capacity * entrySize);
    for (size_t offset = 0; offset < entries.size(); offset += entrySize)
        m_names.push_back(zccNameKey::FromBytes(&entries[offset]));
    return status;
}

zccStatus zfsAuxTable::Skip(zccArchive& archive) {
    if (archive.Stream() && archive.Stream()->PeekByte() != kTag)
        return zfsAuxTable().Read(archive);
    zccStatus status = kStatusOk;
    ReadByte(status, archive);
    const uint16_t count = ReadWord(status, archive);
    // The names are passed over where they lie, or read into a buffer where they do not.
    Bytes entries;
    if (count > 0)
        ReadRawBlockView(status, archive, count * zccNameKey::kSize, GetReadContext().Get(), entries);
    return status;
}
