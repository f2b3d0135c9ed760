#include "returndata/zfsNumberText.h"

#include "foundation/zccDecimal.h"
#include "foundation/zccString.h"
#include "returndata/zfsValueCell.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMaxDigits = 9;
constexpr size_t kGroupSize = 3;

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
        if (m_decimals <= scale)
            return;
        const int32_t divisor = zccDecimal::kPowersOfTen[m_decimals - scale];
        const int32_t remainder = m_magnitude % divisor;
        m_magnitude /= divisor;
        m_decimals = scale;
        Drop(remainder, divisor);
    }

    // Of two roundings the coarser, later one decides on which side of the typed number the result lies.
    void Drop(int32_t remainder, int32_t divisor) {
        if (remainder >= divisor / 2) {
            ++m_magnitude;
            m_rounding = kValueRoundedUp;
        } else if (remainder != 0) {
            m_rounding = kValueRoundedDown;
        }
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

namespace {

// "00" to "99", two characters each.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (size_t number = 0; number < 100; ++number) {
        pairs[2 * number] = static_cast<char>('0' + number / 10);
        pairs[2 * number + 1] = static_cast<char>('0' + number % 10);
    }
    return pairs;
}();

// Puts the last two digits of the number before `at`.
[[gnu::always_inline]] inline char* PutDigitPair(char* at, uint32_t number) {
    const char* const pair = kDigitPairs.data() + 2 * (number % 100);
    *--at = pair[1];
    *--at = pair[0];
    return at;
}

// Puts the digits of a number below 1000 before `at`, without leading zeros.
[[gnu::always_inline]] inline char* PutShortNumber(char* at, uint32_t number) {
    if (number >= 100) {
        at = PutDigitPair(at, number);
        *--at = static_cast<char>('0' + number / 100);
    } else if (number >= 10) {
        at = PutDigitPair(at, number);
    } else {
        *--at = static_cast<char>('0' + number);
    }
    return at;
}

} // namespace

std::string_view ShowFixedPoint(zfsShownNumber& shown, int32_t mantissa, uint16_t scale, bool grouping,
                                bool stripZero) {
    const char* const end = PutFixedPoint(shown.data(), mantissa, scale, grouping);
    const char* begin = shown.data();
    if (stripZero && mantissa >= 0 && begin[0] == '0' && begin[1] == ',')
        ++begin;
    return {begin, static_cast<size_t>(end - begin)};
}

namespace {

// The length comes first, so that the digits go straight to their places from right to left, the decimals and then
// the whole ones three at a time, each three with a group mark before it when more follow. It is made inline into
// the writer of a file's numbers.
[[gnu::always_inline]] inline char* PutNumber(char* at, int32_t mantissa, uint16_t scale, bool grouping) {
    // The magnitude of any 32-bit mantissa fits 32 bits without its sign, which divides faster than 64.
    uint32_t magnitude = mantissa < 0 ? 0U - static_cast<uint32_t>(mantissa) : static_cast<uint32_t>(mantissa);
    // The digits of the magnitude, from its bits: 1233 / 4096 is just above the logarithm of 2 to the base 10. The
    // lowest bit, set, makes 0 a digit and changes the count of no other number, as no power of ten above 1 is odd.
    const uint32_t counted = magnitude | 1;
    const auto guess = static_cast<size_t>((std::bit_width(counted) * 1233) >> 12);
    const size_t digits = guess + 1 - (counted < static_cast<uint32_t>(zccDecimal::kPowersOfTen[guess]));
    const size_t whole = digits > scale ? digits - scale : 1;
    const size_t marks = grouping ? (whole - 1) / kGroupSize : 0;
    char* const end = at + (mantissa < 0) + whole + marks + 1 + scale;
    char* put = end;
    uint16_t place = 0;
    for (; place + 2 <= scale; place += 2, magnitude /= 100)
        put = PutDigitPair(put, magnitude);
    for (; place < scale; ++place, magnitude /= 10)
        *--put = static_cast<char>('0' + magnitude % 10);
    *--put = ',';
    constexpr uint32_t kGroup = 1000;
    for (; magnitude >= kGroup; magnitude /= kGroup) {
        const uint32_t three = magnitude % kGroup;
        put = PutDigitPair(put, three);
        *--put = static_cast<char>('0' + three / 100);
        if (grouping)
            *--put = '.';
    }
    put = PutShortNumber(put, magnitude);
    if (mantissa < 0)
        *--put = '-';
    return end;
}

} // namespace

char* PutFixedPoint(char* at, int32_t mantissa, uint16_t scale, bool grouping) {
    return PutNumber(at, mantissa, scale, grouping);
}

// AppendPayload and AppendMarkers of zfsValueConversion.cpp for a file, where amounts show their cents, every number
// its group marks, and a whole number no comma. It lies here beside PutFixedPoint, which it takes in.
char* zfsValueCell::PutNumberForFile(char* at) const {
    static_assert(sizeof(zfsShownNumber) + kMostMarkers <= kMostNumberForFile);
    switch (m_type) {
    case kTypeOneChoiceGroup:
    case kTypeMultiChoiceGroup:
        at = std::to_chars(at, at + kMostNumberForFile, m_payload).ptr;
        break;
    case kTypeCheckMark:
        if (m_payload != 0)
            *at++ = 'X';
        break;
    case kTypeInteger:
    case kTypeWholeAmount:
    case kTypeLink:
        at = PutNumber(at, m_payload, 0, true) - 1;
        break;
    case kTypeAmount:
    case kTypeDecimal1:
    case kTypeDecimal2:
    case kTypeDecimal3:
    case kTypeDecimal4:
    case kTypeDecimal5:
    case kTypeDecimal6:
    case kTypeDecimal7:
    case kTypeDecimal8:
        at = PutNumber(at, m_payload, GetValueTypeScale(m_type), true);
        break;
    default:
        break;
    }
    return PutMarkers(at, m_flags);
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
