#include "calc/operators.h"
#include "foundation/zccDate.h"
#include "foundation/zccDecimal.h"
#include "platform/kernel/clock.h"

#include <cstdio>

namespace {

constexpr int kCommonYear = 1997;

zfsValuePtr Integer(int number) {
    return MakeValue(kTypeInteger, number);
}

// Only texts hold dates; a number leaves the date at day 0.
zccStatus ReadDate(const zfsValueCell& value, zccDate& date) {
    return value.IsHeapValue() ? value.ToDate(date) : kStatusOk;
}

zfsValuePtr Now(zccStatus& status, zCalcDateOp op) {
    if (op == zCalcDateOp::Today) {
        zccDate today;
        status = today.SetToday();
        return MakeValueFromDate(status, kTypeDate, today);
    }
    const LocalTime now = GetLocalTime();
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", now.hour, now.minute);
    return CalcNewText(status, text);
}

zfsValuePtr DaysOfNumber(zccStatus& status, zCalcDateOp op, const zfsValueCell& value) {
    const int32_t number = CalcValueToInteger(status, &value);
    if (op == zCalcDateOp::DaysInMonth)
        return Integer(DaysInMonth(number, kCommonYear));
    return Integer(IsLeapYear(number < 100 ? number + 1900 : number) ? 366 : 365);
}

zfsValuePtr WholeYears(zccStatus& status, zCalcDateOp op, const zccDate& date, const zfsValueCell* right) {
    if (!right)
        return nullptr;
    zccDate other;
    status = ReadDate(*right, other);
    return Integer(op == zCalcDateOp::Age && date.IsBefore(other) ? 0 : date.YearsBetween(other));
}

zfsValuePtr Shifted(zccStatus& status, zCalcDateOp op, zccDate date, const zfsValueCell* right) {
    zccDecimal count;
    status = right ? right->ToDecimal(count) : kStatusOk;
    const auto steps = static_cast<int16_t>(count.Mantissa());
    if (status == kStatusOk)
        status = op == zCalcDateOp::AddMonths ? date.AddMonths(steps) : date.AddYears(steps);
    return MakeValueFromDate(status, kTypeDate, date);
}

zfsValuePtr Apply(zccStatus& status, zCalcDateOp op, const zfsValueCell& left, const zfsValueCell* right) {
    zccDate date;
    status = ReadDate(left, date);
    if (status != kStatusOk)
        return nullptr;
    switch (op) {
    case zCalcDateOp::Day:
        return Integer(date.Day());
    case zCalcDateOp::Month:
        return Integer(date.Month());
    case zCalcDateOp::Year:
        return Integer(date.Year());
    case zCalcDateOp::Weekday:
        return Integer(date.DayOfWeek());
    case zCalcDateOp::DaysInMonth:
        return left.IsHeapValue() ? Integer(date.DaysInMonth()) : DaysOfNumber(status, op, left);
    case zCalcDateOp::DaysInYear:
        return left.IsHeapValue() ? Integer(date.DaysInYear()) : DaysOfNumber(status, op, left);
    case zCalcDateOp::YearsBetween:
    case zCalcDateOp::Age:
        return WholeYears(status, op, date, right);
    case zCalcDateOp::AddMonths:
    case zCalcDateOp::AddYears:
        return Shifted(status, op, date, right);
    case zCalcDateOp::NoOperation:
        return MakeValue();
    default:
        return nullptr;
    }
}

} // namespace

zfsValuePtr CalcDateOp(zccStatus& status, zCalcDateOp op, const zfsValueCell* left, const zfsValueCell* right) {
    status = kStatusOk;
    zfsValuePtr result = op == zCalcDateOp::Today || op == zCalcDateOp::TimeOfDay ? Now(status, op)
                         : left                                                   ? Apply(status, op, *left, right)
                                                                                  : nullptr;
    if (status != kStatusOk)
        result.reset();
    if (status == kStatusInvalid)
        status = kStatusOk;
    if (result)
        CalcCarryMarks(*result, left, right);
    return result;
}
