#include "tools/formc/formula.h"

#include "tools/formc/expression.h"
#include "tools/formc/passes.h"

#include <algorithm>

namespace formc {
namespace {

constexpr std::string_view kReservedWords[] = {
    "and", "case", "check", "clear",  "create", "default", "else", "empty", "false",  "for", "if",   "in",   "message",
    "mod", "not",  "or",    "parent", "return", "then",    "to",   "true",  "update", "var", "when", "while"};

using Statements = std::span<const Statement>;

class FormulaCompiler : ExpressionCompiler {
public:
    using ExpressionCompiler::ExpressionCompiler;

    void Item(Statements body) {
        Block(body);
        Emit(zfdCoreOp::End, 0);
    }

    void Function(const std::vector<Parameter>& parameters, Statements body) {
        m_isFunction = true;
        m_where = m_routine.where;
        for (const Parameter& parameter : parameters)
            Declare({parameter.name, static_cast<uint16_t>(m_variables.size()), 0, true});
        Item(body);
    }

    void FieldFormula(const Field& field) {
        m_where = field.where;
        const auto store = [&] {
            Arguments formula = *field.formula;
            PushFieldReference(OwnMember(field.name), zfdFieldOp::FieldReference);
            Expression(formula);
            formula.EndOfTokens();
            Emit(zfdFieldOp::StoreField, -2);
        };
        if (field.line) {
            const Line& line = m_form.LineOf(field);
            ForEachRow("", line, [&] { WhereRowHasEntries(line, store); });
        } else {
            store();
        }
        Emit(zfdCoreOp::End, 0);
    }

private:
    Reference OwnMember(const std::string& name) const {
        Reference reference;
        reference.form = &m_form;
        reference.member = name;
        reference.where = m_where;
        return reference;
    }

    void Declare(Variable variable) {
        const std::string& name = variable.name;
        if (std::find(std::begin(kReservedWords), std::end(kReservedWords), name) != std::end(kReservedWords))
            throw CompileError(m_where, "'" + name + "' is a word of the language");
        if (FindVariable(name))
            throw CompileError(m_where, "'" + name + "' is defined twice");
        m_variables.push_back(std::move(variable));
    }

    void Block(Statements body) {
        const size_t outerVariables = m_variables.size();
        while (!body.empty()) {
            const Statement& statement = body.front();
            Arguments arguments(statement, 0);
            m_where = statement.Where();
            if (arguments.At("if")) {
                body = IfChain(body);
                continue;
            }
            if (!CompoundStatement(statement, arguments)) {
                SimpleStatement(arguments);
                arguments.End();
            }
            body = body.subspan(1);
        }
        m_variables.resize(outerVariables);
    }

    bool CompoundStatement(const Statement& statement, Arguments& arguments) {
        if (arguments.Accept("while"))
            While(statement, arguments);
        else if (arguments.Accept("for"))
            For(statement, arguments);
        else if (arguments.Accept("case"))
            Case(statement, arguments);
        else
            return false;
        return true;
    }

    void SimpleStatement(Arguments& arguments) {
        if (arguments.Accept("var")) {
            DeclareVariable(arguments);
        } else if (arguments.Accept("clear")) {
            Clear(arguments);
        } else if (arguments.Accept("default")) {
            AssignField(arguments, zfdFieldOp::DefaultReference, zfdFieldOp::StoreField);
        } else if (arguments.Accept("update")) {
            AssignField(arguments, zfdFieldOp::FieldReference, zfdFieldOp::StoreFieldIfPresent);
        } else if (arguments.Accept("check")) {
            CheckRule(arguments, zfdFieldOp::Check);
        } else if (arguments.Accept("message")) {
            Message(arguments);
        } else if (arguments.Accept("create")) {
            Create(ReadFormPath(m_form, arguments));
        } else if (arguments.Accept("return")) {
            Return(arguments);
        } else if (arguments.At("parent") && arguments.At("=", 1)) {
            AssignParent(arguments);
        } else if (arguments.AtName() || arguments.At("parent")) {
            AssignField(arguments, zfdFieldOp::FieldReference, zfdFieldOp::StoreField);
        } else if (arguments.At("(", 1)) {
            Call(arguments);
            Emit(zfdFieldOp::Discard, -1);
        } else {
            AssignVariable(arguments);
        }
    }

    // An "if" with the "else" statements that follow it; answers the statements after them.
    Statements IfChain(Statements body) {
        const Code::Label done = m_code.NewLabel();
        for (Arguments arguments(body.front(), 0);; arguments = Arguments(body.front())) {
            const Code::Label next = m_code.NewLabel();
            const bool conditional = arguments.Accept("if");
            if (conditional) {
                Expression(arguments);
                Jump(zfdCoreOp::JumpIfFalse, next);
            }
            arguments.EndOfTokens();
            Block(body.front().Body());
            body = body.subspan(1);
            const bool goesOn = conditional && !body.empty() && Arguments(body.front(), 0).At("else");
            if (goesOn)
                Jump(zfdCoreOp::Jump, done);
            m_code.Place(next);
            if (!goesOn)
                break;
        }
        m_code.Place(done);
        return body;
    }

    void While(const Statement& statement, Arguments& arguments) {
        const Code::Label test = m_code.NewLabel();
        const Code::Label done = m_code.NewLabel();
        m_code.Place(test);
        Expression(arguments);
        arguments.EndOfTokens();
        Jump(zfdCoreOp::JumpIfFalse, done);
        Block(statement.Body());
        Jump(zfdCoreOp::Jump, test);
        m_code.Place(done);
    }

    void For(const Statement& statement, Arguments& arguments) {
        const std::string name = arguments.Identifier();
        const auto body = [&] {
            arguments.EndOfTokens();
            Block(statement.Body());
        };
        if (arguments.Accept("in")) {
            ForEachRow(name, m_form.ReadLine(arguments), body);
            return;
        }
        arguments.Expect("=");
        const uint16_t counter = HiddenVariable([&] { Expression(arguments); });
        arguments.Expect("to");
        Declare({name, counter});
        CountUpTo(
            counter, [&] { Expression(arguments); }, body);
        m_variables.pop_back();
    }

    void ForEachRow(const std::string& name, const Line& line, const std::function<void()>& body) {
        const uint16_t counter = HiddenVariable([&] { PushInteger(1); });
        Declare({name, counter, 0, false, line.index});
        CountUpTo(
            counter, [&] { CountRows(OwnMember(line.name), line, zfdFieldOp::UsedRows); }, body);
        m_variables.pop_back();
    }

    // Without this test the results of an emptied row would keep the row in use, and so themselves.
    void WhereRowHasEntries(const Line& line, const std::function<void()>& body) {
        const Code::Label entered = m_code.NewLabel();
        const Code::Label done = m_code.NewLabel();
        bool tested = false;
        for (uint16_t index = line.firstField; index <= line.lastField; ++index) {
            const Field& column = m_form.FieldAt(index);
            if (!column.IsInput())
                continue;
            PushRow(OwnMember(column.name));
            Emit(zfdFieldOp::LoadField, 0).U16(index).U8(true);
            Emit(zfdCoreOp::IsPresent, 0);
            Jump(zfdCoreOp::JumpIfTrue, entered);
            tested = true;
        }
        if (!tested)
            throw CompileError(m_where, "line " + line.name + " has no field for entry; fill its rows in a 'calc'");
        Jump(zfdCoreOp::Jump, done);
        m_code.Place(entered);
        body();
        m_code.Place(done);
    }

    // The interpreter tries the candidates from the top of the stack down, so the last branch is pushed first.
    void Case(const Statement& statement, Arguments& arguments) {
        const Statements branches = statement.Body();
        const Code::Label done = m_code.NewLabel();
        std::vector<Code::Label> starts(branches.size());
        std::vector<Code::Label> targets;
        std::optional<Code::Label> otherwise;
        for (size_t i = branches.size(); i-- > 0;) {
            starts[i] = m_code.NewLabel();
            Arguments heading(branches[i], 0);
            if (i + 1 == branches.size() && heading.Accept("else")) {
                otherwise = starts[i];
            } else {
                heading.Expect("when");
                do {
                    Expression(heading);
                    targets.insert(targets.begin(), starts[i]);
                } while (heading.Accept(","));
            }
            heading.EndOfTokens();
        }
        Expression(arguments);
        arguments.EndOfTokens();
        const auto count = static_cast<uint16_t>(targets.size());
        Emit(zfdCoreOp::CaseWithDefault, -1 - count).U16(count);
        m_code.AddTarget(otherwise.value_or(done));
        for (const Code::Label target : targets)
            m_code.AddTarget(target);
        for (size_t i = 0; i < branches.size(); ++i) {
            m_code.Place(starts[i]);
            Block(branches[i].Body());
            Jump(zfdCoreOp::Jump, done);
        }
        m_code.Place(done);
    }

    void DeclareVariable(Arguments& arguments) {
        Variable variable;
        variable.name = arguments.Identifier();
        const uint8_t type = ReadFieldType(arguments);
        if (arguments.Accept("[")) {
            variable.elements = static_cast<uint16_t>(arguments.Integer(1, INT16_MAX));
            arguments.Expect("]");
        }
        variable.slot = m_code.AddLocal(type, variable.elements);
        if (!variable.elements) {
            // Emptied even without a value, since a loop may have been here before.
            Emit(zfdCoreOp::LocalReference, 1).U16(variable.slot);
            if (arguments.Accept("=")) {
                Expression(arguments);
                Emit(zfdCoreOp::StoreLocal, -2);
            } else {
                Emit(zfdCoreOp::UnsetLocal, -1);
            }
        }
        Declare(std::move(variable));
    }

    // Answers whether the variable is a parameter.
    bool PushVariableReference(Arguments& arguments) {
        const Variable* variable = arguments.At(Token::Kind::Word) ? FindVariable(arguments.Peek().text) : nullptr;
        if (!variable)
            arguments.Expected("a statement, a field or a variable");
        arguments.Next();
        ElementIndex(*variable, arguments);
        if (variable->isParameter)
            Emit(zfdFieldOp::ParameterReference, 1).U16(variable->slot);
        else if (variable->elements)
            Emit(zfdCoreOp::ElementReference, 0).U16(variable->slot);
        else
            Emit(zfdCoreOp::LocalReference, 1).U16(variable->slot);
        return variable->isParameter;
    }

    void PushFieldReference(const Reference& reference, zfdFieldOp opcode) {
        if (!reference.IsOwn())
            reference.Fail("a form can set only its own fields");
        const Field& field = reference.GetField();
        const bool hasRow = PushRow(reference);
        Emit(opcode, 1 - hasRow).U16(field.index).U8(hasRow);
        m_routine.usage.Write(field);
    }

    void AssignField(Arguments& arguments, zfdFieldOp reference, zfdFieldOp store) {
        PushFieldReference(ReadReference(m_form, arguments), reference);
        arguments.Expect("=");
        Expression(arguments);
        Emit(store, -2);
    }

    void AssignVariable(Arguments& arguments) {
        const bool isParameter = PushVariableReference(arguments);
        arguments.Expect("=");
        Expression(arguments);
        if (isParameter)
            Emit(zfdFieldOp::StoreParameter, -2);
        else
            Emit(zfdCoreOp::StoreLocal, -2);
    }

    void AssignParent(Arguments& arguments) {
        if (m_form.kind != zfdFormKind::kItemization)
            arguments.Fail("only an itemization has a field in its parent to set");
        arguments.Expect("parent");
        arguments.Expect("=");
        Expression(arguments);
        Emit(zfdFieldOp::StoreInParent, -1);
    }

    void Clear(Arguments& arguments) {
        if (arguments.AtName()) {
            PushFieldReference(ReadReference(m_form, arguments), zfdFieldOp::FieldReference);
            Emit(zfdFieldOp::ClearField, -1);
        } else if (PushVariableReference(arguments)) {
            Emit(zfdFieldOp::UnsetParameter, -1);
        } else {
            Emit(zfdCoreOp::UnsetLocal, -1);
        }
    }

    // The item runs again when the form is deleted, and so brings it back.
    void Create(const FormPath& path) {
        PushPath(path);
        Emit(zfdFieldOp::EnsureForms, -1);
        m_routine.usage.WatchCopies(m_form, *path.back().form);
    }

    void Message(Arguments& arguments) {
        PushFieldAndRow(arguments);
        Expression(arguments);
        Emit(zfdFieldOp::Message, -3);
    }

    void Return(Arguments& arguments) {
        if (m_isFunction && !arguments.AtEnd()) {
            Expression(arguments);
            Emit(zfdFieldOp::SetResult, -1);
        }
        Emit(zfdCoreOp::End, 0);
    }

    bool m_isFunction = false;
};

} // namespace

void CompileItem(Definition& form, Routine& item, Statements body) {
    FormulaCompiler(form, item).Item(body);
}

void CompileFunction(Definition& form, Routine& function, const std::vector<Parameter>& parameters, Statements body) {
    FormulaCompiler(form, function).Function(parameters, body);
}

void CompileFieldFormula(Definition& form, Routine& item, const Field& field) {
    FormulaCompiler(form, item).FieldFormula(field);
}

} // namespace formc
