#include "formview/zweInputViewCell.h"

#include "formview/formviewconstants.h"
#include "formview/zweCellText.h"
#include "formview/zweInputFilter.h"
#include "foundation/zccString.h"
#include "returndata/zfsFieldType.h"

namespace {

// The longest identification number, with its separators.
constexpr uint16_t kIdNumberLength = 11;

} // namespace

zweInputViewCell::zweInputViewCell()
    : m_textFilter(std::make_unique<zweTextFilter>(*this)),
      m_maskFilter(std::make_unique<zweMaskFilter>(*this)),
      m_numericFilter(std::make_unique<zweNumericFilter>(*this)) {}

zweInputViewCell::~zweInputViewCell() = default;

const zweFilterContext& zweInputViewCell::FilterContext() {
    static const zweFilterContext s_context;
    return s_context;
}

void zweInputViewCell::SetEstimatedMark(bool on) {
    m_attributes.SetFlag10(on);
    m_attributes.SetDirty(1);
}

zccStatus zweInputViewCell::ParseText(std::string_view text, uint16_t& code, zfsValuePtr& value) {
    code = kCodeAccepted;
    value.reset();
    return m_activeFilter ? m_activeFilter->ParseText(text, code, value) : kStatusNotSupported;
}

zccStatus zweInputViewCell::SetMaxLength(uint16_t maxLength, std::string_view text, zweCellText& edit) {
    m_hasMaxLength = 1;
    m_maxLength = maxLength;
    return m_activeFilter ? m_activeFilter->TruncateText(maxLength, text, edit) : kStatusOk;
}

bool zweInputViewCell::NoteEdit(const zweCellText& edit) {
    if (!edit.HasEdit())
        return false;
    m_attributes.SetDirty(1);
    return true;
}

zccStatus zweInputViewCell::KeyTyped(std::string_view text, uint16_t start, uint16_t end, char character,
                                     zweCellText& edit) {
    if (!m_activeFilter)
        return kStatusNotSupported;
    const zccStatus status = m_activeFilter->KeyTyped(text, start, end, character, edit);
    NoteEdit(edit);
    return status;
}

zccStatus zweInputViewCell::ReplaceSelection(std::string_view text, uint16_t start, uint16_t end,
                                             std::string_view inserted, zweCellText& edit) {
    if (!m_activeFilter)
        return kStatusNotSupported;
    const zccStatus status = m_activeFilter->ReplaceSelection(text, start, end, inserted, edit);
    NoteEdit(edit);
    return status;
}

zccStatus zweInputViewCell::DeleteKey(std::string_view text, uint16_t start, uint16_t end, uint16_t direction,
                                      zweCellText& edit) {
    if (!m_activeFilter)
        return kStatusNotSupported;
    const zccStatus status = m_activeFilter->DeleteKey(text, start, end, direction, edit);
    NoteEdit(edit);
    return status;
}

zccStatus zweInputViewCell::Format(const zfsValueCell* value, zccString& text, uint8_t type, uint8_t attribute,
                                   uint16_t typingMode, uint16_t maxLength) {
    m_attributes.Init(type, attribute, value ? value->GetFlags() : 0);
    if (value) {
        m_attributes.SetFlag04(false);
        m_attributes.SetDirty(0);
    }
    m_typingMode = typingMode;
    m_maxLength = maxLength;
    m_hasMaxLength = maxLength != 0;
    m_checkMinimum = m_checkMaximum = 0;
    if (type == kTypeIdNumber || (type == kTypeShortIdNumber && attribute != 3))
        SetMaxLengthSetting(kIdNumberLength);

    switch (GetFilterKind(type)) {
    case kFilterMask:
        m_activeFilter = m_maskFilter.get();
        break;
    case kFilterNumeric:
        m_activeFilter = m_numericFilter.get();
        break;
    case kFilterText:
        m_activeFilter = m_textFilter.get();
        break;
    default:
        // Check boxes, links and buttons have editors of their own and are never typed into.
        m_activeFilter = nullptr;
        return text.AssignText("");
    }
    zccStatus status = m_activeFilter->Init(FilterContext());
    uint16_t changed = 0;
    if (status == kStatusOk)
        status = m_activeFilter->FormatValue(value, text, changed);
    if (changed)
        m_attributes.SetDirty(1);
    return status;
}

zccStatus zweInputViewCell::SetLimits(std::optional<int32_t> minimum, std::optional<int32_t> maximum) {
    zccStatus status = kStatusOk;
    const uint8_t type = m_attributes.GetType();
    if (minimum) {
        m_minimum.SetRaw(status, type, *minimum);
        m_checkMinimum = status == kStatusOk;
    }
    if (maximum) {
        m_maximum.SetRaw(status, type, *maximum);
        m_checkMaximum = status == kStatusOk;
    }
    return status;
}
