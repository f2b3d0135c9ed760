#include "returndata/zfsFieldTarget.h"

#include "formdefs/zfdFieldBlocks.h"
#include "returndata/zfdFormLineCursor.h"
#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsForm.h"

#include <utility>

namespace {

zfdLineStop FirstStopOf(zccStatus& status, zfsForm& form) {
    std::optional<zfdLineStop> stop;
    const zccStatus walked = zfdFormLineCursor(form).First(stop);
    // A form without an order of entry can still be opened.
    if (walked != kStatusNoSuchResource)
        status = walked;
    return stop.value_or(zfdLineStop{});
}

} // namespace

zfdFormDef* zfsFieldTarget::FindTargetDefinition(zccStatus& status, const zfsForm& form, uint16_t field,
                                                 uint16_t& targetField) {
    targetField = 0;
    zfdDefFixedBlock linkedNames(form.GetDefinition(), zfdBlockType::kLinkedNames);
    zfdNamePairRecord names;
    if (status != kStatusOk || linkedNames.Load() != kStatusOk ||
        linkedNames.FindRecordByKey(field, names) != kStatusOk || names.GetFirstName().IsBlank())
        return nullptr;
    zfdFormDef* definition = form.GetFormSet()->FindFormDef(names.GetFirstName());
    if (!definition) {
        status = kStatusFormDefNotFound;
        return nullptr;
    }
    const zfdTableLock lock(*definition);
    status = lock.GetStatus();
    targetField = definition->FindField(names.GetSecondName());
    return status == kStatusOk ? definition : nullptr;
}

void zfsFieldTarget::Resolve(zccStatus& status, uint16_t kinds) {
    if (status != kStatusOk || std::exchange(m_resolved, true))
        return;
    if ((kinds & kItemization) && HasItemization()) {
        m_kind = kItemization;
        return;
    }
    const bool isLink = (kinds & kLinkedCopy) && m_form.GetFieldType(status, m_field) == kTypeLink;
    if (!isLink && !(kinds & kAssociatedCopy))
        return;
    zfdFormDef* target = FindTargetDefinition(status, m_form, m_field, m_targetField);
    if (!target) {
        if (isLink && status == kStatusOk)
            status = kStatusNoLinkTarget;
        return;
    }
    zfsFormSet& formSet = *m_form.GetFormSet();
    const uint16_t copyNumber = zfsCopyChooser::NumbersItsCopies(*target) ? m_row : 0;
    status = isLink ? m_chooser.BindLinkField(formSet, *target, m_form, m_field, m_row)
                    : m_chooser.Fill(formSet, m_form, *target, m_index, copyNumber);
    if (status == kStatusOk)
        m_kind = isLink ? kLinkedCopy : kAssociatedCopy;
}

zfsForm* zfsFieldTarget::GetTargetForm(zccStatus& status, uint16_t kinds, uint16_t& targetField, uint16_t& targetRow) {
    Resolve(status);
    targetField = targetRow = 0;
    zfsForm* target = nullptr;
    if (status != kStatusOk)
        return nullptr;
    if (m_kind != kItemization && (m_kind & kinds)) {
        target = m_chooser.Apply(status);
        targetField = m_targetField;
    } else if (kinds & kItemization) {
        target = CreateItemization(status);
        if (status == kStatusNotItemizable)
            status = kStatusOk;
    }
    if (!target || status != kStatusOk)
        return nullptr;

    if (targetField != 0) {
        targetRow = FindTargetRow(status, *target);
    } else {
        const zfdLineStop first = FirstStopOf(status, *target);
        targetField = first.field;
        targetRow = first.row;
    }
    return target;
}

uint16_t zfsFieldTarget::FindTargetRow(zccStatus& status, const zfsForm& target) const {
    const uint16_t line = target.GetFieldLine(status, m_targetField);
    if (line == 0)
        return 0;
    // From a continuation form back to the row it stands for.
    const uint16_t copyNumber = m_form.GetCopyNumber();
    if (copyNumber != 0 && target.GetTableRowForm(status, line, copyNumber) == &m_form)
        return copyNumber;
    // The other way, the row has gone into the choice of the copy.
    return m_row != 0 && !IsMasterOf(status, target) ? m_row : 1;
}

bool zfsFieldTarget::IsMasterOf(zccStatus& status, const zfsForm& target) const {
    const zfdFormDef& definition = *target.GetDefinition();
    zccNameKey lineName;
    return zccNameKey(definition.GetHeaderString(zfdFormHeader::kMasterForm)) == m_form.GetNameKey() &&
           m_form.GetLineKey(m_form.GetFieldLine(status, m_field), lineName) == kStatusOk &&
           zccNameKey(definition.GetHeaderString(zfdFormHeader::kMasterLine)) == lineName;
}

bool zfsFieldTarget::HasItemization() const {
    return m_form.FindItemizationForm(m_field, m_row) != nullptr;
}

zfdFormDef* zfsFieldTarget::FindItemizationDefinition(zccStatus& status) const {
    if (!m_form.IsItemizedField(status, m_field, m_row) && status == kStatusOk)
        status = kStatusNotItemizable;
    zccNameKey name;
    if (GetItemizationFormName(m_form.GetFieldType(status, m_field), name) != kStatusOk)
        return nullptr;
    return m_form.GetFormSet()->FindFormDef(name);
}

zfsForm* zfsFieldTarget::CreateItemization(zccStatus& status) {
    zfsForm* itemization = status == kStatusOk ? m_form.FindItemizationForm(m_field, m_row) : nullptr;
    if (const zfdFormDef* definition = itemization ? nullptr : FindItemizationDefinition(status))
        itemization = zfsForm::zfsFormForParentField(status, m_form, definition->GetName(), m_field, m_row);
    if (itemization)
        m_kind = kItemization;
    return itemization;
}
