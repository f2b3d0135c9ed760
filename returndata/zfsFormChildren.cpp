// The forms below a form: associated forms, and itemizations, which are bound to one field and row.

#include "returndata/zfsForm.h"

#include "returndata/zfsCalcServices.h"

#include <algorithm>

namespace {

template <typename Forms, typename Predicate>
zfsForm* FindFirst(const Forms& forms, Predicate matches) {
    const auto found = std::ranges::find_if(forms, matches);
    return found == forms.end() ? nullptr : *found;
}

bool IsBoundTo(const zfsForm& child, uint16_t field, uint16_t row) {
    return field != 0 && child.GetParentField() == field && child.GetParentRow() == row;
}

} // namespace

zfsForm* zfsForm::FindChildForm(const zccNameKey& name, uint16_t copyNumber) const {
    return FindCopy(FormsNamedIn(m_children, name), copyNumber);
}

zfsForm* zfsForm::FindChildFormByDefinition(const zfdFormDef& definition, uint16_t copyNumber) const {
    return FindChildForm(definition.GetName(), copyNumber);
}

zfsForm* zfsForm::FindFirstChildForm(const zccNameKey& name) const {
    const auto copies = FormsNamedIn(m_children, name);
    return copies.empty() ? nullptr : copies.front();
}

zfsForm* zfsForm::FindChildFormById(const zccNameKey& name, uint32_t formId) const {
    return FindFirst(FormsNamedIn(m_children, name), [&](const zfsForm* child) { return child->m_formId == formId; });
}

zfsForm* zfsForm::FindInParentChain(const zccNameKey& name) {
    zfsForm* form = this;
    while (form && form->m_name != name)
        form = form->m_parent;
    return form;
}

zfsForm* zfsForm::FindItemizationForm(uint16_t field, uint16_t row) const {
    return FindFirst(m_children,
                     [&](const zfsForm* child) { return child->IsItemization() && IsBoundTo(*child, field, row); });
}

zfsForm* zfsForm::FindChildAtField(uint16_t field, uint16_t row) const {
    return FindFirst(m_children, [&](const zfsForm* child) { return IsBoundTo(*child, field, row); });
}

uint16_t zfsForm::GetHighestChildCopyNumber(const zccNameKey& name) const {
    return HighestCopyNumberOf(FormsNamedIn(m_children, name));
}

uint16_t zfsForm::GetHighestChildCopyNumberByDefinition(const zfdFormDef& definition) const {
    return GetHighestChildCopyNumber(definition.GetName());
}

void zfsForm::DeleteChildAtField(uint16_t field, uint16_t row) {
    delete FindChildAtField(field, row);
}

zccStatus zfsForm::AttachToParent(zfsForm& parent, uint16_t field, uint16_t row) {
    if (m_parent)
        m_parent->m_children.RemovePtr(this);
    m_parent = &parent;
    m_parentField = field;
    m_parentRow = row;
    m_formSet.NoteFormsMoved();
    zccStatus status = parent.AddChild(*this);
    if (status == kStatusOk)
        status = parent.GetFieldName(field, m_parentFieldName);
    if (status == kStatusOk)
        status = SetParentFieldTitle(parent);
    zfsCalcServices* calc = m_formSet.GetCalcServices();
    return status == kStatusOk && calc ? calc->CalcQueueFormItems(*this, true) : status;
}

zccStatus zfsForm::MoveToParentRow(uint16_t row) {
    m_parent->m_children.RemovePtr(this);
    m_parentRow = row;
    m_parent->AddChild(*this);
    return SetParentFieldTitle(*m_parent);
}

// The form goes on knowing its parent: the engine asks for it while the form is destroyed.
void zfsForm::DetachFromParent(bool notify) {
    if (!m_parent->m_children.RemovePtr(this))
        return;
    if (m_kind == zfdFormKind::kAssociated)
        CloseCopyGap(FormsNamedIn(m_parent->m_children, m_name));
    if (notify && IsItemization())
        WithdrawItemizationTotal();
}

zccStatus zfsForm::WithdrawItemizationTotal() {
    m_parent->QueueComputingItem(m_parentField);
    const zfsFieldCell* total = m_parent->FindCell(m_parentField, m_parentRow, true);
    if (!total || !total->HasFlags(kCellItemized))
        return kStatusOk;
    // The messages about the total go with it; the change runs the parent's checks of the field again.
    if (zfsCalcServices* calc = m_formSet.GetCalcServices())
        calc->CalcRemoveFieldMessages(*m_parent, m_parentField, m_parentRow);
    return m_parent->SetFieldValue(m_parentField, m_parentRow, nullptr,
                                   {.cellFlags = static_cast<uint16_t>(total->GetFlags() & kCellOverridden)});
}
