/*
 * Puts a tag and a size in front of a block of the caller's bytes, and checks both before any of
 * the block is read. An object holds only a view of the bytes and the first failure, after which
 * Write and Read leave the stream alone until Init.
 */
#include "foundation/zccPackedRecord.h"

namespace {

constexpr uint8_t kPlainTag = 0x0F;
constexpr uint8_t kCompressedTag = 0xF0;

} // namespace

zccStatus zccPackedRecord::ReadHead(zccArchive& archive, size_t size) {
    uint8_t tag = 0;
    if (const zccStatus status = archive.ReadUChar(tag).ReadStatus())
        return status;
    // A compressed record gets its own status, so that a caller can tell it from bytes that are no
    // frame at all.
    if (tag != kPlainTag)
        return tag == kCompressedTag ? kStatusCompressedRecord : kStatusUnknownPackedTag;
    uint32_t storedSize = 0;
    if (const zccStatus status = archive.ReadULong(storedSize).ReadStatus())
        return status;
    // Reading on would put everything behind this record out of step.
    return storedSize != size ? kStatusDamagedPackedRecord : kStatusOk;
}

namespace {

zccStatus ReadFrame(zccArchive& archive, std::span<uint8_t> data) {
    const zccStatus status = zccPackedRecord::ReadHead(archive, data.size());
    // The stored size equals data.size() here, so the block fills the caller's bytes exactly.
    return status != kStatusOk ? status : archive.ReadBlock(data).ReadStatus();
}

} // namespace

zccStatus zccPackedRecord::Write(zccStream& stream) {
    if (m_status == kStatusOk)
        m_status = stream.PutUChar(kPlainTag).PutULong(static_cast<uint32_t>(m_data.size())).PutBlock(m_data).Status();
    return m_status;
}

std::span<uint8_t> zccPackedRecord::WriteFrame(zccStream& stream, size_t size) {
    return stream.PutUChar(kPlainTag).PutULong(static_cast<uint32_t>(size)).PutInPlace(size);
}

zccStatus zccPackedRecord::Read(zccArchive& archive) {
    if (m_status == kStatusOk)
        m_status = ReadFrame(archive, m_data);
    return m_status;
}
