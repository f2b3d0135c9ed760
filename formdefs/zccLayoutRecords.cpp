/*
 * Decodes the small layout records field by field from a ByteReader, and sorts field types into
 * three classes. Box and pair records read their numbers through ReadPair, so the choice between
 * one and two bytes is made in ReadValue alone.
 */
#include "formdefs/zccLayoutRecords.h"

#include "formdefs/zfdTables.h"

uint16_t zccShortArray::GetValue(size_t index) const {
    zccShortRecord record;
    ReadRecord(index, record);
    return record.GetValue();
}

size_t ShortArraySize(ByteSpan data) {
    zccShortArray array;
    array.Attach(data);
    return array.GetByteSize(zccShortRecord());
}

int16_t zccWidthRecord::ReadValue(ByteReader& reader) const {
    // One byte is zero-extended, so 200 stays 200; the two-byte form is signed, so 0xFFFF gives
    // -1.
    if (m_width == 1)
        return reader.U8();
    return m_width == 2 ? reader.I16() : int16_t{0};
}

void zccWidthRecord::ReadPair(ByteReader& reader, int16_t& first, int16_t& second) const {
    first = ReadValue(reader);
    second = ReadValue(reader);
}

void zccBoxRecord::Read(ByteReader& reader) {
    // These reads must consume as many bytes as Size() reports: at width 2 that is 4 * 2 + 3 = 11.
    ReadPair(reader, m_x, m_y);
    ReadPair(reader, m_boxWidth, m_boxHeight);
    m_font.ReadFrom(reader);
    m_flags = reader.U8();
    m_section = reader.U8();
}

void zccPairByteRecord::Read(ByteReader& reader) {
    ReadPair(reader, m_first, m_second);
    m_byte = reader.U8();
}

uint16_t FieldTypeClass(uint8_t fieldType) {
    using namespace zfdFieldType;
    // Both range tests depend on the numeric order of the zfdFieldType constants.
    if (fieldType >= kOneChoiceGroup && fieldType <= kCheckMark)
        return 2;
    return (fieldType >= kText && fieldType <= kShortIdNumber) || fieldType == kLink ? 0 : 1;
}
