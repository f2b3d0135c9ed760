// Calls in formulas: the built-in functions and the form's own.

#include "tools/formc/expression.h"
#include "tools/formc/records.h"

#include <algorithm>

namespace formc {
namespace {

// A function that is one opcode on its arguments.
struct Builtin {
    // A template, so that opcodes of both enumerations, zfdCoreOp and zfdFieldOp, fit in one table
    // as plain bytes.
    template <typename Opcode>
    constexpr Builtin(Opcode code, int count) : opcode(static_cast<uint8_t>(code)), argumentCount(count) {}

    uint8_t opcode;
    int argumentCount;
};

// Negative, so it can never equal a real number of arguments.
constexpr int kTwoOrMore = -1;

// A row here is all a new function needs, provided its opcode takes its arguments off the stack
// and leaves one result. Call derives the change in stack depth from the count alone.
constexpr Spelling<Builtin> kBuiltins[] = {
    {"abs", {zfdCoreOp::Abs, 1}},
    {"round", {zfdCoreOp::Round, 1}},
    {"floor", {zfdCoreOp::Floor, 1}},
    {"ceiling", {zfdCoreOp::Ceiling, 1}},
    {"min", {zfdCoreOp::Minimum, kTwoOrMore}},
    {"max", {zfdCoreOp::Maximum, kTwoOrMore}},
    {"digit", {zfdCoreOp::DigitAt, 2}},
    {"midpoint", {zfdCoreOp::StepMidpoint, 2}},
    {"ratio", {zfdCoreOp::ClampedRatio, 2}},
    {"present", {zfdCoreOp::IsPresent, 1}},
    {"length", {zfdCoreOp::Length, 1}},
    {"upper", {zfdCoreOp::UpperCase, 1}},
    {"lower", {zfdCoreOp::LowerCase, 1}},
    {"substring", {zfdCoreOp::Substring, 3}},
    {"position", {zfdCoreOp::Position, 2}},
    {"date", {zfdCoreOp::ToDate, 1}},
    {"today", {zfdCoreOp::Today, 0}},
    {"time", {zfdCoreOp::TimeOfDay, 0}},
    {"day", {zfdCoreOp::Day, 1}},
    {"weekday", {zfdCoreOp::Weekday, 1}},
    {"month", {zfdCoreOp::Month, 1}},
    {"year", {zfdCoreOp::Year, 1}},
    {"days_in_month", {zfdCoreOp::DaysInMonth, 1}},
    {"days_in_year", {zfdCoreOp::DaysInYear, 1}},
    {"add_months", {zfdCoreOp::AddMonths, 2}},
    {"add_years", {zfdCoreOp::AddYears, 2}},
    {"age", {zfdCoreOp::Age, 2}},
    {"years_between", {zfdCoreOp::YearsBetween, 2}},
    {"copy", {zfdFieldOp::CopyNumber, 0}},
};

// These take the name of a line instead of a value, so they cannot be handled as plain opcodes on
// compiled arguments.
constexpr Spelling<zfdFieldOp> kRowQueries[] = {
    {"rows", zfdFieldOp::UsedRows}, {"filled_rows", zfdFieldOp::FilledRows}, {"has_rows", zfdFieldOp::HasRows}};

void CheckArgumentCount(const Token& function, int wanted, int given) {
    if (wanted == kTwoOrMore ? given < 2 : given != wanted) {
        const std::string count = wanted == kTwoOrMore ? "2 or more" : std::to_string(wanted);
        throw CompileError(function.where, "'" + function.text + "' takes " + count + " argument(s)");
    }
}

} // namespace

// The form's own functions are looked up first and hide a built-in of the same name. Whatever is
// neither goes to SpecialForm.
void ExpressionCompiler::Call(Arguments& arguments) {
    const Token& function = arguments.Peek();
    if (const Routine* called = m_form.calculation.FindSubroutine(function.text)) {
        arguments.Next();
        const int count = CallArguments(arguments);
        CheckArgumentCount(function, static_cast<int>(called->parameterCount), count);
        // The function works on the same stack once its arguments are taken off.
        ChangeStack(called->stackDepth - count);
        // The depth was first raised to the most that the called function needs, and this brings
        // it down to one result. With 2 arguments and a stackDepth of 5 that is +3 and then -4, a
        // net -1: two values replaced by one.
        Emit(zfdFieldOp::Call, 1 - called->stackDepth).U16(called->number);
        m_routine.usage.Merge(called->usage);
    } else if (const auto builtin = AcceptOneOf(arguments, kBuiltins)) {
        const int count = CallArguments(arguments);
        CheckArgumentCount(function, builtin->argumentCount, count);
        // One opcode turns all arguments into one result: "substring" with 3 changes the depth by
        // -2, "today" with none by +1.
        if (builtin->argumentCount != kTwoOrMore)
            Emit(builtin->opcode, 1 - count);
        // The opcode joins two values, so it is repeated once less than there are arguments. For
        // min(a, b, c) the first one joins b and c, the second joins a with that result.
        for (int i = 1; builtin->argumentCount == kTwoOrMore && i < count; ++i)
            Emit(builtin->opcode, -1);
    } else {
        SpecialForm(arguments);
    }
}

int ExpressionCompiler::CallArguments(Arguments& arguments) {
    int count = 0;
    // An empty pair of parentheses gives 0. After a comma another expression must follow, as the
    // closing parenthesis is looked for just before the comma.
    for (arguments.Expect("("); !arguments.Accept(")"); ++count) {
        if (count > 0)
            arguments.Expect(",");
        Expression(arguments);
    }
    return count;
}

// The functions that take the name of something rather than its value.
void ExpressionCompiler::SpecialForm(Arguments& arguments) {
    const Token& function = arguments.Peek();
    const std::optional<zfdFieldOp> rowQuery = AcceptOneOf(arguments, kRowQueries);
    // AcceptOneOf has already taken the name of a row query; any other name is skipped here and
    // judged after the parenthesis.
    if (!rowQuery)
        arguments.Next();
    arguments.Expect("(");
    if (rowQuery)
        RowQuery(arguments, *rowQuery);
    else if (function.text == "sum")
        SumOf(arguments);
    else if (function.text == "copies")
        CopyCount(ReadFormPath(m_form, arguments, true));
    else if (function.text == "has_data")
        HasData(arguments);
    else if (function.text == "lookup")
        Lookup(arguments);
    else if (function.text == "passes")
        CheckRule(arguments, zfdFieldOp::CheckAndTest);
    else
        throw CompileError(function.where, "unknown function '" + function.text + "'");
    arguments.Expect(")");
}

// Leaves the first and the last row on the stack, in that order. The tokens come as a copy, so the
// caller's position does not move.
void ExpressionCompiler::RowRange(Arguments inside) {
    Expression(inside);
    inside.Expect("..");
    Expression(inside);
    inside.Expect("]");
}

void ExpressionCompiler::SumOf(Arguments& arguments) {
    // A local variable hides a field of the same name. Anything else is read as a reference to a
    // field, perhaps across copies.
    const Variable* array = arguments.At(Token::Kind::Word) ? FindVariable(arguments.Peek().text) : nullptr;
    if (!array) {
        SumOverCopies(ReadReference(m_form, arguments), 0);
        return;
    }
    if (!array->elements)
        arguments.Fail("'" + array->name + "' is not an array");
    arguments.Next();
    if (const std::optional<Arguments> range = SkipBrackets(arguments)) {
        RowRange(*range);
    } else {
        // Without a range the whole array is summed; elements count from 1.
        PushInteger(1);
        PushInteger(array->elements);
    }
    // Takes the two bounds and leaves the sum.
    Emit(zfdCoreOp::SumArray, -1).U16(array->slot);
}

// One loop for each [*] from this step on; the running total stays on the stack.
void ExpressionCompiler::SumOverCopies(Reference reference, size_t step) {
    // The reference is this call's own copy, so the counter set below reaches the inner loops but
    // not the caller's reference.
    FormPath& path = reference.path;
    while (step < path.size() && !path[step].allCopies)
        ++step;
    if (step == path.size()) {
        SumOverRows(reference);
        return;
    }
    // The total starts out empty and stays so if there are no copies to visit.
    PushEmpty();
    const uint16_t counter = HiddenVariable([&] { PushInteger(1); });
    // Later steps are reached through this counter. For a path with two [*], the inner count is
    // therefore taken for the current outer copy.
    path[step].copyCounter = counter;
    const auto pushCount = [&] { CopyCount({path.begin(), path.begin() + static_cast<std::ptrdiff_t>(step) + 1}); };
    CountUpTo(counter, pushCount, [&] {
        // The inner call leaves one value, and Add folds it into the total below. Each pass thus
        // ends at the depth it began with, as a loop requires.
        SumOverCopies(reference, step + 1);
        Emit(zfdCoreOp::Add, -1);
    });
}

void ExpressionCompiler::SumOverRows(const Reference& reference) {
    if (reference.inParent)
        reference.Fail("the rows of the parent cannot be summed from here");
    const Field& field = reference.GetField();
    // A field outside a line has a single value, so there are no rows to add up and loading it is
    // enough.
    if (!field.line) {
        LoadField(reference);
        return;
    }
    NoteRead(reference, field);
    if (reference.rows) {
        RowRange(*reference.rows);
    } else {
        // No dependency on the other columns: rows that only they use add nothing to this sum.
        PushInteger(1);
        PushRowCount(reference, reference.form->LineOf(field), zfdFieldOp::UsedRows);
    }
    // A field of this form is addressed by its index and uses up the two bounds. One on another
    // form is addressed by name, and its path is a third value to take off, hence -2.
    if (reference.IsOwn()) {
        Emit(zfdFieldOp::SumField, -1).U16(field.index);
    } else {
        PushPath(reference.path);
        Emit(zfdFieldOp::SumFieldAt, -2).Text(PaddedName(field.name));
    }
}

void ExpressionCompiler::PushRowCount(const Reference& place, const Line& line, zfdFieldOp opcode) {
    if (line.name.empty())
        place.Fail("the rows of a line without a name cannot be counted");
    // Used as a number from here on: with a path the count replaces it and the depth stays,
    // without one the depth grows by 1. The flag byte tells the two cases apart in the code.
    const bool hasPath = !place.path.empty();
    if (hasPath)
        PushPath(place.path);
    Emit(opcode, 1 - hasPath).U8(hasPath).Text(PaddedName(line.name));
}

// Unlike PushRowCount alone, this also records what the count depends on: the line as a whole on
// the form itself, or each of its columns on another form.
void ExpressionCompiler::CountRows(const Reference& place, const Line& line, zfdFieldOp opcode) {
    PushRowCount(place, line, opcode);
    Usage& usage = m_routine.usage;
    if (place.IsOwn())
        usage.countedLines.insert(line.index);
    for (uint16_t column = line.firstField; !place.IsOwn() && column <= line.lastField; ++column)
        usage.ReadOther(m_form, *place.form, place.form->FieldAt(column));
    // A continuation form makes its row count as used.
    if (const std::optional<Target>& continuation = place.form->FieldAt(line.firstField).opens)
        usage.WatchCopies(m_form, place.form->GetForm(continuation->form, continuation->where));
}

void ExpressionCompiler::RowQuery(Arguments& arguments, zfdFieldOp opcode) {
    const Reference line = ReadReference(m_form, arguments);
    // A row range makes no sense in a count of rows. HasRows is further limited to lines of the
    // form itself.
    if (line.inParent || line.rows || (opcode == zfdFieldOp::HasRows && !line.IsOwn()))
        line.Fail(opcode == zfdFieldOp::HasRows ? "expected LINE" : "expected LINE or FORM.LINE");
    CountRows(line, line.GetLine(), opcode);
}

void ExpressionCompiler::CopyCount(const FormPath& path) {
    PushPath(path, false);
    // The count takes the place of the path, so the depth does not change.
    Emit(zfdFieldOp::CopyCount, 0);
    m_routine.usage.WatchCopies(m_form, *path.back().form);
}

void ExpressionCompiler::HasData(Arguments& arguments) {
    Usage& usage = m_routine.usage;
    // Empty parentheses ask about the form itself.
    const FormPath path = arguments.At(")") ? FormPath() : ReadFormPath(m_form, arguments);
    const bool hasPath = !path.empty();
    if (hasPath) {
        PushPath(path);
        usage.WatchCopies(m_form, *path.back().form);
    }
    Emit(zfdFieldOp::HasData, 1 - hasPath).U16(hasPath);
    const Definition& asked = hasPath ? *path.back().form : m_form;
    // A change to any input field may change the answer, so all of them are recorded. Fields that
    // are not input are left out.
    for (const Field& field : asked.fields) {
        if (field.IsInput() && hasPath)
            usage.ReadOther(m_form, asked, field);
        else if (field.IsInput())
            usage.ReadOwn(field);
    }
}

// Accepts lookup(table, key) for a table of this form and lookup(FORM.table, key) for one of
// another.
void ExpressionCompiler::Lookup(Arguments& arguments) {
    const bool named = arguments.AtName();
    const Definition& owner = named ? m_form.ReadForm(arguments) : m_form;
    if (named) {
        arguments.Expect(".");
        Emit(zfdFieldOp::Name, 1);
        m_code.AddFormIndex(owner.name);
    }
    const std::string name = arguments.Identifier();
    const auto table = owner.calculation.tables.find(name);
    if (table == owner.calculation.tables.end())
        arguments.Fail("form " + owner.name + " has no table '" + name + "'");
    // The table is found while compiling, so a wrong name is an error here and just its number
    // goes into the code.
    PushInteger(table->second);
    arguments.Expect(",");
    Expression(arguments);
    // Takes the table number and the key, and the form's index below them if one was named, and
    // leaves one value: -1 or -2.
    Emit(zfdFieldOp::Lookup, -1 - named).U8(named);
}

} // namespace formc
