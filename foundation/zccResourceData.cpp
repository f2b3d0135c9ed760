/*
 * Finds, loads and locks one resource, and reads numbers and texts from its bytes. Load must come
 * before Lock, and the ResRead functions are chained, each taking the bytes that the one before
 * returned.
 */
#include "foundation/zccResourceData.h"

#include "platform/kernel/memory.h"

#include <algorithm>

namespace {

template <typename Number>
ByteSpan ReadNumber(ByteSpan bytes, Number (ByteReader::*read)(), Number& value) {
    ByteReader reader(bytes);
    value = (reader.*read)();
    return bytes.subspan(reader.Position());
}

} // namespace

zccResourceData::zccResourceData(HMODULE module, LPCSTR type, uint16_t id, bool noLoad) {
    if (!noLoad)
        Load(id, type, module);
}

zccStatus zccResourceData::Load(uint16_t id, LPCSTR type, HMODULE module) {
    // Done first, so a failed load leaves the object empty instead of holding the former resource.
    Release();
    const HRSRC found = FindResource(module, MAKEINTRESOURCE(id), type);
    if (!found)
        return kStatusResourceNotFound;
    m_resource = LoadResource(module, found);
    return m_resource ? kStatusOk : kStatusOutOfMemory;
}

ByteSpan zccResourceData::Lock() {
    // Locks once; later calls return the same bytes, and Release unlocks once to match.
    if (m_resource && !m_locked.data()) {
        if (const void* address = LockResource(m_resource))
            m_locked = {static_cast<const uint8_t*>(address), GlobalSize(m_resource)};
    }
    return m_locked;
}

void zccResourceData::Release() {
    // Unlocking needs the handle, so it comes before the resource is freed.
    if (m_locked.data())
        UnlockResource(m_resource);
    if (m_resource)
        FreeResource(m_resource);
    m_resource = nullptr;
    m_locked = {};
}

ByteSpan ResReadByte(ByteSpan bytes, uint8_t& value) {
    return ReadNumber(bytes, &ByteReader::U8, value);
}

ByteSpan ResReadWord(ByteSpan bytes, uint16_t& value) {
    return ReadNumber(bytes, &ByteReader::U16, value);
}

ByteSpan ResReadLong(ByteSpan bytes, uint32_t& value) {
    return ReadNumber(bytes, &ByteReader::U32, value);
}

ByteSpan ResReadString(ByteSpan bytes, zccString& text) {
    const std::string_view characters = AsText(bytes).substr(0, AsText(bytes).find('\0'));
    text.AppendText(characters);
    // Skips the zero too: "ab", a zero and "c" leave one byte. Without a zero the limit leaves
    // none.
    return bytes.subspan(std::min(characters.size() + 1, bytes.size()));
}
