#include "formview/formviewconstants.h"
#include "formview/zweCellText.h"
#include "formview/zweInputFilter.h"
#include "formview/zweInputViewCell.h"
#include "foundation/chartable.h"
#include "foundation/zccDecimal.h"
#include "foundation/zccString.h"

#include <algorithm>
#include <string>

namespace {

// The longest number text that the filter works on.
constexpr size_t kLongestNumber = 254;

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

bool HasLetter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char character) { return CharIs(character, kCharLetter); });
}

// Below -1, equal 0, above 1; 0 when either is no number.
int CompareNumbers(const zfsValueCell& value, const zfsValueCell& bound) {
    zccDecimal first;
    zccDecimal second;
    if (value.ToDecimal(first) != kStatusOk || bound.ToDecimal(second) != kStatusOk)
        return 0;
    return first.CompareValue(second);
}

} // namespace

zccStatus zweNumericFilter::Init(const zweFilterContext&) {
    m_point = m_comma = m_decimals = 0;
    GetNumericFormat(m_owner.GetValueType(), m_owner.GetAttribute(), m_point, m_comma, m_decimals);
    return kStatusOk;
}

bool zweNumericFilter::NormalizeNumber(std::string& text) const {
    std::string kept;
    bool changed = false;
    bool hadComma = false;
    for (size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        if ((character == '-' && index == 0) || IsDigit(character) || (character == '.' && m_point)) {
            kept += character;
        } else if (character == ',' && m_comma && !hadComma) {
            hadComma = true;
            kept += character;
        } else if (character == ',') {
            changed = true;
            break;
        } else {
            changed = true;
        }
    }
    text = std::move(kept);
    return changed;
}

zccStatus zweNumericFilter::CleanPastedNumber(std::string& text, bool& dropped) {
    dropped = false;
    if (text.size() > kLongestNumber)
        return kStatusNotSupported;
    std::string kept;
    for (const char character : text) {
        if (IsDigit(character) || character == ',')
            kept += character;
        else
            dropped = true;
    }
    text = std::move(kept);
    return kStatusOk;
}

zccStatus zweNumericFilter::FormatValue(const zfsValueCell* value, zccString& text, uint16_t& changed) {
    zccStatus status = zweInputFilter::FormatValue(value, text, changed);
    if (status != kStatusOk)
        return status;
    if (text.Length() > kLongestNumber)
        return kStatusDoesNotFit;
    std::string normal = text.ToStdString();
    if (NormalizeNumber(normal)) {
        changed = 1;
        status = text.AssignText(normal);
    }
    return status;
}

zccStatus zweNumericFilter::ParseText(std::string_view text, uint16_t& code, zfsValuePtr& value) {
    if (HasLetter(text)) {
        value.reset();
        code = kCodeAmountError;
        return kStatusOk;
    }
    const zccStatus status = zweInputFilter::ParseText(text, code, value);
    if (status != kStatusOk || code != kCodeAccepted || !value)
        return status;
    if (m_owner.HasMinimum() && CompareNumbers(*value, m_owner.GetMinimum()) < 0)
        code = kCodeBelowMinimum;
    else if (m_owner.HasMaximum() && CompareNumbers(*value, m_owner.GetMaximum()) > 0)
        code = kCodeAboveMaximum;
    if (code != kCodeAccepted)
        value.reset();
    return kStatusOk;
}

zccStatus zweNumericFilter::KeyTyped(std::string_view text, uint16_t start, uint16_t end, char character,
                                     zweCellText& edit) {
    const auto length = static_cast<uint16_t>(text.size());
    if (m_owner.GetTypingMode() == kTypingOverstrike && start == end && end < length)
        ++end;
    edit.refused = 1;
    const size_t selected = start < end ? end - start : start - end;
    if (m_owner.HasMaxLength() && length <= m_owner.GetMaxLength() && length - selected + 1 > m_owner.GetMaxLength())
        return kStatusOk;
    if (start != end && !CharIs(character, kCharLetter))
        return InsertNumberText(text, std::min(start, end), std::max(start, end), std::string_view(&character, 1),
                                edit);

    // A letter stays where it was typed: "12x3" is no 123, and the entry is refused with the field's message when
    // it is stored. Signs and separators where none can stand are refused at once.
    const bool insert = IsDigit(character) || CharIs(character, kCharLetter) ||
                        (character == ',' && text.find(',') == std::string_view::npos) ||
                        (character == '-' && start == 0 && !text.starts_with('-'));
    if (!insert)
        return kStatusOk;
    edit.refused = 0;
    edit.apply = 1;
    edit.SetRange(std::min(start, end), std::max(start, end));
    return edit.text.AssignText(std::string_view(&character, 1));
}

zccStatus zweNumericFilter::ReplaceSelection(std::string_view text, uint16_t start, uint16_t end,
                                             std::string_view inserted, zweCellText& edit) {
    if (start > end)
        std::swap(start, end);
    end = std::min<uint16_t>(end, static_cast<uint16_t>(text.size()));
    start = std::min(start, end);
    if (m_owner.HasMaxLength() && text.size() <= m_owner.GetMaxLength() &&
        text.size() - (end - start) + inserted.size() > m_owner.GetMaxLength()) {
        edit.refused = 1;
        return kStatusOk;
    }
    if (inserted.empty()) {
        edit.apply = 1;
        edit.SetRange(start, end);
        return edit.text.AssignText("");
    }
    return InsertNumberText(text, start, end, inserted, edit);
}

zccStatus zweNumericFilter::InsertNumberText(std::string_view text, uint16_t start, uint16_t end,
                                             std::string_view inserted, zweCellText& edit) const {
    // A sign survives only where it can lead the number: replacing a selection that starts the text.
    const bool keepSign = start == 0 && start != end && inserted.starts_with('-');
    std::string cleaned(keepSign ? inserted.substr(1) : inserted);
    bool dropped = false;
    if (const zccStatus status = CleanPastedNumber(cleaned, dropped); status != kStatusOk)
        return status;
    if (keepSign)
        cleaned.insert(0, 1, '-');
    edit.refused = dropped;
    edit.apply = 1;

    const std::string result = std::string(text.substr(0, start)) + cleaned + std::string(text.substr(end));
    const size_t firstComma = result.find(',');
    const size_t secondComma = firstComma == std::string::npos ? firstComma : result.find(',', firstComma + 1);
    if (secondComma != std::string::npos) {
        edit.refused = 1;
        edit.SetRange(start, static_cast<uint16_t>(text.size()));
        const size_t keep = secondComma > start ? secondComma - start : 0;
        return edit.text.AssignText(std::string_view(result).substr(start, keep));
    }
    edit.SetRange(start, end);
    return edit.text.AssignText(cleaned);
}
