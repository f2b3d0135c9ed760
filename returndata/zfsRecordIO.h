#pragma once

// The small pieces that the records of a binary return file are made of. The readers do nothing once their status
// is set.

#include "foundation/status.h"
#include "foundation/zccArchive.h"
#include "foundation/zccNameKey.h"
#include "platform/kernel/bytes.h"

#include <span>

// The version byte from which on a file has each feature.
namespace zfsSince {
constexpr uint16_t kMarkerField = 1;
constexpr uint16_t kHeaderWord = 2; // also form-set flags, form states and readable cell tables
constexpr uint16_t kLineListBlock = 3;
constexpr uint16_t kLinkBlock = 4;
constexpr uint16_t kCellBlocks = 5;
constexpr uint16_t kTitleField = 6;
constexpr uint16_t kSplitHeaps = 6;
constexpr uint16_t kLineList = 7;
constexpr uint16_t kReliableVersion = 8; // older writers sometimes stated too low a version
constexpr uint16_t kPackedRecords = 10;
constexpr uint16_t kOverriddenNames = 10;
} // namespace zfsSince

// The last bytes of a file. No reader looks at them.
constexpr uint8_t kEndOfFileMark[] = {0xC1, 0xC1};

// Offset tables, cell tables and heaps are raw blocks, whose byte order is the opposite of the other numbers'.
inline ByteOrder RawByteOrder(const zccArchive& archive) {
    return archive.IsSwapping() ? ByteOrder::Big : ByteOrder::Little;
}

// Inline, as a file has several for every cell and form.
inline uint8_t ReadByte(zccStatus& status, zccArchive& archive) {
    uint8_t value = 0;
    if (status == kStatusOk)
        status = archive.ReadUChar(value).ReadStatus();
    return status == kStatusOk ? value : uint8_t{0};
}
inline uint16_t ReadWord(zccStatus& status, zccArchive& archive) {
    uint16_t value = 0;
    if (status == kStatusOk)
        status = archive.ReadUShort(value).ReadStatus();
    return status == kStatusOk ? value : uint16_t{0};
}
inline uint32_t ReadLong(zccStatus& status, zccArchive& archive) {
    uint32_t value = 0;
    if (status == kStatusOk)
        status = archive.ReadULong(value).ReadStatus();
    return status == kStatusOk ? value : 0;
}
std::string ReadCharacters(zccStatus& status, zccArchive& archive, size_t count);

// A raw block of a known size, in a packed record when the file's version has them.
Bytes ReadPlainBlock(zccStatus& status, zccArchive& archive, size_t size);
Bytes ReadRawBlock(zccStatus& status, zccArchive& archive, size_t size, uint16_t fileVersion);
// The same two into a buffer that is reused; it is empty after a failure.
void ReadPlainBlockInto(zccStatus& status, zccArchive& archive, size_t size, Bytes& bytes);
void ReadRawBlockInto(zccStatus& status, zccArchive& archive, size_t size, uint16_t fileVersion, Bytes& bytes);
// The same straight into its place, which is as large as the block.
void ReadRawBytes(zccStatus& status, zccArchive& archive, std::span<uint8_t> bytes, uint16_t fileVersion);
// The same as a view: where the block lies in the stream's buffer, else in `spill`. Empty after a failure; valid until
// the next read.
ByteSpan ReadRawBlockView(zccStatus& status, zccArchive& archive, size_t size, uint16_t fileVersion, Bytes& spill);
void WriteRawBlock(zccStream& stream, ByteSpan bytes);

// A number from where it lies in a block: least significant byte first when `little`, as raw blocks have them where
// the archive does not swap, else most significant first.
inline uint16_t LoadU16(const uint8_t* at, bool little) {
    return little ? static_cast<uint16_t>(at[0] | at[1] << 8) : GetBigEndian16(at);
}
inline uint32_t LoadU32(const uint8_t* at, bool little) {
    return little ? uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24
                  : GetBigEndian32(at);
}

// Numbers in the little-endian order of raw blocks, into a block whose size is known beforehand.
inline uint8_t* StoreRawU16(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    return at + 2;
}
inline uint8_t* StoreRawU32(uint8_t* at, uint32_t value) {
    return StoreRawU16(StoreRawU16(at, value), value >> 16);
}

// A 16-bit length, at most 8, and the name's characters.
zccNameKey ReadShortName(zccStatus& status, zccArchive& archive);
void WriteShortName(zccStream& stream, const zccNameKey& name);

// Sets a status that is still clear.
inline void FailIf(zccStatus& status, bool condition, zccStatus failure) {
    if (status == kStatusOk && condition)
        status = failure;
}

// The next numbers of a record, taken from the stream's buffer at once where it holds all `size` bytes of them, as it
// mostly does, and else read one by one: the same numbers and the same status either way, as no check may set the
// status between them. Exactly `size` bytes of numbers are to be read.
class zfsNumberRun {
public:
    zfsNumberRun(zccStatus& status, zccArchive& archive, size_t size)
        : m_status(status),
          m_archive(archive),
          m_at(status == kStatusOk ? archive.TakeBuffered(size) : nullptr),
          m_swap(archive.IsSwapping()) {}

    uint16_t Word() {
        if (!m_at)
            return ReadWord(m_status, m_archive);
        const uint16_t value = LoadU16(m_at, m_swap);
        m_at += sizeof(value);
        return value;
    }
    uint32_t Long() {
        if (!m_at)
            return ReadLong(m_status, m_archive);
        const uint32_t value = LoadU32(m_at, m_swap);
        m_at += sizeof(value);
        return value;
    }

private:
    zccStatus& m_status;
    zccArchive& m_archive;
    const uint8_t* m_at;
    bool m_swap;
};

inline void ExpectByte(zccStatus& status, zccArchive& archive, uint8_t expected, zccStatus mismatch) {
    const uint8_t found = ReadByte(status, archive);
    FailIf(status, found != expected, mismatch);
}

inline void KeepFirstFailure(zccStatus& status, zccStatus next) {
    FailIf(status, true, next);
}
