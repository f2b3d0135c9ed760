#include "calc/operators.h"
#include "foundation/zccDate.h"
#include "foundation/zccDecimal.h"
#include "returndata/zfsInputMask.h"

namespace {

bool IsHeap(const zfsValueCell* value) {
    return value && value->IsHeapValue();
}

// Whether this operand makes the comparison one of texts.
bool AsksForText(const zfsValueCell* value, const zfsValueCell* other) {
    zccStatus ignored = kStatusOk;
    switch (value ? value->GetType() : uint8_t{kTypeNone}) {
    case kTypeText:
    case kTypePhoneNumber:
        return !IsDateValue(other);
    case kTypeIdNumber:
        return !CheckIdNumberFormat(ignored, value->TextView());
    case kTypeShortIdNumber:
        return !CheckShortIdNumberFormat(ignored, value->TextView());
    default:
        return false;
    }
}

int OrderOfTexts(zccStatus& status, const zfsValueCell* left, const zfsValueCell* right) {
    if (IsHeap(left) && IsHeap(right))
        return left->TextView().compare(right->TextView());
    const zccString leftText = CalcValueToText(status, left);
    return status == kStatusOk ? leftText.Compare(CalcValueToText(status, right)) : 0;
}

// A text beside a date is a date of that type.
zccDecimal NumberOf(zccStatus& status, const zfsValueCell* value, const zfsValueCell* other) {
    zfsValuePtr date;
    if (value && value->GetType() == kTypeText && IsDateValue(other)) {
        date = MakeValueFromText(status, other->GetType(), CalcValueToText(status, value));
        value = date.get();
    }
    zccDecimal number;
    if (value && status == kStatusOk)
        status = value->ToDecimal(number);
    return number;
}

int Order(zccStatus& status, const zfsValueCell* left, const zfsValueCell* right) {
    if (AsksForText(left, right) || AsksForText(right, left))
        return OrderOfTexts(status, left, right);
    const zccDecimal leftNumber = NumberOf(status, left, right);
    return status == kStatusOk ? leftNumber.CompareValue(NumberOf(status, right, left)) : 0;
}

bool Satisfies(zCalcCompareOp op, int order) {
    switch (op) {
    case zCalcCompareOp::Greater:
        return order > 0;
    case zCalcCompareOp::Less:
        return order < 0;
    case zCalcCompareOp::GreaterOrEqual:
        return order >= 0;
    case zCalcCompareOp::LessOrEqual:
        return order <= 0;
    case zCalcCompareOp::Equal:
        return order == 0;
    case zCalcCompareOp::NotEqual:
        return order != 0;
    default:
        return false;
    }
}

} // namespace

bool CalcCompareNumbers(zCalcCompareOp op, const zfsValueCell& left, const zfsValueCell& right) {
    using enum zCalcCompareOp;
    switch (op) {
    case Greater:
        return CalcCompareExactly<Greater>(left, right);
    case Less:
        return CalcCompareExactly<Less>(left, right);
    case GreaterOrEqual:
        return CalcCompareExactly<GreaterOrEqual>(left, right);
    case LessOrEqual:
        return CalcCompareExactly<LessOrEqual>(left, right);
    case Equal:
        return CalcCompareExactly<Equal>(left, right);
    case NotEqual:
        return CalcCompareExactly<NotEqual>(left, right);
    default:
        return false;
    }
}

bool CalcCompare(zccStatus& status, zCalcCompareOp op, const zfsValueCell* left, const zfsValueCell* right) {
    status = kStatusOk;
    if (op == zCalcCompareOp::IsPresent)
        return left != nullptr;
    if (op == zCalcCompareOp::IsValidDate) {
        zccDate date;
        return !left || left->ToDate(date) == kStatusOk;
    }
    const int order = Order(status, left, right);
    return status == kStatusOk && Satisfies(op, order);
}
