/*
 * Gives the compiler passes their access to one form or form set: they draw statements from its
 * body with Take and TakeOne, look up fields, lines and forms, and hand in finished blocks. Take
 * records what it answers in m_taken, so RefuseUntaken may run only after the last pass that takes
 * statements. The Find methods answer null for a missing name, while the Get and Read methods
 * throw instead. Lookups of forms end in Project, which searches its definitions in source order.
 */
#include "tools/formc/definition.h"

#include "platform/kernel/codepage.h"

#include <algorithm>

namespace formc {
namespace {

constexpr std::string_view kSetOfCommonForms = "ALL";

template <typename Items>
const typename Items::value_type* FindNamed(const Items& items, std::string_view name) {
    // The answer points into the container. Growing the vector of lines can invalidate a pointer
    // to a line, while appending to the deque of fields keeps pointers to fields valid.
    const auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.name == name; });
    return found == items.end() ? nullptr : &*found;
}

std::vector<const Statement*> BodiesOf(const std::vector<const Statement*>& parts) {
    std::vector<const Statement*> statements;
    // Keeps the order of the parts, then source order within each part. A part without a body adds
    // nothing.
    for (const Statement* part : parts) {
        for (const Statement& statement : part->body ? part->Body() : std::span<const Statement>())
            statements.push_back(&statement);
    }
    return statements;
}

} // namespace

Target ReadTarget(Arguments& arguments) {
    Target target;
    // Taken before Name() moves on, so that a later error points to the form's name.
    target.where = arguments.Peek().where;
    target.form = arguments.Name();
    if (arguments.Accept("."))
        target.member = arguments.Name();
    return target;
}

Definition::Definition(const Project& owner, const Statement& source) : project(owner), statement(source) {}

std::vector<const Statement*> Definition::Take(std::initializer_list<std::string_view> keywords) {
    std::vector<const Statement*> found;
    for (const Statement* candidate : BodiesOf(parts)) {
        const Arguments start(*candidate, 0);
        if (std::any_of(keywords.begin(), keywords.end(), [&](std::string_view word) { return start.At(word); }))
            found.push_back(candidate);
    }
    // Taking only marks a statement and doesn't remove it, so a second Take with the same keyword
    // finds it again.
    m_taken.insert(found.begin(), found.end());
    return found;
}

std::optional<Arguments> Definition::TakeOne(std::string_view keyword) {
    const std::vector<const Statement*> found = Take({keyword});
    if (found.empty())
        return std::nullopt;
    // The second statement gets the blame. Extensions come after the definition's own body in
    // parts, so a repeat in an extension is reported there.
    if (found.size() > 1)
        found[1]->Fail("'" + std::string(keyword) + "' is given twice");
    return Arguments(*found.front());
}

void Definition::RefuseUntaken() const {
    for (const Statement* candidate : BodiesOf(parts)) {
        // Fail does not return, so only the first unknown statement is reported.
        if (!m_taken.contains(candidate))
            candidate->Fail("unknown statement '" + AnsiToUtf8(candidate->Keyword()) + "' in a " + statement.Keyword());
    }
}

void Definition::AddBlock(uint16_t type, Bytes data, size_t volume) {
    // A block of exactly 65535 bytes still fits.
    if (data.size() > UINT16_MAX)
        Fail("block " + std::to_string(type) + " of " + name + " is larger than 65535 bytes");
    // Each volume has its own map, so the same type may occur once in volume 0 and once in volume
    // 1. emplace leaves an existing block as it is and answers false.
    if (!(volume == 0 ? blocks : furtherVolumes[volume]).emplace(type, std::move(data)).second)
        Fail("block " + std::to_string(type) + " of " + name + " is defined twice");
}

const Field* Definition::FindField(std::string_view fieldName) const {
    return FindNamed(fields, fieldName);
}

const Line* Definition::FindLine(std::string_view lineName) const {
    return FindNamed(lines, lineName);
}

Definition* Definition::FindForm(std::string_view formName) const {
    // The definition's own set comes first, so its form hides a common form of the same name.
    Definition* own = project.FindForm(setName, formName);
    return own ? own : project.FindForm(kSetOfCommonForms, formName);
}

const Field& Definition::GetField(const std::string& fieldName, const Location& where) const {
    const Field* field = FindField(fieldName);
    if (!field)
        throw CompileError(where, "form " + name + " has no field " + fieldName);
    return *field;
}

const Line& Definition::GetLine(const std::string& lineName, const Location& where) const {
    const Line* line = FindLine(lineName);
    if (!line)
        throw CompileError(where, "form " + name + " has no line " + lineName);
    return *line;
}

Definition& Definition::GetForm(const std::string& formName, const Location& where) const {
    Definition* form = FindForm(formName);
    if (!form)
        throw CompileError(where, "set " + setName + " has no form " + formName);
    return *form;
}

const Field& Definition::ReadField(Arguments& arguments) const {
    const Location where = arguments.Peek().where;
    return GetField(arguments.Name(), where);
}

const Line& Definition::ReadLine(Arguments& arguments) const {
    const Location where = arguments.Peek().where;
    return GetLine(arguments.Name(), where);
}

Definition& Definition::ReadForm(Arguments& arguments) const {
    const Location where = arguments.Peek().where;
    return GetForm(arguments.Name(), where);
}

const Field& Definition::ReadFieldOn(const Line& line, Arguments& arguments) const {
    const Field& field = ReadField(arguments);
    // Line indexes start at 1 and a field on no line has 0, so such a field fails here too.
    if (field.line != line.index)
        arguments.Fail("field " + field.name + " is not on line " + line.name);
    return field;
}

std::vector<uint16_t> Definition::VisibleColumns(const Line& line) const {
    std::vector<uint16_t> columns;
    // Both ends count: with fields 4 to 6 and 5 hidden, the answer is 4 and 6.
    for (uint16_t index = line.firstField; index <= line.lastField; ++index) {
        if (FieldAt(index).IsVisible())
            columns.push_back(index);
    }
    return columns;
}

Definition* Project::FindSet(std::string_view name) const {
    for (const auto& definition : definitions) {
        if (definition->isSet && definition->name == name)
            return definition.get();
    }
    return nullptr;
}

Definition* Project::FindForm(std::string_view setName, std::string_view name) const {
    for (const auto& definition : definitions) {
        // The setName of a set is its own name. Without the isSet test, a search for form "A" in
        // set "A" could answer the set itself.
        if (!definition->isSet && definition->name == name && definition->setName == setName)
            return definition.get();
    }
    return nullptr;
}

} // namespace formc
