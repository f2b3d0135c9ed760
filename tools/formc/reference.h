#pragma once

// How a formula names a form, or a field or line of one:  FORM[copy]:CHILD[copy].MEMBER[rows]

#include "tools/formc/definition.h"

namespace formc {

// The formulas in brackets are kept as their places in the source, because the bytecode needs them in another order,
// and some of them twice.
struct PathStep {
    Definition* form = nullptr;
    std::optional<Arguments> copy;
    bool allCopies = false;              // [*]
    std::optional<uint16_t> copyCounter; // the variable that runs through them
};

using FormPath = std::vector<PathStep>;

struct Reference {
    bool IsOwn() const { return path.empty() && !inParent; }
    const Field& GetField() const { return form->GetField(member, where); }
    const Line& GetLine() const { return form->GetLine(member, where); }
    [[noreturn]] void Fail(const std::string& message) const { throw CompileError(where, message); }

    FormPath path;
    bool inParent = false;
    Definition* form = nullptr; // null for the parent of an itemization, which is not known in advance
    std::string member;
    std::optional<Arguments> rows;
    Location where;
};

// With `counting` the last form is named without a copy.
FormPath ReadFormPath(Definition& from, Arguments& arguments, bool counting = false);
Reference ReadReference(Definition& from, Arguments& arguments);
// Passes over "[...]" and answers the place just inside; nothing when no bracket opens here.
std::optional<Arguments> SkipBrackets(Arguments& arguments);

} // namespace formc
