#include "returndata/zfsNumberText.h"

#include "foundation/zccDecimal.h"
#include "foundation/zccString.h"
#include "returndata/zfsValueCell.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMaxDigits = 9;
constexpr size_t kGroupSize = 3;

// The magnitude from which the remainder of a division by the divisor was dropped, rounded to the nearest: the value
// flag of the way it went, or 0 for no remainder.
uint8_t DropRemainder(int32_t& magnitude, int32_t remainder, int32_t divisor) {
    if (remainder >= divisor / 2) {
        ++magnitude;
        return kValueRoundedUp;
    }
    return remainder != 0 ? kValueRoundedDown : 0;
}

// Printed forms show "nothing" as a zero between two dashes; 196 is the line-drawing dash of DOS.
bool IsDashedZero(std::string_view text) {
    while (!text.empty() && CharIs(text.front(), kCharSpace))
        text.remove_prefix(1);
    while (!text.empty() && CharIs(text.back(), kCharSpace))
        text.remove_suffix(1);
    if (text.ends_with(','))
        text.remove_suffix(1);
    const auto isDash = [](char character) { return character == '-' || character == '\xC4'; };
    return text.size() == 3 && isDash(text[0]) && text[1] == '0' && isDash(text[2]);
}

// A magnitude with more decimals than the scale, rounded to it: half a unit and more go up. Answers the value flag of
// the way it went, or 0 where nothing was dropped.
uint8_t RoundMagnitude(int32_t& magnitude, unsigned& decimals, unsigned scale) {
    if (decimals <= scale)
        return 0;
    const int32_t divisor = zccDecimal::kPowersOfTen[decimals - scale];
    const int32_t remainder = magnitude % divisor;
    magnitude /= divisor;
    decimals = scale;
    return DropRemainder(magnitude, remainder, divisor);
}

// Collects the characters of an amount, then makes a number of them.
class AmountReader {
public:
    void Take(char character) {
        switch (character) {
        case ' ':
            if (m_hasComma)
                TakeDigit(0);
            break;
        case '\t':
        case '.':
            break;
        case '(':
        case ')':
            ++m_parentheses;
            [[fallthrough]];
        case '-':
        case 'M':
        case 'N':
            TakeSign(-1);
            break;
        case '+':
        case 'P':
            TakeSign(1);
            break;
        case ',':
            m_malformed |= m_hasComma;
            m_hasComma = true;
            break;
        case '?':
        case 'A':
        case 'E':
        case 'S':
        case 'T':
        case 'U':
            if (m_letter == '\0')
                m_letter = character;
            break;
        default:
            if (CharIs(character, kCharDigit))
                TakeDigit(character - '0');
            else
                m_malformed = true;
        }
    }

    zccStatus Finish(uint8_t type, zccDecimal& number, uint8_t& flags) {
        if (m_letter != '\0' && m_letter != 'A')
            m_flags |= kValueEstimated;
        if (m_letter == '?' || m_letter == 'U')
            m_flags |= kValueInError;
        RoundTo(GetValueTypeScale(type));

        const bool negative = m_sign < 0 && m_parentheses != 1;
        const bool roseToZero = negative && m_magnitude == 0 && m_rounding != 0;
        flags |= m_flags | (roseToZero ? kValueRoundedUp : m_rounding);
        number.Set(negative ? -m_magnitude : m_magnitude, m_decimals);
        if (m_tooLong || !CheckNumberRange(number, type))
            return kStatusOverflow;
        return m_malformed ? kStatusTagMismatch : kStatusOk;
    }

private:
    void TakeSign(int sign) {
        if (m_sign == 0)
            m_sign = sign;
    }

    void TakeDigit(int digit) {
        if (m_digits < kMaxDigits) {
            m_magnitude = m_magnitude * 10 + digit;
            m_decimals += m_hasComma;
            ++m_digits;
            return;
        }
        m_tooLong |= !m_hasComma;
        if (m_digits == kMaxDigits) {
            Drop(digit, 10);
            ++m_digits;
        }
    }

    void RoundTo(unsigned scale) {
        if (const uint8_t rounding = RoundMagnitude(m_magnitude, m_decimals, scale))
            m_rounding = rounding;
    }

    // Of two roundings the coarser, later one decides on which side of the typed number the result lies.
    void Drop(int32_t remainder, int32_t divisor) {
        if (const uint8_t rounding = DropRemainder(m_magnitude, remainder, divisor))
            m_rounding = rounding;
    }

    int32_t m_magnitude = 0;
    int m_digits = 0;
    unsigned m_decimals = 0;
    int m_sign = 0;
    size_t m_parentheses = 0;
    char m_letter = '\0';
    uint8_t m_flags = 0;
    uint8_t m_rounding = 0;
    bool m_hasComma = false;
    bool m_malformed = false;
    bool m_tooLong = false;
};

} // namespace

void FormatFixedPoint(zccString& text, int32_t mantissa, uint16_t scale, bool grouping, bool stripZero) {
    std::string digits;
    AppendFixedPoint(digits, mantissa, scale, grouping, stripZero);
    text.AssignText(digits);
}

// A group mark goes before every third whole digit counted from the comma. The digits are made from right to left on
// the stack and appended at once.
void AppendFixedPoint(std::string& text, int32_t mantissa, uint16_t scale, bool grouping, bool stripZero) {
    if (scale > kMostShownDecimals) {
        // Never for the types there are; kept so that any scale is written.
        std::array<char, 16> raw;
        const size_t count = static_cast<size_t>(
            std::to_chars(raw.data(), raw.data() + raw.size(), std::abs(int64_t{mantissa})).ptr - raw.data());
        const size_t total = std::max<size_t>(count, size_t{scale} + 1);
        const size_t zeros = total - count;
        const size_t whole = total - scale;
        const auto digitAt = [&](size_t index) { return index < zeros ? '0' : raw[index - zeros]; };
        const size_t start = text.size();
        if (mantissa < 0)
            text += '-';
        for (size_t index = 0; index < whole; ++index) {
            if (grouping && index > 0 && (whole - index) % kGroupSize == 0)
                text += '.';
            text += digitAt(index);
        }
        text += ',';
        for (size_t index = whole; index < total; ++index)
            text += digitAt(index);
        if (stripZero && std::string_view(text).substr(start).starts_with("0,"))
            text.erase(start, 1);
        return;
    }
    zfsShownNumber shown;
    text += ShowFixedPoint(shown, mantissa, scale, grouping, stripZero);
}

std::string_view ShowFixedPoint(zfsShownNumber& shown, int32_t mantissa, uint16_t scale, bool grouping,
                                bool stripZero) {
    const char* const end = PutFixedPoint(shown.data(), mantissa, scale, grouping);
    const char* begin = shown.data();
    if (stripZero && mantissa >= 0 && begin[0] == '0' && begin[1] == ',')
        ++begin;
    return {begin, static_cast<size_t>(end - begin)};
}

zccStatus ParseAmount(std::string_view text, zccDecimal& number, uint8_t& flags, uint8_t type) {
    if (IsDashedZero(text)) {
        number = zccDecimal();
        flags = 0;
        return kStatusOk;
    }
    AmountReader reader;
    for (const char character : text)
        reader.Take(CharToUpper(character));
    return reader.Finish(type, number, flags);
}

// The same steps as AmountReader's for these few characters, none of which changes with CharToUpper, in one pass: the
// digits, the group marks between them and one comma.
bool ReadPlainAmountInFull(std::string_view text, uint8_t type, int32_t& payload, uint8_t& flags) {
    if (!IsNumberType(type))
        return false;
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool negative = at != end && *at == '-';
    at += negative;
    // Wraps around with too many digits, which are refused below.
    uint32_t digitsRead = 0;
    unsigned digits = 0;
    unsigned decimals = 0;
    unsigned afterComma = 0; // 1 once the comma is passed
    for (; at != end; ++at) {
        if (const auto digit = static_cast<unsigned>(static_cast<uint8_t>(*at) - '0'); digit <= 9) {
            digitsRead = digitsRead * 10 + digit;
            ++digits;
            decimals += afterComma;
        } else if (*at == ',' && afterComma == 0) {
            afterComma = 1;
        } else if (*at != '.') {
            return false;
        }
    }
    if (digits == 0 || digits > kMaxDigits)
        return false;
    auto magnitude = static_cast<int32_t>(digitsRead);
    const unsigned scale = GetValueTypeScale(type);
    if (decimals == scale) {
        // Nine digits at most, so below 10^9 at the type's scale: nothing is rounded and nothing is out of range.
        payload = negative ? -magnitude : magnitude;
        flags = 0;
        return true;
    }
    const uint8_t rounding = RoundMagnitude(magnitude, decimals, scale);
    if (magnitude / zccDecimal::kPowersOfTen[decimals] > zccDecimal::kPowersOfTen[kMaxDigits - scale] - 1)
        return false;
    // Below 10^9 at the type's scale, so the payload is exact.
    payload = (negative ? -magnitude : magnitude) * zccDecimal::kPowersOfTen[scale - decimals];
    flags = negative && magnitude == 0 && rounding != 0 ? kValueRoundedUp : rounding;
    return true;
}

bool CheckNumberRange(const zccDecimal& number, uint8_t type, int32_t* limit) {
    if (!IsNumberType(type))
        return true;
    const int32_t largest = zccDecimal::kPowersOfTen[kMaxDigits - GetValueTypeScale(type)] - 1;
    if (limit)
        *limit = number.Mantissa() < 0 ? -largest : largest;
    return std::abs(int64_t{number.Mantissa()}) / zccDecimal::kPowersOfTen[number.Scale()] <= largest;
}

uint8_t RoundForType(const zccDecimal& number, uint8_t type, int32_t& payload) {
    zccDecimal::Direction direction{};
    payload = number.Round(GetValueTypeScale(type), direction);
    if (direction == zccDecimal::Direction::Exact)
        return 0;
    const bool grew = (direction == zccDecimal::Direction::Above) == (payload >= 0);
    return grew ? kValueRoundedUp : kValueRoundedDown;
}
