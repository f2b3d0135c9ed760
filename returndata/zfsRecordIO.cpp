#include "returndata/zfsRecordIO.h"

#include "foundation/zccPackedRecord.h"

namespace {

template <typename Number>
Number ReadNumber(zccStatus& status, zccArchive& archive, zccArchive& (zccArchive::*read)(Number&)) {
    Number value = 0;
    if (status == kStatusOk)
        status = (archive.*read)(value).ReadStatus();
    return status == kStatusOk ? value : Number{0};
}

} // namespace

uint8_t ReadByte(zccStatus& status, zccArchive& archive) {
    return ReadNumber(status, archive, &zccArchive::ReadUChar);
}

uint16_t ReadWord(zccStatus& status, zccArchive& archive) {
    return ReadNumber(status, archive, &zccArchive::ReadUShort);
}

uint32_t ReadLong(zccStatus& status, zccArchive& archive) {
    return ReadNumber(status, archive, &zccArchive::ReadULong);
}

void ExpectByte(zccStatus& status, zccArchive& archive, uint8_t expected, zccStatus mismatch) {
    const uint8_t found = ReadByte(status, archive);
    FailIf(status, found != expected, mismatch);
}

std::string ReadCharacters(zccStatus& status, zccArchive& archive, size_t count) {
    return std::string(AsText(ReadPlainBlock(status, archive, count)));
}

Bytes ReadPlainBlock(zccStatus& status, zccArchive& archive, size_t size) {
    if (status != kStatusOk || size == 0)
        return {};
    Bytes bytes(size);
    status = archive.ReadBlock(bytes).ReadStatus();
    return status == kStatusOk ? std::move(bytes) : Bytes();
}

Bytes ReadRawBlock(zccStatus& status, zccArchive& archive, size_t size, uint16_t fileVersion) {
    Bytes bytes;
    ReadRawBlockInto(status, archive, size, fileVersion, bytes);
    return bytes;
}

void ReadPlainBlockInto(zccStatus& status, zccArchive& archive, size_t size, Bytes& bytes) {
    ReadRawBlockInto(status, archive, size, 0, bytes);
}

void ReadRawBlockInto(zccStatus& status, zccArchive& archive, size_t size, uint16_t fileVersion, Bytes& bytes) {
    if (status != kStatusOk || (size == 0 && fileVersion < zfsSince::kPackedRecords)) {
        bytes.clear();
        return;
    }
    // Only what it gains is filled, and the read overwrites all of it.
    bytes.resize(size);
    status = fileVersion < zfsSince::kPackedRecords ? archive.ReadBlock(bytes).ReadStatus()
                                                    : zccPackedRecord(bytes).Read(archive);
    if (status != kStatusOk)
        bytes.clear();
}

void WriteRawBlock(zccStream& stream, ByteSpan bytes) {
    // Writing leaves the data as it is.
    zccPackedRecord({const_cast<uint8_t*>(bytes.data()), bytes.size()}).Write(stream);
}

zccNameKey ReadShortName(zccStatus& status, zccArchive& archive) {
    const uint16_t length = ReadWord(status, archive);
    FailIf(status, length > zccNameKey::kSize, kStatusBadRecord);
    return zccNameKey(ReadCharacters(status, archive, length));
}

void WriteShortName(zccStream& stream, const zccNameKey& name) {
    const std::string text = name.ToText();
    stream.PutUShort(static_cast<uint16_t>(text.size())).PutString(text);
}
