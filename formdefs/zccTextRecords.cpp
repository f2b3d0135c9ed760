/*
 * Decodes the text and name layouts of definition blocks and compares name records by their keys.
 * A counted text remains a view of the block's bytes and must not outlive them; CopyTo makes a
 * terminated copy.
 */
#include "formdefs/zccTextRecords.h"

std::string_view ReadCountedText(ByteReader& reader) {
    constexpr uint8_t kLongForm = 255;
    const uint8_t length = reader.U8();
    // The bytes 255, 44, 1 announce 44 + 256 = 300 characters, while 254 is itself a length.
    return reader.Text(length == kLongForm ? reader.U16() : length);
}

zccNameKey ReadName(ByteReader& reader) {
    const std::string_view text = reader.Text(zccNameKey::kSize);
    // All eight bytes are consumed even when a zero ends the name early; without a zero, all eight
    // are kept.
    return zccNameKey(text.substr(0, text.find('\0')));
}

zccNameKey ReadPascalName(ByteReader& reader) {
    const uint8_t length = reader.U8();
    if (length > zccNameKey::kSize)
        reader.Fail();
    return zccNameKey(reader.Text(length));
}

size_t zccCountedText::CopyTo(std::span<char> buffer) const {
    if (buffer.empty())
        return 0;
    // One byte is kept back for the terminator; the subtraction would wrap around for an empty
    // buffer, hence the test before it.
    const size_t copied = m_text.copy(buffer.data(), buffer.size() - 1);
    buffer[copied] = '\0';
    return copied;
}

zccString zccCountedText::ToString() const {
    return m_text;
}

void zccCountedText::Read(ByteReader& reader) {
    m_text = ReadCountedText(reader);
}

int zccNameRecord::Compare(const zccObject* other) const {
    // The cast is unchecked, so both sides must be of the same record type.
    return m_name.Compare(static_cast<const zccNameRecord*>(other)->m_name);
}

int zccPascalNameRecord::Compare(const zccObject* other) const {
    return m_name.Compare(static_cast<const zccPascalNameRecord*>(other)->m_name);
}
