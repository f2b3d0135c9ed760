#include "returndata/zfsFormReparent.h"

#include "formdefs/zccTextListHandle.h"
#include "foundation/zccPersistentBase.h"
#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsForm.h"

namespace {

// An old form and the one that is to take its place.
struct Replacement {
    zfsForm* from;
    zfsForm* to;
};

std::vector<zccNameKey> SiblingNames(const zfdFormDef& definition) {
    std::vector<zccNameKey> names;
    zccNameListHandle list(&definition);
    zccNameKey name;
    if (list.Load() == kStatusOk) {
        while (list.NextName(name))
            names.push_back(name);
    }
    return names;
}

zccStatus CopyValues(zfsForm& from, zfsForm& to) {
    zccStatus status = kStatusOk;
    for (uint16_t number = 0; number < from.GetCellCount() && status == kStatusOk; ++number) {
        const zfsFieldCell& cell = *from.GetCellTable()->CellAt(number);
        if (!cell.HasValue() && !cell.HasFlags(kCellOverridden))
            continue;
        const uint16_t field = cell.GetFieldIndex();
        const uint16_t row = cell.GetRow();
        if (zfsForm* linked = from.FindLinkedForm(status, field, row))
            status = to.ResetLinkField(field, row, linked);
        zfsValuePtr value = from.GetFieldValue(status, field, row);
        if (status == kStatusOk)
            status =
                to.SetFieldValue(field, row, std::move(value), {.cellFlags = cell.GetFlags(), .groupRules = false});
    }
    return status;
}

// Builds the counterparts of the form and its associated forms below the parent. This is the part that can fail, and
// it leaves the old forms untouched.
void CopyTree(zccStatus& status, zfsForm& form, zfsForm& parent, std::vector<Replacement>& replacements) {
    if (status != kStatusOk)
        return;
    zfdFormDef* definition = zfsFormReparent::FindDefinitionForParent(form, *parent.GetDefinition());
    if (!definition) {
        status = kStatusFormDefNotFound;
        return;
    }
    // A form that stands for a row of a form that moves along stays with that row.
    const bool keepsNumber = !replacements.empty() && zfsCopyChooser::NumbersItsCopies(*definition);
    const uint16_t limit = definition->GetFormKind() == zfdFormKind::kMain ? 1 : definition->GetMaxCopies();
    if (!keepsNumber && limit != 0 && parent.GetHighestChildCopyNumberByDefinition(*definition) >= limit)
        status = kStatusCopyLimit;
    zfsForm* copy =
        zfsForm::zfsFormChildFromDefinition(status, parent, *definition, keepsNumber ? form.GetCopyNumber() : 0);
    if (!copy)
        return;
    replacements.push_back({&form, copy});
    status = CopyValues(form, *copy);
    for (zfsForm* child : form.GetChildren()) {
        if (!child->IsItemization())
            CopyTree(status, *child, *copy, replacements);
    }
}

// What is not copied but changes hands.
void HandOver(zccStatus& status, zfsForm& from, zfsForm& to) {
    for (zfsForm* child : std::vector(from.GetChildren().begin(), from.GetChildren().end())) {
        const zccStatus attached =
            child->IsItemization() ? child->AttachToParent(to, child->GetParentField(), child->GetParentRow()) : 0;
        status = status == kStatusOk ? attached : status;
    }
    for (const zfsRecordList* records : {&from.GetRecordList(), &from.GetKeyedRecordList()}) {
        for (zccPersistentBase* record : std::vector(records->begin(), records->end()))
            record->Rebind(status, nullptr, nullptr, &to, record->Key1(), record->Key2());
    }
    to.SetState(from.GetState());

    zfsFormSet& formSet = *from.GetFormSet();
    uint16_t field = 0;
    uint16_t row = 0;
    from.GetCursor(field, row);
    if (formSet.GetCurrentForm() == &from) {
        formSet.SetCurrentForm(&to);
        to.SetCursor(field, row);
    }
}

} // namespace

zfdFormDef* zfsFormReparent::FindDefinitionForParent(const zfsForm& form, const zfdFormDef& parent) {
    std::vector<zccNameKey> names = SiblingNames(*form.GetDefinition());
    names.push_back(form.GetNameKey());
    for (const zccNameKey& name : names) {
        zfdFormDef* sibling = form.GetFormSet()->FindFormDef(name);
        if (sibling && zfsCopyChooser::FindParentDefinition(*form.GetFormSet(), *sibling) == &parent)
            return sibling;
    }
    return nullptr;
}

void zfsFormReparent::CollectParents(zccStatus& status) {
    if (status == kStatusOk && !m_form->HasDefinitionFlag(zfdFormFlag::kMayChangeParent))
        status = kStatusParentFixed;
    if (status == kStatusOk)
        status = m_chooser.FillForReparent(*m_form->GetFormSet(), SiblingNames(*m_form->GetDefinition()));
    m_parentsCollected = status == kStatusOk;
}

zfsForm* zfsFormReparent::Run(zccStatus& status, zfsForm* newParent) {
    if (!newParent) {
        if (!m_parentsCollected)
            CollectParents(status);
        newParent = status == kStatusOk ? m_chooser.Apply(status) : nullptr;
    }
    if (status == kStatusOk && !newParent)
        status = kStatusFormDefNotFound;
    if (zfsForm* moved = status == kStatusOk ? MoveToParent(status, *newParent) : nullptr) {
        m_form = moved;
        m_parentsCollected = false;
    }
    return m_form;
}

zfsForm* zfsFormReparent::MoveToParent(zccStatus& status, zfsForm& parent) {
    std::vector<Replacement> replacements;
    CopyTree(status, *m_form, parent, replacements);
    if (status != kStatusOk) {
        if (!replacements.empty())
            delete replacements.front().to;
        return nullptr;
    }
    // From here on the new forms hold the only copy of what they were handed, so there is no way back.
    for (const Replacement& replacement : replacements)
        HandOver(status, *replacement.from, *replacement.to);
    delete m_form;
    return replacements.front().to;
}
