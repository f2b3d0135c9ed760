#pragma once

#include "foundation/zccString.h"
#include "platform/kernel/module.h"

// One resource of the program or of a loaded module.
class zccResourceData : public zccObject {
public:
    zccResourceData() = default;
    // A resource that is missing leaves the object empty.
    zccResourceData(HMODULE module, LPCSTR type, uint16_t id, bool noLoad = false);
    zccResourceData(const zccResourceData&) = delete;
    zccResourceData& operator=(const zccResourceData&) = delete;
    ~zccResourceData() override { Release(); }

    zccStatus Load(uint16_t id, LPCSTR type, HMODULE module);
    // The bytes stay valid until the object goes or loads again. Empty when nothing is loaded.
    ByteSpan Lock();

private:
    void Release();

    HGLOBAL m_resource = nullptr;
    ByteSpan m_locked;
};

// Readers over a resource's bytes (least significant byte first). Each answers the bytes behind what it has read;
// a value that is cut off reads as zero, or as far as it goes, and leaves no bytes.
ByteSpan ResReadByte(ByteSpan bytes, uint8_t& value);
ByteSpan ResReadWord(ByteSpan bytes, uint16_t& value);
ByteSpan ResReadLong(ByteSpan bytes, uint32_t& value);
// Appends a zero-terminated text.
ByteSpan ResReadString(ByteSpan bytes, zccString& text);

// The same for the class library's string.
template <typename FrameworkString>
ByteSpan ResReadFrameworkString(ByteSpan bytes, FrameworkString& text) {
    zccString read;
    const ByteSpan rest = ResReadString(bytes, read);
    text += read.CStr();
    return rest;
}
