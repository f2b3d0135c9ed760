#include "formdefs/zfsLayoutSection.h"

namespace {

ByteSpan TakeArray(ByteReader& reader, const zfdRecord& record) {
    zfdFixedRecordArray array;
    return array.ReadFrom(reader, record) ? array.GetData().first(array.GetByteSize(record)) : ByteSpan();
}

ByteSpan TakeTextGroups(ByteReader& reader, uint16_t width) {
    const ByteSpan rest = RemainingBytes(reader);
    zfsTextGroupRecord group(width);
    return zfdVarRecordArray().ReadFrom(reader, group) ? rest.first(rest.size() - reader.Remaining()) : ByteSpan();
}

} // namespace

void zfsTextGroupRecord::Read(ByteReader& reader) {
    m_textBlock = reader.U16();
    m_textOffset = reader.U16();
    reader.Skip(sizeof(uint16_t));
    m_rects.ReadFrom(reader, zfsTextRectRecord(m_width));
}

void zfsLayoutSection::Read(ByteReader& reader) {
    const zfsLineRecord line(m_width);
    m_parts = {TakeArray(reader, line),
               TakeArray(reader, line),
               TakeArray(reader, line),
               TakeArray(reader, line),
               TakeArray(reader, zccPairByteRecord(m_width)),
               TakeArray(reader, zfsAreaRecord(m_width)),
               TakeArray(reader, zfsPicturePlacement(m_width)),
               TakeTextGroups(reader, m_width),
               TakeArray(reader, zccShortRecord()),
               TakeArray(reader, zfsSectionWordRecord())};
}

zccStatus zfsLayoutTextCursor::Start(ByteSpan partH) {
    m_status = kStatusOk;
    m_groups.Attach(partH);
    NextGroup();
    return m_status;
}

bool zfsLayoutTextCursor::NextGroup() {
    if (!m_groups.Next(m_group))
        return false;
    m_status = m_group.GetTextBlock() == 0 ? m_block.Load() : kStatusNotSupported;
    if (m_status == kStatusOk && m_block.GetData().empty())
        m_status = kStatusNoSuchResource;
    m_textOffset = m_group.GetTextOffset();
    return m_status == kStatusOk;
}

bool zfsLayoutTextCursor::Next(zfsTextRectRecord& rect, zfsLayoutTextRecord& text) {
    if (m_status != kStatusOk)
        return false;
    while (!m_group.Next(rect)) {
        if (!NextGroup())
            return false;
    }
    if (!text.Attach(BytesFrom(m_block.GetData(), m_textOffset)))
        m_status = kStatusNoDataToAttach;
    m_textOffset += text.Size();
    return m_status == kStatusOk;
}
