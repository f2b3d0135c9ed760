/*
 * Converts between a form and its path. A search starts from the forms that bear the path's last
 * name and climbs their parents to check the other entries, so forms of the same name elsewhere in
 * the set are passed over.
 */
#include "calc/zCalcPath.h"

#include "calc/zCalcFormState.h"
#include "returndata/zfsForm.h"

#include <algorithm>

namespace {

// Whether the form is attached and hangs where the path says; its own entry is not compared.
bool HasParentsOf(const zfsForm& form, const zCalcFormPath& path) {
    const zfsForm* parent = form.GetParentForm();
    // Needs a path with at least one entry, which both callers make sure of.
    for (auto entry = path.rbegin() + 1; entry != path.rend(); ++entry, parent = parent->GetParentForm()) {
        if (!parent || parent->GetNameKey() != entry->name || parent->GetCopyNumber() != entry->copy)
            return false;
    }
    // The parents must end together with the path: a path of one entry does not match a form that
    // hangs under another.
    return !parent && zCalcFormState::Of(form);
}

} // namespace

zCalcFormPath BuildContextChain(const zfsForm& form) {
    zCalcFormPath chain;
    BuildContextChain(form, chain);
    return chain;
}

void BuildContextChain(const zfsForm& form, zCalcFormPath& chain) {
    chain.clear();
    for (const zfsForm* link = &form; link; link = link->GetParentForm())
        chain.push_back({link->GetNameKey(), link->GetCopyNumber()});
    // The links were gathered from the form upwards, but a path starts at the top.
    std::reverse(chain.begin(), chain.end());
}

zfsForm* CalcFindForm(const zfsFormSet& formSet, const zCalcFormPath& path) {
    if (path.empty())
        return nullptr;
    const std::span<zfsForm* const> named = formSet.FormsNamed(path.back().name);
    const uint16_t copy = path.back().copy;
    // This search relies on FormsNamed being in order of copy number.
    auto form = std::partition_point(named.begin(), named.end(),
                                     [copy](const zfsForm* other) { return other->GetCopyNumber() < copy; });
    // Forms under different parents can share a number: with copies 1, 2, 2, 3 and copy 2 wanted,
    // both middle ones are tried.
    for (; form != named.end() && (*form)->GetCopyNumber() == copy; ++form) {
        if (HasParentsOf(**form, path))
            return *form;
    }
    return nullptr;
}

std::vector<zfsForm*> CalcFindCopies(const zfsFormSet& formSet, const zCalcFormPath& path) {
    std::vector<zfsForm*> copies;
    if (path.empty())
        return copies;
    for (zfsForm* form : formSet.FormsNamed(path.back().name)) {
        if (HasParentsOf(*form, path))
            copies.push_back(form);
    }
    return copies;
}
