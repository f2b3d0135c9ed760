#include "calc/formpaths.h"

#include "returndata/zfsForm.h"

#include <algorithm>

namespace {

bool Names(const zCalcPathEntry& given, const zccNameKey& name, uint16_t copyNumber) {
    return given.name == name && (given.copy == 0 || given.copy == copyNumber);
}

zfsForm* FindChild(const zfsForm& parent, const zCalcPathEntry& entry) {
    return entry.copy == 0 ? parent.FindFirstChildForm(entry.name) : parent.FindChildForm(entry.name, entry.copy);
}

// The current form, one of its ancestors, or a child of one of those.
zfsForm* FindNearby(zfsForm& current, const zCalcPathEntry& entry) {
    for (zfsForm* form = &current; form; form = form->GetParentForm()) {
        if (zfsForm* child = FindChild(*form, entry))
            return child;
        if (Names(entry, form->GetNameKey(), form->GetCopyNumber()))
            return form;
    }
    return nullptr;
}

zfsForm* EnsureForm(zfsForm& reached, const zCalcPathEntry& entry, bool isFirst) {
    zfsFormSet& formSet = *reached.GetFormSet();
    zfdFormDef* definition = formSet.FindFormDef(entry.name);
    if (!definition)
        return nullptr;
    zccStatus status = kStatusOk;
    // What the calculation makes follows from what the return holds.
    zfsProgramMadeScope programMade(formSet);
    if (definition->GetFormKind() == zfdFormKind::kMain || definition->GetFormKind() == zfdFormKind::kAttachment) {
        zfsForm* form = entry.copy == 0 ? formSet.FindFirstForm(entry.name) : formSet.FindForm(entry.name, entry.copy);
        return form ? form : zfsForm::zfsFormFromDefinition(status, formSet, *definition, entry.copy);
    }
    zfsForm* form = isFirst ? FindNearby(reached, entry) : FindChild(reached, entry);
    if (form || definition->GetFormKind() != zfdFormKind::kAssociated)
        return form;
    return zfsForm::zfsFormChildFromDefinition(status, reached, *definition, entry.copy);
}

} // namespace

void CalcCompletePath(const zfsForm& current, zCalcFormPath& path, uint16_t firstKind, zCalcFormPath& chain) {
    if (firstKind == 0 || path.empty()) {
        path.clear();
        return;
    }
    if (firstKind == zfdFormKind::kMain || firstKind == zfdFormKind::kAttachment)
        return;

    BuildContextChain(current, chain);
    const auto start = std::find_if(chain.begin(), chain.end(),
                                    [&](const zCalcPathEntry& own) { return Names(path.front(), own.name, own.copy); });
    auto own = start;
    for (auto given = path.begin(); given != path.end() && own != chain.end(); ++given, ++own) {
        if (!Names(*given, own->name, own->copy))
            break;
        *given = *own;
    }
    path.insert(path.begin(), chain.begin(), start);
}

void CalcEnsureForms(zfsForm& current, const zCalcFormPath& path) {
    zfsForm* reached = &current;
    for (size_t i = 0; i < path.size() && reached; ++i)
        reached = EnsureForm(*reached, path[i], i == 0);
}

int32_t CalcCountCopies(const std::vector<zfsForm*>& copies) {
    if (!copies.empty() && copies.front()->HasDefinitionFlag(zfdFormFlag::kFollowsMasterRows))
        return HighestCopyNumberOf(copies);
    return static_cast<int32_t>(copies.size());
}
