#include "returndata/zfsRecordIO.h"

#include "foundation/zccByteWords.h"
#include "foundation/zccPackedRecord.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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

namespace {

// The frame of a raw block of that size, where the file's version has frames. False where nothing is to be read: after
// a failure, and for an empty block of a file without frames.
bool ReadRawFrame(zccStatus& status, zccArchive& archive, size_t size, uint16_t fileVersion) {
    if (status != kStatusOk || (size == 0 && fileVersion < zfsSince::kPackedRecords))
        return false;
    if (fileVersion >= zfsSince::kPackedRecords)
        status = zccPackedRecord::ReadHead(archive, size);
    return status == kStatusOk;
}

} // namespace

void ReadRawBytes(zccStatus& status, zccArchive& archive, std::span<uint8_t> bytes, uint16_t fileVersion) {
    if (ReadRawFrame(status, archive, bytes.size(), fileVersion))
        status = archive.ReadBlock(bytes).ReadStatus();
}

void ReadRawBlockInto(zccStatus& status, zccArchive& archive, size_t size, uint16_t fileVersion, Bytes& bytes) {
    // Only what it gains is filled, and the read overwrites all of it.
    bytes.resize(status == kStatusOk ? size : 0);
    ReadRawBytes(status, archive, bytes, fileVersion);
    if (status != kStatusOk)
        bytes.clear();
}

ByteSpan ReadRawBlockView(zccStatus& status, zccArchive& archive, size_t size, uint16_t fileVersion, Bytes& spill) {
    if (!ReadRawFrame(status, archive, size, fileVersion))
        return {};
    if (const uint8_t* at = archive.TakeBuffered(size))
        return {at, size};
    spill.resize(size);
    status = archive.ReadBlock(spill).ReadStatus();
    return status == kStatusOk ? ByteSpan(spill) : ByteSpan();
}

void WriteRawBlock(zccStream& stream, ByteSpan bytes) {
    // Writing leaves the data as it is.
    zccPackedRecord({const_cast<uint8_t*>(bytes.data()), bytes.size()}).Write(stream);
}

// The characters go into a name on the stack: every form and line of a file has a few names.
zccNameKey ReadShortName(zccStatus& status, zccArchive& archive) {
    const uint16_t length = ReadWord(status, archive);
    FailIf(status, length > zccNameKey::kSize, kStatusBadRecord);
    std::array<uint8_t, zccNameKey::kSize> characters;
    size_t count = 0;
    if (status == kStatusOk && length > 0) {
        status = archive.ReadBlock({characters.data(), length}).ReadStatus();
        count = status == kStatusOk ? length : 0;
    }
    return zccNameKey(AsText({characters.data(), count}));
}

// The characters before the first blank. In a binary stream they are made in its buffer, the whole name put there as
// one word behind the length and only the characters taken; the first blank is found in the word at once.
void WriteShortName(zccStream& stream, const zccNameKey& name) {
    char* const room = stream.IsBinary() ? stream.PutRoom(sizeof(uint16_t) + zccNameKey::kSize) : nullptr;
    if (!room) {
        const std::string_view padded = name.Padded();
        const std::string_view text = padded.substr(0, padded.find(' '));
        stream.PutUShort(static_cast<uint16_t>(text.size())).PutString(text);
        return;
    }
    uint64_t word;
    name.Copy(&word);
    size_t length = zccNameKey::kSize;
    if constexpr (std::endian::native == std::endian::little) {
        if (const uint64_t found = BytesEqualTo(word, ' '))
            length = static_cast<size_t>(std::countr_zero(found)) / 8;
    } else {
        length = std::min(name.Padded().find(' '), length);
    }
    room[0] = 0;
    room[1] = static_cast<char>(length);
    std::memcpy(room + sizeof(uint16_t), &word, sizeof word);
    stream.TakeRoom(sizeof(uint16_t) + length);
}
