#include "foundation/zccString.h"

#include "platform/kernel/clipboard.h"

#include <algorithm>
#include <memory>

struct zccString::SharedRecord {
    std::unique_ptr<char[]> buffer;
    size_t users = 1;
};

namespace {

constexpr size_t kCapacityStep = 16;

size_t CapacityFor(size_t length) {
    return length / kCapacityStep * kCapacityStep + kCapacityStep;
}

} // namespace

zccString::zccString(zccStatus& status, zccTextView text) {
    if (status == kStatusOk)
        status = AssignText(text);
}

void zccString::Share(const zccString& other) {
    if (m_record == other.m_record)
        return;
    Release();
    zccStringBase::operator=(other);
    m_record = other.m_record;
    if (m_record)
        ++m_record->users;
}

void zccString::Release() {
    if (m_record && --m_record->users == 0)
        delete m_record;
    m_record = nullptr;
    m_text = nullptr;
    m_capacity = m_length = 0;
}

zccStatus zccString::AssignCounted(const uint8_t* counted) {
    return AssignBuffer(reinterpret_cast<const char*>(counted + 1), counted[0]);
}

zccStatus zccString::AssignReplaced(zccTextView source, zccTextView search, zccTextView replacement) {
    std::string result;
    while (!search.empty()) {
        const size_t found = source.find(search);
        if (found == std::string_view::npos)
            break;
        result.append(source.substr(0, found)).append(replacement);
        source.remove_prefix(found + search.size());
    }
    return AssignText(result.append(source));
}

zccStatus zccString::AssignClipboardText() {
    const std::optional<std::string> text = GetClipboardText();
    if (!text)
        return kStatusNoClipboardText;
    if (!OpenClipboard(nullptr))
        return kStatusOk;
    CloseClipboard();
    return AssignText(*text);
}

zccStatus zccString::InsertChar(char character, size_t position) {
    return InsertText(std::string_view(&character, 1), position);
}

zccStatus zccString::InsertText(zccTextView text, size_t position, int count) {
    const std::string inserted(count == -1 ? text : text.substr(0, static_cast<size_t>(std::max(count, 0))));
    if (!inserted.empty() && position <= m_length)
        inserted.copy(OpenGap(position, inserted.size()), inserted.size());
    return kStatusOk;
}

zccStatus zccString::SetAt(size_t position, char character) {
    if (position >= m_length)
        return kStatusBadIndex;
    MakeWritable(0);
    m_text[position] = character;
    return kStatusOk;
}

void zccString::MakeWritable(size_t extra) {
    if (!IsPrivateWithRoomFor(m_length + extra))
        Detach(m_length + extra, m_length);
}

void zccString::ReserveForAssign(size_t length) {
    if (!IsPrivateWithRoomFor(length))
        Detach(length, 0);
}

bool zccString::IsPrivateWithRoomFor(size_t length) const {
    return m_record && m_record->users == 1 && length < m_capacity;
}

void zccString::Detach(size_t length, size_t kept) {
    const size_t capacity = CapacityFor(length);
    auto* record = new SharedRecord{std::make_unique_for_overwrite<char[]>(capacity)};
    std::copy_n(CStr(), kept, record->buffer.get());
    Release();
    m_record = record;
    m_text = record->buffer.get();
    m_capacity = capacity;
    SetLength(kept);
}
