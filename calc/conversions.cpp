// The operators that make values and convert them between types.

#include "calc/operators.h"
#include "foundation/zccDate.h"
#include "foundation/zccDecimal.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsNumberText.h"

namespace {

constexpr uint8_t kRoundingFlags = kValueRoundedUp | kValueRoundedDown;

// An earlier rounding of the source only tells where the true number lies as long as no new one has been made. It
// is of no use to a type with more places, whose neighbouring number is not the one that the source had.
uint8_t CombineRounding(uint8_t rounding, const zfsValueCell& source, uint8_t type) {
    if (rounding != 0 || GetValueTypeScale(type) > GetValueTypeScale(source.GetType()))
        return rounding;
    return source.GetFlags() & kRoundingFlags;
}

zfsValuePtr ConvertToHeapType(zccStatus& status, uint8_t type, const zfsValueCell& value) {
    if (value.IsHeapValue() && type != kTypePhoneNumber) {
        zfsValuePtr result = CopyValue(status, value);
        result->SetType(type);
        return result;
    }
    if (IsDateType(type)) {
        zccDate date;
        status = value.ToDate(date);
        return MakeValueFromDate(status, type, date, value.GetFlags());
    }
    zccString text = CalcValueToText(status, &value);
    if (value.IsHeapValue())
        text.KeepDigits();
    zfsValuePtr result = MakeValueFromText(status, kTypeText, text, value.GetFlags());
    result->SetType(type);
    return result;
}

zfsValuePtr ConvertToNumberType(zccStatus& status, uint8_t type, const zfsValueCell& value) {
    zccDecimal number;
    status = value.ToDecimal(number);
    int32_t payload = 0;
    const uint8_t rounding = CombineRounding(RoundForType(number, type, payload), value, type);
    return MakeValue(type, payload, (value.GetFlags() & ~kRoundingFlags) | rounding);
}

zccStatus ConvertTextInto(const zfsValueCell& value, zfsValueCell& target, uint8_t type) {
    zccStatus status = kStatusOk;
    if (type == kTypeDate || type == kTypeText || type == kTypeIdNumber || type == kTypeShortIdNumber) {
        if (&value != &target)
            target.Assign(status, value);
        if (status == kStatusOk)
            target.SetType(type);
        return status;
    }
    const zccString text = CalcValueToText(status, &value);
    target.SetText(status, type, text, target.GetFlags() & ~kRoundingFlags, false);
    return status;
}

zccStatus ConvertNumberInto(const zfsValueCell& value, zfsValueCell& target, uint8_t type) {
    const zccDecimal number(value.GetPayload(), GetValueTypeScale(value.GetType()));
    const uint8_t keptFlags = target.GetFlags() & ~kRoundingFlags;
    zccStatus status = kStatusOk;
    if (IsNumberType(type) && GetValueTypeScale(type) == number.Scale()) {
        // Nothing to round: the payload stays, and so does what the source says of its rounding.
        int32_t payload = value.GetPayload();
        if (!CheckNumberRange(number, type))
            payload = payload < 0 ? -zccDecimal::kMaxMantissa : zccDecimal::kMaxMantissa;
        target.SetRaw(status, type, payload, kNoHeapId, keptFlags | (value.GetFlags() & kRoundingFlags));
    } else if (IsNumberType(type)) {
        int32_t payload = 0;
        const uint8_t rounding = CombineRounding(RoundForType(number, type, payload), value, type);
        if (!CheckNumberRange(zccDecimal(payload, GetValueTypeScale(type)), type))
            payload = payload < 0 ? -zccDecimal::kMaxMantissa : zccDecimal::kMaxMantissa;
        target.SetRaw(status, type, payload, kNoHeapId, keptFlags | rounding);
    } else if (value.GetType() == kTypeInteger) {
        target.SetText(status, type, std::to_string(value.GetPayload()), keptFlags | CombineRounding(0, value, type),
                       false);
    } else {
        target.SetDecimal(status, type, number, keptFlags | CombineRounding(0, value, type));
    }
    return status;
}

// CalcConvertInto of anything but a number into a number type, out of line, so that a number needs no frame of its
// own.
[[gnu::noinline]] zccStatus ConvertAnyInto(const zfsValueCell& value, zfsValueCell& target, uint8_t type) {
    const uint8_t estimated = value.GetFlags() & kValueEstimated;
    const zccStatus status =
        value.IsHeapValue() ? ConvertTextInto(value, target, type) : ConvertNumberInto(value, target, type);
    target.AddFlags(estimated);
    return status;
}

} // namespace

zccStatus CalcConvertValue(zfsValuePtr& result, uint8_t type, const zfsValueCell* value) {
    zccStatus status = kStatusOk;
    if (!value) {
        result.reset();
    } else if (value->GetType() == type) {
        result = CopyValue(status, *value);
        result->ClearFlags(static_cast<uint8_t>(~kValueEstimated));
    } else {
        result =
            IsHeapValueType(type) ? ConvertToHeapType(status, type, *value) : ConvertToNumberType(status, type, *value);
    }
    if (status != kStatusOk)
        result.reset();
    return status;
}

zccStatus CalcConvertInto(const zfsValueCell& value, zfsValueCell& target, uint8_t type) {
    if (IsNumberType(type) && !value.IsHeapValue() && !target.IsHeapValue()) {
        CalcConvertNumberInto(value, target, type);
        return kStatusOk;
    }
    return ConvertAnyInto(value, target, type);
}

int32_t CalcValueToInteger(zccStatus& status, const zfsValueCell* value) {
    zfsValuePtr integer;
    status = CalcConvertValue(integer, kTypeInteger, value);
    return integer ? integer->GetPayload() : 0;
}

zccString CalcValueToText(zccStatus& status, const zfsValueCell* value) {
    zccString text;
    status = value ? value->Format(text, kFormatPlain) : kStatusOk;
    return text;
}

zfsValuePtr CalcNewEmptyValue(zccStatus& status) {
    return CalcNewNumber(status, kTypeNone, 0);
}

zfsValuePtr CalcNewNumber(zccStatus& status, uint8_t type, int32_t payload) {
    status = kStatusOk;
    return MakeValue(type, payload);
}

zfsValuePtr CalcNewText(zccStatus& status, std::string_view text) {
    status = kStatusOk;
    zfsValuePtr value = MakeValueFromText(status, kTypeText, text.substr(0, kCalcMaxTextLength));
    return status == kStatusOk ? std::move(value) : nullptr;
}

zfsValuePtr CalcCopyValue(zccStatus& status, const zfsValueCell* value) {
    status = kStatusOk;
    zfsValuePtr copy = value ? CopyValue(status, *value) : nullptr;
    return status == kStatusOk ? std::move(copy) : nullptr;
}

zfsValuePtr CalcCopyFieldCell(const zfsFieldCell* cell) {
    zccStatus status = kStatusOk;
    zfsValuePtr copy = CalcCopyValue(status, cell ? &cell->GetValue() : nullptr);
    // What a field holds is exact, however it was rounded on its way in.
    if (copy)
        copy->ClearFlags(kRoundingFlags | kValueRoundingApplied);
    return copy;
}

void CalcFreeValue(zfsValueCell* value) {
    const zfsValuePtr owner(value);
}

void CalcCarryMarks(zfsValueCell& result, const zfsValueCell* left, const zfsValueCell* right) {
    result.AddFlags(((left ? left->GetFlags() : 0) | (right ? right->GetFlags() : 0)) & kValueEstimated);
}
