#include "tools/formc/scriptvalues.h"

#include "tools/formc/records.h"

#include <algorithm>

namespace formc {
namespace {

// The high word of an operator's code is its class.
enum OperatorClass : uint32_t {
    kGeneral = 0,
    kDate = 1 << 16,
    kArithmetic = 2 << 16,
    kSpecial = 3 << 16,
    kText = 4 << 16
};

constexpr uint32_t kNegate = kGeneral | 5;
constexpr uint32_t kNot = kGeneral | 18;

// From the loosest.
enum Level { kOr, kAnd, kComparison, kJoin, kSum, kProduct, kOperand };

struct BinaryOperator {
    std::string_view word;
    Level level;
    uint32_t code;
};

constexpr BinaryOperator kBinaryOperators[] = {
    {"or", kOr, 17},        {"and", kAnd, 16},       {"<", kComparison, 10},  {">", kComparison, 11},
    {"=", kComparison, 12}, {"<>", kComparison, 13}, {">=", kComparison, 14}, {"<=", kComparison, 15},
    {"&", kJoin, 26},       {"+", kSum, 0},          {"-", kSum, 1},          {"*", kProduct, 2},
    {"/", kProduct, 3},     {"mod", kProduct, 4},
};

struct Function {
    uint32_t code;
    size_t argumentCount;
};

constexpr Spelling<Function> kFunctions[] = {
    {"day", {kDate | 1, 1}},
    {"month", {kDate | 2, 1}},
    {"year", {kDate | 3, 1}},
    {"weekday", {kDate | 4, 1}},
    {"days_in_month", {kDate | 5, 1}},
    {"days_in_year", {kDate | 6, 1}},
    {"years_between", {kDate | 7, 2}},
    {"age", {kDate | 8, 2}},
    {"today", {kDate | 10, 0}},
    {"time", {kDate | 11, 0}},
    {"add_months", {kDate | 12, 2}},
    {"add_years", {kDate | 13, 2}},
    {"ceiling", {kArithmetic | 7, 1}},
    {"floor", {kArithmetic | 8, 1}},
    {"round", {kArithmetic | 9, 1}},
    {"abs", {kArithmetic | 10, 1}},
    {"min", {kArithmetic | 11, 2}},
    {"max", {kArithmetic | 12, 2}},
    {"midpoint", {kArithmetic | 13, 2}},
    {"digit", {kArithmetic | 14, 2}},
    {"ratio", {kArithmetic | 15, 2}},
    {"has_flags", {kSpecial | 2, 2}},
    {"has_messages", {kSpecial | 4, 0}},
    {"date", {kSpecial | 6, 1}},
    {"length", {kText | 1, 1}},
    {"position", {kText | 2, 2}},
    {"upper", {kText | 3, 1}},
    {"lower", {kText | 4, 1}},
    {"substring", {kText | 5, 3}},
};

constexpr Spelling<zfdValueKind> kQueries[] = {
    {"present", zfdValueKind::HasValue},         {"copies", zfdValueKind::CopyCount},
    {"has_rows", zfdValueKind::HasRows},         {"rows", zfdValueKind::RowCount},
    {"filled_rows", zfdValueKind::RowsWithData},
};

constexpr Spelling<int32_t> kTruths[] = {{"false", 0}, {"true", 1}};

Bytes Tagged(zfdValueKind kind, const Bytes& payload) {
    return ByteWriter().U8(static_cast<uint8_t>(kind)).Append(payload).Data();
}

Bytes Constant(zfdConstantKind kind, std::string_view text) {
    return Tagged(zfdValueKind::Constant, ByteWriter().U8(static_cast<uint8_t>(kind)).Append(CountedText(text)).Data());
}

Bytes Operation(uint32_t code, const std::vector<Bytes>& operands) {
    return Tagged(zfdValueKind::Operator, ByteWriter().U32(code).Append(RecordList(operands)).Data());
}

const BinaryOperator* AcceptOperator(Arguments& arguments, int level) {
    for (const BinaryOperator& candidate : kBinaryOperators) {
        if (candidate.level == level && arguments.Accept(candidate.word))
            return &candidate;
    }
    return nullptr;
}

// Long chains of operators nest as well, so it is the reader that knows.
void CheckDepth(const Bytes& value, const Arguments& place) {
    if (!zfdTaggedValue().Attach(value))
        place.Fail("expression is nested too deeply");
}

} // namespace

Bytes ScriptValues::Value(Arguments& arguments) {
    if (++m_nesting > zfdTaggedValue::kMaxDepth)
        arguments.Fail("expression is nested too deeply");
    const Bytes value = Binary(arguments, kOr);
    --m_nesting;
    CheckDepth(value, arguments);
    return value;
}

std::vector<Bytes> ScriptValues::Values(Arguments& arguments) {
    std::vector<Bytes> values;
    do
        values.push_back(Value(arguments));
    while (arguments.Accept(","));
    return values;
}

std::vector<Bytes> ScriptValues::OptionalArguments(Arguments& arguments) {
    if (!arguments.Accept("(") || arguments.Accept(")"))
        return {};
    const std::vector<Bytes> values = Values(arguments);
    arguments.Expect(")");
    return values;
}

Bytes ScriptValues::Binary(Arguments& arguments, int level) {
    if (level == kOperand)
        return arguments.Peek(1).kind != Token::Kind::Number && arguments.Accept("-")
                   ? Operation(kNegate, {Operand(arguments)})
                   : Operand(arguments);
    const bool negated = level == kComparison && arguments.Accept("not");
    Bytes value = Binary(arguments, level + 1);
    while (const BinaryOperator* binary = AcceptOperator(arguments, level)) {
        value = Operation(binary->code, {value, Binary(arguments, level + 1)});
        CheckDepth(value, arguments);
    }
    return negated ? Operation(kNot, {value}) : value;
}

Bytes ScriptValues::Operand(Arguments& arguments) {
    if (arguments.At(Token::Kind::Number) || arguments.At("-"))
        return Number(arguments.Number());
    if (arguments.At(Token::Kind::Text))
        return Constant(zfdConstantKind::Text, arguments.Text());
    if (arguments.AtName())
        return Tagged(zfdValueKind::Field, FieldReference(ReadField(arguments)));
    if (arguments.At(Token::Kind::Word))
        return arguments.At("(", 1) ? Call(arguments) : Named(arguments);
    if (!arguments.Accept("("))
        arguments.Expected("a value");
    const Bytes value = Value(arguments);
    arguments.Expect(")");
    return value;
}

Bytes ScriptValues::Named(Arguments& arguments) {
    if (const auto truth = AcceptOneOf(arguments, kTruths))
        return Number({*truth, 0});
    if (arguments.Accept("empty"))
        return Constant(zfdConstantKind::None, "");
    const std::string& name = arguments.Peek().text;
    const auto constant = m_set.calculation.constants.find(name);
    if (constant == m_set.calculation.constants.end() || IsVariable(name))
        return Variable(ReadVariable(arguments));
    arguments.Next();
    const Decimal* number = std::get_if<Decimal>(&constant->second);
    return number ? Number(*number) : Constant(zfdConstantKind::Text, std::get<std::string>(constant->second));
}

Bytes ScriptValues::Call(Arguments& arguments) {
    if (const auto query = AcceptOneOf(arguments, kQueries)) {
        arguments.Expect("(");
        const Bytes payload = Query(arguments, *query);
        arguments.Expect(")");
        return Tagged(*query, payload);
    }
    const Token& name = arguments.Peek();
    const Function function = ExpectOneOf(arguments, kFunctions, "a function");
    const std::vector<Bytes> operands = OptionalArguments(arguments);
    if (operands.size() != function.argumentCount)
        throw CompileError(name.where,
                           "'" + name.text + "' takes " + std::to_string(function.argumentCount) + " argument(s)");
    return Operation(function.code, operands);
}

Bytes ScriptValues::Query(Arguments& arguments, zfdValueKind kind) {
    if (kind == zfdValueKind::HasValue)
        return FieldReference(ReadField(arguments));
    const FormPath path = ReadFormPath(m_set, arguments, kind == zfdValueKind::CopyCount);
    if (kind == zfdValueKind::CopyCount)
        return Path(path);
    arguments.Expect(".");
    return ByteWriter().Append(CountedText(path.back().form->ReadLine(arguments).name)).Append(Path(path)).Data();
}

Bytes ScriptValues::NamedValue(const std::string& name, std::optional<Arguments> index) {
    ByteWriter named;
    named.Text(PaddedName(name)).U8(index.has_value());
    if (index) {
        named.Append(Value(*index));
        index->Expect("]");
    }
    return named.Data();
}

Bytes ScriptValues::Path(const FormPath& path) {
    std::vector<Bytes> steps;
    for (const PathStep& step : path)
        steps.push_back(NamedValue(step.form->name, step.copy));
    return RecordList(steps);
}

Reference ScriptValues::ReadField(Arguments& arguments) {
    const Reference reference = ReadReference(m_set, arguments);
    if (reference.path.empty())
        reference.Fail("a script names a field with its form, as FORM." + reference.member);
    return reference;
}

Bytes ScriptValues::NamedField(const Reference& reference) {
    const Field& field = reference.GetField();
    if ((field.line != 0) != reference.rows.has_value())
        reference.Fail("field " + field.name + (field.line ? " needs a row" : " has no rows"));
    return NamedValue(field.name, reference.rows);
}

Bytes ScriptValues::FieldReference(const Reference& reference) {
    return ByteWriter().Append(NamedField(reference)).Append(Path(reference.path)).Data();
}

uint8_t ScriptValues::DeclareVariable(Arguments& arguments) {
    if (IsVariable(arguments.Peek().text))
        arguments.Fail("variable '" + arguments.Peek().text + "' is declared twice");
    if (m_variables.size() > UINT8_MAX)
        arguments.Fail("a script has at most 255 variables");
    m_variables.push_back(arguments.Identifier());
    return static_cast<uint8_t>(m_variables.size() - 1);
}

bool ScriptValues::IsVariable(std::string_view name) const {
    return std::find(m_variables.begin(), m_variables.end(), name) != m_variables.end();
}

uint8_t ScriptValues::ReadVariable(Arguments& arguments) const {
    const Location where = arguments.Peek().where;
    const std::string name = arguments.Identifier();
    const auto found = std::find(m_variables.begin(), m_variables.end(), name);
    if (found == m_variables.end())
        throw CompileError(where, "unknown name '" + name + "'");
    return static_cast<uint8_t>(found - m_variables.begin());
}

Bytes ScriptValues::Variable(uint8_t key) {
    return Tagged(zfdValueKind::Variable, {key});
}

Bytes ScriptValues::Number(Decimal number) {
    if (number.scale == 0 && number.mantissa >= 0 && number.mantissa <= INT16_MAX)
        return Tagged(zfdValueKind::Integer, Words({0, static_cast<size_t>(number.mantissa)}));
    const auto scale = static_cast<size_t>(number.scale);
    std::string digits = std::to_string(std::abs(number.mantissa));
    if (scale > 0) {
        digits.insert(0, scale + 1 - std::min(digits.size(), scale + 1), '0');
        digits.insert(digits.size() - scale, 1, '.');
    }
    return Constant(zfdConstantKind::Number, number.mantissa < 0 ? "-" + digits : digits);
}

Bytes ScriptValues::Apply(std::string_view binaryOperator, const Bytes& left, const Bytes& right) {
    const auto isIt = [&](const BinaryOperator& candidate) { return candidate.word == binaryOperator; };
    return Operation(std::find_if(std::begin(kBinaryOperators), std::end(kBinaryOperators), isIt)->code, {left, right});
}

} // namespace formc
