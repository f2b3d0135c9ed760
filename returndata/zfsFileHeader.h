#pragma once

#include "foundation/status.h"
#include "foundation/zccString.h"

#include <cstdint>

class zccArchive;
class zccStream;

// The first record of a binary return file and of the shared file.
class zfsFileHeader {
public:
    static constexpr uint16_t kMagic = 69;
    static constexpr uint16_t kWrittenKind = 1;
    static constexpr uint16_t kBinaryFormat = 95;
    static constexpr uint16_t kTextFormat = 13;
    static constexpr uint16_t kCurrentVersion = 10;

    uint16_t GetMagic() const { return m_magic; }
    uint16_t GetKind() const { return m_kind; }
    uint16_t GetFormat() const { return m_format; }
    uint16_t GetVersion() const { return m_version; }
    uint32_t GetChecksum() const { return m_checksum; }
    const zccString& GetEngineVersionText() const { return m_engineVersion; }
    // Files of the kinds 3 and 4 come from machines with the other byte order.
    bool IsNativeOrder() const { return m_kind == 1 || m_kind == 2; }

    void SetMagic(uint16_t magic) { m_magic = magic; }
    void SetKind(uint16_t kind) { m_kind = kind; }
    void SetFormat(uint16_t format) { m_format = format; }
    void SetVersion(uint16_t version) { m_version = version; }
    void SetChecksum(uint32_t checksum) { m_checksum = checksum; }
    void SetEngineVersion(const zccString& text) { m_engineVersion = text; }

private:
    uint16_t m_magic = kMagic;
    uint16_t m_kind = kWrittenKind;
    uint16_t m_format = kBinaryFormat;
    uint16_t m_version = kCurrentVersion;
    uint32_t m_checksum = 0; // of the definitions the file was written with
    zccString m_engineVersion;
};

zccStatus WriteHeader(zccStream& stream, const zfsFileHeader& header);
// kStatusNotBinaryLayout when the data do not begin with a header record.
zccStatus ReadHeader(zccArchive& archive, zfsFileHeader& header);
// Whether a file that begins with this byte can be of the binary layout; a text file never begins with it.
bool BeginsBinaryFile(uint8_t firstByte);
