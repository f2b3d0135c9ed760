#include "returndata/zfsInputMask.h"

#include "formdefs/zfdEngineServices.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

using namespace zfdStringId;

constexpr char kPlace = ' ';
constexpr char kOptionalBlank = '_';

bool IsDigit(char character) {
    return CharIs(character, kCharDigit);
}

bool IsAllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsDigit);
}

bool MatchesAny(zccStatus& status, std::string_view text, std::initializer_list<uint16_t> maskIds) {
    for (const uint16_t id : maskIds) {
        zfsInputMask mask;
        if (status == kStatusOk)
            status = mask.Load(id);
        if (mask.Match(status, text, true))
            return true;
    }
    return false;
}

bool CheckSeparated(zccStatus& status, std::string_view text, std::initializer_list<size_t> separatorPositions,
                    std::initializer_list<uint16_t> maskIds) {
    if (IsAllDigits(text))
        return true;
    std::string digits(text);
    for (const size_t position : separatorPositions) {
        if (position < digits.size())
            digits[position] = '0';
    }
    return IsAllDigits(digits) && MatchesAny(status, text, maskIds);
}

// An empty entry must not turn into zeros, and a long number must not lose its end.
zccStatus LayOutDigits(zccString& text, uint16_t maskId) {
    if (text.IsEmpty())
        return kStatusOk;
    zfsInputMask mask;
    if (const zccStatus status = mask.Load(maskId))
        return status;
    text.KeepDigits();
    if (text.Length() <= mask.GetPlaceCount())
        mask.Apply(text);
    return kStatusOk;
}

} // namespace

zccStatus zfsInputMask::Load(uint16_t id) {
    zccStatus status = kStatusOk;
    m_mask = RequireEngineString(status, id);
    m_fill = id == kMaskPostcode || id == kMaskPhone || id == kMaskNineDigits || id == kMaskPhonePlain ? ' ' : '0';
    m_padRight = id >= kMaskIdPoints && id <= kMaskShortIdPlain && id != kMaskYear;
    return status;
}

size_t zfsInputMask::GetPlaceCount() const {
    return m_mask.CountChar(kPlace);
}

bool zfsInputMask::Match(zccStatus& status, std::string_view text, bool strict) const {
    zccString trimmed(text);
    trimmed.TrimLeft();
    trimmed.TrimRight();
    if (status != kStatusOk)
        return false;

    size_t position = 0;
    for (const char expected : m_mask.View()) {
        const char found = trimmed.CharAt(position);
        if (expected == kOptionalBlank) {
            position += found == ' ';
            continue;
        }
        if (expected == kPlace ? strict && found != '\0' && !IsDigit(found) : found != expected)
            return false;
        ++position;
    }
    return position >= trimmed.Length();
}

void zfsInputMask::Apply(zccString& text) const {
    if (m_padRight)
        text.PadRight(GetPlaceCount(), m_fill);
    else
        text.PadLeft(GetPlaceCount(), m_fill);

    std::string_view rest = text.View();
    std::string result;
    for (const char slot : m_mask.View()) {
        if (rest.find_first_not_of(' ') == std::string_view::npos)
            break;
        result += slot == kPlace ? rest.front() : slot == kOptionalBlank ? ' ' : slot;
        if (slot == kPlace || slot == rest.front())
            rest.remove_prefix(1);
    }
    text.AssignText(result);
}

bool CheckIdNumberFormat(zccStatus& status, std::string_view text) {
    return CheckSeparated(status, text, {3, 6}, {kMaskIdPoints, kMaskIdDashes});
}

bool CheckShortIdNumberFormat(zccStatus& status, std::string_view text) {
    return CheckSeparated(status, text, {2}, {kMaskShortIdPoint, kMaskShortIdDash});
}

bool CheckPhoneNumberFormat(zccStatus& status, std::string_view text) {
    return IsAllDigits(text) || MatchesAny(status, text, {kMaskPostcode, kMaskPhone, kMaskYear, kMaskPhonePlain});
}

bool CheckIdNumberFormatA(const char* text) {
    zccStatus status = kStatusOk;
    return CheckIdNumberFormat(status, zccTextView(text));
}

bool CheckIdNumberFormatB(const char* text) {
    zccStatus status = kStatusOk;
    return CheckShortIdNumberFormat(status, zccTextView(text));
}

zccStatus FormatIdNumber(zccString& text, uint8_t kind) {
    zccStatus status = kStatusOk;
    if (!CheckIdNumberFormat(status, text))
        return status;
    return LayOutDigits(text, kind == 1 ? kMaskIdPoints : kind == 2 ? kMaskIdPlain : kMaskIdDashes);
}

zccStatus FormatShortIdNumber(zccString& text, uint8_t kind) {
    zccStatus status = kStatusOk;
    if (!CheckShortIdNumberFormat(status, text))
        return status;
    return LayOutDigits(text, kind == 1 ? kMaskShortIdPoint : kind == 2 ? kMaskShortIdPlain : kMaskShortIdDash);
}

zccStatus FormatPhoneNumber(zccString& text, uint8_t kind) {
    constexpr uint16_t kMaskOfKind[] = {kMaskPostcode, kMaskPhone, kMaskYear, kMaskNineDigits, kMaskPhonePlain};
    zccStatus status = kStatusOk;
    if (!CheckPhoneNumberFormat(status, text))
        return status != kStatusOk ? status : kStatusTagMismatch;
    return kind >= 1 && kind <= std::size(kMaskOfKind) ? LayOutDigits(text, kMaskOfKind[kind - 1]) : kStatusOk;
}
