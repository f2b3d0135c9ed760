/*
 * Walks nested expression values once, checking them and noting where their parts lie. Each Read
 * takes its own numbers and texts and passes inner records to TakeRecord, whose spans are attached
 * later on demand. Payloads can contain values again, so the Read operations recurse, bounded by
 * one shared depth counter.
 */
#include "formdefs/zfdTaggedValue.h"

#include "platform/kernel/scopedvalue.h"

namespace {

constexpr uint8_t kHasIndexValue = 1;

// The values that are being read, one inside the other.
unsigned s_nestingDepth = 0;

ByteSpan TakePayload(ByteReader& reader, zfdValueKind kind) {
    switch (kind) {
    case zfdValueKind::Constant:
        return TakeRecord<zfdTextValueItem>(reader);
    case zfdValueKind::Field:
    case zfdValueKind::HasValue:
        return TakeRecord<zfdNamedListRec>(reader);
    case zfdValueKind::Variable:
        return TakeRecord<zfdByteRec>(reader);
    case zfdValueKind::Operator:
        return TakeRecord<zfdTaggedListItem>(reader);
    case zfdValueKind::CopyCount:
        return TakeRecord<zfdValueListRec>(reader);
    case zfdValueKind::HasRows:
    case zfdValueKind::RowCount:
    case zfdValueKind::RowsWithData:
        return TakeRecord<zfdTextItemRec>(reader);
    case zfdValueKind::Integer:
        return TakeRecord<zfdWordItem>(reader);
    }
    return {};
}

} // namespace

void zfdTaggedValue::Read(ByteReader& reader) {
    m_kind = static_cast<zfdValueKind>(reader.U8());
    // The outermost value has depth 1, so 64 nested values pass and the 65th fails the reader
    // before its payload is read.
    const ScopedValue deeper(s_nestingDepth, s_nestingDepth + 1);
    if (s_nestingDepth > kMaxDepth)
        reader.Fail();
    else
        TakePayload(reader, m_kind);
}

void zfdNamedValueRec::Read(ByteReader& reader) {
    m_name = ReadName(reader);
    // The flag byte is consumed in either case; unless it is 1, nothing more is read and the value
    // stays empty.
    m_value = TakeRecord<zfdTaggedValue>(reader, reader.U8() == kHasIndexValue);
}

void zfdNamedListRec::Read(ByteReader& reader) {
    // Read only to move past the field to the path. ReadRaw finds the field again at the start of
    // the record.
    TakeRecord<zfdNamedValueRec>(reader);
    m_path = TakeRecord<zfdValueListRec>(reader);
}

void zfdTextValueItem::Read(ByteReader& reader) {
    m_kind = static_cast<zfdConstantKind>(reader.U8());
    m_text = ReadCountedText(reader);
}

void zfdWordItem::Read(ByteReader& reader) {
    reader.Skip(sizeof(uint16_t));
    m_value = reader.U16();
}

void zfdTaggedListItem::Read(ByteReader& reader) {
    m_code = reader.U32();
    ReadElements(reader);
}

void zfdTextItemRec::Read(ByteReader& reader) {
    m_text = ReadCountedText(reader);
    m_path = TakeRecord<zfdValueListRec>(reader);
}
