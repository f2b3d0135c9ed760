#pragma once

// The program's own resource-file format. Numbers are in the byte order that the header names.
//
//     header     0  4  "XPRF"
//                4  1  byte order: 0 least, 1 most significant byte first
//                5  5  1 (version), 16, 12, 10 (the sizes of header, entry and record header), 0
//               10  2  number of distinct types
//               12  4  number of entries
//     directory  per entry, strictly ascending by type and id from above (0, 0):
//                0  2  type      2  2  id      4  4  offset of the record      8  4  length of the record
//     records    behind the directory, in any order, with or without gaps:
//                0  4  length of the record    4  4  size of the data    8  2  zero    10  the data

#include "foundation/zccFile.h"
#include "foundation/zccGlobalBlock.h"

#include <compare>
#include <vector>

struct zccResourceKey {
    uint16_t type = 0;
    uint16_t id = 0;
    auto operator<=>(const zccResourceKey&) const = default;
};

struct zccResourceDirEntry {
    zccResourceKey key;
    uint32_t offset = 0;
    uint32_t length = 0;
};

// An open resource file. The functions of zccResourceFileCache.h make and release them.
class zccResourceFile : public zccFile {
public:
    static constexpr uint32_t kHeaderSize = 16;
    static constexpr uint32_t kEntrySize = 12;
    static constexpr uint32_t kRecordHeaderSize = 10;

    static Bytes EncodeHeader(ByteOrder order, uint16_t typeCount, uint32_t entryCount);

    ByteOrder Order() const { return m_order; }
    uint16_t TypeCount() const { return m_typeCount; }
    size_t EntryCount() const { return m_entries.size(); }

    // Appends the keys in ascending order.
    zccStatus ListEntries(std::vector<zccResourceKey>& keys) const;
    // The offset is 0 when there is no such resource.
    zccStatus FindEntry(uint16_t type, uint16_t id, uint32_t& offset) const;
    zccStatus LoadResource(zccGlobalBlock& block, uint16_t type, uint16_t id);

    virtual zccStatus WriteResource(uint16_t type, uint16_t id, ByteSpan data) = 0;
    virtual zccStatus DeleteResource(uint16_t type, uint16_t id) = 0;
    // Closes the gaps between the records.
    virtual zccStatus Flush() = 0;

protected:
    zccResourceFile(zccStatus& status, const zccFile& name, zccOpenMode mode);

    uint32_t DirectoryEnd() const { return kHeaderSize + kEntrySize * static_cast<uint32_t>(m_entries.size()); }
    // Where the key is, or would be inserted.
    size_t IndexFor(zccResourceKey key) const;
    bool HasKeyAt(size_t index, zccResourceKey key) const;
    zccStatus ReadAt(uint32_t offset, std::span<uint8_t> buffer);

    uint16_t m_typeCount = 0;
    std::vector<zccResourceDirEntry> m_entries;

private:
    zccStatus ReadHeader(uint32_t& entryCount);
    zccStatus ReadDirectory();
    zccStatus ReadRecordHeader(uint32_t offset, uint32_t& dataSize);

    ByteOrder m_order = ByteOrder::Little;
};

class zccResourceFileReader : public zccResourceFile {
public:
    zccResourceFileReader(zccStatus& status, const zccFile& name) : zccResourceFile(status, name, zccOpenMode::Read) {}

    zccStatus WriteResource(uint16_t, uint16_t, ByteSpan) override { return kStatusAccessDenied; }
    zccStatus DeleteResource(uint16_t, uint16_t) override { return kStatusAccessDenied; }
    zccStatus Flush() override { return kStatusAccessDenied; }
};
