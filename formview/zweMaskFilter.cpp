#include "formview/formviewconstants.h"
#include "formview/zweCellText.h"
#include "formview/zweInputFilter.h"
#include "formview/zweInputViewCell.h"
#include "foundation/zccString.h"
#include "returndata/zfsFieldType.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>

namespace {

// Masks as long as this are refused.
constexpr size_t kLongestMask = 40;
// A date field of a short mask gets room for "Various" and more.
constexpr uint16_t kDateFieldLength = 9;

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

bool IsDatePart(char character) {
    return character == 'D' || character == 'M' || character == 'Y';
}

bool IsPlace(char character) {
    return character == '#' || IsDatePart(character);
}

// A date of three separated parts ends in its year, which a user types with two digits or with four; one of day and
// month alone takes the default year.
bool HasYearOfTwoOrFourDigits(std::string_view text) {
    size_t parts = 0;
    for (size_t at = 0; at < text.size(); ++at)
        parts += IsDigit(text[at]) && (at == 0 || !IsDigit(text[at - 1]));
    if (parts < 3)
        return true;
    size_t digits = 0;
    while (digits < text.size() && IsDigit(text[text.size() - 1 - digits]))
        ++digits;
    return digits == 2 || digits == 4;
}

} // namespace

zccStatus zweMaskFilter::Init(const zweFilterContext&) {
    zccStatus status = m_mask.AssignText("");
    if (status == kStatusOk)
        status = m_separators.AssignText("");
    m_strict = m_kind = 0;
    if (status == kStatusOk)
        status = GetMaskFormat(m_owner.GetValueType(), m_owner.GetAttribute(), m_mask, m_separators, m_strict, m_kind);
    if (m_owner.GetValueType() == kTypeDate && m_owner.GetAttribute() != 3 &&
        (!m_owner.HasMaxLength() || m_owner.GetMaxLength() <= 8) && m_mask.Length() <= 8)
        m_owner.SetMaxLengthSetting(kDateFieldLength);
    return status;
}

bool zweMaskFilter::IsSeparator(char character) const {
    return character != '\0' && m_separators.FindChar(character) >= 0;
}

bool zweMaskFilter::MismatchesMask(std::string_view text) const {
    const std::string_view mask = m_mask.View();
    for (size_t index = 0; index < text.size(); ++index) {
        if (index >= mask.size())
            return true;
        if (IsPlace(mask[index]) ? !IsDigit(text[index]) : text[index] != mask[index])
            return true;
    }
    return false;
}

zccStatus zweMaskFilter::MaskMerge(std::string& text, uint16_t& caret, bool raw, bool& didNotFit, bool& changed) const {
    const std::string_view mask = m_mask.View();
    didNotFit = false;
    changed = false;
    if (mask.size() >= kLongestMask)
        return kStatusNotSupported;

    const std::string_view input = text;
    std::string output;
    size_t in = 0;
    size_t at = 0; // in the mask
    std::optional<size_t> newCaret;
    const auto noteCaret = [&] {
        if (!newCaret && in >= caret)
            newCaret = output.size();
    };
    // The digits of the date part that the output ends in, and that part's start in the mask.
    const auto digitsBefore = [&] {
        size_t count = 0;
        while (count < output.size() && count < at && IsDigit(output[output.size() - 1 - count]) &&
               mask[at - 1 - count] == mask[at])
            ++count;
        return count;
    };

    while (true) {
        noteCaret();
        const bool inputEnds = in >= input.size();
        const bool maskEnds = at >= mask.size();
        const char c = inputEnds ? '\0' : input[in];
        const char m = maskEnds ? '\0' : mask[at];

        if (!raw && !inputEnds && !maskEnds && IsSeparator(c) && IsDatePart(m) && in > 0 && IsDigit(input[in - 1])) {
            // A separator typed early closes the date part: "1." becomes "01.".
            size_t next = at;
            while (next < mask.size() && IsPlace(mask[next]))
                ++next;
            if (next < mask.size() && mask[next] == c) {
                const size_t written = digitsBefore();
                const size_t partStart = at - written;
                const size_t width = next - partStart;
                output.insert(output.size() - written, width - written, '0');
                output += c;
                at = next + 1;
                ++in;
                changed = true;
                continue;
            }
        }
        if (!inputEnds && !maskEnds && ((c == m && IsSeparator(m)) || (IsPlace(m) && IsDigit(c)))) {
            output += c;
            ++in;
            ++at;
            continue;
        }
        if (inputEnds)
            break;
        if (maskEnds) {
            didNotFit = true;
            changed = true;
            break;
        }
        changed = true;
        while (in < input.size() && !IsDigit(input[in])) {
            didNotFit = didNotFit || !raw;
            ++in;
            noteCaret();
        }
        if (in >= input.size())
            break;
        while (at < mask.size() && !IsPlace(mask[at]))
            output += mask[at++];
        if (at >= mask.size()) {
            didNotFit = true;
            break;
        }
        output += input[in++];
        ++at;
    }
    caret = static_cast<uint16_t>(newCaret.value_or(output.size()));
    if (changed)
        text = std::move(output);
    return kStatusOk;
}

zccStatus zweMaskFilter::FormatValue(const zfsValueCell* value, zccString& text, uint16_t& changed) {
    zccStatus status = zweInputFilter::FormatValue(value, text, changed);
    if (status != kStatusOk)
        return status;
    std::string merged = text.ToStdString();
    uint16_t caret = 0;
    bool didNotFit = false;
    bool mergeChanged = false;
    if ((status = MaskMerge(merged, caret, false, didNotFit, mergeChanged)) != kStatusOk)
        return status;
    if ((m_strict && didNotFit) || !mergeChanged)
        return kStatusOk;
    changed = 1;
    return text.AssignText(merged);
}

bool zweMaskFilter::IsInvalidIdNumber(std::string_view text) const {
    // Only a complete number of digits in the mask's places can be judged.
    if (text.size() != m_mask.Length() || text.size() < 3 || MismatchesMask(text))
        return false;
    const int area = (text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0');
    if (area < 1 || (area >= 650 && area <= 699) || (area >= 729 && area <= 899))
        return true;
    if (text == "999-99-9999")
        return true;
    return text.size() > 4 && text.substr(4) == "00-0000" && text[0] != '9';
}

zccStatus zweMaskFilter::ParseText(std::string_view text, uint16_t& code, zfsValuePtr& value) {
    const zccStatus status = zweInputFilter::ParseText(text, code, value);
    if (status != kStatusOk || code != kCodeAccepted || text.empty())
        return status;
    if (m_owner.GetValueType() == kTypeDate && !HasYearOfTwoOrFourDigits(text)) {
        // "15.03.196" is no year the user meant: the date is refused rather than stored in the year 196.
        code = kCodeInvalid;
        value.reset();
        return kStatusOk;
    }
    if (!m_strict) {
        if (text.size() < m_mask.Length())
            code = kCodeIncomplete;
        return kStatusOk;
    }
    if (MismatchesMask(text))
        return kStatusOk;
    if (m_kind == kMaskIdNumber && IsInvalidIdNumber(text)) {
        code = kCodeInvalidIdNumber;
        value.reset();
    }
    return kStatusOk;
}

zccStatus zweMaskFilter::ApplyEdit(std::string_view text, uint16_t start, uint16_t end, std::string_view inserted,
                                   bool raw, zweCellText& edit) const {
    assert(start <= end && end <= text.size());
    edit.refused = 1;
    edit.apply = 0;
    const size_t maximum = MaxLength();
    const bool alreadyLonger = text.size() > maximum;
    if (m_strict && MismatchesMask(text)) {
        if (!alreadyLonger && text.size() - (end - start) + inserted.size() > maximum)
            return kStatusOk;
        edit.refused = 0;
        edit.apply = 1;
        edit.SetRange(start, end);
        return edit.text.AssignText(inserted);
    }

    const std::string typed =
        std::string(text.substr(0, start)) + std::string(inserted) + std::string(text.substr(end));
    std::string merged = typed;
    uint16_t caret = static_cast<uint16_t>(start + inserted.size());
    const uint16_t typedCaret = caret;
    bool didNotFit = false;
    bool changed = false;
    if (const zccStatus status = MaskMerge(merged, caret, raw, didNotFit, changed); status != kStatusOk)
        return status;
    if (m_strict && didNotFit) {
        merged = typed;
        caret = typedCaret;
        didNotFit = false;
    }

    // Only the part that differs is replaced, so that the edit control keeps what stays.
    size_t same = 0;
    while (same < text.size() && same < merged.size() && text[same] == merged[same])
        ++same;
    size_t sameEnd = 0;
    while (sameEnd < text.size() - same && sameEnd < merged.size() - same &&
           text[text.size() - 1 - sameEnd] == merged[merged.size() - 1 - sameEnd])
        ++sameEnd;
    const std::string_view replacement = std::string_view(merged).substr(same, merged.size() - sameEnd - same);
    edit.refused = didNotFit;
    edit.apply = 1;
    edit.SetRange(static_cast<uint16_t>(same), static_cast<uint16_t>(text.size() - sameEnd));
    const zccStatus status = edit.text.AssignText(replacement);
    if (caret != same + replacement.size())
        edit.SetCaret(caret);
    return status;
}

zccStatus zweMaskFilter::KeyTyped(std::string_view text, uint16_t start, uint16_t end, char character,
                                  zweCellText& edit) {
    if (start > end)
        std::swap(start, end);
    const auto length = static_cast<uint16_t>(text.size());
    end = std::min(end, length);
    start = std::min(start, end);
    if (m_kind == kMaskDate && m_strict && start == 0 && end == length && (character == 'v' || character == 'V')) {
        edit.apply = 1;
        edit.SetRange(0, length);
        return edit.text.AssignText(std::string(1, character) + "arious");
    }

    bool raw = false;
    if (!m_strict || !MismatchesMask(text)) {
        if (IsSeparator(character) && end < length) {
            // A separator jumps over the rest of the part instead of being typed.
            const size_t separator = text.find_first_of(m_separators.View(), start);
            if (separator == std::string_view::npos) {
                edit.refused = 1;
                return kStatusOk;
            }
            edit.apply = 1;
            edit.SetRange(static_cast<uint16_t>(separator + 1), static_cast<uint16_t>(separator + 1));
            return edit.text.AssignText("");
        }
        if (start == end && end == length && length >= m_mask.Length()) {
            edit.refused = 1;
            return kStatusOk;
        }
        if (start == end && end < length && IsDigit(character) && m_owner.GetTypingMode() == kTypingInsert) {
            if (length >= m_mask.Length()) {
                edit.refused = 1;
                return kStatusOk;
            }
            raw = true;
        }
    }
    if (m_owner.GetTypingMode() == kTypingOverstrike && start == end && end < length)
        ++end;
    return ApplyEdit(text, start, end, std::string_view(&character, 1), raw, edit);
}

zccStatus zweMaskFilter::ReplaceSelection(std::string_view text, uint16_t start, uint16_t end,
                                          std::string_view inserted, zweCellText& edit) {
    if (start > end)
        std::swap(start, end);
    const auto length = static_cast<uint16_t>(text.size());
    end = std::min(end, length);
    start = std::min(start, end);
    if ((!m_strict || !MismatchesMask(text)) && start == end && end == length && length >= m_mask.Length()) {
        edit.refused = 1;
        return kStatusOk;
    }
    return ApplyEdit(text, start, end, inserted, false, edit);
}

zccStatus zweMaskFilter::DeleteKey(std::string_view text, uint16_t start, uint16_t end, uint16_t direction,
                                   zweCellText& edit) {
    if (direction > 1)
        return kStatusNotSupported;
    if (start > end)
        std::swap(start, end);
    const auto length = static_cast<uint16_t>(text.size());
    end = std::min(end, length);
    start = std::min(start, end);
    // The plain deletion says which characters go; the mask says what stands in their place.
    zweCellText range;
    if (const zccStatus status = zweInputFilter::DeleteKey(text, start, end, direction, range))
        return status;
    if (range.refused) {
        edit.refused = 1;
        return kStatusOk;
    }
    return ApplyEdit(text, range.firstEnd, range.secondEnd, "", !(m_strict && MismatchesMask(text)), edit);
}
