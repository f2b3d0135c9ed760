#pragma once

// A lookup table of a form definition:
//
//   offset  size
//   0       2     N, number of pairs
//   2       1     field type of the keys
//   3       1     field type of the results
//   4       8*N   pairs of i32 payloads, key and result, by ascending key

#include "formdefs/zfdDefResource.h"
#include "returndata/zfsValueCell.h"

class zCalcTableReader {
public:
    // 203 for a table that is shorter than its count says or whose types are no numbers.
    void Open(zccStatus& status, const zfdDefinition* definition, uint16_t table);
    void Close();

    // All three answer false while no table is open.
    bool GetKeyType(uint8_t& type) const;
    bool GetResultType(uint8_t& type) const;
    // Linear between two neighbours, rounded half away from zero; false outside the table's keys.
    bool Interpolate(int32_t key, int32_t& result) const;

private:
    struct Pair {
        int32_t key;
        int32_t result;
    };

    Pair PairAt(size_t index) const;

    std::optional<zfdDefResource> m_block;
    ByteSpan m_pairs;
    uint8_t m_keyType = kTypeNone;
    uint8_t m_resultType = kTypeNone;
};

// Empty for an empty key, a key outside the table, and a table or definition that is not there.
zfsValuePtr CalcTableLookup(const zfdDefinition* definition, uint16_t table, const zfsValueCell* key);
