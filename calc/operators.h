#pragma once

// The operators of the calculation. An operand is a value or null, the empty value, and is never changed; a result is
// a new value or null. Unlike the sticky statuses elsewhere, `status` here is only an answer: it is 0 unless this very
// call has something to report. Of its operands' flags a result keeps "estimated".

#include "calc/status.h"
#include "foundation/zccDecimal.h"
#include "foundation/zccString.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsValueCell.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <span>

// Texts that operators make are cut to this length.
inline constexpr size_t kCalcMaxTextLength = 255;

enum class zCalcArithOp : uint8_t {
    None = 0,
    Add = 1, // these two need one operand
    Subtract = 2,
    Multiply = 3,
    Divide = 4,
    Remainder = 5,
    Negate = 6, // 6 to 10 take the left operand only
    Ceiling = 7,
    Floor = 8,
    Round = 9,
    Abs = 10,
    Minimum = 11, // for these two an empty operand counts as 0
    Maximum = 12,
    StepMidpoint = 13,
    DigitAt = 14,
    ClampedRatio = 15,
};

enum class zCalcTextOp : uint8_t { None = 0, Length = 1, Position = 2, UpperCase = 3, LowerCase = 4, Substring = 5 };

enum class zCalcDateOp : uint8_t {
    None = 0,
    Day = 1,
    Month = 2,
    Year = 3,
    Weekday = 4,
    DaysInMonth = 5, // of a date, or of the month of that number
    DaysInYear = 6,  // of a date, or of the year of that number
    YearsBetween = 7,
    Age = 8, // as YearsBetween, but 0 when the left date is the earlier one
    NoOperation = 9,
    Today = 10,
    TimeOfDay = 11,
    AddMonths = 12,
    AddYears = 13,
};

enum class zCalcCompareOp : uint8_t {
    None = 0,
    Greater = 1,
    Less = 2,
    GreaterOrEqual = 3,
    LessOrEqual = 4,
    Equal = 5,
    NotEqual = 6,
    IsPresent = 7,
    IsValidDate = 9,
};

// An overflow or a division by zero gives kStatusValueClamped and still a result, which is marked as in error.
zfsValuePtr CalcArith(zccStatus& status, zCalcArithOp op, const zfsValueCell* left,
                      const zfsValueCell* right = nullptr);
// The same for operands that hold their numbers in their payloads, into `result` instead of a new cell. False, with
// nothing done, for a text, a date or a missing operand, which only CalcArith takes.
bool CalcArithNumbers(zccStatus& status, zCalcArithOp op, const zfsValueCell& left, const zfsValueCell* right,
                      zfsValueCell& result);
zfsValuePtr CalcArithDecimal(zccStatus& status, zCalcArithOp op, const zfsValueCell* left, const zfsValueCell* right);

zfsValuePtr CalcStringOp(zccStatus& status, zCalcTextOp op, const zfsValueCell* text,
                         const zfsValueCell* second = nullptr, const zfsValueCell* third = nullptr);
zfsValuePtr CalcConcat(zccStatus& status, std::span<const zfsValueCell* const> values);

// An operand that is no valid date gives the empty value.
zfsValuePtr CalcDateOp(zccStatus& status, zCalcDateOp op, const zfsValueCell* left = nullptr,
                       const zfsValueCell* right = nullptr);

// For two values that are not texts in a heap and one of the six orders from Greater to NotEqual: the same answer,
// without a status, for nothing can fail.
bool CalcCompareNumbers(zCalcCompareOp op, const zfsValueCell& left, const zfsValueCell& right);
// An empty operand counts as 0, or as the empty text.
bool CalcCompare(zccStatus& status, zCalcCompareOp op, const zfsValueCell* left, const zfsValueCell* right = nullptr);

// Both conversions round half away from zero and note in the flags whether the magnitude grew (kValueRoundedUp) or
// shrank, which is what a field's own rounding rule goes by. `value` may be what `result` holds.
zccStatus CalcConvertValue(zfsValuePtr& result, uint8_t type, const zfsValueCell* value);
// A number beyond the range of the type becomes plus or minus zccDecimal::kMaxMantissa.
zccStatus CalcConvertInto(const zfsValueCell& value, zfsValueCell& target, uint8_t type);
// 0 for the empty value.
int32_t CalcValueToInteger(zccStatus& status, const zfsValueCell* value);
// The text without grouping or markers; empty for the empty value.
zccString CalcValueToText(zccStatus& status, const zfsValueCell* value);

zfsValuePtr CalcNewEmptyValue(zccStatus& status);
zfsValuePtr CalcNewNumber(zccStatus& status, uint8_t type, int32_t payload);
zfsValuePtr CalcNewText(zccStatus& status, std::string_view text);
zfsValuePtr CalcCopyValue(zccStatus& status, const zfsValueCell* value);
zfsValuePtr CalcCopyFieldCell(const zfsFieldCell* cell);
// What CalcCopyFieldCell gives for a cell whose value is no heap value, into `number`: the value without the marks of
// how it was rounded; false, with nothing done, for a heap value. Inline: every read of a field asks.
inline bool CalcCopyFieldNumber(const zfsFieldCell& cell, zfsValueCell& number) {
    const zfsValueCell& value = cell.GetValue();
    if (value.IsHeapValue())
        return false;
    number.InitFresh(value.GetType(), value.GetPayload(),
                     value.GetFlags() & ~(kValueRoundedUp | kValueRoundedDown | kValueRoundingApplied));
    return true;
}
// For a value that has been taken out of its zfsValuePtr.
void CalcFreeValue(zfsValueCell* value);
void CalcCarryMarks(zfsValueCell& result, const zfsValueCell* left, const zfsValueCell* right = nullptr);

// The types whose payload is the number itself.
constexpr bool IsWholeNumberType(int type) {
    return IsGroupHeadType(type) || type == kTypeInteger || type == kTypeWholeAmount;
}

inline bool IsDateValue(const zfsValueCell* value) {
    return value && IsDateType(value->GetType());
}

// Numbers in 64-bit integers
// ---------------------------
// The results of CalcArithNumbers, CalcCompareNumbers and CalcConvertInto where they are exact, without the decimal
// type and without a call: the interpreter uses them for an operator that it knows where it dispatches, and the
// functions above take the same way. Each one is for operands that are no heap values; those that answer false have
// done nothing, and the caller takes the long way, which rounds, saturates and reports.

// The decimal places of each type, GetValueTypeScale by a look-up.
inline constexpr std::array<uint8_t, 256> kCalcTypeScales = [] {
    std::array<uint8_t, 256> scales{};
    for (int type = 0; type < 256; ++type)
        scales[type] = static_cast<uint8_t>(GetValueTypeScale(type));
    return scales;
}();

// IsWholeNumberType by a look-up, of which a sum takes two.
inline constexpr std::array<bool, 256> kCalcWholeNumberTypes = [] {
    std::array<bool, 256> whole{};
    for (int type = 0; type < 256; ++type)
        whole[type] = IsWholeNumberType(type);
    return whole;
}();

// The type of a result at each scale that a product or a quotient can have, GetTypeForScale by a look-up.
inline constexpr std::array<uint8_t, 32> kCalcTypesOfScales = [] {
    std::array<uint8_t, 32> types{};
    for (int scale = 0; scale < 32; ++scale)
        types[scale] = GetTypeForScale(scale);
    return types;
}();

inline constexpr uint8_t kCalcRoundingFlags = kValueRoundedUp | kValueRoundedDown;

// A mantissa of the decimal type: the 32 bits without their lowest number.
constexpr bool CalcFitsMantissa(int64_t number) {
    return number >= -zccDecimal::kMaxMantissa && number <= zccDecimal::kMaxMantissa;
}

constexpr int64_t CalcWidened(int64_t number, unsigned places) {
    return number * zccDecimal::kPowersOfTen[places];
}

// A number divided by 10^places, for places from 0 to zccDecimal::kMaxScale, cut off as `/` cuts off, with its
// remainder. Each place has a constant divisor, which the compiler turns into a multiplication: a division by a
// number known only at run time takes many times as long.
struct CalcQuotient {
    int64_t whole = 0;
    int64_t rest = 0;
};

template <int64_t unit>
constexpr CalcQuotient CalcDivideBy(int64_t number) {
    return {number / unit, number % unit};
}

constexpr CalcQuotient CalcDivideByPowerOfTen(int64_t number, unsigned places) {
    // clang-format off
    switch (places) {
    case 0: return {number, 0};
    case 1: return CalcDivideBy<10>(number);
    case 2: return CalcDivideBy<100>(number);
    case 3: return CalcDivideBy<1'000>(number);
    case 4: return CalcDivideBy<10'000>(number);
    case 5: return CalcDivideBy<100'000>(number);
    case 6: return CalcDivideBy<1'000'000>(number);
    case 7: return CalcDivideBy<10'000'000>(number);
    case 8: return CalcDivideBy<100'000'000>(number);
    default: return CalcDivideBy<1'000'000'000>(number);
    }
    // clang-format on
}
static_assert(zccDecimal::kMaxScale == 9);

// The decimal digits of a number below 2^32, 0 for 0: its count of bits tells them but for one, which a compare
// settles.
constexpr unsigned CalcDigitsOf(uint64_t number) {
    // 1233 / 4096 is just above log10(2).
    const unsigned below = (static_cast<unsigned>(std::bit_width(number)) * 1233) >> 12;
    return below + (number >= static_cast<uint64_t>(zccDecimal::kPowersOfTen[below]) ? 1 : 0);
}
static_assert([] {
    for (unsigned digits = 1; digits <= zccDecimal::kMaxScale; ++digits) {
        const uint64_t power = zccDecimal::kPowersOfTen[digits];
        if (CalcDigitsOf(power) != digits + 1 || CalcDigitsOf(power - 1) != digits)
            return false;
    }
    return CalcDigitsOf(0) == 0 && CalcDigitsOf(1) == 1 && CalcDigitsOf(0xFFFF'FFFF) == 10;
}());

// The places of a power of ten from 10 to 10^9, else 0: its count of digits follows from its count of bits but for
// one, which a compare settles, so that the test costs no branch for each power.
constexpr unsigned CalcPlacesOfPowerOfTen(int64_t number) {
    if (number < 10 || number > zccDecimal::kPowersOfTen[zccDecimal::kMaxScale])
        return 0;
    const auto bits = static_cast<unsigned>(std::bit_width(static_cast<uint64_t>(number)));
    // 1233 / 4096 is just above log10(2).
    const unsigned below = (bits * 1233) >> 12;
    const unsigned places = number < zccDecimal::kPowersOfTen[below] ? below - 1 : below;
    return zccDecimal::kPowersOfTen[places] == number ? places : 0;
}
static_assert([] {
    for (unsigned places = 1; places <= zccDecimal::kMaxScale; ++places) {
        const int64_t power = zccDecimal::kPowersOfTen[places];
        if (CalcPlacesOfPowerOfTen(power) != places || CalcPlacesOfPowerOfTen(power - 1) != 0 ||
            CalcPlacesOfPowerOfTen(power + 1) != 0 || CalcPlacesOfPowerOfTen(power * 2) != 0)
            return false;
    }
    return CalcPlacesOfPowerOfTen(1) == 0 && CalcPlacesOfPowerOfTen(0) == 0 && CalcPlacesOfPowerOfTen(-10) == 0;
}());

// Drops up to `spare` trailing zeros of the mantissa, as many as there are, in halving steps; returns how many it
// could have dropped beyond those.
constexpr unsigned CalcDropTrailingZeros(int64_t& mantissa, unsigned spare) {
    const auto strip = [&](unsigned places, int64_t unit) {
        if (spare >= places && mantissa % unit == 0) {
            mantissa /= unit;
            spare -= places;
        }
    };
    strip(8, 100'000'000);
    strip(4, 10'000);
    strip(2, 100);
    strip(1, 10);
    return spare;
}

// The quotient as the decimal type divides, without its trailing zeros beyond the scale of the dividend; false where
// that saturates, for a zero divisor too.
bool CalcDivideExactly(int64_t left, unsigned leftScale, int64_t right, unsigned rightScale, int64_t& mantissa,
                       unsigned& scale);

// The exact result of `op` on two mantissas at their scales, as the decimal type computes it, where that is a mantissa
// of 32 bits at a scale a value can have (0 to 8). False where the decimal type must round or saturate.
template <zCalcArithOp op>
inline bool CalcComputeExactly(int64_t left, unsigned leftScale, int64_t right, unsigned rightScale, int64_t& mantissa,
                               unsigned& scale) {
    using enum zCalcArithOp;
    constexpr unsigned kLargestValueScale = 8;
    if constexpr (op == Add || op == Subtract) {
        scale = std::max(leftScale, rightScale);
        const int64_t addend = CalcWidened(right, scale - rightScale);
        mantissa = CalcWidened(left, scale - leftScale) + (op == Add ? addend : -addend);
        return CalcFitsMantissa(mantissa);
    } else if constexpr (op == Multiply) {
        mantissa = left * right;
        scale = leftScale + rightScale;
        if (CalcFitsMantissa(mantissa) && scale <= kLargestValueScale) {
            if (mantissa == 0)
                scale = 0;
            return true;
        }
        // The decimal type cuts off one place after the other, first down to its largest scale and then while the
        // mantissa does not fit: cutting off all of them at once gives the same. A mantissa fits after k places
        // while it lies below 2^31 * 10^k, that is while its part above the lowest 31 bits lies below 10^k: the
        // places are the digits of that part, as many as the scale has at most.
        if (scale > zccDecimal::kMaxScale) {
            mantissa /= zccDecimal::kPowersOfTen[scale - zccDecimal::kMaxScale];
            scale = zccDecimal::kMaxScale;
        }
        const auto magnitude = static_cast<uint64_t>(mantissa < 0 ? -mantissa : mantissa);
        const unsigned places = std::min(CalcDigitsOf(magnitude >> 31), scale);
        mantissa /= zccDecimal::kPowersOfTen[places];
        scale -= places;
        if (mantissa == 0)
            scale = 0;
        return CalcFitsMantissa(mantissa) && scale <= kLargestValueScale;
    } else if constexpr (op == Minimum || op == Maximum) {
        const bool leftIsGreater = CalcWidened(left, rightScale) > CalcWidened(right, leftScale);
        const bool takeLeft = leftIsGreater == (op == Maximum);
        mantissa = takeLeft ? left : right;
        scale = takeLeft ? leftScale : rightScale;
        return true;
    } else if constexpr (op == Divide) {
        return CalcDivideExactly(left, leftScale, right, rightScale, mantissa, scale) && scale <= kLargestValueScale;
    } else if constexpr (op == Remainder) {
        // The rest after the whole part of the quotient. The decimal type cuts its quotient to nine digits, which
        // keeps the whole part exact while that has nine digits at most; beyond it saturates.
        if (right == 0)
            return false;
        const unsigned common = std::max(leftScale, rightScale);
        const int64_t whole = CalcWidened(left, common - leftScale) / CalcWidened(right, common - rightScale);
        if (whole > 999'999'999 || whole < -999'999'999)
            return false;
        const int64_t taken = whole * right;
        if (!CalcFitsMantissa(taken))
            return false;
        // A product of 0 has scale 0.
        const unsigned takenScale = taken == 0 ? 0 : rightScale;
        scale = std::max(leftScale, takenScale);
        mantissa = CalcWidened(left, scale - leftScale) - CalcWidened(taken, scale - takenScale);
        return CalcFitsMantissa(mantissa) && scale <= kLargestValueScale;
    } else if constexpr (op == Negate) {
        mantissa = -left;
        scale = leftScale;
        return CalcFitsMantissa(mantissa);
    } else if constexpr (op == Floor || op == Ceiling || op == Round) {
        scale = 0;
        const int64_t unit = zccDecimal::kPowersOfTen[leftScale];
        const auto [whole, rest] = CalcDivideByPowerOfTen(left, leftScale);
        const bool awayFromZero = op == Ceiling ? rest > 0 : op == Floor ? rest < 0 : 2 * std::abs(rest) >= unit;
        mantissa = whole + (awayFromZero ? (rest > 0) - (rest < 0) : 0);
        return true;
    } else {
        return false;
    }
}

// CalcArithNumbers where its result is exact, into `result`, which may be `left`. A sum of two whole numbers keeps
// the type of the left one and the flags of the right one (without its rounding), and may use all 32 bits; any other
// result is a fresh number of the type of its scale that carries the mark of an estimate, as CalcCarryMarks gives it.
template <zCalcArithOp op>
inline bool CalcArithExactly(const zfsValueCell& left, const zfsValueCell* right, zfsValueCell& result) {
    using enum zCalcArithOp;
    const int64_t leftNumber = left.GetPayload();
    const int64_t rightNumber = right ? right->GetPayload() : 0;
    const uint8_t rightFlags = right ? right->GetFlags() : 0;
    if constexpr (op == Add || op == Subtract) {
        // Both at once, without a branch for the first.
        if (unsigned{kCalcWholeNumberTypes[left.GetType()]} & unsigned{kCalcWholeNumberTypes[right->GetType()]}) {
            const int64_t sum = leftNumber + (op == Add ? rightNumber : -rightNumber);
            if (sum != static_cast<int32_t>(sum))
                return false;
            const uint8_t flags = (rightFlags & ~kCalcRoundingFlags) | (left.GetFlags() & kValueEstimated);
            result.InitNumber(left.GetType(), static_cast<int32_t>(sum), flags);
            return true;
        }
    }
    int64_t mantissa = 0;
    unsigned scale = 0;
    if (!CalcComputeExactly<op>(leftNumber, kCalcTypeScales[left.GetType()], rightNumber,
                                right ? kCalcTypeScales[right->GetType()] : 0, mantissa, scale))
        return false;
    result.InitNumber(kCalcTypesOfScales[scale & 31], static_cast<int32_t>(mantissa),
                      (left.GetFlags() | rightFlags) & kValueEstimated);
    return true;
}

// CalcArithExactly<Divide> by the integer 10^places (places from 1 to 9) without flags, where the quotient is what
// only moving the point gives: the decimal type keeps every digit of it while the dividend has nine digits at most
// and the places fit in its scale, and of the zeros that it widens the quotient with, and of the dividend's own, those
// beyond the scale of the dividend go. False, with nothing done, for any other dividend, which takes CalcArithExactly.
inline bool CalcDivideByWholePowerOfTen(const zfsValueCell& left, unsigned places, zfsValueCell& result) {
    constexpr int64_t kLargestQuotient = 999'999'999;
    constexpr unsigned kLargestValueScale = 8;
    int64_t mantissa = left.GetPayload();
    const unsigned leftScale = kCalcTypeScales[left.GetType()];
    unsigned scale = 0;
    if (mantissa != 0) {
        scale = leftScale + places;
        if (scale > zccDecimal::kMaxScale || mantissa < -kLargestQuotient || mantissa > kLargestQuotient)
            return false;
        if (mantissa % 10 == 0)
            scale = leftScale + CalcDropTrailingZeros(mantissa, places);
        if (scale > kLargestValueScale)
            return false;
    }
    result.InitNumber(kCalcTypesOfScales[scale], static_cast<int32_t>(mantissa), left.GetFlags() & kValueEstimated);
    return true;
}

// The comparison of two mantissas at one scale.
template <zCalcCompareOp op>
constexpr bool CalcCompareMantissas(int64_t l, int64_t r) {
    using enum zCalcCompareOp;
    static_assert(op >= Greater && op <= NotEqual);
    if constexpr (op == Greater)
        return l > r;
    else if constexpr (op == Less)
        return l < r;
    else if constexpr (op == GreaterOrEqual)
        return l >= r;
    else if constexpr (op == LessOrEqual)
        return l <= r;
    else if constexpr (op == Equal)
        return l == r;
    else
        return l != r;
}

// CalcCompareNumbers: the order of two numbers at different scales, as the decimal type finds it.
template <zCalcCompareOp op>
inline bool CalcCompareExactly(const zfsValueCell& left, const zfsValueCell& right) {
    return CalcCompareMantissas<op>(CalcWidened(left.GetPayload(), kCalcTypeScales[right.GetType()]),
                                    CalcWidened(right.GetPayload(), kCalcTypeScales[left.GetType()]));
}

// CalcCompareExactly of a number with a whole number of scale 0: the number stays as it is, and the whole number is
// widened to its scale.
template <zCalcCompareOp op>
inline bool CalcCompareWithWhole(const zfsValueCell& left, int32_t whole) {
    return CalcCompareMantissas<op>(left.GetPayload(), CalcWidened(whole, kCalcTypeScales[left.GetType()]));
}

// CalcConvertInto for a number into a number type, where `target` holds no text: the payload at the scale of the type,
// rounded half away from zero, with the direction of a new rounding in the flags (or, where nothing is rounded and no
// place is added, that of the source), and beyond the nine digits of a number field plus or minus kMaxMantissa.
// `value` may be `target`.
inline void CalcConvertNumberInto(const zfsValueCell& value, zfsValueCell& target, uint8_t type) {
    const unsigned scale = kCalcTypeScales[type];
    const unsigned valueScale = kCalcTypeScales[value.GetType()];
    const uint8_t flags = value.GetFlags();
    int64_t payload = value.GetPayload();
    uint8_t rounding = 0;
    if (scale > valueScale) {
        payload = CalcWidened(payload, scale - valueScale);
    } else if (scale == valueScale) {
        rounding = flags & kCalcRoundingFlags;
    } else {
        const int64_t unit = zccDecimal::kPowersOfTen[valueScale - scale];
        const auto [whole, rest] = CalcDivideByPowerOfTen(payload, valueScale - scale);
        const bool awayFromZero = 2 * std::abs(rest) >= unit;
        payload = whole + (awayFromZero ? (rest > 0) - (rest < 0) : 0);
        if (rest == 0) {
            rounding = flags & kCalcRoundingFlags;
        } else {
            // Zero counts as positive, so a negative number that became 0 grew.
            const bool above = awayFromZero == (rest > 0);
            rounding = above == (payload >= 0) ? kValueRoundedUp : kValueRoundedDown;
        }
    }
    if (payload >= zccDecimal::kPowersOfTen[zccDecimal::kMaxScale] ||
        payload <= -zccDecimal::kPowersOfTen[zccDecimal::kMaxScale])
        payload = payload < 0 ? -zccDecimal::kMaxMantissa : zccDecimal::kMaxMantissa;
    target.InitNumber(type, static_cast<int32_t>(payload),
                      (target.GetFlags() & ~kCalcRoundingFlags) | rounding | (flags & kValueEstimated));
}
