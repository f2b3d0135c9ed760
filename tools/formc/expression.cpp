/*
 * Compiles a formula in one pass from tokens to stack code, without a syntax tree. Each level of
 * precedence has a method that calls the next tighter one, from Expression for "or" down to
 * Primary for single values, and each adds exactly one value to the stack. The effect given with
 * an opcode must match what it really pushes and pops, because m_stackHeight and later effects are
 * computed from it. Fields that are read go into m_routine.usage, from which the links between
 * items are derived.
 */
#include "tools/formc/expression.h"

#include "tools/formc/records.h"

#include <algorithm>

namespace formc {
namespace {

// The message in ChangeStack repeats this number, so change both together.
constexpr int kStackSize = 200;
constexpr int kMaxNesting = 100;
constexpr size_t kMaxTextLength = 255;

constexpr Spelling<zfdCoreOp> kComparisons[] = {
    {"<", zfdCoreOp::Less},      {">", zfdCoreOp::Greater},         {"=", zfdCoreOp::Equal},
    {"<>", zfdCoreOp::NotEqual}, {">=", zfdCoreOp::GreaterOrEqual}, {"<=", zfdCoreOp::LessOrEqual},
};
constexpr Spelling<zfdCoreOp> kAdditions[] = {{"+", zfdCoreOp::Add}, {"-", zfdCoreOp::Subtract}};
constexpr Spelling<zfdCoreOp> kMultiplications[] = {
    {"*", zfdCoreOp::Multiply}, {"/", zfdCoreOp::Divide}, {"mod", zfdCoreOp::Remainder}};
// The operand of PushTruth is the character '0' or '1', not the number 0 or 1.
constexpr Spelling<char> kTruths[] = {{"false", '0'}, {"true", '1'}};

// The number written behind the check opcode, and how many expressions CheckRule reads after the
// rule's word. "between" has kind 9 and takes two, separated by a comma.
struct Rule {
    uint8_t kind;
    uint8_t operands;
};

constexpr Spelling<Rule> kRules[] = {
    {"required", {1, 0}},
    {"empty", {2, 0}},
    {">", {3, 1}},
    {"<", {4, 1}},
    {">=", {5, 1}},
    {"<=", {6, 1}},
    {"=", {7, 1}},
    {"<>", {8, 1}},
    {"between", {9, 2}},
    {"valid_date", {10, 0}},
    {"short_term", {11, 2}},
    {"long_term", {12, 2}},
    {"within_cost", {13, 1}},
    {"valid_id", {14, 0}},
    {"date_or_various", {15, 0}},
    {"in_tax_year", {16, 2}},
    {"in_period", {17, 2}},
    {"percentage", {18, 0}},
    {"not_taxpayer_id", {19, 1}},
    {"not_spouse_id", {20, 1}},
    {"not_alimony_id", {21, 1}},
    {"within_price", {22, 2}},
};

// Passes over the left side of a comparison; when "in" follows it, answers the place behind that word.
std::optional<Arguments> FindCandidates(Arguments arguments) {
    // At bracket depth 0 these words end the left side, as a comparison sign does. In "a = 1 and b
    // in (2, 3)" the scan from a stops at "=", so the "in" is found only by the scan from b.
    constexpr std::string_view kEnds[] = {",", "..", "and", "or", "if", "then", "else", "to"};
    // The arguments are a copy, so looking ahead does not move the caller. A closing bracket that
    // was not opened here makes open negative and ends the scan, since an "in" behind it belongs
    // to an outer expression.
    for (int open = 0; open >= 0 && !arguments.AtEnd(); arguments.Next()) {
        if (open == 0 && arguments.Accept("in"))
            return arguments;
        const auto isHere = [&](std::string_view spelling) { return arguments.At(spelling); };
        if (open == 0 &&
            (std::any_of(std::begin(kEnds), std::end(kEnds), isHere) || AcceptOneOf(arguments, kComparisons)))
            break;
        open += (isHere("(") || isHere("[")) - (isHere(")") || isHere("]"));
    }
    return std::nullopt;
}

} // namespace

void ExpressionCompiler::ChangeStack(int effect) {
    // Counts in the order in which code is written, not in which it runs. Where branches meet, the
    // caller must correct the height, as Conditional does.
    m_stackHeight += effect;
    m_routine.stackDepth = std::max(m_routine.stackDepth, m_stackHeight);
    if (m_stackHeight > kStackSize)
        throw CompileError(m_where, "formula needs more than 200 places on the stack");
    if (m_code.Instructions().Size() > UINT16_MAX)
        throw CompileError(m_where, "formula is too long");
}

void ExpressionCompiler::Jump(zfdCoreOp opcode, Code::Label label) {
    // Each jump other than the plain one takes a value. For AndThen and OrElse, -1 describes the
    // path that goes on to the next operand; on a jump the value stays as the result, so both
    // paths reach the label with the same height.
    Emit(opcode, opcode == zfdCoreOp::Jump ? 0 : -1);
    // The target belongs right behind the opcode, so nothing may be emitted in between.
    m_code.AddTarget(label);
}

void ExpressionCompiler::PushInteger(int32_t number) {
    // Negative numbers go out in two's complement: -1 becomes 0xFFFFFFFF.
    Emit(zfdCoreOp::PushInteger, 1).U32(static_cast<uint32_t>(number));
}

void ExpressionCompiler::PushNumber(Decimal number) {
    if (number.scale == 0)
        PushInteger(number.mantissa);
    else
        Emit(zfdCoreOp::PushDecimal, 1)
            .U32(static_cast<uint32_t>(number.mantissa))
            .U16(static_cast<uint32_t>(number.scale));
}

void ExpressionCompiler::PushText(const std::string& text) {
    if (text.size() > kMaxTextLength)
        throw CompileError(m_where, "a text in a formula has at most 255 characters");
    Emit(zfdCoreOp::PushText, 1).ZeroTerminated(text);
}

// No opcode pushes the empty value, but a variable is empty until it is set.
void ExpressionCompiler::PushEmpty() {
    // Created on first use and then shared by all later empty values. No code may store into this
    // slot.
    if (!m_neverSet)
        m_neverSet = m_code.AddLocal(zfdFieldType::kInteger);
    Emit(zfdCoreOp::LoadLocal, 1).U16(*m_neverSet);
}

const ExpressionCompiler::Variable* ExpressionCompiler::FindVariable(std::string_view name) const {
    const auto found =
        std::find_if(m_variables.begin(), m_variables.end(), [&](const Variable& v) { return v.name == name; });
    return found == m_variables.end() ? nullptr : &*found;
}

void ExpressionCompiler::ElementIndex(const Variable& variable, Arguments& arguments) {
    // A plain variable takes no index and adds nothing. For an array, the index is left on the
    // stack.
    if (!variable.elements)
        return;
    arguments.Expect("[");
    Expression(arguments);
    arguments.Expect("]");
}

uint16_t ExpressionCompiler::HiddenVariable(const std::function<void()>& value) {
    const uint16_t slot = m_code.AddLocal(zfdFieldType::kInteger);
    // StoreLocal takes the reference and the value above it, so the reference goes first, and
    // value() must leave exactly one value. The slot gets no entry in m_variables, so a formula
    // cannot name it.
    Emit(zfdCoreOp::LocalReference, 1).U16(slot);
    value();
    Emit(zfdCoreOp::StoreLocal, -2);
    return slot;
}

void ExpressionCompiler::CountUpTo(uint16_t slot, const std::function<void()>& last,
                                   const std::function<void()>& body) {
    // The limit is computed once, before the loop. The caller must have set the counter, and body
    // must leave the stack height unchanged. From 1 with a limit of 3 the body runs for 1, 2 and
    // 3; from 1 with a limit of 0 it does not run at all.
    const uint16_t limit = HiddenVariable(last);
    const Code::Label test = m_code.NewLabel();
    const Code::Label done = m_code.NewLabel();
    m_code.Place(test);
    Emit(zfdCoreOp::LoadLocal, 1).U16(slot);
    Emit(zfdCoreOp::LoadLocal, 1).U16(limit);
    Emit(zfdCoreOp::LessOrEqual, -1);
    Jump(zfdCoreOp::JumpIfFalse, done);
    body();
    Emit(zfdCoreOp::Increment, 0).U16(slot);
    Jump(zfdCoreOp::Jump, test);
    m_code.Place(done);
}

void ExpressionCompiler::Expression(Arguments& arguments) {
    // Brackets, conditions and rule operands all recurse through here, so this limit also bounds
    // the compiler's own recursion. A chain of "else if" goes one level deeper with each link.
    if (++m_nesting > kMaxNesting)
        arguments.Fail("formula is nested too deeply");
    Shortcut(arguments, "or", zfdCoreOp::OrElse, &ExpressionCompiler::Conjunction);
    --m_nesting;
}

void ExpressionCompiler::Conditional(Arguments& arguments) {
    const Code::Label otherwise = m_code.NewLabel();
    const Code::Label done = m_code.NewLabel();
    Expression(arguments);
    Jump(zfdCoreOp::JumpIfFalse, otherwise);
    arguments.Expect("then");
    Expression(arguments);
    Jump(zfdCoreOp::Jump, done);
    // Only one branch runs, so the value of the first must not be counted when the second is
    // compiled. From height 0, the first branch leaves 1, this returns to 0, and the second leaves
    // 1 again.
    ChangeStack(-1);
    m_code.Place(otherwise);
    // Without "else" the empty value stands in, so that both ways leave one value.
    if (arguments.Accept("else"))
        Expression(arguments);
    else
        PushEmpty();
    m_code.Place(done);
}

void ExpressionCompiler::Shortcut(Arguments& arguments, std::string_view word, zfdCoreOp opcode, Operand operand) {
    const Code::Label done = m_code.NewLabel();
    (this->*operand)(arguments);
    // All jumps of a chain share one label: in "a or b or c" both lead behind c, and the first
    // operand that settles the result ends the chain.
    while (arguments.Accept(word)) {
        Jump(opcode, done);
        (this->*operand)(arguments);
    }
    m_code.Place(done);
}

void ExpressionCompiler::Conjunction(Arguments& arguments) {
    Shortcut(arguments, "and", zfdCoreOp::AndThen, &ExpressionCompiler::Negation);
}

void ExpressionCompiler::Negation(Arguments& arguments) {
    int count = 0;
    // The words are counted first and applied after the comparison, so "not a = b" negates the
    // whole comparison and not just a.
    while (arguments.Accept("not"))
        ++count;
    Comparison(arguments);
    for (; count > 0; --count)
        Emit(zfdCoreOp::Not, 0);
}

void ExpressionCompiler::Comparison(Arguments& arguments) {
    // Needs the look ahead because the candidates are compiled before the tested value, although
    // they come after it in the text.
    if (FindCandidates(arguments)) {
        Membership(arguments);
        return;
    }
    Concatenation(arguments);
    // Takes at most one sign. In "a < b < c" the second "<" is left unread for the caller.
    if (const auto comparison = AcceptOneOf(arguments, kComparisons)) {
        Concatenation(arguments);
        Emit(*comparison, -1);
    }
}

// The tested value goes on top of its candidates, so its tokens are compiled last.
void ExpressionCompiler::Membership(Arguments& arguments) {
    // Keeps the place of the tested value while arguments moves on behind "in".
    Arguments tested = arguments;
    arguments = *FindCandidates(arguments);
    const int height = m_stackHeight;
    Bytes isRange;
    arguments.Expect("(");
    do {
        Expression(arguments);
        // Put in front, because the last candidate lies nearest the top of the stack. For "x in
        // (1, 5..9)" the stack holds 1, 5, 9, x and the flags read 1, 0.
        isRange.insert(isRange.begin(), arguments.Accept(".."));
        if (isRange.front())
            Expression(arguments);
    } while (arguments.Accept(","));
    arguments.Expect(")");
    Concatenation(tested);
    // Makes sure that the tested value ends exactly where the scan found "in".
    tested.Expect("in");
    // Replaces all candidates and the tested value with one truth value: in the example above four
    // values become one, an effect of -3.
    Emit(zfdCoreOp::In, height + 1 - m_stackHeight).U16(static_cast<uint32_t>(isRange.size())).Append(isRange);
}

void ExpressionCompiler::Concatenation(Arguments& arguments) {
    int count = 0;
    do {
        Sum(arguments);
        ++count;
    } while (arguments.Accept("&"));
    // One opcode joins all parts: "a & b & c" gives a count of 3 and an effect of -2. A single
    // part needs no opcode.
    if (count > 1)
        Emit(zfdCoreOp::Concat, 1 - count).U16(static_cast<uint32_t>(count));
}

void ExpressionCompiler::Sum(Arguments& arguments) {
    Product(arguments);
    while (const auto opcode = AcceptOneOf(arguments, kAdditions)) {
        Product(arguments);
        // Emitted right after each right operand, which groups from the left: 10 - 4 - 3 gives 3,
        // not 9.
        Emit(*opcode, -1);
    }
}

void ExpressionCompiler::Product(Arguments& arguments) {
    Signed(arguments);
    while (const auto opcode = AcceptOneOf(arguments, kMultiplications)) {
        Signed(arguments);
        Emit(*opcode, -1);
    }
}

void ExpressionCompiler::Signed(Arguments& arguments) {
    // A minus directly before a number is left for Primary, which reads both as one constant.
    // Before anything else it becomes a Negate.
    const bool negated = arguments.Peek(1).kind != Token::Kind::Number && arguments.Accept("-");
    Primary(arguments);
    if (negated)
        Emit(zfdCoreOp::Negate, 0);
}

void ExpressionCompiler::Primary(Arguments& arguments) {
    // Errors found while emitting, such as a full stack, are reported at the value read last.
    m_where = arguments.Peek().where;
    if (arguments.At(Token::Kind::Number) || arguments.At("-")) {
        PushNumber(arguments.Number());
    } else if (arguments.At(Token::Kind::Text)) {
        PushText(arguments.Text());
    } else if (arguments.Accept("(")) {
        Expression(arguments);
        arguments.Expect(")");
    } else if (arguments.Accept("if")) {
        Conditional(arguments);
    } else if (const auto truth = AcceptOneOf(arguments, kTruths)) {
        Emit(zfdCoreOp::PushTruth, 1).U8(static_cast<uint8_t>(*truth));
    } else if (arguments.Accept("empty")) {
        PushEmpty();
    } else if (arguments.AtName() || arguments.At("parent")) {
        LoadField(ReadReference(m_form, arguments));
    } else if (!arguments.At(Token::Kind::Word)) {
        arguments.Expected("a value");
    } else if (arguments.At("(", 1)) {
        Call(arguments);
    } else {
        Named(arguments);
    }
}

void ExpressionCompiler::Named(Arguments& arguments) {
    const std::string name = arguments.Identifier();
    if (const Variable* variable = FindVariable(name)) {
        // Puts the index on the stack first; LoadElement then replaces it with the element, hence
        // its effect of 0.
        ElementIndex(*variable, arguments);
        if (variable->isParameter)
            Emit(zfdFieldOp::LoadParameter, 1).U16(variable->slot);
        else if (variable->elements)
            Emit(zfdCoreOp::LoadElement, 0).U16(variable->slot);
        else
            Emit(zfdCoreOp::LoadLocal, 1).U16(variable->slot);
        return;
    }
    // Variables were tried first, then come the constants of the form, then those of its set, so a
    // form can redefine a constant of its set. The value itself is compiled in.
    for (const Definition* scope : {&m_form, m_form.project.FindSet(m_form.setName)}) {
        if (!scope || !scope->calculation.constants.contains(name))
            continue;
        const auto& value = scope->calculation.constants.at(name);
        if (const Decimal* number = std::get_if<Decimal>(&value))
            PushNumber(*number);
        else
            PushText(std::get<std::string>(value));
        return;
    }
    throw CompileError(m_where, "unknown name '" + name + "'");
}

// Works on its own copy, so the stored tokens of a row or copy can be compiled more than once.
void ExpressionCompiler::Bracketed(Arguments inside) {
    Expression(inside);
    inside.Expect("]");
}

// Answers whether a row was pushed, which the callers need for their stack effect or to supply a 0
// instead.
bool ExpressionCompiler::PushRow(const Reference& reference) {
    const Field* field = reference.form ? &reference.GetField() : nullptr;
    if (reference.rows) {
        if (field && !field->line)
            reference.Fail("field " + field->name + " has no rows");
        Arguments inside = *reference.rows;
        // Only a row that is a single number can be checked now. On a line with 10 rows, [11] is
        // refused here, while the value of [n + 1] is known only when the formula runs.
        if (field && inside.At(Token::Kind::Number) && inside.At("]", 1))
            inside.Integer(1, reference.form->LineOf(*field).rows);
        Bracketed(*reference.rows);
        return true;
    }
    if (!field || !field->line)
        return false;
    // Searched from the back, so that the counter added last wins when several run over the same
    // line. Only fields of the form itself may leave out their row this way.
    const auto counter = std::find_if(m_variables.rbegin(), m_variables.rend(),
                                      [&](const Variable& v) { return v.line == field->line; });
    if (!reference.IsOwn() || counter == m_variables.rend())
        reference.Fail("field " + field->name + " needs a row");
    Emit(zfdCoreOp::LoadLocal, 1).U16(counter->slot);
    return true;
}

void ExpressionCompiler::PushPath(const FormPath& path, bool withLastCopy) {
    const int height = m_stackHeight;
    for (const PathStep& step : path) {
        Emit(zfdFieldOp::Name, 1);
        m_code.AddFormIndex(step.form->name);
        const bool isLast = &step == &path.back();
        // A step without a copy pushes only its name. The copy of the last step is also left out
        // when the caller asks for that.
        if (!step.copy || (isLast && !withLastCopy))
            continue;
        if (!step.allCopies)
            Bracketed(*step.copy);
        else if (step.copyCounter)
            Emit(zfdCoreOp::LoadLocal, 1).U16(*step.copyCounter);
        else
            step.copy->Fail("[*] is allowed only in sum()");
        // Deleting a copy renumbers the later ones, and the path then leads to the child of another parent.
        if (!isLast)
            m_routine.usage.WatchCopies(m_form, *step.form);
    }
    // Turns everything pushed for the steps into one value. Two names and one copy number make
    // three values, so the effect is -2.
    Emit(zfdFieldOp::Path, height + 1 - m_stackHeight).U16(static_cast<uint32_t>(path.size()));
}

void ExpressionCompiler::NoteRead(const Reference& reference, const Field& field) {
    if (field.type == zfdFieldType::kCheckMark && !field.head)
        reference.Fail("check box " + field.name + " has no group head, so its changes are not noticed");
    // These notes decide which items must run before this one, so a read that is missing here
    // would also be missing from the links.
    if (reference.IsOwn())
        m_routine.usage.ReadOwn(field);
    else
        m_routine.usage.ReadOther(m_form, *reference.form, field);
}

void ExpressionCompiler::LoadField(const Reference& reference) {
    if (reference.form)
        NoteRead(reference, reference.GetField());
    else
        m_routine.usage.otherInputs.emplace(kItemizedFormName, reference.member);
    // The path goes below the row, so the order of these two calls matters.
    if (!reference.path.empty())
        PushPath(reference.path);
    const bool hasRow = PushRow(reference);
    // Without a row, the first two loads add one value; with a row they replace it, for an effect
    // of 0. LoadFieldAt takes the path as well, so its effect is 0 without a row and -1 with one.
    if (reference.IsOwn())
        Emit(zfdFieldOp::LoadField, 1 - hasRow).U16(reference.GetField().index).U8(hasRow);
    else if (reference.inParent)
        Emit(zfdFieldOp::LoadParentField, 1 - hasRow).Text(PaddedName(reference.member)).U8(hasRow);
    else
        Emit(zfdFieldOp::LoadFieldAt, -hasRow).Text(PaddedName(reference.member)).U8(hasRow);
}

const Field& ExpressionCompiler::PushFieldAndRow(Arguments& arguments) {
    const Reference reference = ReadReference(m_form, arguments);
    if (!reference.IsOwn())
        reference.Fail("a form can check only its own fields");
    const Field& field = reference.GetField();
    PushInteger(field.index);
    // The check opcodes expect two integers in any case, so a field without a row gets row 0.
    if (!PushRow(reference))
        PushInteger(0);
    return field;
}

void ExpressionCompiler::CheckRule(Arguments& arguments, zfdFieldOp opcode) {
    // The field's value is not loaded here, only its index and row, so the read has to be noted by
    // hand.
    m_routine.usage.ReadOwn(PushFieldAndRow(arguments));
    const Rule rule = ExpectOneOf(arguments, kRules, "a check rule");
    for (int i = 0; i < rule.operands; ++i) {
        if (i > 0)
            arguments.Expect(",");
        Expression(arguments);
    }
    // Takes the field, the row and the operands; only CheckAndTest leaves a value. With two
    // operands its effect is -3, that of another opcode -4.
    Emit(opcode, (opcode == zfdFieldOp::CheckAndTest) - 2 - rule.operands).U8(rule.kind).U8(rule.operands);
}

} // namespace formc
