#pragma once

// Programs, and the records that wrap one with its parameters.

#include "formdefs/zfdKindRec.h"

#include <memory>

// A program: a u16 length, and in that many bytes a u16 count and the statements. Only whoever runs it knows the
// view for each kind of statement, so a statement is checked when it is reached.
class zfdWordListArray : public zfdVarRecord {
public:
    uint16_t GetCount() const { return m_count; }

    // A position is the offset of a statement from the first one.
    void Rewind() { m_position = 0; }
    void Seek(uint16_t position) { m_position = position; }
    uint16_t GetPosition() const { return m_position; }

    // The kind of the statement at the position; false at the end.
    bool NextByte(uint8_t& kind) const;
    // False, without moving on, for a statement that does not lie inside the program.
    bool Next(zfdRecord& statement);

protected:
    void Read(ByteReader& reader) override;

private:
    ByteSpan m_statements;
    uint16_t m_count = 0;
    uint16_t m_position = 0;
};

// A u16 count and that many bytes.
class zfdItemArray : public zfdVarRecord, public zfdListOf<zfdByteRec> {
protected:
    void Read(ByteReader& reader) override { ReadElements(reader); }
};

// Three u16 offsets from the start of the record: to part A (a zfdItemArray), to part B and to the program, which
// comes last.
class zfdOffsetListRec : public zfdVarRecord {
public:
    uint16_t TypeCode() const override { return 1214; }
    // From the three offsets on, without what a derived record has in front of them.
    ByteSpan GetBody() const { return m_body; }

    friend bool zfdPassDataAfterSkip(const zfdOffsetListRec& record, zfdRecord& partA) {
        return partA.Attach(BytesFrom(record.m_body, record.m_partA));
    }
    friend bool zfdPassDataAtWordOffset(const zfdOffsetListRec& record, zfdRecord& partB) {
        return partB.Attach(BytesFrom(record.m_body, record.m_partB));
    }
    friend bool zfdPassDataAtOffset(const zfdOffsetListRec& record, zfdRecord& program) {
        return program.Attach(BytesFrom(record.m_body, record.m_program));
    }

protected:
    // A derived record reads what stands in front, then calls this.
    void Read(ByteReader& reader) override;

private:
    ByteSpan m_body;
    uint16_t m_partA = 0;
    uint16_t m_partB = 0;
    uint16_t m_program = 0;
};

// One byte, then a program record.
class zfdOffsetListRecE : public zfdOffsetListRec {
public:
    uint16_t TypeCode() const override { return 1304; }
    uint8_t GetByte() const { return m_byte; }

protected:
    void Read(ByteReader& reader) override;

private:
    uint8_t m_byte = 0;
};

// A flag byte; a field reference when it is 1, else the path of a form; then a list of values.
class zfdListRecC : public zfdVarRecord, public zfdListOf<zfdTaggedValue> {
public:
    uint8_t GetFlagByte() const { return m_flag; }
    // The one that the record does not have is null.
    zfdNamedListRec* GetValueA() { return m_field.IsAttached() ? &m_field : nullptr; }
    zfdValueListRec* GetValueB() { return m_path.IsAttached() ? &m_path : nullptr; }

protected:
    void Read(ByteReader& reader) override;

private:
    uint8_t m_flag = 0;
    zfdNamedListRec m_field;
    zfdValueListRec m_path;
};

// A u16 that is 1 when a zfdListRecC follows, a u16 that is 1 when a call statement follows, a program record.
class zfdOffsetListRecB : public zfdOffsetListRec {
public:
    // Each hands its view over once; null when the record has no such part.
    friend std::unique_ptr<zfdListRecC> zfdDetachPointer8(zfdOffsetListRecB& record) {
        return std::move(record.m_prefix);
    }
    friend std::unique_ptr<zfdTextPairListRec> zfdDetachPointer12(zfdOffsetListRecB& record) {
        return std::move(record.m_call);
    }

protected:
    void Read(ByteReader& reader) override;

private:
    std::unique_ptr<zfdListRecC> m_prefix;
    std::unique_ptr<zfdTextPairListRec> m_call;
};
