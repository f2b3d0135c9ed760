#pragma once

// Expression values: the operands of the statements that letters, the interview and the audit are written in.
// Values nest; numbers are little-endian. Every Read... operation attaches the caller's view to a part of the record
// and answers false when that part is absent.

#include "formdefs/zccTextRecords.h"
#include "formdefs/zfdRecordArray.h"

enum class zfdValueKind : uint8_t {
    Constant = 0,     // zfdTextValueItem
    Field = 1,        // zfdNamedListRec
    Variable = 2,     // zfdByteRec
    Operator = 3,     // zfdTaggedListItem
    CopyCount = 4,    // zfdValueListRec
    HasValue = 5,     // zfdNamedListRec
    HasRows = 6,      // zfdTextItemRec
    RowCount = 7,     // zfdTextItemRec
    RowsWithData = 8, // zfdTextItemRec
    Integer = 9,      // zfdWordItem
};

// A kind byte, then the payload of that kind; other kinds have none.
class zfdTaggedValue : public zfdVarRecord {
public:
    // A value nested deeper than this is refused, which also bounds the recursion of whoever evaluates it.
    static constexpr unsigned kMaxDepth = 64;

    zfdValueKind GetKind() const { return m_kind; }
    bool ReadPayload(zfdRecord& payload) const { return payload.Attach(BytesFrom(GetBytes(), sizeof(m_kind))); }

protected:
    void Read(ByteReader& reader) override;

private:
    zfdValueKind m_kind = zfdValueKind::Constant;
};

// The base of every record that ends in a u16 count and that many elements.
template <typename Element>
class zfdListOf {
public:
    uint16_t GetCount() const { return m_list.GetCount(); }
    void Rewind() { m_list.Rewind(); }
    bool Next(Element& element) { return m_list.Next(element); }

protected:
    void ReadElements(ByteReader& reader, bool present = true) {
        Element scratch;
        if (present)
            m_list.ReadFrom(reader, scratch);
        else
            m_list.Attach({});
    }

private:
    zfdVarRecordArray m_list;
};

// An 8-byte name and a flag byte; when that is 1, a value follows: the copy number or row that goes with the name.
class zfdNamedValueRec : public zfdVarRecord {
public:
    const zccNameKey& GetName() const { return m_name; }
    bool ReadValue(zfdRecord& value) const { return value.Attach(m_value); }

protected:
    void Read(ByteReader& reader) override;

private:
    zccNameKey m_name;
    ByteSpan m_value;
};

using zfdNamedValueRecB = zfdNamedValueRec;

// A list of named values: the path of a form.
class zfdValueListRec : public zfdVarRecord, public zfdListOf<zfdNamedValueRec> {
protected:
    void Read(ByteReader& reader) override { ReadElements(reader); }
};

// A field reference: the field as a named value, then the path of its form.
class zfdNamedListRec : public zfdVarRecord {
public:
    bool ReadRaw(zfdRecord& field) const { return field.Attach(GetBytes()); }
    bool ReadList(zfdRecord& path) const { return path.Attach(m_path); }

protected:
    void Read(ByteReader& reader) override;

private:
    ByteSpan m_path;
};

enum class zfdConstantKind : uint8_t { None = 0, Number = 1, Text = 2, Date = 3 };

// A constant: its kind byte, then the counted text it is written as.
class zfdTextValueItem : public zfdVarRecord {
public:
    uint16_t TypeCode() const override { return 700; }
    zfdConstantKind GetExtra() const { return m_kind; }
    void ReadText(zccString& text) const { text = m_text; }

protected:
    void Read(ByteReader& reader) override;

private:
    zfdConstantKind m_kind = zfdConstantKind::None;
    std::string_view m_text;
};

class zfdByteRec : public zfdFixedRecord {
public:
    size_t Size() const override { return 1; }
    uint8_t GetValue() const { return m_value; }

protected:
    void Read(ByteReader& reader) override { m_value = reader.U8(); }

private:
    uint8_t m_value = 0;
};

// Two unused bytes, then a u16.
class zfdWordItem : public zfdFixedRecord {
public:
    uint16_t TypeCode() const override { return 709; }
    size_t Size() const override { return 4; }
    uint16_t GetValue() const { return m_value; }

protected:
    void Read(ByteReader& reader) override;

private:
    uint16_t m_value = 0;
};

// A u32 operator code, then the list of its operands.
class zfdTaggedListItem : public zfdVarRecord, public zfdListOf<zfdTaggedValue> {
public:
    uint32_t GetHeaderValue() const { return m_code; }

protected:
    void Read(ByteReader& reader) override;

private:
    uint32_t m_code = 0;
};

// A counted text that names a table, then the path of its form.
class zfdTextItemRec : public zfdVarRecord {
public:
    void ReadText(zccString& text) const { text = m_text; }
    bool ReadTail(zfdRecord& path) const { return path.Attach(m_path); }

protected:
    void Read(ByteReader& reader) override;

private:
    std::string_view m_text;
    ByteSpan m_path;
};

// Checks the record at the reader's position and takes its bytes; none when it is not present.
template <typename Record>
ByteSpan TakeRecord(ByteReader& reader, bool present = true) {
    Record record;
    return present && record.ReadFrom(reader) ? record.GetBytes() : ByteSpan();
}
