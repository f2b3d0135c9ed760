/*
 * Reads two kinds of calculation blocks, both a two-byte count followed by four-byte entries. One
 * pairs item codes with offsets of names and is walked in order; the other holds item links that
 * can be walked or searched. Each walk keeps its position in m_next.
 */
#include "formdefs/zfdCalcBlocks.h"

namespace {

constexpr size_t kCountSize = 2;
constexpr size_t kEntrySize = 4;

uint16_t CountWholeEntries(ByteReader reader) {
    const size_t count = reader.U16();
    // The stored count is limited to the entries that have room: a count of 10 in a block of 14
    // bytes gives (14 - 2) / 4 = 3.
    return static_cast<uint16_t>(std::min(count, reader.Remaining() / kEntrySize));
}

} // namespace

zfdBlock2600::zfdBlock2600(zccStatus& status, const zfdDefinition* definition, bool bigEndian)
    : zfdBlock2600(status, status, definition, bigEndian) {}

// The list's own status is dropped: only the format check counts.
zfdBlock2600::zfdBlock2600(zccStatus& status, zccStatus listStatus, const zfdDefinition* definition, bool bigEndian)
    : zfdDefResource(listStatus, definition, zfdBlockType::kCalcItems, bigEndian) {
    // The base class wrote to the copy, so this is still the caller's incoming status; an earlier
    // failure is kept and the format is not read.
    if (status != kStatusOk)
        return;
    zfdCalcFormatHandle format(definition);
    format.ReadNumber(status);
    if (!format.IsNumberInRange(status, zfdCalcFormatHandle::kCurrentFormat, zfdCalcFormatHandle::kCurrentFormat))
        status = kStatusCalcFormat;
}

uint16_t zfdBlock2600::GetCount() const {
    return CountWholeEntries(GetReader());
}

bool zfdBlock2600::Next(uint16_t& itemCode, zccString& name) {
    if (m_next >= GetCount())
        return false;
    ByteReader reader = GetReader();
    // Entry 3 starts at 2 + 4 * 3 = 14. The name offset is a position for the same reader, not
    // relative to the entry.
    const uint16_t code = reader.Seek(kCountSize + kEntrySize * m_next).U16();
    const uint16_t nameOffset = reader.U16();
    const std::string_view text = reader.Seek(nameOffset).ZeroTerminated();
    // A damaged entry leaves the outputs and m_next unchanged, so the walk does not get past it.
    if (!reader.Ok())
        return false;
    itemCode = code;
    name.AssignText(text);
    ++m_next;
    return true;
}

uint16_t zfdBlock3000::GetCount() const {
    return CountWholeEntries(GetReader());
}

bool zfdBlock3000::NextPair(zfdItemLink& link) {
    if (m_next >= GetCount())
        return false;
    link = At(m_next++);
    return true;
}

bool zfdBlock3000::Find(const zfdItemLink& link) const {
    // The search needs links stored in ascending order of their comparison. The range from low up
    // to, but not including, limit shrinks each round, and an empty block gives false at once.
    size_t low = 0;
    size_t limit = GetCount();
    while (low < limit) {
        const size_t middle = (low + limit) / 2;
        const std::strong_ordering order = At(middle) <=> link;
        if (order == 0)
            return true;
        if (order < 0)
            low = middle + 1;
        else
            limit = middle;
    }
    return false;
}

zfdItemLink zfdBlock3000::At(size_t index) const {
    ByteReader reader = GetReader();
    reader.Seek(kCountSize + kEntrySize * index);
    // Braces guarantee evaluation from left to right, so the first word read goes to the first
    // member; a call with parentheses would not.
    return {reader.U16(), reader.U16()};
}
