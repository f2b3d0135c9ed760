#pragma once

#include "foundation/status.h"
#include "foundation/zccNameKey.h"
#include "foundation/zccObject.h"
#include "platform/kernel/bytes.h"

#include <vector>

class zccArchive;
class zccStream;

// The names of the fields of a form's cells, in cell order. They let other definitions place the values.
class zfsAuxTable : public zccObject {
public:
    // Empties the table and gives it room for that many names.
    void Resize(uint16_t capacity);
    zccStatus Append(const zccNameKey& name);
    uint16_t GetCount() const { return static_cast<uint16_t>(m_names.size()); }
    zccNameKey At(zccStatus& status, size_t index) const;

    zccStatus Write(zccStream& stream) const;
    // The same record of names that are already laid out side by side, kSize bytes each.
    static zccStatus WriteNames(zccStream& stream, ByteSpan names);
    zccStatus Read(zccArchive& archive);
    // Reads past the record with all the checks of Read, without keeping the names.
    static zccStatus Skip(zccArchive& archive);
    static bool StartsWith(uint8_t byte);

private:
    std::vector<zccNameKey> m_names;
    uint16_t m_capacity = 0;
};
