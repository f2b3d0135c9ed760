#include "formdefs/zfdFormIndexFile.h"

#include "formdefs/zfdProductFiles.h"
#include "foundation/zccFile.h"

#include <algorithm>

namespace {

constexpr uint32_t kHeaderSize = 16;
constexpr uint16_t kFirstMark = 13;
constexpr uint16_t kSecondMark = 6;
constexpr uint16_t kVersion = 1;
constexpr size_t kMaxNameLength = 63;

// The bytes from one offset to another; 119 when the file does not have them.
Bytes ReadRange(zccStatus& status, zccFile& file, uint32_t offset, uint32_t end) {
    if (status == kStatusOk && !file.IsOpen())
        status = file.Open(zccOpenMode::Read, true);
    if (status != kStatusOk)
        return {};
    Bytes bytes;
    size_t bytesRead = 0;
    if (offset <= end && end <= file.Size() && file.Seek(offset) == kStatusOk) {
        bytes.resize(end - offset);
        if (file.ReadLong(bytes, bytesRead) == kStatusOk)
            return bytes;
    }
    status = kStatusReadError;
    return {};
}

} // namespace

ByteWriter& WriteIndexText(ByteWriter& writer, std::string_view text) {
    return writer.U16(text.size() + 1).ZeroTerminated(text);
}

std::string_view ReadIndexText(ByteReader& reader, size_t maxLength) {
    const uint16_t size = reader.U16();
    if (size > maxLength + 1)
        reader.Fail();
    const std::string_view text = reader.Text(size);
    return text.substr(0, text.find('\0'));
}

zccStatus zfdFormIndexFile::Load() {
    Reset();
    zccStatus status = kStatusOk;
    zccFile file(status, m_path);
    const Bytes headerBytes = ReadRange(status, file, 0, kHeaderSize);
    if (status != kStatusOk)
        return status;

    ByteReader header(headerBytes);
    const uint32_t checksum = header.U32();
    if (header.U16() != kFirstMark || header.U16() != kSecondMark)
        return kStatusUnsupportedRecord;
    if (header.U16() != kVersion)
        return kStatusBadRecord;
    const uint16_t count = header.U16();
    const Bytes directoryBytes = ReadRange(status, file, header.U32(), file.Size());

    ByteReader reader(directoryBytes);
    std::vector<zfdFormIndexDirEntry> directory;
    while (directory.size() < count && reader.Ok()) {
        zfdFormIndexDirEntry& entry = directory.emplace_back();
        entry.name = ReadIndexText(reader, kMaxNameLength);
        entry.offset = reader.U32();
        entry.end = reader.U32();
    }
    if (status != kStatusOk || !reader.Ok())
        return kStatusReadError;
    m_directory = std::move(directory);
    m_checksum = checksum;
    return kStatusOk;
}

zccStatus zfdFormIndexFile::LoadEntry(std::string_view formSetName, zfdOutline& outline) const {
    const auto entry = std::ranges::find(m_directory, formSetName, &zfdFormIndexDirEntry::name);
    if (entry == m_directory.end())
        return kStatusNameNotFound;
    zccStatus status = kStatusOk;
    zccFile file(status, m_path);
    const Bytes record = ReadRange(status, file, entry->offset, entry->end);
    return status != kStatusOk ? status : outline.ReadRecord(record);
}

void zfdFormIndexFile::Reset() {
    m_checksum.reset();
    m_directory.clear();
    m_pendingRecords = ByteWriter();
}

void zfdFormIndexFile::AppendEntry(std::string_view formSetName, const zfdOutline& outline) {
    const auto position = [this] { return static_cast<uint32_t>(kHeaderSize + m_pendingRecords.Size()); };
    const uint32_t offset = position();
    outline.WriteRecord(m_pendingRecords);
    m_directory.push_back({offset, position(), std::string(formSetName)});
}

zccStatus zfdFormIndexFile::Commit(uint32_t checksum) {
    ByteWriter file;
    file.U32(checksum).U16(kFirstMark).U16(kSecondMark).U16(kVersion).U16(m_directory.size());
    file.U32(kHeaderSize + m_pendingRecords.Size()).Append(m_pendingRecords.Data());
    for (const zfdFormIndexDirEntry& entry : m_directory)
        WriteIndexText(file, entry.name).U32(entry.offset).U32(entry.end);

    m_pendingRecords = ByteWriter();
    const zccStatus status = ReplaceFileContents(m_path, file.Data());
    if (status == kStatusOk)
        m_checksum = checksum;
    else
        Reset();
    return status;
}
