#include "formdefs/zfdRecord.h"

#include <utility>

bool zfdRecord::Attach(ByteSpan data) {
    ByteReader reader(data);
    if (data.empty())
        reader.Fail();
    else
        Read(reader);
    if (!reader.Ok()) {
        Detach();
        return false;
    }
    m_bytes = data.first(reader.Position());
    m_attached = true;
    return true;
}

void zfdRecord::Detach() {
    ByteReader nothing({});
    nothing.Fail();
    Read(nothing);
    m_bytes = {};
    m_attached = false;
}

bool zfdRecord::ReadFrom(ByteReader& reader) {
    if (Attach(RemainingBytes(reader)))
        reader.Skip(m_bytes.size());
    else
        reader.Fail();
    return m_attached;
}

int zfdKeyedRecord::Compare(const zccObject* other) const {
    return ThreeWay(m_key, static_cast<const zfdKeyedRecord*>(other)->m_key);
}

void zfdKeyedRecord::Read(ByteReader& reader) {
    m_key = reader.U16();
    m_payload.ReadFrom(reader);
}

int zfdKeyPairRecord::Compare(const zccObject* other) const {
    const auto& pair = *static_cast<const zfdKeyPairRecord*>(other);
    return ThreeWay(std::pair(m_firstKey, m_secondKey), std::pair(pair.m_firstKey, pair.m_secondKey));
}

void zfdKeyPairRecord::Read(ByteReader& reader) {
    m_firstKey = reader.U16();
    m_secondKey = reader.U16();
    m_payload.ReadFrom(reader);
}
