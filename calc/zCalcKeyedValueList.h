#pragma once

#include "calc/zCalcValue.h"
#include "foundation/zccEngineObject.h"
#include "platform/kernel/bytes.h"

#include <deque>

// The variables of an expression: a few values, each under a one-byte key. Of equal keys the first counts.
//
// Text form: a line with the count, then for each entry a line with the key and the value.
class zCalcKeyedValueList : public zccEngineObject {
public:
    struct Entry {
        uint8_t key = 0;
        zCalcValue value;
    };

    size_t GetCount() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }
    // With an empty value. An entry keeps its address until the list is cleared.
    Entry& AddEntry(uint8_t key) { return m_entries.emplace_back(Entry{key, {}}); }
    Entry* Find(uint8_t key);
    const Entry* Find(uint8_t key) const;

    // For a key that the list does not hold, the first gives the empty value and the second does nothing.
    void GetValue(uint8_t key, zCalcValue& value) const;
    void SetValue(uint8_t key, const zCalcValue& value);

    // The record starts with the u16 offsets of two counted arrays of keys: those that take the values, in order,
    // and those that start empty. 1102 for too few values, 1103 for too many, 203 for a damaged record.
    void FillFromTokens(zccStatus& status, ByteSpan keyRecord, const zCalcValueArray& values);

    void WriteText(zccStatus& status, zccStream& stream) const;
    void ReadText(zccStatus& status, zccStream& stream);

private:
    std::deque<Entry> m_entries;
};
