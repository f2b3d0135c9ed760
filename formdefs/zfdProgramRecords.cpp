#include "formdefs/zfdProgramRecords.h"

namespace {

constexpr uint16_t kPresent = 1;

template <typename Record>
std::unique_ptr<Record> ReadFlaggedRecord(ByteReader& reader) {
    if (reader.U16() != kPresent)
        return nullptr;
    auto record = std::make_unique<Record>();
    record->ReadFrom(reader);
    return record;
}

} // namespace

void zfdWordListArray::Read(ByteReader& reader) {
    ByteReader body(reader.Take(reader.U16()));
    m_count = body.U16();
    m_statements = RemainingBytes(body);
    if (!body.Ok())
        reader.Fail();
    Rewind();
}

bool zfdWordListArray::NextByte(uint8_t& kind) const {
    if (m_position >= m_statements.size())
        return false;
    kind = m_statements[m_position];
    return true;
}

bool zfdWordListArray::Next(zfdRecord& statement) {
    if (!statement.Attach(BytesFrom(m_statements, m_position)))
        return false;
    m_position = static_cast<uint16_t>(m_position + statement.Size());
    return true;
}

void zfdOffsetListRec::Read(ByteReader& reader) {
    const size_t start = reader.Position();
    const ByteSpan data = RemainingBytes(reader);
    m_partA = reader.U16();
    m_partB = reader.U16();
    m_program = reader.U16();
    TakeRecord<zfdWordListArray>(reader.Seek(start + m_program));
    m_body = reader.Ok() ? data.first(reader.Position() - start) : ByteSpan();
}

void zfdOffsetListRecE::Read(ByteReader& reader) {
    m_byte = reader.U8();
    zfdOffsetListRec::Read(reader);
}

void zfdListRecC::Read(ByteReader& reader) {
    m_flag = reader.U8();
    m_field.Attach(TakeRecord<zfdNamedListRec>(reader, m_flag == kPresent));
    m_path.Attach(TakeRecord<zfdValueListRec>(reader, m_flag != kPresent));
    ReadElements(reader);
}

void zfdOffsetListRecB::Read(ByteReader& reader) {
    m_prefix = ReadFlaggedRecord<zfdListRecC>(reader);
    m_call = ReadFlaggedRecord<zfdTextPairListRec>(reader);
    zfdOffsetListRec::Read(reader);
}
