#include "formview/zweFieldViewCell.h"

#include "formdefs/zfdFieldBlocks.h"
#include "formview/formviewconstants.h"
#include "formview/zweCellText.h"
#include "formview/zweFormHolder.h"
#include "foundation/zccString.h"
#include "returndata/zfsForm.h"

zweFieldViewCell::zweFieldViewCell(zccStatus& status, zccString& text, zweFormHolder& holder, uint16_t field,
                                   uint16_t row, uint16_t typingMode, uint16_t maxLength) {
    if (status == kStatusOk)
        status = Load(text, holder, field, row, typingMode, maxLength);
}

zccStatus zweFieldViewCell::Load(zccString& text, zweFormHolder& holder, uint16_t field, uint16_t row,
                                 uint16_t typingMode, uint16_t maxLength) {
    zfsValuePtr value;
    const zccStatus status = m_status.Bind(holder, field, row, value);
    return Finish(status, std::move(value), text, typingMode, maxLength);
}

zccStatus zweFieldViewCell::LoadFromCopy(zccString& text, zweFormCopy& copy, uint16_t field, uint16_t row,
                                         uint16_t typingMode, uint16_t maxLength) {
    zfsValuePtr value;
    const zccStatus status = m_status.BindCopy(copy, field, row, value);
    return Finish(status, std::move(value), text, typingMode, maxLength);
}

zccStatus zweFieldViewCell::Finish(zccStatus status, zfsValuePtr value, zccString& text, uint16_t typingMode,
                                   uint16_t maxLength) {
    if (status != kStatusOk)
        return status;
    const zfsForm& form = *m_status.GetForm();
    uint16_t field = 0;
    uint16_t row = 0;
    m_status.GetFieldRow(field, row);

    zfsBlock2160View block(form.GetDefinition());
    zfsBlock2160Record limits;
    status = block.Load();
    if (status == kStatusOk)
        status = block.GetRecord(field, limits);
    const bool hasLimits = status == kStatusOk;
    if (status != kStatusOk && status != kStatusNoSuchResource && status != kStatusKeyNotFound)
        return status;
    if (maxLength == 0 && hasLimits && limits.GetOptionalNumber())
        maxLength = *limits.GetOptionalNumber();

    status = Format(value.get(), text, m_attributes.GetType(), m_attributes.GetAttribute(), typingMode, maxLength);
    value.reset();
    if (status == kStatusOk && hasLimits)
        status = SetLimits(limits.GetMinimum(), limits.GetMaximum());
    if (status == kStatusOk)
        status = m_choices.Bind(form, field);
    return status;
}

void zweFieldViewCell::SetEstimatedMark(bool on) {
    m_status.SetEstimatedMark(on);
    m_attributes.SetDirty(1);
}

void zweFieldViewCell::NoteFirstEdit(const zweCellText& edit) {
    if (edit.HasEdit() && m_status.GetFirstEdit())
        m_status.DropSourceMarks();
}

zccStatus zweFieldViewCell::KeyTyped(std::string_view text, uint16_t start, uint16_t end, char character,
                                     zweCellText& edit) {
    const zccStatus status = zweInputViewCell::KeyTyped(text, start, end, character, edit);
    NoteFirstEdit(edit);
    return status;
}

zccStatus zweFieldViewCell::ReplaceSelection(std::string_view text, uint16_t start, uint16_t end,
                                             std::string_view inserted, zweCellText& edit) {
    const zccStatus status = zweInputViewCell::ReplaceSelection(text, start, end, inserted, edit);
    NoteFirstEdit(edit);
    return status;
}

zccStatus zweFieldViewCell::DeleteKey(std::string_view text, uint16_t start, uint16_t end, uint16_t direction,
                                      zweCellText& edit) {
    const zccStatus status = zweInputViewCell::DeleteKey(text, start, end, direction, edit);
    NoteFirstEdit(edit);
    return status;
}

zccStatus zweFieldViewCell::StoreValue(std::string_view text, uint16_t& code) {
    zfsValuePtr value;
    const zccStatus status = ParseText(text, code, value);
    if (status != kStatusOk)
        return status;
    if (code != kCodeAccepted && code != kCodeIncomplete)
        return kStatusOk;
    if (value && IsEstimatedMark())
        value->AddFlags(kAttributeEstimated);
    if (m_status.GetFirstEdit())
        m_status.DropSourceMarks();
    return m_status.StoreValue(value.get());
}

void zweSimpleViewCell::SetEstimatedMark(bool on) {
    m_attributes.SetFlag10(on);
}

zccStatus zweSimpleViewCell::MakeCheckValue(bool checked, zfsValuePtr& value) const {
    value.reset();
    if (!checked)
        return kStatusOk;
    value.reset(AllocValueCell());
    if (!value)
        return kStatusOutOfMemory;
    zccStatus status = kStatusOk;
    value->Init(status, m_attributes.GetType(), 1, m_attributes.GetFlags());
    return status;
}

zccStatus zweCheckBoxViewCell::Load(zweFieldViewCell& source, uint16_t field, uint16_t row, bool& hadValue) {
    m_source = &source;
    zfsValuePtr value;
    zccStatus status = kStatusOk;
    if (zweFormCopy* copy = source.GetCopy())
        status = m_status.BindCopy(*copy, field, row, value);
    else if (zweFormHolder* holder = source.GetForm())
        status = m_status.Bind(*holder, field, row, value);
    else
        status = kStatusNullArgument;
    hadValue = value != nullptr;
    return status;
}

zccStatus zweCheckBoxViewCell::StoreChecked(bool checked) {
    zfsValuePtr value;
    if (const zccStatus status = MakeCheckValue(checked, value); status != kStatusOk)
        return status;
    if (m_status.GetFirstEdit())
        m_status.DropSourceMarks();
    return m_status.StoreValue(value.get());
}
