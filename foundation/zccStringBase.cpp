#include "foundation/zccStringBase.h"

#include <algorithm>
#include <cstring>
#include <ostream>

std::ostream& operator<<(std::ostream& stream, const zccStringBase& string) {
    return stream << string.View();
}

int zccStringBase::FindChar(char character, size_t start) const {
    const size_t index = View().find(character, start);
    return index == std::string_view::npos ? -1 : static_cast<int>(index);
}

size_t zccStringBase::CountChar(char character) const {
    return static_cast<size_t>(std::count(m_text, m_text + m_length, character));
}

const char* zccStringBase::FindText(zccTextView text) const {
    const size_t index = View().find(text);
    return index == std::string_view::npos ? nullptr : CStr() + index;
}

void zccStringBase::ToCounted(uint8_t* target, unsigned maximum) const {
    if (!target)
        return;
    target[0] = static_cast<uint8_t>(std::min<size_t>(maximum & 0xFF, m_length));
    std::memcpy(target + 1, CStr(), target[0]);
}

int zccStringBase::Compare(const zccObject* other) const {
    const auto* string = dynamic_cast<const zccStringBase*>(other);
    return string ? Compare(*string) : zccObject::Compare(other);
}

zccStatus zccStringBase::AssignBuffer(const char* bytes, size_t count) {
    if (Holds(bytes))
        return AssignText(std::string(bytes, count));
    ReserveForAssign(count);
    SetLength(0);
    return AppendBuffer(bytes, count);
}

zccStatus zccStringBase::AppendBuffer(const char* bytes, size_t count) {
    if (!bytes || count == 0)
        return kStatusOk;
    if (Holds(bytes))
        return AppendText(std::string(bytes, count));
    MakeWritable(count);
    const size_t fitting = std::min(count, m_capacity - m_length - 1);
    std::memcpy(m_text + m_length, bytes, fitting);
    SetLength(m_length + fitting);
    return fitting == count ? kStatusOk : kStatusDoesNotFit;
}

zccStatus zccStringBase::TrimLeft() {
    size_t count = 0;
    while (count < m_length && CharIs(m_text[count], kCharSpace))
        ++count;
    return count == 0 ? kStatusOk : Delete(0, count - 1);
}

zccStatus zccStringBase::TrimRight() {
    size_t length = m_length;
    while (length > 0 && CharIs(m_text[length - 1], kCharSpace))
        --length;
    return Delete(length, m_length);
}

zccStatus zccStringBase::Delete(size_t first, size_t last) {
    if (last < first)
        return kStatusBadIndex;
    if (first >= m_length)
        return kStatusOk;
    MakeWritable(0);
    const size_t rest = std::min(last, m_length - 1) + 1;
    std::memmove(m_text + first, m_text + rest, m_length - rest);
    SetLength(m_length - (rest - first));
    return kStatusOk;
}

char* zccStringBase::OpenGap(size_t position, size_t count) {
    MakeWritable(count);
    if (m_length + count >= m_capacity)
        return nullptr;
    std::memmove(m_text + position + count, m_text + position, m_length - position);
    SetLength(m_length + count);
    return m_text + position;
}

bool zccStringBase::Holds(const char* address) const {
    return m_text && CompareAddresses(address, m_text) >= 0 && CompareAddresses(address, m_text + m_capacity) < 0;
}

zccStatus zccStringBase::Keep(unsigned classes) {
    MakeWritable(0);
    const auto unwanted = [classes](char character) { return !CharIs(character, static_cast<uint8_t>(classes)); };
    SetLength(static_cast<size_t>(std::remove_if(m_text, m_text + m_length, unwanted) - m_text));
    return kStatusOk;
}

zccStatus zccStringBase::Pad(size_t position, size_t length, char fill) {
    if (length <= m_length)
        return kStatusOk;
    const size_t count = length - m_length;
    char* gap = OpenGap(position, count);
    if (!gap)
        return kStatusDoesNotFit;
    std::memset(gap, fill, count);
    return kStatusOk;
}

zccStatus zccStringBase::MapCharacters(const std::array<uint8_t, 256>& map) {
    MakeWritable(0);
    std::transform(m_text, m_text + m_length, m_text,
                   [&map](char character) { return static_cast<char>(map[static_cast<uint8_t>(character)]); });
    return kStatusOk;
}
