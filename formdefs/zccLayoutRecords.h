#pragma once

// The small records from which the layout blocks are built, and the helpers the form layout shares with them.

#include "formdefs/zccResourceHandle.h"

class zccShortRecord : public zfdFixedRecord {
public:
    uint16_t TypeCode() const override { return 2005; }
    size_t Size() const override { return 2; }
    uint16_t GetValue() const { return m_value; }

protected:
    void Read(ByteReader& reader) override { m_value = reader.U16(); }

private:
    uint16_t m_value = 0;
};

// An array of zccShortRecord.
class zccShortArray : public zfdFixedRecordArray {
public:
    // From 0; 0 beyond the count.
    uint16_t GetValue(size_t index) const;
    bool ReadFrom(ByteReader& reader) { return zfdFixedRecordArray::ReadFrom(reader, zccShortRecord()); }
};

size_t ShortArraySize(ByteSpan data);

// A font number. One that is set without the flag is held as number + 255.
class zccByteRecord : public zfdFixedRecord {
public:
    size_t Size() const override { return 1; }

    void SetValue(uint16_t number, bool flag) { m_value = flag ? number : number + kFlagClearOffset; }
    uint16_t GetValue() const { return m_value; }
    uint16_t GetNumber() const { return m_value < kFlagClearOffset ? m_value : m_value - kFlagClearOffset; }

protected:
    void Read(ByteReader& reader) override { m_value = reader.U8(); }

private:
    static constexpr uint16_t kFlagClearOffset = 255;

    uint16_t m_value = 0;
};

// A record whose numbers are unsigned bytes (width 1) or 16-bit words (width 2); any other width reads nothing.
class zccWidthRecord : public zfdFixedRecord {
public:
    explicit zccWidthRecord(uint16_t width) : m_width(width) {}

    uint16_t GetWidth() const { return m_width; }
    int16_t ReadValue(ByteReader& reader) const;
    void ReadPair(ByteReader& reader, int16_t& first, int16_t& second) const;

private:
    uint16_t m_width;
};

// The box of a field: four numbers, the font, a flags byte and the section.
class zccBoxRecord : public zccWidthRecord {
public:
    using zccWidthRecord::zccWidthRecord;

    uint16_t TypeCode() const override { return 2006; }
    size_t Size() const override { return 4 * size_t{GetWidth()} + 3; }

    int16_t GetX() const { return m_x; }
    int16_t GetY() const { return m_y; }
    int16_t GetBoxWidth() const { return m_boxWidth; }
    int16_t GetBoxHeight() const { return m_boxHeight; }
    const zccByteRecord& GetFont() const { return m_font; }
    bool Flag0() const { return (m_flags & 1) != 0; }
    bool Flag1() const { return (m_flags & 2) != 0; }
    uint8_t GetSection() const { return m_section; }

protected:
    void Read(ByteReader& reader) override;

private:
    int16_t m_x = 0;
    int16_t m_y = 0;
    int16_t m_boxWidth = 0;
    int16_t m_boxHeight = 0;
    zccByteRecord m_font;
    uint8_t m_flags = 0;
    uint8_t m_section = 0;
};

// Two numbers and a byte.
class zccPairByteRecord : public zccWidthRecord {
public:
    using zccWidthRecord::zccWidthRecord;

    uint16_t TypeCode() const override { return 2003; }
    size_t Size() const override { return 2 * size_t{GetWidth()} + 1; }

    int16_t GetFirst() const { return m_first; }
    int16_t GetSecond() const { return m_second; }
    uint8_t GetByte() const { return m_byte; }

protected:
    void Read(ByteReader& reader) override;

private:
    int16_t m_first = 0;
    int16_t m_second = 0;
    uint8_t m_byte = 0;
};

// An array of zccPairByteRecord of one width.
class zfdTypedRecordArray : public zfdFixedRecordArray {
public:
    explicit zfdTypedRecordArray(uint16_t width) : m_width(width) {}

    size_t GetByteSize() const { return zfdFixedRecordArray::GetByteSize(zccPairByteRecord(m_width)); }
    bool ReadFrom(ByteReader& reader) { return zfdFixedRecordArray::ReadFrom(reader, zccPairByteRecord(m_width)); }

private:
    uint16_t m_width;
};

// The type of a layout block in its print (base 0) or screen (base 1) variant.
constexpr uint16_t AddBaseOffset(uint16_t type, uint16_t base) {
    return type + base;
}

class zccBoxListHandle : public zccRecordArrayHandle {
public:
    zccBoxListHandle(const zfdDefinition* owner, uint16_t base)
        : zccRecordArrayHandle(owner, AddBaseOffset(zfdBlockType::kLayoutBoxes, base)) {}

    // Counted from 1, like the fields.
    zccStatus GetBox(uint16_t number, zccBoxRecord& box) const { return GetRecord(size_t{number} - 1, box); }
};

// The alignment class of a field: 2 for check boxes, 0 for texts and links, 1 for the rest.
uint16_t FieldTypeClass(uint8_t fieldType);

inline int16_t* StoreShort(int16_t value, int16_t* out) {
    *out = value;
    return out;
}

inline void SetOutTrue(bool& out) {
    out = true;
}

inline bool PassUnlessFlag(bool flag, int16_t value, bool& out) {
    out = true;
    return value != 0 || !flag;
}

constexpr uint16_t FlagToCode(uint16_t flag) {
    return flag == 0 ? 1 : flag == 1 ? 2 : 3;
}

inline bool IsAtLeast(int16_t limit, const int16_t* value) {
    return *value >= limit;
}
