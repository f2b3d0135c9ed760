#include "returndata/zfsDateText.h"

#include "foundation/zccDate.h"
#include "foundation/zccString.h"
#include "returndata/zfsFieldType.h"

#include <algorithm>
#include <string>

namespace {

constexpr unsigned kFree = zccDate::kFreeForm;
constexpr unsigned kDayMonthYear = zccDate::Fields(zccDate::kDayField, zccDate::kMonthField, zccDate::kYearField);
constexpr unsigned kDayMonth = zccDate::Fields(zccDate::kDayField, zccDate::kMonthField, zccDate::kNoField);
constexpr unsigned kMonthYear = zccDate::Fields(zccDate::kMonthField, zccDate::kYearField, zccDate::kNoField);
constexpr unsigned kWriteOnly = 0;

struct DateLayout {
    uint8_t type;
    uint8_t kind;
    unsigned readOptions;
    const char* pattern;
};

constexpr DateLayout kLayouts[] = {
    {kTypeDate, 0, kFree | kDayMonthYear, "%d.%m.%Y"}, {kTypeDate, 1, kFree | kDayMonthYear, "%d.%m.%Y"},
    {kTypeDate, 2, kDayMonthYear, "%d%m%y"},           {kTypeDate, 3, kFree | kDayMonthYear, "%d.%m.%y"},
    {kTypeDate, 4, kFree | kDayMonthYear, "%d-%m-%y"}, {kTypeDate, 5, kFree | kDayMonthYear, "%d.%m.%y"},
    {kTypeDate, 6, kFree | kDayMonthYear, "%d.%m.%Y"}, {kTypeDate, 7, kDayMonthYear, "%d%m%y"},
    {kTypeDayMonth, 1, kFree | kDayMonth, "%d.%m"},    {kTypeMonthYear, 0, kWriteOnly, "%m.%y"},
    {kTypeMonthYear, 1, kMonthYear, "%m%y"},           {kTypeMonthYear, 2, kFree | kMonthYear, "%m.%y"},
    {kTypeMonthYear, 3, kFree | kMonthYear, "%m.%y"},  {kTypeMonthYear, 4, kFree | kMonthYear, "%m.%y"},
};

// The ways a user may type a date, in the order in which they are tried.
constexpr struct {
    uint8_t type;
    unsigned options;
    size_t length = 0; // of a spelling without separators
} kSpellings[] = {
    {kTypeDate, kFree | kDayMonthYear},
    {kTypeDate, kDayMonthYear, 6},
    {kTypeDate, kDayMonthYear | zccDate::kFourDigitYear, 8},
    {kTypeDayMonth, kFree | kDayMonth},
    {kTypeMonthYear, kFree | kMonthYear},
    {kTypeMonthYear, kMonthYear, 4},
};

const DateLayout* FindLayout(uint8_t type, uint8_t kind) {
    for (const DateLayout& layout : kLayouts) {
        if (layout.type == type && layout.kind == kind)
            return &layout;
    }
    return nullptr;
}

// The options that read the whole text, or 0.
unsigned ReadWholeDate(std::string_view text, uint8_t type, zccDate& date) {
    for (const auto& spelling : kSpellings) {
        if ((type != kTypeNone && type != spelling.type) || (spelling.length != 0 && spelling.length != text.size()))
            continue;
        if (size_t end = 0; date.Parse(text, spelling.options, &end) == kStatusOk && end == text.size())
            return spelling.options;
    }
    return 0;
}

// "1.2.96" becomes "01.02.96".
std::string PadSingleCharacters(std::string_view text, bool includingLast) {
    std::string padded;
    while (!text.empty()) {
        const size_t separator = text.find_first_of("/-.");
        const size_t length = std::min(separator, text.size());
        if (length == 1 && (includingLast || separator != std::string_view::npos))
            padded += '0';
        padded += text.substr(0, length + 1);
        text.remove_prefix(std::min(length + 1, text.size()));
    }
    return padded;
}

zccStatus NormalizeFullDate(zccString& text) {
    const auto accept = [&text](zccString candidate) {
        if (ReformatDate(candidate, kTypeDate, GetDefaultDateKind(kTypeDate)) != kStatusOk)
            return false;
        text = candidate;
        return true;
    };
    const std::string typed = text.ToStdString();
    const auto digits = std::count_if(typed.begin(), typed.end(), [](char c) { return CharIs(c, kCharDigit); });

    if (accept(typed) || (digits < 6 && accept(PadSingleCharacters(typed, false))))
        return kStatusOk;
    // An odd number of digits: perhaps the year lacks its first one.
    constexpr size_t kDayAndMonthDigits = 4;
    if ((digits == 5 || digits == 7) &&
        accept(std::string(typed).insert(typed.size() - digits + kDayAndMonthDigits, 1, '0')))
        return kStatusOk;
    return kStatusInvalid;
}

} // namespace

uint8_t GetDefaultDateKind(uint8_t type) {
    return type == kTypeDayMonth ? 1 : type == kTypeMonthYear ? 4 : 6;
}

zccStatus ParseDateOfKind(std::string_view text, uint8_t type, uint8_t kind, zccDate& date) {
    const DateLayout* layout = FindLayout(type, kind);
    return layout && layout->readOptions != kWriteOnly ? date.Parse(text, layout->readOptions) : kStatusNoFormat;
}

zccStatus FormatDateOfKind(const zccDate& date, uint8_t type, uint8_t kind, zccString& text) {
    const DateLayout* layout = FindLayout(type, kind);
    return layout ? date.Format(layout->pattern, text) : kStatusNoFormat;
}

bool ParseDateText(zccStatus& status, std::string_view text, uint8_t type, uint16_t* options) {
    if (status != kStatusOk)
        return false;
    zccDate date;
    const unsigned found = ReadWholeDate(text, type, date);
    if (found == 0)
        status = kStatusInvalid;
    else if (options)
        *options = static_cast<uint16_t>(found);
    return found != 0;
}

zccStatus ReadDateText(std::string_view text, uint8_t type, zccDate& date) {
    zccDate found;
    if (!ReadWholeDate(text, type, found))
        return kStatusInvalid;
    date = found;
    return kStatusOk;
}

zccStatus ReformatDate(zccString& text, uint8_t type, uint8_t kind) {
    // The type's own spellings come first: to a month-and-year field "12.05" is not the twelfth of May.
    zccDate date;
    if (!ReadWholeDate(text, type, date) && !ReadWholeDate(text, kTypeNone, date))
        return kStatusInvalid;
    return FormatDateOfKind(date, type, kind, text);
}

zccStatus NormalizeDate(zccString& text, uint8_t type) {
    if (type == kTypeDate)
        return NormalizeFullDate(text);
    zccDate date;
    if (ReadWholeDate(text, type, date))
        return kStatusOk;
    const std::string padded = PadSingleCharacters(text, true);
    return ReadWholeDate(padded, type, date) ? text.AssignText(padded) : kStatusInvalid;
}
