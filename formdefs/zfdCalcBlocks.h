#pragma once

// The blocks that list a form's calculation items and the links between them.

#include "formdefs/zfdDefResource.h"

#include <compare>

// The item list: u16 count, then for each item a u16 code and the u16 offset, from the block's start, of its
// zero-terminated name. Items are numbered from 1 in this order.
class zfdBlock2600 : public zfdDefResource {
public:
    // 10004 unless the definition's calculation data has the current format. A missing list has no items.
    zfdBlock2600(zccStatus& status, const zfdDefinition* definition, bool bigEndian = false);

    // No more than the block has room for.
    uint16_t GetCount() const;
    // False at the end, and at an entry whose name does not lie inside the block.
    bool Next(uint16_t& itemCode, zccString& name);

private:
    zfdBlock2600(zccStatus& status, zccStatus listStatus, const zfdDefinition* definition, bool bigEndian);
};

// The reader item uses what the source item computes.
struct zfdItemLink {
    uint16_t reader = 0;
    uint16_t source = 0;
    auto operator<=>(const zfdItemLink&) const = default;
};

// The links between the items of one form: u16 count, then pairs of u16 item numbers in ascending order.
class zfdBlock3000 : public zfdDefResource {
public:
    zfdBlock3000(zccStatus& status, const zfdDefinition* definition)
        : zfdDefResource(status, definition, zfdBlockType::kItemLinks) {}

    // No more than the block has room for.
    uint16_t GetCount() const;
    bool NextPair(zfdItemLink& link);
    bool Find(const zfdItemLink& link) const;

private:
    zfdItemLink At(size_t index) const;
};
