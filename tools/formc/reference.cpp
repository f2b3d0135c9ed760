#include "tools/formc/reference.h"

namespace formc {
namespace {

bool HasCopies(const Definition& form) {
    if (form.kind != zfdFormKind::kAssociated)
        return form.kind == zfdFormKind::kAttachment;
    return form.maxCopies != 1 || (form.flags & zfdFormFlag::kFollowsMasterRows);
}

// A path starts at the top of the set, or at a child of the form whose formula it is in.
void CheckPlace(const Definition& from, const FormPath& before, const Definition& form, const Location& where) {
    if (form.kind == zfdFormKind::kItemization)
        throw CompileError(where, "an itemization is reached only through the field it fills");
    const bool associated = form.kind == zfdFormKind::kAssociated;
    if (before.empty() && associated && form.parentName != from.name)
        throw CompileError(where,
                           "form " + form.name + " is reached from here as " + form.parentName + ":" + form.name);
    if (!before.empty() && (!associated || form.parentName != before.back().form->name))
        throw CompileError(where, "form " + form.name + " does not belong to " + before.back().form->name);
}

// True at "NAME:", "NAME." and the same with a copy in brackets.
bool AtFormPath(Arguments arguments) {
    arguments.Name();
    SkipBrackets(arguments);
    return arguments.At(":") || arguments.At(".");
}

} // namespace

std::optional<Arguments> SkipBrackets(Arguments& arguments) {
    if (!arguments.Accept("["))
        return std::nullopt;
    const Arguments inside = arguments;
    for (int open = 1; open > 0; arguments.Next()) {
        if (arguments.AtEnd())
            arguments.Expected("']'");
        open += arguments.At("[") - arguments.At("]");
    }
    return inside;
}

FormPath ReadFormPath(Definition& from, Arguments& arguments, bool counting) {
    FormPath path;
    do {
        const Location where = arguments.Peek().where;
        PathStep step;
        step.form = &from.ReadForm(arguments);
        CheckPlace(from, path, *step.form, where);
        step.copy = SkipBrackets(arguments);
        step.allCopies = step.copy && step.copy->At("*") && step.copy->At("]", 1);
        const bool needsCopy = HasCopies(*step.form) && (!counting || arguments.At(":"));
        if (needsCopy != step.copy.has_value())
            throw CompileError(where,
                               "form " + step.form->name + (needsCopy ? " needs a" : " takes no") + " copy number");
        path.push_back(step);
    } while (arguments.Accept(":"));
    return path;
}

Reference ReadReference(Definition& from, Arguments& arguments) {
    Reference reference;
    reference.where = arguments.Peek().where;
    reference.form = &from;
    if (arguments.Accept("parent")) {
        reference.inParent = true;
        if (from.kind == zfdFormKind::kItemization)
            reference.form = nullptr;
        else if (from.kind == zfdFormKind::kAssociated)
            reference.form = &from.GetForm(from.parentName, reference.where);
        else
            reference.Fail("form " + from.name + " has no parent");
    } else if (AtFormPath(arguments)) {
        reference.path = ReadFormPath(from, arguments);
        reference.form = reference.path.back().form;
    }
    if (!reference.IsOwn())
        arguments.Expect(".");
    reference.member = arguments.Name();
    reference.rows = SkipBrackets(arguments);
    return reference;
}

} // namespace formc
