#pragma once

// The operators of the calculation. An operand is a value or null, the empty value, and is never changed; a result is
// a new value or null. Unlike the sticky statuses elsewhere, `status` here is only an answer: it is 0 unless this very
// call has something to report. Of its operands' flags a result keeps "estimated".

#include "calc/status.h"
#include "foundation/zccString.h"
#include "returndata/zfsValueCell.h"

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
// What CalcCopyFieldCell gives for a cell whose value is no heap value, into `number`; false, with nothing done, for
// a heap value.
bool CalcCopyFieldNumber(const zfsFieldCell& cell, zfsValueCell& number);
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
