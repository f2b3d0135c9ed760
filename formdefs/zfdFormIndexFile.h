#pragma once

// The cache file "ficache", which holds the outline of every form set. All numbers are little-endian; a text is a u16
// length that counts the terminating zero, then the characters and the zero.
//
//     header     u32 definitions checksum, u16 13, u16 6, u16 version 1, u16 entry count, u32 directory offset
//     records    one per form set: u16 form count, u16 section count, the forms, the sections
//       form     text name, u16 kind, u16 position, u16 order
//       section  text title, text group, u8 depth, u16 sequence, text third text, u16 count, that many u16 positions
//     directory  per record: text form-set name, u32 record offset, u32 record end

#include "formdefs/zfdOutline.h"
#include "foundation/zccPath.h"

#include <optional>
#include <string>
#include <vector>

ByteWriter& WriteIndexText(ByteWriter& writer, std::string_view text);
// A longer text fails the reader.
std::string_view ReadIndexText(ByteReader& reader, size_t maxLength);

struct zfdFormIndexDirEntry {
    uint32_t offset = 0;
    uint32_t end = 0;
    std::string name;
};

class zfdFormIndexFile : public zccObject {
public:
    explicit zfdFormIndexFile(const zccPath& path) : m_path(path) {}

    // Reads header and directory. After a failure the index is empty and has no checksum.
    zccStatus Load();
    // Nothing until a file has been loaded or written.
    std::optional<uint32_t> GetChecksum() const { return m_checksum; }
    // 213 when the file has no record of that form set.
    zccStatus LoadEntry(std::string_view formSetName, zfdOutline& outline) const;

    // A new file is gathered in memory and replaces the old one as a whole, so that a refresh that fails half way
    // never leaves a file that looks current.
    void Reset();
    void AppendEntry(std::string_view formSetName, const zfdOutline& outline);
    zccStatus Commit(uint32_t checksum);

private:
    zccPath m_path;
    std::optional<uint32_t> m_checksum;
    std::vector<zfdFormIndexDirEntry> m_directory;
    ByteWriter m_pendingRecords;
};
