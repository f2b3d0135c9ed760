#pragma once

#include "tools/formc/reference.h"

#include <functional>

namespace formc {

// Compiles expressions in one pass from their tokens, and holds what the statements around them share: the variables
// in scope and the height of the interpreter's stack. builtins.cpp has the built-in functions.
class ExpressionCompiler {
public:
    ExpressionCompiler(Definition& form, Routine& routine) : m_form(form), m_routine(routine), m_code(routine.code) {}

    // Leaves one value on the stack.
    void Expression(Arguments& arguments);

protected:
    struct Variable {
        std::string name;
        uint16_t slot = 0; // or the number of a parameter
        uint16_t elements = 0;
        bool isParameter = false;
        uint16_t line = 0; // the line whose rows it counts; that line's fields need no row while it is in scope
    };

    template <typename Opcode>
    ByteWriter& Emit(Opcode opcode, int stackEffect) {
        ChangeStack(stackEffect);
        return m_code.Emit(opcode);
    }
    void Jump(zfdCoreOp opcode, Code::Label label);
    void PushInteger(int32_t number);
    const Variable* FindVariable(std::string_view name) const;
    // Evaluates the index in brackets when the variable is an array.
    void ElementIndex(const Variable& variable, Arguments& arguments);
    // A new integer variable that takes the value which `value` pushes.
    uint16_t HiddenVariable(const std::function<void()>& value);
    // Runs `body` for each value of the variable from its present one up to the one that `last` pushes.
    void CountUpTo(uint16_t slot, const std::function<void()>& last, const std::function<void()>& body);

    // Pushes the row when the field has rows, and says whether it has.
    bool PushRow(const Reference& reference);
    void PushPath(const FormPath& path, bool withLastCopy = true);
    // Pushes the answer to a question about the rows of a line, and depends on all that can change it.
    void CountRows(const Reference& place, const Line& line, zfdFieldOp opcode);
    // Reads one of the form's own fields and pushes its number and its row, as checks and messages take them.
    const Field& PushFieldAndRow(Arguments& arguments);
    void CheckRule(Arguments& arguments, zfdFieldOp opcode);
    void Call(Arguments& arguments);

    Definition& m_form;
    Routine& m_routine;
    Code& m_code;
    std::vector<Variable> m_variables; // innermost last
    Location m_where;

private:
    using Operand = void (ExpressionCompiler::*)(Arguments&);

    void ChangeStack(int effect);
    void Conditional(Arguments& arguments);
    void Shortcut(Arguments& arguments, std::string_view word, zfdCoreOp opcode, Operand operand);
    void Conjunction(Arguments& arguments);
    void Negation(Arguments& arguments);
    void Comparison(Arguments& arguments);
    void Membership(Arguments& arguments);
    void Concatenation(Arguments& arguments);
    void Sum(Arguments& arguments);
    void Product(Arguments& arguments);
    void Signed(Arguments& arguments);
    void Primary(Arguments& arguments);
    void Named(Arguments& arguments);
    void PushNumber(Decimal number);
    void PushText(const std::string& text);
    void PushEmpty();
    void Bracketed(Arguments inside);
    void LoadField(const Reference& reference);
    void NoteRead(const Reference& reference, const Field& field);

    int CallArguments(Arguments& arguments);
    void SpecialForm(Arguments& arguments);
    void SumOf(Arguments& arguments);
    void SumOverRows(const Reference& reference);
    void PushRowCount(const Reference& place, const Line& line, zfdFieldOp opcode);
    void SumOverCopies(Reference reference, size_t step);
    void RowRange(Arguments inside);
    void CopyCount(const FormPath& path);
    void HasData(Arguments& arguments);
    void RowQuery(Arguments& arguments, zfdFieldOp opcode);
    void Lookup(Arguments& arguments);

    int m_stackHeight = 0;
    int m_nesting = 0;
    std::optional<uint16_t> m_neverSet;
};

} // namespace formc
