#include "calc/operators.h"
#include "foundation/zccDate.h"
#include "foundation/zccDecimal.h"

#include <algorithm>
#include <cstdlib>

namespace {

using enum zCalcArithOp;

void AddWholeNumbers(zccStatus& status, zCalcArithOp op, const zfsValueCell& left, const zfsValueCell& right,
                     zfsValueCell& result) {
    const int64_t addend = right.GetPayload();
    int64_t sum = left.GetPayload() + (op == Add ? addend : -addend);
    // How an operand was rounded says nothing about the result, and would mislead a field's rounding rule.
    uint8_t flags = (right.GetFlags() & ~(kValueRoundedUp | kValueRoundedDown)) | (left.GetFlags() & kValueEstimated);
    if (sum != static_cast<int32_t>(sum)) {
        sum = sum < 0 ? -zccDecimal::kMaxMantissa : zccDecimal::kMaxMantissa;
        flags |= kValueInError;
        status = kStatusValueClamped;
    }
    result.Init(status, left.GetType(), static_cast<int32_t>(sum), flags);
}

bool HasNeededOperands(zCalcArithOp op, bool left, bool right) {
    switch (op) {
    case Add:
    case Subtract:
    case Minimum:
    case Maximum:
        return left || right;
    case Negate:
    case Ceiling:
    case Floor:
    case Round:
    case Abs:
        return left;
    case Multiply:
    case Divide:
    case Remainder:
    case StepMidpoint:
    case DigitAt:
    case ClampedRatio:
        return left && right;
    default:
        return false;
    }
}

zccStatus ReadOperand(const zfsValueCell* value, bool textIsDate, zccDecimal& number) {
    if (!value)
        return kStatusOk;
    if (!textIsDate || value->GetType() != kTypeText)
        return value->ToDecimal(number);
    zccDate date;
    const zccStatus status = value->ToDate(date);
    number.Set(date.GetDayNumber(), 0);
    return status;
}

// A decimal quotient always has nine digits; a value's type follows its scale, so 10 / 4 must be 2.5, not 2.50000000.
zccDecimal WithoutTrailingZeros(zccDecimal number, unsigned smallestScale) {
    while (number.Scale() > smallestScale && number.Mantissa() % 10 == 0)
        number.Set(number.Mantissa() / 10, number.Scale() - 1u);
    return number;
}

zccDecimal Compute(zCalcArithOp op, zccDecimal left, const zccDecimal& right) {
    switch (op) {
    case Add:
        return left.Add(right);
    case Subtract:
        return left.Subtract(right);
    case Multiply:
        return left.Multiply(right);
    case Divide:
        return WithoutTrailingZeros(left.Divide(right), left.Scale());
    case Remainder:
        return left.Remainder(right);
    case Negate:
        return zccDecimal().Subtract(left);
    case Ceiling:
        return left.Ceiling(0);
    case Floor:
        return left.Floor(0);
    case Round:
        return left.Rescale(0);
    case Abs:
        return left.Abs();
    case Minimum:
        return left.IsGreater(right) ? right : left;
    case Maximum:
        return left.IsGreater(right) ? left : right;
    case StepMidpoint:
        return zccDecimal::StepMidpoint(left, right);
    case DigitAt:
        return zccDecimal::DigitAt(left, right.Mantissa());
    case ClampedRatio:
        return zccDecimal::ClampedRatio(left, right);
    default:
        return zccDecimal();
    }
}

// The value of a decimal result; `number` keeps its overflow mark.
void StoreNumber(zccDecimal number, zfsValueCell& result) {
    zccStatus ignored = kStatusOk;
    const uint8_t type = GetTypeForScale(number.Scale());
    result.Init(ignored, type, number.Rescale(GetValueTypeScale(type)).Mantissa());
}

zfsValuePtr MakeResult(zccStatus& status, zccDecimal number, bool isDate) {
    if (isDate)
        return MakeValueFromDate(status, kTypeDate, zccDate(number.Rescale(0).Mantissa()));
    zfsValuePtr result = MakeValue();
    StoreNumber(number, *result);
    return result;
}

void MarkOverflow(zccStatus& status, const zccDecimal& number, zfsValueCell& result) {
    if (number.HasOverflowed()) {
        result.AddFlags(kValueInError);
        status = kStatusValueClamped;
    }
}

// The exact cases of CalcArithNumbers, for the operator known at run time.
bool ArithExactly(zCalcArithOp op, const zfsValueCell& left, const zfsValueCell* right, zfsValueCell& result) {
    switch (op) {
    case Add:
        return CalcArithExactly<Add>(left, right, result);
    case Subtract:
        return CalcArithExactly<Subtract>(left, right, result);
    case Multiply:
        return CalcArithExactly<Multiply>(left, right, result);
    case Divide:
        return CalcArithExactly<Divide>(left, right, result);
    case Remainder:
        return CalcArithExactly<Remainder>(left, right, result);
    case Negate:
        return CalcArithExactly<Negate>(left, right, result);
    case Ceiling:
        return CalcArithExactly<Ceiling>(left, right, result);
    case Floor:
        return CalcArithExactly<Floor>(left, right, result);
    case Round:
        return CalcArithExactly<Round>(left, right, result);
    case Minimum:
        return CalcArithExactly<Minimum>(left, right, result);
    case Maximum:
        return CalcArithExactly<Maximum>(left, right, result);
    default:
        return false;
    }
}

bool IsBinary(zCalcArithOp op) {
    return (op >= Add && op <= Remainder) || (op >= Minimum && op <= ClampedRatio);
}

bool IsUnary(zCalcArithOp op) {
    return op >= Negate && op <= Abs;
}

} // namespace

bool CalcDivideExactly(int64_t left, unsigned leftScale, int64_t right, unsigned rightScale, int64_t& mantissa,
                       unsigned& scale) {
    constexpr int64_t kSmallestFullQuotient = 100'000'000;
    constexpr int64_t kLargestQuotient = 999'999'999;
    if (right == 0)
        return false;
    scale = leftScale;
    if (left == 0) {
        mantissa = 0;
        scale = 0;
        return true;
    }
    // A power of ten at scale 0 moves the point. zccDecimal::Divide keeps every digit of such a quotient while the
    // dividend has nine digits at most and the places fit in its scale; of the zeros that it widens it with, and of
    // the dividend's own, those beyond the scale of the dividend go, as below.
    if (const unsigned places = CalcPlacesOfPowerOfTen(right); places != 0 && rightScale == 0 &&
                                                               leftScale + places <= zccDecimal::kMaxScale &&
                                                               left >= -kLargestQuotient && left <= kLargestQuotient) {
        mantissa = left;
        scale = leftScale + places;
        if (mantissa % 10 == 0)
            scale = leftScale + CalcDropTrailingZeros(mantissa, places);
        return true;
    }
    // The quotient at the scale of the dividend, cut off.
    const int64_t dividend = CalcWidened(left, rightScale);
    const int64_t whole = dividend / right;
    const int64_t rest = dividend % right;
    // A quotient that is whole at the scale of the dividend would only be widened with zeros and narrowed again.
    if (rest == 0 && whole >= -kLargestQuotient && whole <= kLargestQuotient) {
        mantissa = whole;
        return true;
    }
    // zccDecimal::Divide widens the quotient place by place to nine digits, up to nine places, and narrows a longer
    // one to nine digits; every place is cut off. Here the places it adds come at once, from the rest.
    const int64_t by = std::abs(right);
    int64_t magnitude = std::abs(whole);
    if (magnitude == 0) {
        // Below one unit of the last place, the widening runs to the ninth place, where the rest (below `by`, so
        // below 2^31) gives fewer than nine digits.
        if (scale < zccDecimal::kMaxScale) {
            magnitude = std::abs(rest) * zccDecimal::kPowersOfTen[zccDecimal::kMaxScale - scale] / by;
            scale = zccDecimal::kMaxScale;
        }
    } else if (magnitude < kSmallestFullQuotient) {
        if (scale < zccDecimal::kMaxScale) {
            unsigned digits = 1;
            while (digits < 9 && magnitude >= zccDecimal::kPowersOfTen[digits])
                ++digits;
            const unsigned places = std::min(9 - digits, zccDecimal::kMaxScale - scale);
            magnitude =
                magnitude * zccDecimal::kPowersOfTen[places] + std::abs(rest) * zccDecimal::kPowersOfTen[places] / by;
            scale += places;
        }
    } else {
        for (; magnitude > kLargestQuotient && scale > 0; --scale)
            magnitude /= 10;
        if (magnitude > kLargestQuotient)
            return false;
    }
    mantissa = (left < 0) != (right < 0) ? -magnitude : magnitude;
    // The trailing zeros beyond the scale of the dividend go: as many as both allow, found in halving steps. A quotient
    // that the rest has widened seldom ends in a zero, and then has none to lose.
    if (scale > leftScale && mantissa % 10 == 0)
        scale = leftScale + CalcDropTrailingZeros(mantissa, scale - leftScale);
    return true;
}

bool CalcArithNumbers(zccStatus& status, zCalcArithOp op, const zfsValueCell& left, const zfsValueCell* right,
                      zfsValueCell& result) {
    status = kStatusOk;
    if (left.IsHeapValue() || (right ? !IsBinary(op) || right->IsHeapValue() : !IsUnary(op)))
        return false;
    if (ArithExactly(op, left, right, result))
        return true;
    if ((op == Add || op == Subtract) && IsWholeNumberType(left.GetType()) && IsWholeNumberType(right->GetType())) {
        AddWholeNumbers(status, op, left, *right, result);
        return true;
    }
    const zccDecimal number =
        Compute(op, zccDecimal(left.GetPayload(), GetValueTypeScale(left.GetType())),
                right ? zccDecimal(right->GetPayload(), GetValueTypeScale(right->GetType())) : zccDecimal());
    StoreNumber(number, result);
    CalcCarryMarks(result, &left, right);
    MarkOverflow(status, number, result);
    return true;
}

zfsValuePtr CalcArith(zccStatus& status, zCalcArithOp op, const zfsValueCell* left, const zfsValueCell* right) {
    status = kStatusOk;
    if (left) {
        zfsValueCell number;
        if (CalcArithNumbers(status, op, *left, right, number))
            return MakeValue(number.GetType(), number.GetPayload(), number.GetFlags());
    }
    if (op == Add || op == Subtract) {
        const zfsValueCell* alone = !right ? left : !left && op == Add ? right : nullptr;
        if (alone) {
            zfsValuePtr copy;
            status = CalcConvertValue(copy, alone->GetType(), alone);
            return copy;
        }
    }
    return CalcArithDecimal(status, op, left, right);
}

zfsValuePtr CalcArithDecimal(zccStatus& status, zCalcArithOp op, const zfsValueCell* left, const zfsValueCell* right) {
    status = kStatusOk;
    if (!HasNeededOperands(op, left != nullptr, right != nullptr))
        return nullptr;

    const int dates = IsDateValue(left) + IsDateValue(right);
    const bool textIsDate = dates > 0 && (op == Minimum || op == Maximum);
    zccDecimal leftNumber;
    zccDecimal rightNumber;
    status = ReadOperand(left, textIsDate, leftNumber);
    if (status == kStatusOk)
        status = ReadOperand(right, textIsDate, rightNumber);
    if (status != kStatusOk)
        return nullptr;

    const zccDecimal number = Compute(op, leftNumber, rightNumber);
    zfsValuePtr result = MakeResult(status, number, dates == 1 || (dates == 2 && op != Subtract));
    if (status != kStatusOk)
        return nullptr;
    CalcCarryMarks(*result, left, right);
    MarkOverflow(status, number, *result);
    return result;
}
