#pragma once

// The statements of a program: a kind byte, then the fields of that kind.

#include "formdefs/zfdTaggedValue.h"

#include <optional>

// The kinds that every evaluator knows. The interview and the audit add 5, 51 to 55, 100, 103 and 105.
namespace zfdStatementKind {
constexpr uint8_t kNothing = 0;
constexpr uint8_t kAssign = 1;
constexpr uint8_t kJump = 2;
constexpr uint8_t kEnd = 3;
constexpr uint8_t kAssignLink = 4;
constexpr uint8_t kEvaluate = 6;
} // namespace zfdStatementKind

// On its own, the view of the statements without fields.
class zfdKindRec : public zfdVarRecord {
public:
    explicit zfdKindRec(uint8_t kind = zfdStatementKind::kNothing) : m_kind(kind) {}

    uint8_t GetKind() const { return m_kind; }

protected:
    virtual void ReadFields(ByteReader&) {}

private:
    void Read(ByteReader& reader) final;

    uint8_t m_kind;
};

// An assignment: a byte that is 1 for a variable, the target (zfdByteRec, else zfdNamedListRec), the value.
class zfdKind1Rec : public zfdKindRec {
public:
    static constexpr uint8_t kToVariable = 1;

    uint8_t GetFirstByte() const { return m_targetKind; }
    bool ReadItems(zfdRecord& target, zfdRecord& value) const {
        return target.Attach(m_target) && value.Attach(m_value);
    }

private:
    void ReadFields(ByteReader& reader) override;

    uint8_t m_targetKind = 0;
    ByteSpan m_target;
    ByteSpan m_value;
};

// A jump: the condition byte, the u16 position to go to and, unless it is taken always, the value to test.
class zfdKind2Rec : public zfdKindRec {
public:
    static constexpr uint8_t kAlways = 0;
    static constexpr uint8_t kIfTrue = 1;
    static constexpr uint8_t kIfFalse = 2;

    uint8_t GetFirstByte() const { return m_condition; }
    uint16_t GetWord() const { return m_position; }
    bool ReadTail(zfdRecord& value) const { return value.Attach(m_value); }

private:
    void ReadFields(ByteReader& reader) override;

    uint8_t m_condition = kAlways;
    uint16_t m_position = 0;
    ByteSpan m_value;
};

// A link assignment: the link field (zfdNamedListRec), then the path of the form to link to.
class zfdKind4Rec : public zfdKindRec {
public:
    bool ReadItems(zfdRecord& field, zfdRecord& path) const { return field.Attach(m_field) && path.Attach(m_path); }

private:
    void ReadFields(ByteReader& reader) override;

    ByteSpan m_field;
    ByteSpan m_path;
};

// A value that is evaluated for its effect.
class zfdKind6Rec : public zfdKindRec {
public:
    bool ReadRaw(zfdRecord& value) const { return value.Attach(m_value); }

private:
    void ReadFields(ByteReader& reader) override { m_value = TakeRecord<zfdTaggedValue>(reader); }

    ByteSpan m_value;
};

// Two counted texts.
class zfdKind53Rec : public zfdKindRec {
public:
    void ReadTexts(zccString& first, zccString& second) const;

protected:
    void ReadFields(ByteReader& reader) override;

private:
    std::string_view m_first;
    std::string_view m_second;
};

// Kinds 5 and 51, the calls: a sub-kind byte, two counted texts, the list of arguments.
class zfdTextPairListRec : public zfdKind53Rec, public zfdListOf<zfdTaggedValue> {
public:
    uint8_t GetSecondWord() const { return m_subKind; }

private:
    void ReadFields(ByteReader& reader) override;

    uint8_t m_subKind = 0;
};

// One answer of a question:
//
//     type byte t, a byte, and for t = 3, 6, 7 one more byte
//     a value
//     unless t = 1, 2: a flag byte, then a named value when it is set and a single byte when it is not
//     for t = 5, 6, 7: a list of values
class zfdListRecD : public zfdVarRecord, public zfdListOf<zfdTaggedValue> {
public:
    uint8_t GetWordA() const { return m_type; }
    uint8_t GetWordB() const { return m_secondByte; }
    uint8_t GetFlagA() const { return m_thirdByte; }
    bool ReadPartA(zfdRecord& value) const { return value.Attach(m_value); }
    bool ReadPartB(zfdRecord& namedValue) const { return namedValue.Attach(m_namedValue); }
    bool ReadPartC(zfdRecord& byte) const { return byte.Attach(m_byte); }
    // The flag byte, not the length of the list.
    uint8_t GetCount() const { return m_flag; }

protected:
    void Read(ByteReader& reader) override;

private:
    uint8_t m_type = 0;
    uint8_t m_secondByte = 0;
    uint8_t m_thirdByte = 0;
    uint8_t m_flag = 0;
    ByteSpan m_value;
    ByteSpan m_namedValue;
    ByteSpan m_byte;
};

// A question: a flags byte (1: value A, 2: value B), a byte, the flagged values, three counted texts, a field
// reference, a code byte, the list of answers.
class zfdKind52Rec : public zfdKindRec, public zfdListOf<zfdListRecD> {
public:
    bool IsUnset() const { return m_secondByte == 0; }
    bool ReadOptionalA(zfdRecord& value) const { return value.Attach(m_valueA); }
    bool ReadOptionalB(zfdRecord& value) const { return value.Attach(m_valueB); }
    // False when the text is empty.
    bool ReadFirstText(zccString& text) const;
    void ReadTexts(zccString& second, zccString& third) const;
    bool ReadPartA(zfdRecord& field) const { return field.Attach(m_field); }
    std::optional<uint8_t> GetCode() const { return m_code == kNoCode ? std::nullopt : std::optional(m_code); }

private:
    static constexpr uint8_t kNoCode = 255;

    void ReadFields(ByteReader& reader) override;

    uint8_t m_secondByte = 0;
    ByteSpan m_valueA;
    ByteSpan m_valueB;
    std::array<std::string_view, 3> m_texts;
    ByteSpan m_field;
    uint8_t m_code = kNoCode;
};

class zfdKind54Rec : public zfdKindRec {};
class zfdKind55Rec : public zfdKindRec {};

// One u16.
class zfdKind100Rec : public zfdKindRec {
public:
    uint16_t TypeCode() const override { return 200; }
    uint16_t GetWord() const { return m_word; }

private:
    void ReadFields(ByteReader& reader) override { m_word = reader.U16(); }

    uint16_t m_word = 0;
};

// A u16 and, unless that is 0, the path of a form.
class zfdKind103Rec : public zfdKindRec {
public:
    // Null when there is no path.
    zfdValueListRec* GetValue() { return m_path.IsAttached() ? &m_path : nullptr; }

private:
    void ReadFields(ByteReader& reader) override;

    zfdValueListRec m_path;
};

class zfdKind105Rec : public zfdKind103Rec {};
