#pragma once

#include "foundation/zccResourceFile.h"

// Changes a resource file in place. A record is always complete at its new place before the directory points to it.
class zccResourceFileWriter : public zccResourceFile {
public:
    zccResourceFileWriter(zccStatus& status, const zccFile& name);

    zccStatus WriteResource(uint16_t type, uint16_t id, ByteSpan data) override;
    zccStatus DeleteResource(uint16_t type, uint16_t id) override;
    zccStatus Flush() override;

private:
    zccStatus CheckRecordsAreApart();
    // Indexes into the directory.
    std::vector<size_t> EntriesByOffset() const;
    uint32_t FirstGap(uint32_t start, uint32_t length) const;
    uint32_t RecordsEnd() const;

    zccStatus MakeRoomForEntry();
    zccStatus MoveRecord(size_t index, uint32_t offset);
    zccStatus WriteAt(uint32_t offset, ByteSpan bytes);
    zccStatus WriteSlots(size_t first, size_t end);
    // The slots from an index on, and the counts.
    zccStatus WriteDirectoryFrom(size_t first);
};
