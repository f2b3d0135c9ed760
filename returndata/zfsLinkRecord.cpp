#include "returndata/zfsLinkRecord.h"

#include "returndata/zfsForm.h"

zfsLinkRecord::zfsLinkRecord(zccStatus& status, zfsForm& owner) : zfsFormMemberItem(status, &owner) {}

zfsLinkRecord::zfsLinkRecord(zccStatus& status, zfsForm& owner, zfsForm& source, uint16_t field, uint16_t row)
    : zfsFormMemberItem(status, &owner), m_source(&source), m_field(field), m_row(row) {}

zfsLinkRecord::~zfsLinkRecord() {
    // In a form set that is closing the source may be gone already.
    if (!LinkedForm().GetFormSet()->IsClosing())
        ClearLinkValue();
}

zfsForm& zfsLinkRecord::LinkedForm() const {
    return *static_cast<zfsForm*>(GetOwner());
}

zccStatus zfsLinkRecord::GetReference(zfsFieldLocation& location) {
    const zfsForm* source = GetSourceForm();
    if (!source)
        return kStatusNoObject;
    location = {source->GetNameKey(), source->GetFormId(), {}, m_row};
    return source->GetFieldName(m_field, location.fieldName);
}

zccStatus zfsLinkRecord::SetReference(const zfsFieldLocation& location) {
    m_pending = location;
    return Resolve();
}

zccStatus zfsLinkRecord::Resolve() {
    if (!m_pending)
        return kStatusOk;
    m_source = nullptr;
    m_field = m_row = 0;
    zfsForm* source = LinkedForm().GetFormSet()->FindFormByNameAndId(m_pending->formName, m_pending->formId);
    if (!source)
        return kStatusFormDefNotFound;

    zccStatus status = kStatusOk;
    const uint16_t field = source->FindFieldByName(status, m_pending->fieldName);
    // The reference comes from a file: it must not get a record to write into a field that is no link.
    if (source->GetFieldType(status, field) != kTypeLink)
        return status != kStatusOk ? status : kStatusNotLinkField;
    m_source = source;
    m_field = field;
    m_row = m_pending->row;
    m_pending.reset();
    return m_source->FindCell(m_field, m_row, true) ? kStatusOk : ApplyLinkValue();
}

zfsForm* zfsLinkRecord::GetSourceForm() {
    Resolve();
    return m_source;
}

uint16_t zfsLinkRecord::GetSourceField() {
    Resolve();
    return m_field;
}

uint16_t zfsLinkRecord::GetSourceRow() {
    Resolve();
    return m_row;
}

zccStatus zfsLinkRecord::ApplyLinkValue() {
    zfsForm* source = GetSourceForm();
    return source ? source->SetFieldValue(m_field, m_row, MakeValue(kTypeLink, LinkedForm().GetCopyNumber()))
                  : kStatusOk;
}

zccStatus zfsLinkRecord::ClearLinkValue() {
    zfsForm* source = GetSourceForm();
    return source ? source->SetFieldValue(m_field, m_row, nullptr) : kStatusOk;
}
