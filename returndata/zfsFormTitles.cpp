// What a form is called on the screen, and the fields that hold the titles of copies and itemizations.

#include "returndata/zfsForm.h"

#include "formdefs/zfdEngineServices.h"

namespace {

constexpr size_t kMaxParentTitleLength = 80;

zccString TitleString(zccStatus& status, uint16_t id) {
    const zccString text = LoadEngineString(id);
    if (status == kStatusOk && text.IsEmpty())
        status = kStatusOutOfMemory;
    return text;
}

zccString TitleOf(const zfdFormDef& definition, bool longTitle) {
    zccString title = longTitle ? definition.GetLongTitle() : zccString();
    title.TrimRight();
    if (title.IsEmpty())
        title = definition.GetTitle();
    title.TrimRight();
    return title;
}

zccNameKey TitleFieldName(const zfdFormDef* definition) {
    return definition ? zccNameKey(definition->GetHeaderString(zfdFormHeader::kTitleField)) : zccNameKey();
}

} // namespace

zccString zfsForm::GetDisplayName(zccStatus& status, bool longTitle, bool withParents) const {
    if (status == kStatusOk && !m_definition)
        status = kStatusNoObject;
    if (status != kStatusOk)
        return {};
    zccString name = withParents && m_parent ? m_parent->GetDisplayName(status, longTitle, true) : zccString();
    if (!IsItemization()) {
        name += name.IsEmpty() ? "" : " -- ";
        name += TitleOf(*m_definition, longTitle);
    } else if (m_parent) {
        const zccString label = m_parent->GetFieldLabel(status, m_parentField, m_parentRow);
        if (!label.IsEmpty())
            name += "/" + label.ToStdString() + " " + TitleString(status, zfdStringId::kItemizationTitle).CStr();
    }
    if (m_copyNumber != 0 && !name.IsEmpty())
        name += " (" + GetCopyTitle(status).ToStdString() + ")";
    return name;
}

zccString zfsForm::GetDisplayNameWithTitle(zccStatus& status, bool longTitle) const {
    zccString name = GetDisplayName(status, longTitle, true);
    if (name.IsEmpty() || (!longTitle && m_definition->HasLongTitle()))
        return name;
    const zccString subtitle = m_definition->GetHeaderText8();
    if (!subtitle.IsEmpty())
        name += ": " + subtitle.ToStdString();
    return name;
}

zccString zfsForm::GetFieldLabel(zccStatus& status, uint16_t field, uint16_t row) const {
    if (status != kStatusOk || field == 0 || !m_definition)
        return {};
    zccString label = m_definition->GetFieldDescription(field);
    if (row != 0) {
        zccString rowLabel;
        status = GetRowLabel(field, row, rowLabel);
        label += "-" + rowLabel.ToStdString();
    }
    return label;
}

zccString zfsForm::GetCopyTitle(zccStatus& status) const {
    zccString title;
    const zfsFieldCell* cell = FindCell(FindField(TitleFieldName(m_definition)));
    if (status == kStatusOk && cell)
        status = cell->GetValue().Format(title, kFormatDisplay, cell->GetKind());
    return title.IsEmpty() ? TitleString(status, zfdStringId::kUntitledCopy) : title;
}

zccStatus zfsForm::SetCopyTitle(zccTextView title, bool countChange, bool onlyWhenEmpty) {
    const zccNameKey fieldName = TitleFieldName(m_definition);
    zccStatus status = fieldName.IsBlank() ? kStatusNoSuchResource : kStatusOk;
    const uint16_t field = FindFieldByName(status, fieldName);
    const uint8_t type = GetFieldType(status, field);
    if (status != kStatusOk || (onlyWhenEmpty && FindCell(field)))
        return status;
    zfsValuePtr value = MakeValueFromText(status, type, title);
    return status == kStatusOk ? SetFieldValue(field, 0, std::move(value), {.countChange = countChange}) : status;
}

zccString zfsForm::BuildDefaultTitle(zccStatus& status) const {
    zccString title;
    title.AssignReplaced(TitleString(status, zfdStringId::kUntitledCopy), ">",
                         " " + std::to_string(m_copyNumber) + ">");
    return title;
}

bool zfsForm::HasCopyTitle() const {
    return m_definition && (m_kind == zfdFormKind::kAttachment ||
                            (m_kind == zfdFormKind::kAssociated && m_definition->GetMaxCopies() != 1));
}

zccStatus zfsForm::SetDefaultTitle(bool onlyWhenEmpty) {
    if (!HasCopyTitle() || TitleFieldName(m_definition).IsBlank())
        return kStatusOk;
    zccStatus status = kStatusOk;
    const zccString title = BuildDefaultTitle(status);
    return status == kStatusOk ? SetCopyTitle(title, false, onlyWhenEmpty) : status;
}

uint16_t zfsForm::GetTitleFieldIndex() const {
    if (!HasCopyTitle())
        return 0;
    if (!m_titleField)
        m_titleField = FindField(TitleFieldName(m_definition));
    return *m_titleField;
}

void zfsForm::SetTitleFieldIndex(uint16_t field) {
    m_titleField = field != 0 ? std::optional(field) : std::nullopt;
}

zccStatus zfsForm::SetParentFieldTitle(const zfsForm& parent) {
    const uint16_t field = FindField(kParentTitleFieldName);
    if (field == 0)
        return kStatusOk;
    zccStatus status = kStatusOk;
    zccString title = parent.GetDisplayName(status);
    title += title.IsEmpty() ? "" : "/";
    title += parent.GetFieldLabel(status, m_parentField, m_parentRow);
    zfsValuePtr value = MakeValueFromText(status, kTypeText, title.View().substr(0, kMaxParentTitleLength));
    return status == kStatusOk
               ? SetFieldValue(field, 0, std::move(value),
                               {.queueChange = false, .cellFlags = kCellCalculated, .countChange = false})
               : status;
}

zccStatus zfsForm::RefreshItemizationTitles() {
    zccStatus firstFailure = kStatusOk;
    for (zfsForm* child : m_children) {
        const zccStatus status =
            child->IsItemization() ? child->SetParentFieldTitle(*this) : child->RefreshItemizationTitles();
        if (firstFailure == kStatusOk)
            firstFailure = status;
    }
    return firstFailure;
}

zccStatus zfsForm::RefreshTitlesAfter(uint16_t changedField) {
    return HasChildForms() && changedField == GetTitleFieldIndex() ? RefreshItemizationTitles() : kStatusOk;
}
