#include "formview/zweInputFilter.h"

#include "formview/formviewconstants.h"
#include "formview/zweCellText.h"
#include "formview/zweInputViewCell.h"
#include "foundation/zccString.h"

uint16_t zweInputFilter::MaxLength() const {
    return m_owner.HasMaxLength() ? m_owner.GetMaxLength() : kNoMaxLength;
}

zccStatus zweInputFilter::FormatValue(const zfsValueCell* value, zccString& text, uint16_t& changed) {
    changed = 0;
    if (!value)
        return text.AssignText("");
    return value->Format(text, kFormatDisplay, m_owner.GetAttribute());
}

zccStatus zweInputFilter::ParseText(std::string_view text, uint16_t& code, zfsValuePtr& value) {
    value.reset();
    code = kCodeAccepted;
    if (text.empty())
        return kStatusOk;
    zfsValuePtr parsed(AllocValueCell());
    if (!parsed)
        return kStatusOutOfMemory;
    zccStatus status = kStatusOk;
    parsed->InitFromText(status, m_owner.GetValueType(), text);
    switch (status) {
    case kStatusOk:
        value = std::move(parsed);
        return kStatusOk;
    case kStatusOverflow:
        code = kCodeTooLarge;
        return kStatusOk;
    case kStatusInvalid:
        code = kCodeInvalid;
        return kStatusOk;
    default:
        return status;
    }
}

zccStatus zweInputFilter::TruncateText(uint16_t maxLength, std::string_view text, zweCellText& edit) {
    if (maxLength < text.size()) {
        edit.apply = 1;
        edit.SetRange(maxLength, static_cast<uint16_t>(text.size()));
        return edit.text.AssignText("");
    }
    return kStatusOk;
}

zccStatus zweInputFilter::DeleteKey(std::string_view text, uint16_t start, uint16_t end, uint16_t direction,
                                    zweCellText& edit) {
    if (direction > 1)
        return kStatusOk;
    const auto length = static_cast<uint16_t>(text.size());
    if (start == end) {
        if ((direction == 0 && end >= length) || (direction == 1 && start == 0)) {
            edit.refused = 1;
            return kStatusOk;
        }
        if (direction == 0)
            ++end;
        else
            --start;
    }
    edit.apply = 1;
    edit.SetRange(start, end);
    return edit.text.AssignText("");
}
