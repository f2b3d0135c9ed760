// A link field holds the copy number of the form it leads to; which form that is, the definition says. The linked
// form keeps a zfsLinkRecord for every field that leads to it.

#include "returndata/zfsForm.h"

#include "formdefs/zfdFieldBlocks.h"
#include "returndata/zfsLinkRecord.h"

namespace {

// A copy, so that the caller may delete records as it goes.
std::vector<zfsLinkRecord*> LinkRecordsOf(const zfsForm& form) {
    std::vector<zfsLinkRecord*> records;
    for (zfsFormMemberItem* item : form.GetLinkRecords())
        records.push_back(static_cast<zfsLinkRecord*>(item));
    return records;
}

} // namespace

zfsForm* zfsForm::FindLinkedForm(zccStatus& status, uint16_t field, uint16_t row) const {
    const zfsFieldCell* cell = FindCell(field, row);
    if (status != kStatusOk || !cell || cell->GetValue().GetType() != kTypeLink)
        return nullptr;
    zfdDefFixedBlock linkedNames(m_definition, zfdBlockType::kLinkedNames);
    zfdNamePairRecord target;
    if (linkedNames.Load() != kStatusOk || linkedNames.FindRecordByKey(field, target) != kStatusOk)
        return nullptr;
    return m_formSet.FindForm(target.GetFirstName(), static_cast<uint16_t>(cell->GetValue().GetPayload()));
}

bool zfsForm::DefinitionHasLinks(const zfdFormDef* definition) {
    zfdDefFixedBlock linkedNames(definition, zfdBlockType::kLinkedNames);
    return linkedNames.Load() == kStatusOk && linkedNames.Count() > 0;
}

zccStatus zfsForm::ResetLinkField(uint16_t field, uint16_t row, zfsForm* linkedForm) {
    zccStatus status = kStatusOk;
    if (GetFieldType(status, field) != kTypeLink)
        return status != kStatusOk ? status : kStatusNotLinkField;
    if (linkedForm && &linkedForm->m_formSet != &m_formSet)
        return kStatusNoOwningFormSet;
    DeleteLinkRecords(field, row);
    if (!linkedForm)
        return FindCell(field, row) ? SetFieldValue(field, row, nullptr) : kStatusOk;
    return (new zfsLinkRecord(status, *linkedForm, *this, field, row))->ApplyLinkValue();
}

// Every form is asked, not just the one the cell names: the cell may have been stored over since the link was made.
void zfsForm::DeleteLinkRecords(uint16_t field, uint16_t row) {
    for (const zfsForm* form : m_formSet.GetForms()) {
        while (zfsLinkRecord* record = form->FindLinkRecord(*this, field, row))
            delete record;
    }
}

void zfsForm::ForgetLinksFromHere() {
    for (const zfsForm* form : m_formSet.GetForms()) {
        for (zfsLinkRecord* record : LinkRecordsOf(*form)) {
            if (record->GetSourceForm() != this)
                continue;
            record->ForgetSource();
            delete record;
        }
    }
}

zccStatus zfsForm::RestoreLinks() {
    for (zfsLinkRecord* record : LinkRecordsOf(*this)) {
        if (const zccStatus status = record->ApplyLinkValue())
            return status;
    }
    return kStatusOk;
}

zfsLinkRecord* zfsForm::FindLinkRecord(const zfsForm& source, uint16_t field, uint16_t row) const {
    for (zfsLinkRecord* record : LinkRecordsOf(*this)) {
        if (record->GetSourceForm() == &source && record->GetSourceField() == field && record->GetSourceRow() == row)
            return record;
    }
    return nullptr;
}

zfsFormMemberItem* zfsForm::NewLinkRecord(zccStatus& status) {
    return status == kStatusOk ? new zfsLinkRecord(status, *this) : nullptr;
}
