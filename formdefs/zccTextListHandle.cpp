/*
 * Hands out the texts and names of loaded blocks as caller buffers, strings or name keys. The
 * indexed getters start from an empty item, so an index beyond the count gives an empty result and
 * not an error.
 */
#include "formdefs/zccTextListHandle.h"

namespace {

constexpr size_t kMaxStringLength = 255;

bool CopyWhole(const zccCountedText& text, std::span<char> buffer) {
    // The strict comparison leaves room for the terminator: 255 characters fit the 256 bytes of
    // GetString, 256 do not. A text that does not fit is replaced by an empty one, never cut.
    const bool fits = text.Length() < buffer.size();
    (fits ? text : zccCountedText()).CopyTo(buffer);
    return fits;
}

} // namespace

zccStatus zccTextListHandle::GetText(size_t index, std::span<char> buffer) const {
    zccCountedText item;
    GetItem(index, item);
    return CopyWhole(item, buffer) ? kStatusOk : kStatusBufferTooSmall;
}

zccStatus zccTextListHandle::GetString(size_t index, zccString& text) const {
    char buffer[kMaxStringLength + 1];
    const zccStatus status = GetText(index, buffer);
    text = buffer;
    return status;
}

zccNameKey zccTextListHandle::GetName(size_t index) const {
    zccCountedText item;
    GetItem(index, item);
    return zccNameKey(item.View());
}

bool zccTextListHandle::NextText(std::span<char> buffer) {
    zccCountedText item;
    const bool present = NextItem(item);
    // CopyWhole stands first so that it runs at the end of the list too and empties the buffer.
    return CopyWhole(item, buffer) && present;
}

zccStatus zccNamePairHandle::Load() {
    const zccStatus status = LoadAtLeast(m_first.Size() + m_second.Size());
    ByteReader reader(GetData());
    m_first.ReadFrom(reader);
    m_second.ReadFrom(reader);
    return status;
}

void zccNamePairHandle::GetNames(zccNameKey& first, zccNameKey& second) const {
    first = m_first.GetName();
    second = m_second.GetName();
}

bool zccNameListHandle::NextName(zccNameKey& name) {
    zccNameRecord record;
    if (!Next(record))
        return false;
    name = record.GetName();
    return true;
}
