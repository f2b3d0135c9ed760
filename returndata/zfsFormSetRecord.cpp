//     1    0xDA
//     2    length of the name, then the name
//     1x3  thousands separators, cents, collapsible worksheets
//     4x3  the change count, that of the forms shared by all, that of the forms shared by the set
//     2    flags, from file version 2 on
//     4    checksum of the definitions
//     2    version of the writer
//
// The older tag 0xD9 has one count only. The oldest, 0xC2, also lacks the version, and may lack the checksum.

#include "returndata/zfsFormSetRecord.h"

#include "returndata/zfsBlockIndex.h"
#include "returndata/zfsRecordIO.h"

namespace {

constexpr uint8_t kTag = 0xDA;
constexpr uint8_t kOneCountTag = 0xD9;
constexpr uint8_t kUnversionedTag = 0xC2;
constexpr uint16_t kVersionWithChecksum = 8;
constexpr uint16_t kVersionWithoutChecksum = 4;

// Only the tag of the forms block behind it shows that a checksum stands here.
bool ChecksumFollows(zccStatus& status, zccArchive& archive) {
    const uint32_t position = archive.Tell();
    ReadLong(status, archive);
    const uint8_t next = ReadByte(status, archive);
    KeepFirstFailure(status, archive.Seek(position));
    return next == static_cast<uint8_t>(zfsBlockTag::Forms);
}

} // namespace

zccStatus zfsFormSetRecord::Write(zccStream& stream) const {
    stream.PutUChar(kTag).PutUShort(static_cast<uint16_t>(name.Length())).PutString(name);
    stream.PutUChar(showCommas).PutUChar(cents).PutUChar(showCollapsibleWorksheets);
    stream.PutULong(changeCount).PutULong(sharedByAllCount).PutULong(sharedBySetCount);
    return stream.PutUShort(flags).PutULong(checksum).PutUShort(version).Status();
}

zccStatus zfsFormSetRecord::Read(zccArchive& archive, uint16_t fileVersion) {
    zccStatus status = kStatusOk;
    const uint8_t tag = ReadByte(status, archive);
    FailIf(status, tag != kTag && tag != kOneCountTag && tag != kUnversionedTag, kStatusNotBinaryLayout);
    const uint16_t length = ReadWord(status, archive);
    name = ReadCharacters(status, archive, length);
    for (bool* setting : {&showCommas, &cents, &showCollapsibleWorksheets})
        *setting = ReadByte(status, archive) != 0;
    changeCount = ReadLong(status, archive);
    sharedByAllCount = tag == kTag ? ReadLong(status, archive) : 0;
    sharedBySetCount = tag == kTag ? ReadLong(status, archive) : 0;
    hasFlags = fileVersion >= zfsSince::kHeaderWord;
    flags = hasFlags ? ReadWord(status, archive) : 0;

    hasChecksum = tag != kUnversionedTag || ChecksumFollows(status, archive);
    checksum = hasChecksum ? ReadLong(status, archive) : 0;
    if (tag == kUnversionedTag)
        version = hasChecksum ? kVersionWithChecksum : kVersionWithoutChecksum;
    else
        version = ReadWord(status, archive);
    return status;
}
