// The header record:
//
//     1  0xC0
//     1  magic: 69
//     1  kind: 1 to 4
//     1  format: 95; readers ignore it
//     1  version
//     4  checksum of the definitions
//     1  length of the engine version text, then the text

#include "returndata/zfsFileHeader.h"

#include "returndata/zfsRecordIO.h"

namespace {

constexpr uint8_t kHeaderTag = 0xC0;
constexpr uint16_t kLastKind = 4;
constexpr size_t kMaxEngineVersionLength = 64;

} // namespace

zccStatus WriteHeader(zccStream& stream, const zfsFileHeader& header) {
    stream.PutUChar(kHeaderTag);
    for (const uint16_t field : {header.GetMagic(), header.GetKind(), header.GetFormat(), header.GetVersion()})
        stream.PutUChar(static_cast<uint8_t>(field));
    const std::string_view engineVersion = header.GetEngineVersionText().View().substr(0, kMaxEngineVersionLength);
    stream.PutULong(header.GetChecksum()).PutUChar(static_cast<uint8_t>(engineVersion.size()));
    return stream.PutString(engineVersion).Status();
}

bool BeginsBinaryFile(uint8_t firstByte) {
    return firstByte == kHeaderTag;
}

zccStatus ReadHeader(zccArchive& archive, zfsFileHeader& header) {
    zccStatus status = kStatusOk;
    zfsFileHeader found;
    ExpectByte(status, archive, kHeaderTag, kStatusNotBinaryLayout);
    ExpectByte(status, archive, zfsFileHeader::kMagic, kStatusBadRecord);
    found.SetKind(ReadByte(status, archive));
    FailIf(status, found.GetKind() < 1 || found.GetKind() > kLastKind, kStatusBadRecord);
    found.SetFormat(ReadByte(status, archive));
    found.SetVersion(ReadByte(status, archive));

    // The archive learns the byte order only from this record, so the checksum follows the kind.
    const Bytes checksum = ReadPlainBlock(status, archive, sizeof(uint32_t));
    found.SetChecksum(ByteReader(checksum, found.IsNativeOrder() ? ByteOrder::Big : ByteOrder::Little).U32());
    const uint8_t length = ReadByte(status, archive);
    found.SetEngineVersion(ReadCharacters(status, archive, length).substr(0, kMaxEngineVersionLength));
    if (status == kStatusOk)
        header = found;
    return status;
}
