#pragma once

#include "foundation/zccArchive.h"

// The settings with which a form set begins in a binary file.
struct zfsFormSetRecord {
    zccString name;
    bool showCommas = true;
    bool cents = true;
    bool showCollapsibleWorksheets = true;
    uint32_t changeCount = 0; // of the forms stored here
    // Only beside the return's own forms: the counts of the shared ones at that time.
    uint32_t sharedByAllCount = 0;
    uint32_t sharedBySetCount = 0;
    uint16_t flags = 0;
    bool hasFlags = true;
    uint32_t checksum = 0;
    bool hasChecksum = true;
    uint16_t version = 0;

    zccStatus Write(zccStream& stream) const;
    zccStatus Read(zccArchive& archive, uint16_t fileVersion);
};
