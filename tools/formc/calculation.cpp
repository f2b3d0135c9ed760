// Reads the constants, lookup tables, functions and items of a form.

#include "formdefs/zfdFormulaBlock.h"
#include "tools/formc/assembler.h"
#include "tools/formc/formula.h"
#include "tools/formc/passes.h"

#include <algorithm>

namespace formc {
namespace {

// More would run into the block types of the subroutines.
constexpr size_t kMaxItems = zfdCalcFormulaBlock::kFirstItem;
// More would run into the block types of the lookup tables.
constexpr size_t kMaxSubroutines = 700;
// Tables are numbered from 1, so this is also the highest number that CompileLookupTables adds to
// the base type of the table blocks.
constexpr size_t kMaxTables = 999;
// The fields that WatchCopies adds to a watched form. A dependency on its copies is thereby stored
// like a plain read of a field in another form.
constexpr const char* kCopyEventFields[] = {"__FMCDP_", "__FMDDP_"};

// Answers null when the name is unknown. The pointer leads into the vector, so it must not be kept
// while routines are still being added.
const Routine* FindRoutine(const std::vector<Routine>& routines, std::string_view name) {
    const auto found = std::find_if(routines.begin(), routines.end(), [&](const Routine& r) { return r.name == name; });
    return found == routines.end() ? nullptr : &*found;
}

// The program reports a change of a check box as a change of the head of its group.
uint16_t ReportedIndex(const Field& field) {
    // Fields are numbered from 1, which leaves 0 free to mean that a field has no head.
    return field.head ? field.head : field.index;
}

// Finds the field or appends it, so several items can watch the same form and share one field.
const Field& EnsurePseudoField(Definition& form, const std::string& name) {
    if (const Field* existing = form.FindField(name))
        return *existing;
    Field field;
    field.name = name;
    // The index is the place in the list plus one: in a form of 40 fields the new one gets 41. It
    // has to go to the end, or the fields after it would no longer match their numbers.
    field.index = static_cast<uint16_t>(form.fields.size() + 1);
    field.type = zfdFieldType::kInteger;
    // Takes over the part of the last field, so that the list does not fall back to the first part
    // after fields of the second.
    field.secondPart = !form.fields.empty() && form.fields.back().secondPart;
    return form.fields.emplace_back(std::move(field));
}

// u16 count, key type, result type, then i32 key and i32 result in ascending order of keys
Bytes ReadTable(const Statement& statement, Arguments& heading) {
    const uint8_t keyType = ReadFieldType(heading);
    const uint8_t resultType = ReadFieldType(heading);
    heading.EndOfTokens();
    for (const uint8_t type : {keyType, resultType}) {
        // The test takes every type between the two bounds for a number, so the number types must
        // lie next to each other.
        if (type < zfdFieldType::kInteger || type > zfdFieldType::kDecimal8)
            statement.Fail("a table holds numbers");
    }
    if (statement.Body().empty())
        statement.Fail("a table needs a row");
    ByteWriter table;
    table.U16(static_cast<uint32_t>(statement.Body().size())).U8(keyType).U8(resultType);
    std::optional<int32_t> previous;
    for (const Statement& row : statement.Body()) {
        // A row has no keyword, so reading starts at token 0 with the key itself.
        Arguments arguments(row, 0);
        const int32_t key = arguments.Scaled(ScaleOfType(keyType));
        // Compares the scaled keys, which are the ones stored. Equal keys are refused as well:
        // after 10 and 20, another 20 fails.
        if (previous && key <= *previous)
            row.Fail("the keys of a table must ascend");
        previous = key;
        // The casts keep the bits of a negative number, so -1 is written as FFFFFFFF.
        table.U32(static_cast<uint32_t>(key)).U32(static_cast<uint32_t>(arguments.Scaled(ScaleOfType(resultType))));
        arguments.End();
    }
    return table.Data();
}

// Only prepares the routine; the caller adds it once its code is done. The number comes from the
// size of the list, so a second call before the first routine is added would give the same number
// again. With 700 subroutines present the next is refused, and their numbers stay within 1 to 700.
Routine NewRoutine(const std::vector<Routine>& siblings, size_t limit, std::string name, const Location& where) {
    if (FindRoutine(siblings, name))
        throw CompileError(where, "'" + name + "' is defined twice");
    if (siblings.size() >= limit)
        throw CompileError(where, "a form has at most " + std::to_string(limit) + " of these");
    Routine routine;
    routine.name = std::move(name);
    routine.where = where;
    routine.number = static_cast<uint16_t>(siblings.size() + 1);
    return routine;
}

// The block stores the types alone. The names matter while the body is compiled, and the callers
// hand them on separately for that.
void DeclareParameters(Routine& routine, const std::vector<Parameter>& parameters, uint8_t flags) {
    std::vector<uint8_t> types;
    for (const Parameter& parameter : parameters)
        types.push_back(parameter.type);
    routine.parameterCount = parameters.size();
    routine.code.SetParameters(std::move(types), flags);
}

// A subroutine is added only when it is complete, so none can call itself.
void AddSubroutine(Definition& form, const Statement& statement, Arguments heading) {
    auto& subroutines = form.calculation.subroutines;
    Routine routine = NewRoutine(subroutines, kMaxSubroutines, heading.Identifier(), statement.Where());
    const std::vector<Parameter> parameters = ReadParameters(heading);
    heading.EndOfTokens();
    // The flag 1 is the value that the word `result` gives a free-standing block in
    // AssembleFreeBlock; a named function has it without asking.
    DeclareParameters(routine, parameters, 1);
    if (statement.Keyword() == "asm")
        Assemble(form, routine, zfdCodeKind::Subroutine, parameters, statement.Body());
    else
        CompileFunction(form, routine, parameters, statement.Body());
    subroutines.push_back(std::move(routine));
}

// The number of rows of a line changes with any of its fields. An item that fills the line itself must not wait for
// the other computed columns, or two such items would wait for each other.
void DependOnCountedLines(const Definition& form, Usage& usage) {
    for (const uint16_t index : usage.countedLines) {
        const Line& line = form.lines[index - 1u];
        // The outputs are sorted, so the two bounds differ exactly when an output lies within the
        // line. For a line of fields 10 to 14, a lone output 12 gives a bound at 12 and one behind
        // it; a lone output 20 gives 20 for both.
        const bool fillsLine = usage.outputs.lower_bound(line.firstField) != usage.outputs.upper_bound(line.lastField);
        for (uint16_t column = line.firstField; column <= line.lastField; ++column) {
            if (!fillsLine || form.FieldAt(column).IsInput())
                usage.ReadOwn(form.FieldAt(column));
        }
    }
}

// The program wipes an item's results before it runs, so two items cannot share a field.
void AddItem(Definition& form, Routine item) {
    // Needs the complete outputs of the item, so it runs after the code is compiled and before the
    // item is stored.
    DependOnCountedLines(form, item.usage);
    for (const Routine& other : form.calculation.items) {
        // Usage::Write also enters the head of a group, so items that fill different boxes of one
        // group collide too. With boxes 5 and 6 under head 5, one item has the output 5, the other
        // has 5 and 6, and the error names field 5.
        for (const uint16_t output : item.usage.outputs) {
            if (other.usage.outputs.contains(output))
                throw CompileError(item.where,
                                   "field " + form.FieldAt(output).name + " is computed by " + other.name + " too");
        }
    }
    form.calculation.items.push_back(std::move(item));
}

// Written items and field formulas share one list, one numbering and one set of names.
void AddWrittenItem(Definition& form, const Statement& statement) {
    Arguments heading(statement);
    Routine item = NewRoutine(form.calculation.items, kMaxItems, heading.Word(), statement.Where());
    heading.EndOfTokens();
    if (statement.Keyword() == "asm")
        Assemble(form, item, zfdCodeKind::Item, {}, statement.Body());
    else
        CompileItem(form, item, statement.Body());
    AddItem(form, std::move(item));
}

// Reads `ITEM of FORM.ITEM`. Both item names stay plain text, because the source form may come
// later in the pass and have no items yet.
void AddIndependence(Definition& form, const Statement& statement) {
    Arguments arguments(statement);
    Independence independence;
    independence.where = statement.Where();
    independence.item = arguments.Word();
    arguments.Expect("of");
    independence.sourceForm = form.ReadForm(arguments).name;
    arguments.Expect(".");
    independence.sourceItem = arguments.Word();
    arguments.End();
    form.calculation.independences.push_back(std::move(independence));
}

} // namespace

// A union of sets, so merging the same usage twice changes nothing. Counted lines are passed on
// unexpanded: which inputs they stand for depends on the outputs of the item that ends up with
// them, and DependOnCountedLines settles that.
void Usage::Merge(const Usage& other) {
    inputs.insert(other.inputs.begin(), other.inputs.end());
    outputs.insert(other.outputs.begin(), other.outputs.end());
    otherInputs.insert(other.otherInputs.begin(), other.otherInputs.end());
    countedLines.insert(other.countedLines.begin(), other.countedLines.end());
}

void Usage::ReadOwn(const Field& field) {
    // Enters the field and the one under which its change is reported. Box 7 in a group headed by
    // 5 gives 5 and 7; a field without a head is entered once, since both values are the same.
    inputs.insert({field.index, ReportedIndex(field)});
}

void Usage::ReadOther(const Definition& form, const Definition& other, const Field& field) {
    // Each pair holds the names of form and field. The head must be looked up in the other form,
    // for its index means nothing in this one.
    otherInputs.insert({{other.name, field.name}, {other.name, other.FieldAt(ReportedIndex(field)).name}});
    // A change in another copy of the same form is looked up among the own inputs.
    if (&other == &form)
        ReadOwn(field);
}

// May append fields to a form whose formulas are already compiled, or to the very form being
// compiled.
void Usage::WatchCopies(const Definition& form, Definition& other) {
    for (const char* name : kCopyEventFields)
        ReadOther(form, other, EnsurePseudoField(other, name));
}

void Usage::Write(const Field& field) {
    outputs.insert({field.index, ReportedIndex(field)});
}

const Routine* Calculation::FindItem(std::string_view name) const {
    return FindRoutine(items, name);
}

const Routine* Calculation::FindSubroutine(std::string_view name) const {
    return FindRoutine(subroutines, name);
}

std::vector<Parameter> ReadParameters(Arguments& arguments) {
    std::vector<Parameter> parameters;
    arguments.Expect("(");
    while (!arguments.Accept(")")) {
        // A comma is due before each parameter but the first, so `()` is an empty list and a comma
        // before the closing parenthesis fails.
        if (!parameters.empty())
            arguments.Expect(",");
        Parameter& parameter = parameters.emplace_back();
        parameter.name = arguments.Identifier();
        parameter.type = ReadFieldType(arguments);
    }
    return parameters;
}

void DeclareConstants(Definition& definition) {
    for (const Statement* statement : definition.Take({"const"})) {
        Arguments arguments(*statement);
        // Enters the name with a default value and fills it in below through the iterator, so that
        // one lookup both inserts and finds duplicates.
        const auto [constant, isNew] = definition.calculation.constants.try_emplace(arguments.Identifier());
        if (!isNew)
            statement->Fail("'" + constant->first + "' is defined twice");
        arguments.Expect("=");
        if (arguments.At(Token::Kind::Text))
            constant->second = arguments.Text();
        else
            constant->second = arguments.Number();
        arguments.End();
    }
}

void CompileLookupTables(Definition& form) {
    auto& tables = form.calculation.tables;
    for (const Statement* statement : form.Take({"table"})) {
        Arguments heading(*statement);
        const std::string name = heading.Identifier();
        // Taken before the name is entered, so the first table gets 1 and its block the base type
        // plus 1.
        const auto number = static_cast<uint16_t>(tables.size() + 1);
        if (number > kMaxTables)
            statement->Fail("form " + form.name + " has too many tables");
        if (!tables.emplace(name, number).second)
            statement->Fail("'" + name + "' is defined twice");
        form.AddBlock(zfdBlockType::kLookupTableBase + number, ReadTable(*statement, heading));
    }
}

// The heading is NUMBER [conversion] [(parameters) [result]]. The number is the block type itself,
// not a place in a list. The routine is only handed back; CompileFormulas and the conversions each
// store it in their own way.
Routine AssembleFreeBlock(Definition& form, const Statement& statement, Arguments heading) {
    Routine routine;
    routine.number = static_cast<uint16_t>(heading.Integer(1, UINT16_MAX));
    const bool conversion = heading.Accept("conversion");
    zfdCodeKind kind = conversion ? zfdCodeKind::Conversion : zfdCodeKind::Item;
    std::vector<Parameter> parameters;
    if (heading.At("(")) {
        // Parentheses make a subroutine, even when they are empty: `300 conversion ()` is a
        // ConversionSubroutine, `300 conversion` a Conversion and a plain `300` an Item.
        kind = conversion ? zfdCodeKind::ConversionSubroutine : zfdCodeKind::Subroutine;
        parameters = ReadParameters(heading);
        // The word becomes the flag 1, its absence 0. Without parentheses `result` stays unread,
        // and EndOfTokens refuses it.
        DeclareParameters(routine, parameters, heading.Accept("result"));
    }
    heading.EndOfTokens();
    Assemble(form, routine, kind, parameters, statement.Body());
    return routine;
}

void CompileFormulas(Definition& form) {
    std::vector<const Statement*> items;
    // Subroutines and free blocks are compiled at once and items are set aside, so an item can
    // call a function that is written below it. A function finds just those above it.
    for (const Statement* statement : form.Take({"function", "calc", "asm"})) {
        Arguments heading(*statement);
        const bool assembled = statement->Keyword() == "asm";
        // Accept consumes the word, so the called function goes on directly with the name or
        // number. An `asm` with neither word is an item.
        if (statement->Keyword() == "function" || (assembled && heading.Accept("function")))
            AddSubroutine(form, *statement, heading);
        else if (assembled && heading.Accept("block"))
            form.calculation.freeBlocks.push_back(AssembleFreeBlock(form, *statement, heading));
        else
            items.push_back(statement);
    }
    for (const Statement* statement : items)
        AddWrittenItem(form, *statement);
    // By index: a formula can add fields to the form.
    for (size_t i = 0; i < form.fields.size(); ++i) {
        const Field& field = form.fields[i];
        if (!field.formula)
            continue;
        // The item is named after its field, so a written item of that name makes this a
        // duplicate.
        Routine item = NewRoutine(form.calculation.items, kMaxItems, field.name, field.where);
        CompileFieldFormula(form, item, field);
        AddItem(form, std::move(item));
    }
    for (const Statement* statement : form.Take({"independent"}))
        AddIndependence(form, *statement);
}

} // namespace formc
