#include "formdefs/zfsLayoutRecords.h"

namespace {

constexpr int kNibbleBits = 4;
constexpr uint8_t kLowNibble = 0x0F;
constexpr size_t kSeparatorSize = 2;

} // namespace

void zfsTextRectRecord::Read(ByteReader& reader) {
    m_rect = {ReadValue(reader), ReadValue(reader), ReadValue(reader), ReadValue(reader)};
}

void zfsPicturePlacement::Read(ByteReader& reader) {
    ReadPair(reader, m_x, m_y);
    m_picture = reader.U16();
}

void zfsPictureRecord::Read(ByteReader& reader) {
    m_resolution = reader.U16();
    m_width = reader.U16();
    m_height = reader.U16();
    m_bits = reader.Take(RowSize(m_width) * m_height);
}

void zfsLineRecord::Read(ByteReader& reader) {
    m_line.x = ReadValue(reader);
    m_line.y = ReadValue(reader);
    m_line.length = ReadValue(reader);
    const uint8_t pen = reader.U8();
    m_line.style.widthCode = pen >> kNibbleBits;
    m_line.style.dashes = pen & kLowNibble;
    const uint8_t ends = reader.U8();
    m_line.halfStart = !(ends & kFullStart);
    m_line.halfEnd = !(ends & kFullEnd);
    m_line.style.shade = reader.U8();
}

void zfsAreaRecord::Read(ByteReader& reader) {
    zfsTextRectRecord::Read(reader);
    m_insets = reader.U8() >> kNibbleBits;
    m_shade = reader.U8();
}

void zfsBlock9110Record::Read(ByteReader& reader) {
    zfsTextRectRecord::Read(reader);
    m_gap = ReadValue(reader);
    m_line = reader.U16();
    m_firstRow = reader.U16();
    m_lastRow = reader.U16();
    m_flags = reader.U8();
    m_section = reader.U8();
}

std::optional<zfsGridRect> zfsBlock9110Record::PlaceCell(const zccBoxRecord& box, uint16_t row,
                                                         uint16_t rowOffset) const {
    const int shownAs = IsContinued() ? row - rowOffset : row;
    if (shownAs < m_firstRow || shownAs > m_lastRow)
        return std::nullopt;
    zfsGridRect cell{GetRect().x + box.GetX(), GetRect().y + box.GetY(), box.GetBoxWidth(), box.GetBoxHeight()};
    const int64_t distance = int64_t{shownAs - m_firstRow} * (m_gap + (IsStacked() ? cell.height : cell.width));
    if (distance < INT16_MIN || distance > INT16_MAX)
        return std::nullopt;
    (IsStacked() ? cell.y : cell.x) += static_cast<int>(distance);
    return cell;
}

void zfsBlock9135Record::Read(ByteReader& reader) {
    zfsTextRectRecord::Read(reader);
    m_headingHeight = ReadValue(reader);
    m_line = reader.U16();
}

void zfsLayoutTextRecord::Read(ByteReader& reader) {
    m_font = reader.U8();
    m_format = reader.U8();
    m_shade = reader.U8();
    const uint8_t shortLength = reader.U8();
    m_text = reader.Text(shortLength != 0 ? shortLength : reader.U16());
    m_next = 0;
}

bool zfsLayoutTextRecord::TakePart(size_t& position, zfsTextRun& part) const {
    if (!IsAttached() || position > m_text.size())
        return false;
    part.font = position == 0 ? m_font : static_cast<uint8_t>(m_text[position - 1]);
    part.text = m_text.substr(position);
    if (!IsSinglePart())
        part.text = part.text.substr(0, part.text.find('\0'));
    position += part.text.size() + kSeparatorSize;
    return true;
}

std::vector<zfsTextRun> zfsLayoutTextRecord::GetParts() const {
    std::vector<zfsTextRun> parts;
    size_t position = 0;
    for (zfsTextRun part; TakePart(position, part);)
        parts.push_back(part);
    return parts;
}

void zfsBlock9125Entry::Read(ByteReader& reader) {
    m_height = reader.U16();
    m_condition = reader.U16();
}

void zfsBlock9125PageRecord::Read(ByteReader& reader) {
    for (uint16_t& word : m_words)
        word = reader.U16();
}
