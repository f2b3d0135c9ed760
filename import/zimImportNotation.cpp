#include "import/zimImportNotation.h"

#include "returndata/zfsFieldType.h"

#include <cctype>

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits only, at most `maxDigits` of them.
bool ReadNumber(std::string_view text, size_t maxDigits, int& number) {
    if (text.empty() || text.size() > maxDigits)
        return false;
    number = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return false;
        number = number * 10 + (c - '0');
    }
    return true;
}

constexpr int kCenturyOfShortYears = 1900;

} // namespace

bool ReadImportAmount(std::string_view text, zccDecimal& amount) {
    text = Trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text = Trimmed(text.substr(1));
    }
    // The last point or comma is the decimal separator; a file may group thousands with the other one.
    const size_t separator = text.find_last_of(".,");
    int64_t mantissa = 0;
    unsigned scale = 0;
    size_t digits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            ++digits;
            mantissa = mantissa * 10 + (c - '0');
            if (mantissa > zccDecimal::kMaxMantissa)
                return false;
            if (separator != std::string_view::npos && i > separator)
                ++scale;
        } else if ((c != '.' && c != ',') || (i > separator && separator != std::string_view::npos)) {
            return false;
        }
    }
    if (digits == 0 || scale > zccDecimal::kMaxScale)
        return false;
    amount = zccDecimal(static_cast<int32_t>(negative ? -mantissa : mantissa), scale);
    return true;
}

bool ReadImportDate(std::string_view text, zccDate& date) {
    text = Trimmed(text);
    const size_t first = text.find('/');
    const size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos)
        return false;
    int month = 0;
    int day = 0;
    int year = 0;
    const std::string_view yearText = text.substr(second + 1);
    if (!ReadNumber(text.substr(0, first), 2, month) ||
        !ReadNumber(text.substr(first + 1, second - first - 1), 2, day) ||
        (yearText.size() != 2 && yearText.size() != 4) || !ReadNumber(yearText, 4, year))
        return false;
    if (yearText.size() == 2)
        year += kCenturyOfShortYears;
    return date.Set(month, day, year) == kStatusOk;
}

zfsValuePtr MakeValueFromImportText(zccStatus& status, uint8_t type, std::string_view text) {
    if (IsNumberType(type)) {
        zccDecimal amount;
        if (!ReadImportAmount(text, amount)) {
            status = kStatusInvalid;
            return nullptr;
        }
        return MakeValueFromDecimal(status, type, amount);
    }
    if (IsDateType(type)) {
        zccDate date;
        if (!ReadImportDate(text, date)) {
            status = kStatusInvalid;
            return nullptr;
        }
        return MakeValueFromDate(status, type, date);
    }
    return MakeValueFromText(status, type, Trimmed(text));
}
