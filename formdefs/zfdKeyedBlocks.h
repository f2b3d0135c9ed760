#pragma once

// Blocks of records in ascending order of an unsigned 16-bit key. Load the block first. A search answers 0 with the
// payload view attached, 200 when the key is absent (so also on a block that is not loaded), or 203 when it meets a
// record that does not lie inside the block.

#include "formdefs/zccResourceHandle.h"

class zfdDefFixedBlock : public zccRecordArrayHandle {
public:
    zfdDefFixedBlock(const zfdDefinition* owner, uint16_t type) : zccRecordArrayHandle(owner, type) {}

    zccStatus FindRecordByKey(uint16_t key, zfdFixedRecord& payload) const;
};

class zfdDefFixedBlockB : public zfdDefFixedBlock {
public:
    using zfdDefFixedBlock::zfdDefFixedBlock;

    zccStatus FindByKey(uint16_t key, zfdFixedRecord& payload) const { return FindRecordByKey(key, payload); }
};

// Keyed by two numbers.
class zfdDefFixedBlockC : public zccRecordArrayHandle {
public:
    zfdDefFixedBlockC(const zfdDefinition* owner, uint16_t type) : zccRecordArrayHandle(owner, type) {}

    zccStatus FindByKey(uint16_t firstKey, uint16_t secondKey, zfdFixedRecord& payload) const;
    // The next record in order; Clear starts again.
    bool GetPair(zfdFixedRecord& payload, uint16_t& firstKey, uint16_t& secondKey);
    void Clear() { Rewind(); }
};

class zfdDefVarBlock : public zccRecordListHandle {
public:
    zfdDefVarBlock(const zfdDefinition* owner, uint16_t type, zfdIndexKind indexKind)
        : zccRecordListHandle(owner, type, indexKind) {}

    zccStatus FindRecordByKey(uint16_t key, zfdRecord& payload) const;
};
