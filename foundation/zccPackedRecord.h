#pragma once

#include "foundation/zccArchive.h"

// The frame around a block of the caller's bytes, whose size the reader knows beforehand:
//
//     1  tag: 0x0F plain; 0xF0 compressed, which is never written and cannot be read
//     4  data size
//     n  the bytes
class zccPackedRecord {
public:
    zccPackedRecord() = default;
    explicit zccPackedRecord(std::span<uint8_t> data) : m_data(data) {}

    void Init(std::span<uint8_t> data) { *this = zccPackedRecord(data); }
    zccStatus Status() const { return m_status; }

    zccStatus Write(zccStream& stream);
    // The frame of a record of that size, and the place of its bytes in the stream's buffer as PutInPlace gives it.
    // When the place is empty, the caller puts the bytes.
    static std::span<uint8_t> WriteFrame(zccStream& stream, size_t size);
    // Refuses a frame of another size. A whole frame gives 0, also when the data ends with it.
    zccStatus Read(zccArchive& archive);
    // Reads the tag and the size of a frame for data of that size, so that a caller can take the data where it lies.
    static zccStatus ReadHead(zccArchive& archive, size_t size);

private:
    std::span<uint8_t> m_data;
    zccStatus m_status = kStatusOk;
};
