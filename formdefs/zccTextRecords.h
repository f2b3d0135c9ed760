#pragma once

// Texts and 8-character names inside definition blocks.

#include "formdefs/zfdRecord.h"
#include "foundation/zccNameKey.h"
#include "foundation/zccString.h"

// A length byte, or 255 and a little-endian u16 length; then the characters, without a terminator.
class zccCountedText : public zfdVarRecord {
public:
    size_t Size() const override { return IsAttached() ? zfdVarRecord::Size() : 1; }

    std::string_view View() const { return m_text; }
    size_t Length() const { return m_text.size(); }
    // The characters and a terminator, as far as they fit; returns the number of characters copied.
    size_t CopyTo(std::span<char> buffer) const;
    void AssignTo(zccString& text) const { text = ToString(); }
    zccString ToString() const;

protected:
    void Read(ByteReader& reader) override;

private:
    std::string_view m_text;
};

// The same layouts for code that reads a block with a plain ByteReader.
std::string_view ReadCountedText(ByteReader& reader);
zccNameKey ReadName(ByteReader& reader);
zccNameKey ReadPascalName(ByteReader& reader);

// Eight bytes, padded with blanks or zeros.
class zccNameRecord : public zfdFixedRecord {
public:
    zccNameRecord() = default;
    explicit zccNameRecord(const zccNameKey& name) : m_name(name) {}

    int Compare(const zccObject* other) const override;
    size_t Size() const override { return 8; }
    const zccNameKey& GetName() const { return m_name; }

protected:
    void Read(ByteReader& reader) override { m_name = ReadName(reader); }

private:
    zccNameKey m_name;
};

// A length byte and that many characters; a length above 8 is refused.
class zccPascalNameRecord : public zfdVarRecord {
public:
    zccPascalNameRecord() = default;
    explicit zccPascalNameRecord(const zccNameKey& name) : m_name(name) {}

    int Compare(const zccObject* other) const override;
    const zccNameKey& GetName() const { return m_name; }

protected:
    void Read(ByteReader& reader) override { m_name = ReadPascalName(reader); }

private:
    zccNameKey m_name;
};

using zccNameRecord2 = zccNameRecord;
using zccPascalNameRecord2 = zccPascalNameRecord;
