#include "formdefs/zfdKindRec.h"

#include <algorithm>

namespace {

constexpr uint8_t kHasValueA = 0x01;
constexpr uint8_t kHasValueB = 0x02;

// The answer types that have each optional part.
constexpr std::array<uint8_t, 3> kTypesWithThirdByte = {3, 6, 7};
constexpr std::array<uint8_t, 2> kTypesWithoutTarget = {1, 2};
constexpr std::array<uint8_t, 3> kTypesWithList = {5, 6, 7};

bool IsAmong(uint8_t type, ByteSpan types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

void zfdKindRec::Read(ByteReader& reader) {
    m_kind = reader.U8();
    ReadFields(reader);
}

void zfdKind1Rec::ReadFields(ByteReader& reader) {
    m_targetKind = reader.U8();
    m_target = m_targetKind == kToVariable ? TakeRecord<zfdByteRec>(reader) : TakeRecord<zfdNamedListRec>(reader);
    m_value = TakeRecord<zfdTaggedValue>(reader);
}

void zfdKind2Rec::ReadFields(ByteReader& reader) {
    m_condition = reader.U8();
    m_position = reader.U16();
    m_value = TakeRecord<zfdTaggedValue>(reader, m_condition != kAlways);
}

void zfdKind4Rec::ReadFields(ByteReader& reader) {
    m_field = TakeRecord<zfdNamedListRec>(reader);
    m_path = TakeRecord<zfdValueListRec>(reader);
}

void zfdKind53Rec::ReadFields(ByteReader& reader) {
    m_first = ReadCountedText(reader);
    m_second = ReadCountedText(reader);
}

void zfdKind53Rec::ReadTexts(zccString& first, zccString& second) const {
    first = m_first;
    second = m_second;
}

void zfdTextPairListRec::ReadFields(ByteReader& reader) {
    m_subKind = reader.U8();
    zfdKind53Rec::ReadFields(reader);
    ReadElements(reader);
}

void zfdListRecD::Read(ByteReader& reader) {
    m_type = reader.U8();
    m_secondByte = reader.U8();
    m_thirdByte = IsAmong(m_type, kTypesWithThirdByte) ? reader.U8() : 0;
    m_value = TakeRecord<zfdTaggedValue>(reader);
    const bool hasTarget = !IsAmong(m_type, kTypesWithoutTarget);
    m_flag = hasTarget ? reader.U8() : 0;
    m_namedValue = TakeRecord<zfdNamedValueRec>(reader, m_flag != 0);
    m_byte = TakeRecord<zfdByteRec>(reader, hasTarget && m_flag == 0);
    ReadElements(reader, IsAmong(m_type, kTypesWithList));
}

void zfdKind52Rec::ReadFields(ByteReader& reader) {
    const uint8_t flags = reader.U8();
    m_secondByte = reader.U8();
    m_valueA = TakeRecord<zfdTaggedValue>(reader, flags & kHasValueA);
    m_valueB = TakeRecord<zfdTaggedValue>(reader, flags & kHasValueB);
    for (std::string_view& text : m_texts)
        text = ReadCountedText(reader);
    m_field = TakeRecord<zfdNamedListRec>(reader);
    m_code = reader.U8();
    ReadElements(reader);
}

bool zfdKind52Rec::ReadFirstText(zccString& text) const {
    text = m_texts[0];
    return !text.IsEmpty();
}

void zfdKind52Rec::ReadTexts(zccString& second, zccString& third) const {
    second = m_texts[1];
    third = m_texts[2];
}

void zfdKind103Rec::ReadFields(ByteReader& reader) {
    m_path.Attach(TakeRecord<zfdValueListRec>(reader, reader.U16() != 0));
}
