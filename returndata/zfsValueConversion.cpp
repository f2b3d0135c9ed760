// Value cells from and to texts, decimals and dates.

#include "foundation/zccDate.h"
#include "foundation/zccDecimal.h"
#include "foundation/zccStream.h"
#include "foundation/zccString.h"
#include "platform/kernel/lines.h"
#include "returndata/zfsDateText.h"
#include "returndata/zfsDisplaySettings.h"
#include "returndata/zfsInputMask.h"
#include "returndata/zfsNumberText.h"
#include "returndata/zfsValueCell.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kMarkerStart = '~';
constexpr char kEstimateMarker = 'e';
constexpr char kErrorMarker = '!';
constexpr int32_t kCentsPerUnit = 100;

// Display kinds of numbers.
constexpr uint8_t kKindCompact = 1; // no grouping in amounts, no leading zero in decimals
constexpr uint8_t kKindUngrouped = 2;

enum TextFilter : uint8_t {
    kLettersAndBlanks = 1,
    kUpperCase,
    kUpperLettersAndBlanks,
    kUpperAlphanumerics,
    kLetters,
    kUpperLetters
};

zfsDisplaySettings SettingsOfMode(int mode) {
    if (mode == kFormatDisplay || mode == kFormatDisplayMarked)
        return GetActiveDisplaySettings();
    return {.cents = mode == kFormatForFile || mode == kFormatPlain, .grouping = mode == kFormatForFile};
}

void FilterText(zccString& text, uint8_t kind) {
    if (kind == kLettersAndBlanks || kind == kUpperLettersAndBlanks)
        text.KeepLetters(true);
    else if (kind == kLetters || kind == kUpperLetters)
        text.KeepLetters(false);
    else if (kind == kUpperAlphanumerics)
        text.KeepAlphanumerics(true);
    if (kind == kUpperCase || kind == kUpperLettersAndBlanks || kind == kUpperAlphanumerics || kind == kUpperLetters)
        text.MakeUpper();
}

// Turns a stored text into the one that is shown.
zccStatus FormatHeapText(zccString& text, uint8_t type, int mode, uint8_t kind) {
    if (IsDateType(type)) {
        if (kind == 0 || kind == GetDefaultDateKind(kTypeDate))
            return kStatusOk;
        const zccStatus status = ReformatDate(text, type, kind);
        return status == kStatusInvalid ? kStatusOk : status;
    }
    if (type == kTypeText || (type == kTypePhoneNumber && mode == kFormatPlain)) {
        FilterText(text, kind);
        return kStatusOk;
    }
    if (type == kTypePhoneNumber)
        return FormatPhoneNumber(text, kind);
    if (mode == kFormatForFile)
        return kStatusOk;
    return type == kTypeIdNumber ? FormatIdNumber(text, kind) : FormatShortIdNumber(text, kind);
}

void AppendWholeNumber(std::string& text, int32_t number, bool grouping) {
    zfsShownNumber shown;
    const std::string_view digits = ShowFixedPoint(shown, number, 0, grouping);
    text += digits.substr(0, digits.size() - 1);
}

// The comma stays, so that the amount lines up with those that show their cents.
uint8_t AppendWholeUnits(std::string& text, int32_t cents, bool grouping) {
    const int32_t remainder = std::abs(cents % kCentsPerUnit);
    const bool up = remainder >= kCentsPerUnit / 2;
    AppendFixedPoint(text, cents / kCentsPerUnit + (!up ? 0 : cents < 0 ? -1 : 1), 0, grouping);
    return up ? kValueRoundedUp : remainder != 0 ? kValueRoundedDown : 0;
}

// Appends the text of a value that is no text in a heap. Answers the flags that tell how the text was rounded.
uint8_t AppendPayload(std::string& text, uint8_t type, int32_t payload, int mode, uint8_t kind) {
    const auto [cents, grouping] = SettingsOfMode(mode);
    if (IsGroupHeadType(type))
        text += std::to_string(payload);
    else if (type == kTypeCheckMark)
        text += payload != 0 ? "X" : "";
    else if (type == kTypeInteger || type == kTypeLink)
        AppendWholeNumber(text, payload, grouping);
    else if (type == kTypeWholeAmount)
        AppendWholeNumber(text, payload, grouping && kind != kKindCompact && kind != kKindUngrouped);
    else if (type == kTypeAmount && !cents)
        return AppendWholeUnits(text, payload, grouping && kind != kKindCompact);
    else if (type == kTypeAmount)
        AppendFixedPoint(text, payload, GetValueTypeScale(type), grouping && kind != kKindCompact);
    else if (IsNumberType(type))
        AppendFixedPoint(text, payload, GetValueTypeScale(type), grouping, kind == kKindCompact);
    return 0;
}

bool TakeSuffix(std::string_view& text, std::string_view suffix) {
    const bool found = text.ends_with(suffix);
    if (found)
        text.remove_suffix(suffix.size());
    return found;
}

// Where the last "~" of the text is. A value written for a file mostly ends with it; a date has none, and the C
// library looks at many of its bytes at once where a search from the end would look at each.
size_t FindMarkerStart(std::string_view text) {
    if (text.empty())
        return std::string_view::npos;
    if (text.back() == kMarkerStart)
        return text.size() - 1;
    const void* const found = memrchr(text.data(), kMarkerStart, text.size() - 1);
    return found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : std::string_view::npos;
}

// The flags of the marker letters that follow a "~"; the first other character ends them.
uint8_t FlagsOfMarkers(std::string_view markers) {
    uint8_t flags = 0;
    for (const char marker : markers) {
        if (marker != kEstimateMarker && marker != kErrorMarker)
            break;
        flags |= marker == kEstimateMarker ? kValueEstimated : kValueInError;
    }
    return flags;
}

// Removes the markers from the end of the text and answers their flags.
uint8_t TakeMarkers(std::string_view& text, uint8_t type) {
    uint8_t flags = 0;
    if (const size_t start = FindMarkerStart(text); start != std::string_view::npos) {
        flags = FlagsOfMarkers(text.substr(start + 1));
        text = text.substr(0, start);
        return flags;
    }
    // A text that ends with a digit has no marks and nothing to trim, as most dates in a file.
    if (!text.empty() && CharIs(text.back(), kCharDigit))
        return flags;

    std::string_view rest = TrimmedRight(text);
    if (type == kTypeText) {
        if (TakeSuffix(rest, "???"))
            text = rest;
        return flags;
    }
    if (TakeSuffix(rest, "est") || TakeSuffix(rest, "e"))
        flags = kValueEstimated;
    if (!TakeSuffix(rest, "???"))
        TakeSuffix(rest, "?");
    text = TrimmedRight(rest);
    return flags;
}

// Turns a typed text into the one that is stored. The text is to be stored even when it is refused.
zccStatus PrepareHeapText(zccString& text, uint8_t type, bool keepDates) {
    if (IsDateType(type))
        return keepDates ? kStatusOk : NormalizeDate(text, type);
    if (type == kTypePhoneNumber)
        return text.KeepDigits();
    if (type == kTypeText)
        return kStatusOk;
    text.TrimRight();
    return type == kTypeIdNumber ? FormatIdNumber(text, 0) : FormatShortIdNumber(text, 0);
}

// The number type with as many places as the text's whole digits leave room for.
uint8_t TypeForAmountText(std::string_view text) {
    constexpr int kAmountDigits = 9;
    zccString wholeDigits(text.substr(0, text.find(',')));
    wholeDigits.KeepDigits();
    return GetTypeForScale(std::max(kAmountDigits - static_cast<int>(wholeDigits.Length()), 0));
}

bool MarksValues(int mode) {
    return mode == kFormatForFile || mode == kFormatDisplayMarked;
}

// The markers are those that PutMarkers puts.
static_assert(kMarkerStart == '~' && kEstimateMarker == 'e' && kErrorMarker == '!');

// The same appended, in one piece.
template <typename Text>
void AppendMarkers(Text& text, int mode, uint8_t flags) {
    if (!MarksValues(mode))
        return;
    std::array<char, 3> markers{kMarkerStart};
    size_t count = 1;
    if (flags & kValueEstimated)
        markers[count++] = kEstimateMarker;
    if (flags & kValueInError)
        markers[count++] = kErrorMarker;
    text += std::string_view(markers.data(), count);
}

} // namespace

zccStatus zfsValueCell::Format(zccString& text, int mode, uint8_t kind) const {
    if (!IsHeapValue()) {
        std::string shown;
        const zccStatus status = AppendFormatted(shown, mode, kind);
        text.AssignText(shown);
        return status;
    }
    text.AssignText(TextView());
    const zccStatus status = FormatHeapText(text, m_type, mode, kind);
    if (m_type != kTypeText)
        text.TrimRight();
    AppendMarkers(text, mode, m_flags);
    return status;
}

// A number, a text and a date of the default kind go straight into the text; other heap texts are shaped by Format.
zccStatus zfsValueCell::AppendFormatted(std::string& text, int mode, uint8_t kind) const {
    if (!IsHeapValue()) {
        // Digits and marks, with no space to trim.
        m_flags |= AppendPayload(text, m_type, m_payload, mode, kind);
        AppendMarkers(text, mode, m_flags);
        return kStatusOk;
    }
    if (IsStoredAsItStands() && kind == 0) {
        const std::string_view stored = TextView();
        const size_t start = text.size();
        text.resize(start + stored.size() + kMostMarkers);
        text.resize(static_cast<size_t>(PutStoredText(text.data() + start, stored, MarksValues(mode)) - text.data()));
        return kStatusOk;
    }
    zccString shaped;
    const zccStatus status = Format(shaped, mode, kind);
    text += shaped.View();
    return status;
}

zccStatus zfsValueCell::WriteText(zccStream& stream, uint8_t kind) const {
    zccString text;
    const zccStatus status = Format(text, kFormatForFile, kind);
    return status != kStatusOk ? status : stream.PutString(text).Status();
}

void zfsValueCell::SetText(zccStatus& status, uint8_t type, std::string_view text, uint8_t flags, bool markers) {
    if (status != kStatusOk)
        return;
    m_flags = flags;
    status = ParseValueText(type, text, markers, false);
}

zccStatus zfsValueCell::ParseText(std::string_view text) {
    if (IsNumberType(m_type) && ParsePlainNumber(text))
        return kStatusOk;
    return ParseValueText(m_type, text, true, true);
}

// What ParseValueText gives for a number in the plain shape of a file and its "~" with markers.
bool zfsValueCell::ParsePlainNumber(std::string_view text) {
    const size_t markerStart = FindMarkerStart(text);
    int32_t payload = 0;
    uint8_t rounding = 0;
    if (markerStart == std::string_view::npos ||
        !ReadPlainAmount(text.substr(0, markerStart), m_type, payload, rounding))
        return false;
    m_payload = payload;
    m_flags |= rounding | FlagsOfMarkers(text.substr(markerStart + 1));
    return true;
}

// A text, or a date that is kept as it was written, is what StoreText would keep of it in a heap.
zccStatus zfsValueCell::ParseTextHeld(std::string_view text, std::string_view& held) {
    held = {};
    if (m_type != kTypeText && !IsDateType(m_type))
        return ParseText(text);
    const uint8_t markerFlags = TakeMarkers(text, m_type);
    // A value that names no text, as a parsed one, is already what Reset leaves.
    if (m_payload != MakeHeapPayload(kNoHeapId, kNoHandle))
        Reset(m_type, m_flags);
    held = text.substr(0, std::min<size_t>(text.find('\0'), zfsValueHeap::kMaxDataHeapSize));
    m_flags |= markerFlags;
    return kStatusOk;
}

zccStatus zfsValueCell::ParseValueText(uint8_t type, std::string_view text, bool markers, bool keepDates,
                                       int16_t heapId) {
    const uint8_t markerFlags = markers ? TakeMarkers(text, type) : 0;
    // The text may be this cell's own, or another in the heap that storing moves, so it is copied first; a short one
    // on the stack.
    std::array<char, 64> shortCopy;
    std::string longCopy;
    std::string_view copy;
    if (text.size() <= shortCopy.size()) {
        std::copy(text.begin(), text.end(), shortCopy.begin());
        copy = {shortCopy.data(), text.size()};
    } else {
        copy = longCopy.assign(text);
    }
    Reset(type, m_flags);
    const zccStatus status = ConvertText(copy, keepDates, heapId);
    m_flags |= markerFlags;
    return status;
}

zccStatus zfsValueCell::ConvertText(std::string_view text, bool keepDates, int16_t heapId) {
    // A text, or a date that is kept as it was written, is stored as it stands.
    if (m_type == kTypeText || (IsDateType(m_type) && keepDates)) {
        zccStatus status = kStatusOk;
        StoreText(status, text, heapId);
        return status;
    }
    if (IsHeapValue()) {
        zccString stored(text);
        const zccStatus refusal = PrepareHeapText(stored, m_type, keepDates);
        zccStatus status = kStatusOk;
        StoreText(status, stored, heapId);
        return status != kStatusOk ? status : refusal;
    }
    if (IsGroupHeadType(m_type) || m_type == kTypeCheckMark) {
        zccString mark(text);
        mark.TrimLeft();
        if (mark.ToInt() != 0 && m_type != kTypeCheckMark)
            return ConvertAmountText(text, kTypeInteger);
        m_payload = mark.ToInt() != 0 || CharToUpper(mark.CharAt(0)) == 'X';
        return kStatusOk;
    }
    if (m_type == kTypeLink)
        return ConvertAmountText(text, kTypeInteger);
    return IsNumberType(m_type) ? ConvertAmountText(text, m_type) : kStatusOk;
}

zccStatus zfsValueCell::ConvertAmountText(std::string_view text, uint8_t type) {
    zccDecimal number;
    const zccStatus status = ParseAmount(text, number, m_flags, type);
    return status != kStatusOk ? status : ConvertDecimal(number);
}

void zfsValueCell::SetDecimal(zccStatus& status, uint8_t type, const zccDecimal& number, uint8_t flags) {
    if (status != kStatusOk)
        return;
    Reset(type, flags);
    status = IsHeapValue() ? ConvertDecimalToText(number) : ConvertDecimal(number);
}

zccStatus zfsValueCell::ConvertDecimal(const zccDecimal& number) {
    if (IsGroupHeadType(m_type) || m_type == kTypeCheckMark) {
        m_payload = m_type == kTypeCheckMark ? number.Mantissa() != 0 : number.Mantissa();
        return kStatusOk;
    }
    m_flags |= RoundForType(number, m_type, m_payload);
    return std::abs(int64_t{m_payload}) >= zccDecimal::kMaxMantissa ? kStatusOverflow : kStatusOk;
}

zccStatus zfsValueCell::ConvertDecimalToText(const zccDecimal& number) {
    if (IsDateType(m_type))
        return ConvertDate(zccDate(number.Mantissa()), kNoHeapId);
    if (m_type == kTypePhoneNumber && number.Scale() != 0)
        return kStatusTagMismatch;

    zccString text;
    if (m_type == kTypeText || number.Scale() != 0)
        FormatFixedPoint(text, number.Mantissa(), number.Scale(),
                         m_type == kTypeText && GetActiveDisplaySettings().grouping);
    else
        text.SetSigned(number.Mantissa());
    return ConvertText(text, true, kNoHeapId);
}

void zfsValueCell::SetDate(zccStatus& status, uint8_t type, const zccDate& date, int16_t heapId, uint8_t flags) {
    if (status != kStatusOk)
        return;
    Reset(type, flags);
    status = ConvertDate(date, heapId);
}

zccStatus zfsValueCell::ConvertDate(const zccDate& date, int16_t heapId) {
    if (IsNumberType(m_type) || m_type == kTypeLink)
        m_payload = date.GetDayNumber();
    if (!IsHeapValue() || m_type == kTypePhoneNumber)
        return kStatusOk;

    const uint8_t dateType = IsDateType(m_type) ? m_type : uint8_t{kTypeDate};
    zccString text;
    zccStatus status = FormatDateOfKind(date, dateType, GetDefaultDateKind(dateType), text);
    StoreText(status, text, heapId);
    return status;
}

zccStatus zfsValueCell::ToDecimal(zccDecimal& number) const {
    if (!IsHeapValue()) {
        number.Set(m_payload, GetValueTypeScale(m_type));
        return kStatusOk;
    }
    if (IsDateType(m_type)) {
        zccDate date;
        const zccStatus status = ToDate(date);
        number.Set(date.GetDayNumber(), 0);
        return status;
    }
    zccString text(TextView());
    if (m_type != kTypeText)
        text.KeepDigits();
    uint8_t flags = 0;
    return ParseAmount(text, number, flags, TypeForAmountText(text));
}

zccStatus zfsValueCell::ToDate(zccDate& date) const {
    date.SetDayNumber(0);
    if (m_type < kTypeDate || m_type > kTypeLink)
        return kStatusInvalid;
    if (!IsHeapValue()) {
        date.SetDayNumber(m_payload);
        return kStatusOk;
    }
    const std::string_view text = TextView();
    if (text.empty())
        return kStatusOk;

    if (m_type == kTypePhoneNumber) {
        constexpr unsigned kYear = zccDate::Fields(zccDate::kYearField, zccDate::kNoField, zccDate::kNoField);
        return date.Parse(text, kYear) == kStatusOk ? kStatusOk : date.Parse(text, kYear | zccDate::kFourDigitYear);
    }
    if (!IsDateType(m_type))
        return ReadDateText(text, kTypeNone, date);
    // A date that is stored as it was typed may lack its separators.
    if (ParseDateOfKind(text, m_type, GetDefaultDateKind(m_type), date) == kStatusOk)
        return kStatusOk;
    return ReadDateText(text, m_type, date);
}
