#pragma once

#include "formdefs/zfdTaggedValue.h"
#include "tools/formc/reference.h"

namespace formc {

// Compiles the expressions of a script into the nested values of formdefs/zfdTaggedValue.h, and holds its variables.
// A script belongs to no form, so every field is named with its path.
class ScriptValues {
public:
    explicit ScriptValues(Definition& set) : m_set(set) {}

    Bytes Value(Arguments& arguments);
    // X, X, ...
    std::vector<Bytes> Values(Arguments& arguments);
    // (X, X, ...), or nothing at all.
    std::vector<Bytes> OptionalArguments(Arguments& arguments);
    Bytes Path(const FormPath& path);
    Reference ReadField(Arguments& arguments);
    Bytes FieldReference(const Reference& reference);
    // The field's name with its row.
    Bytes NamedField(const Reference& reference);

protected:
    // Key 0 is "answer", in which the interview leaves the text of the button that ended a question.
    uint8_t DeclareVariable(Arguments& arguments);
    bool IsVariable(std::string_view name) const;
    uint8_t ReadVariable(Arguments& arguments) const;

    static Bytes Variable(uint8_t key);
    static Bytes Number(Decimal number);
    static Bytes Apply(std::string_view binaryOperator, const Bytes& left, const Bytes& right);

    Definition& m_set;
    std::vector<std::string> m_variables{"answer"}; // by key

private:
    Bytes Binary(Arguments& arguments, int level);
    Bytes Operand(Arguments& arguments);
    Bytes Named(Arguments& arguments);
    Bytes Call(Arguments& arguments);
    Bytes Query(Arguments& arguments, zfdValueKind kind);
    Bytes NamedValue(const std::string& name, std::optional<Arguments> index);

    unsigned m_nesting = 0;
};

} // namespace formc
