#pragma once

// Numbers as German text: a comma before the decimals, full stops between the thousands.

#include "foundation/status.h"
#include "returndata/zfsFieldType.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class zccDecimal;
class zccString;

// With scale 0 the text ends with the comma. stripZero turns "0,5" into ",5".
void FormatFixedPoint(zccString& text, int32_t mantissa, uint16_t scale, bool grouping, bool stripZero = false);
// The same appended to a text.
void AppendFixedPoint(std::string& text, int32_t mantissa, uint16_t scale, bool grouping, bool stripZero = false);
constexpr uint16_t kMostShownDecimals = 12;
// Room for a sign, ten digits with three marks, the comma and the decimals.
using zfsShownNumber = std::array<char, 16 + kMostShownDecimals>;
// The same for a scale of at most kMostShownDecimals, made in `shown` and answered as a view into it.
std::string_view ShowFixedPoint(zfsShownNumber& shown, int32_t mantissa, uint16_t scale, bool grouping,
                                bool stripZero = false);

namespace zfsDigits {

// "00" to "99", two characters each.
inline constexpr std::array<char, 200> kPairs = [] {
    std::array<char, 200> pairs{};
    for (size_t number = 0; number < 100; ++number) {
        pairs[2 * number] = static_cast<char>('0' + number / 10);
        pairs[2 * number + 1] = static_cast<char>('0' + number % 10);
    }
    return pairs;
}();
inline constexpr uint32_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Puts the last two digits of the number before `at`.
[[gnu::always_inline]] inline char* PutPair(char* at, uint32_t number) {
    const char* const pair = kPairs.data() + 2 * (number % 100);
    *--at = pair[1];
    *--at = pair[0];
    return at;
}

// Puts the digits of a number below 1000 before `at`, without leading zeros.
[[gnu::always_inline]] inline char* PutShort(char* at, uint32_t number) {
    if (number >= 100) {
        at = PutPair(at, number);
        *--at = static_cast<char>('0' + number / 100);
    } else if (number >= 10) {
        at = PutPair(at, number);
    } else {
        *--at = static_cast<char>('0' + number);
    }
    return at;
}

// A number below 1000 as its digits without leading zeros, in the first of four bytes, with their count in the last.
inline constexpr std::array<std::array<char, 4>, 1000> kLeading = [] {
    std::array<std::array<char, 4>, 1000> leading{};
    for (size_t number = 0; number < 1000; ++number) {
        std::array<char, 4>& put = leading[number];
        const size_t count = number >= 100 ? 3 : number >= 10 ? 2 : 1;
        for (size_t place = count, rest = number; place-- > 0; rest /= 10)
            put[place] = static_cast<char>('0' + rest % 10);
        put[3] = static_cast<char>(count);
    }
    return leading;
}();
// A group mark and the three digits of a number below 1000.
inline constexpr std::array<std::array<char, 4>, 1000> kMarkedThree = [] {
    std::array<std::array<char, 4>, 1000> three{};
    for (size_t number = 0; number < 1000; ++number)
        three[number] = {'.', static_cast<char>('0' + number / 100), static_cast<char>('0' + number / 10 % 10),
                         static_cast<char>('0' + number % 10)};
    return three;
}();
// A comma and the two digits of a number below 100, in the first three of four bytes.
inline constexpr std::array<std::array<char, 4>, 100> kCommaPair = [] {
    std::array<std::array<char, 4>, 100> pairs{};
    for (size_t number = 0; number < 100; ++number)
        pairs[number] = {',', static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10), 0};
    return pairs;
}();

// Puts a number below 1000 at `at` as kLeading has it, four bytes, of which its digits stay; answers their end.
[[gnu::always_inline]] inline char* PutLeading(char* at, uint32_t number) {
    const std::array<char, 4>& leading = kLeading[number];
    std::memcpy(at, leading.data(), leading.size());
    return at + leading[3];
}
// Puts a group mark and the three digits of a number below 1000 at `at`; answers their end.
[[gnu::always_inline]] inline char* PutMarkedThree(char* at, uint32_t number) {
    std::memcpy(at, kMarkedThree[number].data(), 4);
    return at + 4;
}

} // namespace zfsDigits

// The same put at `at`, without stripping a zero, in at most sizeof(zfsShownNumber) bytes; answers the end. The length
// comes first, so that the digits go straight to their places from right to left, the decimals and then the whole
// ones three at a time, each three with a group mark before it when more follow. It is inline, as the writer of the
// numbers of a file takes it in.
[[gnu::always_inline]] inline char* PutFixedPoint(char* at, int32_t mantissa, uint16_t scale, bool grouping) {
    using namespace zfsDigits;
    // The magnitude of any 32-bit mantissa fits 32 bits without its sign, which divides faster than 64.
    uint32_t magnitude = mantissa < 0 ? 0U - static_cast<uint32_t>(mantissa) : static_cast<uint32_t>(mantissa);
    // The digits of the magnitude, from its bits: 1233 / 4096 is just above the logarithm of 2 to the base 10. The
    // lowest bit, set, makes 0 a digit and changes the count of no other number, as no power of ten above 1 is odd.
    const uint32_t counted = magnitude | 1;
    const auto guess = static_cast<size_t>((std::bit_width(counted) * 1233) >> 12);
    const size_t digits = guess + 1 - (counted < kPowersOfTen[guess]);
    const size_t whole = digits > scale ? digits - scale : 1;
    constexpr size_t kGroupSize = 3;
    const size_t marks = grouping ? (whole - 1) / kGroupSize : 0;
    char* const end = at + (mantissa < 0) + whole + marks + 1 + scale;
    char* put = end;
    uint16_t place = 0;
    for (; place + 2 <= scale; place += 2, magnitude /= 100)
        put = PutPair(put, magnitude);
    for (; place < scale; ++place, magnitude /= 10)
        *--put = static_cast<char>('0' + magnitude % 10);
    *--put = ',';
    constexpr uint32_t kGroup = 1000;
    for (; magnitude >= kGroup; magnitude /= kGroup) {
        const uint32_t three = magnitude % kGroup;
        put = PutPair(put, three);
        *--put = static_cast<char>('0' + three / 100);
        if (grouping)
            *--put = '.';
    }
    put = PutShort(put, magnitude);
    if (mantissa < 0)
        *--put = '-';
    return end;
}

// PutFixedPoint with group marks for a scale of 0 without the comma behind, and for a scale of 2 (`cents`), the shapes
// of whole numbers and of amounts: the whole part is cut into its groups of three by a few divisions at once, and each
// group, with its mark, and the cents with their comma are copied from a table as words of four bytes, left to right.
// It may write up to three bytes past the end it answers, and none past the 16th.
[[gnu::always_inline]] inline char* PutGroupedFixedPoint(char* at, int32_t mantissa, bool cents) {
    using namespace zfsDigits;
    const uint32_t magnitude = mantissa < 0 ? 0U - static_cast<uint32_t>(mantissa) : static_cast<uint32_t>(mantissa);
    *at = '-';
    at += mantissa < 0;
    const uint32_t whole = cents ? magnitude / 100 : magnitude;
    constexpr uint32_t kThousand = 1000;
    constexpr uint32_t kMillion = kThousand * kThousand;
    constexpr uint32_t kBillion = kMillion * kThousand;
    if (whole < kThousand) {
        at = PutLeading(at, whole);
    } else if (whole < kMillion) {
        at = PutLeading(at, whole / kThousand);
        at = PutMarkedThree(at, whole % kThousand);
    } else if (whole < kBillion) {
        const uint32_t below = whole % kMillion;
        at = PutLeading(at, whole / kMillion);
        at = PutMarkedThree(at, below / kThousand);
        at = PutMarkedThree(at, below % kThousand);
    } else {
        const uint32_t below = whole % kBillion;
        at = PutLeading(at, whole / kBillion);
        at = PutMarkedThree(at, below / kMillion);
        at = PutMarkedThree(at, below / kThousand % kThousand);
        at = PutMarkedThree(at, below % kThousand);
    }
    if (cents) {
        std::memcpy(at, kCommaPair[magnitude % 100].data(), 4);
        at += 3;
    }
    return at;
}

// Reads a typed amount with at most the type's decimals, adding rounding and estimate marks to the value flags.
// The number is set even when the text is refused.
zccStatus ParseAmount(std::string_view text, zccDecimal& number, uint8_t& flags, uint8_t type);

// ParseAmount and RoundForType of an amount in the shape that files hold, an optional leading minus and at most nine
// digits with group marks and at most one comma: the payload at the type's scale and the value flags of its rounding.
// False, with nothing set, for a text of any other shape or an amount whose whole part does not fit the number type.
bool ReadPlainAmountInFull(std::string_view text, uint8_t type, int32_t& payload, uint8_t& flags);

// The digits of a number of a file at `at`, up to the first byte that belongs to none: an optional leading minus,
// digits with group marks among them, and a comma with digits behind it. The magnitude wraps around with more than nine
// digits, which IsPlainPayload refuses. Answers where they end. Unless `bounded`, a byte that belongs to none stands
// before `end`, and the end is not looked for.
struct zfsPlainDigits {
    uint32_t magnitude = 0;
    size_t digits = 0; // the decimals with them
    size_t decimals = 0;
    bool negative = false;
};
template <bool bounded = true>
[[gnu::always_inline]] inline const char* ReadPlainDigits(const char* at, const char* end, zfsPlainDigits& read) {
    const auto more = [end](const char* place) { return !bounded || place != end; };
    const auto digitAt = [](const char* place) { return static_cast<unsigned>(static_cast<uint8_t>(*place) - '0'); };
    const bool negative = more(at) && *at == '-';
    at += negative;
    const char* const first = at;
    uint32_t magnitude = 0;
    // A group mark ends a run of digits, and another run follows it; the marks are counted apart, as they are few.
    size_t marks = 0;
    for (;;) {
        for (unsigned digit = 0; more(at) && (digit = digitAt(at)) <= 9; ++at)
            magnitude = magnitude * 10 + digit;
        if (!more(at) || *at != '.')
            break;
        ++marks;
        ++at;
    }
    size_t digits = static_cast<size_t>(at - first) - marks;
    size_t decimals = 0;
    if (more(at) && *at == ',') {
        const char* const afterComma = ++at;
        for (unsigned digit = 0; more(at) && (digit = digitAt(at)) <= 9; ++at)
            magnitude = magnitude * 10 + digit;
        decimals = static_cast<size_t>(at - afterComma);
        digits += decimals;
    }
    read = {magnitude, digits, decimals, negative};
    return at;
}

// The payload of digits read so, where they are one to nine with the decimals of a type of the scale, which
// ReadPlainAmountInFull reads as they stand: nothing rounded and nothing out of range.
[[gnu::always_inline]] inline bool IsPlainPayloadAt(const zfsPlainDigits& read, uint16_t scale, int32_t& payload) {
    constexpr size_t kMostDigits = 9;
    if (read.digits == 0 || read.digits > kMostDigits || read.decimals != scale)
        return false;
    // Nine digits at most, so below 10^9 at the type's scale.
    const auto value = static_cast<int32_t>(read.magnitude);
    payload = read.negative ? -value : value;
    return true;
}
// The same at the type's own scale.
[[gnu::always_inline]] inline bool IsPlainPayload(const zfsPlainDigits& read, uint8_t type, int32_t& payload) {
    return IsPlainPayloadAt(read, GetValueTypeScale(type), payload);
}

// The same, read inline where the number has the type's own decimals and group marks at most before the comma, as the
// numbers of a file mostly have: the digits before the comma and those after it, each in a loop of its own, and no
// rounding; any other text is left to ReadPlainAmountInFull.
[[gnu::always_inline]] inline bool ReadPlainAmount(std::string_view text, uint8_t type, int32_t& payload,
                                                   uint8_t& flags) {
    if (!IsNumberType(type))
        return false;
    const char* const end = text.data() + text.size();
    zfsPlainDigits read;
    if (ReadPlainDigits(text.data(), end, read) != end || !IsPlainPayload(read, type, payload))
        return ReadPlainAmountInFull(text, type, payload, flags);
    flags = 0;
    return true;
}

// True when the number's whole part fits the type. The limit is the largest whole part, with the number's sign.
bool CheckNumberRange(const zccDecimal& number, uint8_t type, int32_t* limit = nullptr);

// Sets the payload at the type's scale and answers the value flag that says which way its magnitude went.
uint8_t RoundForType(const zccDecimal& number, uint8_t type, int32_t& payload);
