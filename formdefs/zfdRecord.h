#pragma once

// Views of the records inside definition blocks.
//
// Definition files are outside input, so a view is never given a bare pointer: it is attached to the bytes from the
// start of its record to the end of the block, and refuses a record that does not fit in them. A view that is not
// attached reads as zeros and empty texts. Views own nothing: they are valid while their block stays loaded.
//
// A record class only says how its fields are read:
//
//     void Read(ByteReader& reader) override {
//         m_number = reader.U16();
//         m_text.ReadFrom(reader);   // a nested record
//     }
//
// Read must assign every field, because detaching is a Read from a failed reader. reader.Fail() refuses a record.

#include "foundation/zccObject.h"
#include "platform/kernel/bytes.h"

// The bytes a reader has not taken yet.
inline ByteSpan RemainingBytes(ByteReader reader) {
    return reader.Take(reader.Remaining());
}

// The bytes from an offset on; none when the offset lies outside.
inline ByteSpan BytesFrom(ByteSpan bytes, size_t offset) {
    return offset <= bytes.size() ? bytes.subspan(offset) : ByteSpan();
}

constexpr ByteOrder OrderOf(bool bigEndian) {
    return bigEndian ? ByteOrder::Big : ByteOrder::Little;
}

class zfdRecord : public zccObject {
public:
    // The number of bytes the record occupies.
    virtual size_t Size() const = 0;

    // False, and the view is detached, when the record is damaged or does not lie inside the data.
    bool Attach(ByteSpan data);
    void Detach();
    bool IsAttached() const { return m_attached; }
    // Attaches at the reader's position and moves the reader past the record; a bad record fails the reader.
    bool ReadFrom(ByteReader& reader);
    // The record's own bytes.
    ByteSpan GetBytes() const { return m_bytes; }

protected:
    // The reader is little-endian and starts at the record; it must be left behind the record's last byte.
    virtual void Read(ByteReader& reader) = 0;

private:
    ByteSpan m_bytes;
    bool m_attached = false;
};

// A record whose size does not depend on the data; it copies its fields. Its Read takes exactly Size() bytes.
class zfdFixedRecord : public zfdRecord {};

// A record whose size is what its Read has taken.
class zfdVarRecord : public zfdRecord {
public:
    size_t Size() const override { return GetBytes().size(); }
};

// A 16-bit key, then a payload that is read into a view of the caller's.
class zfdKeyedRecord : public zfdRecord {
public:
    explicit zfdKeyedRecord(zfdRecord& payload, uint16_t key = 0) : m_payload(payload), m_key(key) {}

    int Compare(const zccObject* other) const override;
    size_t Size() const override { return sizeof(m_key) + m_payload.Size(); }
    uint16_t GetKey() const { return m_key; }

protected:
    void Read(ByteReader& reader) override;

private:
    zfdRecord& m_payload;
    uint16_t m_key;
};

// Two 16-bit keys, then the payload.
class zfdKeyPairRecord : public zfdRecord {
public:
    explicit zfdKeyPairRecord(zfdRecord& payload, uint16_t firstKey = 0, uint16_t secondKey = 0)
        : m_payload(payload), m_firstKey(firstKey), m_secondKey(secondKey) {}

    int Compare(const zccObject* other) const override;
    uint16_t TypeCode() const override { return 150; }
    size_t Size() const override { return sizeof(m_firstKey) + sizeof(m_secondKey) + m_payload.Size(); }
    uint16_t GetFirstKey() const { return m_firstKey; }
    uint16_t GetSecondKey() const { return m_secondKey; }

protected:
    void Read(ByteReader& reader) override;

private:
    zfdRecord& m_payload;
    uint16_t m_firstKey;
    uint16_t m_secondKey;
};
