#include "calc/checkrules.h"

#include "calc/operators.h"
#include "calc/zCalcFieldContext.h"
#include "formdefs/zfdEngineServices.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsInputMask.h"

namespace {

enum Message : uint16_t {
    kPasses = 0,
    kMustBeEmpty = 2,
    kMustNotBeNegative = 4,
    kMustBeNegative = 5,
    kMustBePositive = 6,
    kMustNotBePositive = 7,
    kTooSmall = 8,
    kTooLarge = 9,
    kNotAcceptable = 10,
    kInvalidDate = 12,
    kOutOfRange = 13,
    kBoughtAfterSale = 14,
    kNotShortTerm = 15,
    kNotLongTerm = 16,
    kAboveBasis = 17,
    kNeedsIdNumber = 18,
    kNeedsDateOrOrigin = 19,
    kOutsideTaxYear = 20,
    kOutsideDateRange = 21,
    kNoPercentage = 22,
    kIsTaxpayerId = 23,
    kIsSpouseId = 24,
    kIsFormerSpouseId = 25,
    kExceedsPrice = 26,
    kMustBeEntered = 27,
};

using Op = zCalcCompareOp;
using Value = const zfsValueCell*;

Message Unless(bool holds, Message failure) {
    return holds ? kPasses : failure;
}

bool Holds(Value left, Op op, Value right = nullptr) {
    zccStatus ignored = kStatusOk;
    return CalcCompare(ignored, op, left, right);
}

// A bound of 0 has a message of its own.
Message TestBound(Value v, Op op, Value bound, Message atZero, Message otherwise) {
    zccStatus ignored = kStatusOk;
    return Unless(Holds(v, op, bound), CalcValueToInteger(ignored, bound) == 0 ? atZero : otherwise);
}

bool IsBetween(Value v, Value lower, Value upper) {
    if (Holds(lower, Op::Greater, upper))
        std::swap(lower, upper);
    return Holds(v, Op::GreaterOrEqual, lower) && Holds(v, Op::LessOrEqual, upper);
}

Message TestHoldingPeriod(Value bought, Value sold, Op toAnniversary, Message failure) {
    if (Holds(bought, Op::Greater, sold))
        return kBoughtAfterSale;
    zccStatus ignored = kStatusOk;
    const zfsValuePtr anniversary =
        CalcDateOp(ignored, zCalcDateOp::AddYears, bought, MakeValue(kTypeInteger, 1).get());
    return Unless(Holds(sold, toAnniversary, anniversary.get()), failure);
}

bool IsOneOfWords(Value v, uint16_t firstId, uint16_t secondId) {
    zccStatus ignored = kStatusOk;
    zccString text = CalcValueToText(ignored, v);
    text.TrimLeft();
    text.TrimRight();
    return text.EqualsNoCase(LoadEngineString(firstId)) || text.EqualsNoCase(LoadEngineString(secondId));
}

bool IsIdNumber(Value v) {
    zccStatus ignored = kStatusOk;
    const zccString text = CalcValueToText(ignored, v);
    return CheckIdNumberFormat(ignored, text);
}

bool IsNetAtMost(Value v, Value deduction, Value limit) {
    zccStatus ignored = kStatusOk;
    return Holds(CalcArith(ignored, zCalcArithOp::Subtract, v, deduction).get(), Op::LessOrEqual, limit);
}

Message TestAlone(zCalcRule rule, Value v) {
    switch (rule) {
    case zCalcRule::Empty:
        return kMustBeEmpty;
    case zCalcRule::ValidDate:
        return Unless(Holds(v, Op::IsValidDate), kInvalidDate);
    case zCalcRule::IdNumber:
        return Unless(IsIdNumber(v) || IsOneOfWords(v, zfdStringId::kAppliedFor, zfdStringId::kNra), kNeedsIdNumber);
    case zCalcRule::DateOrOrigin:
        return Unless(Holds(v, Op::IsValidDate) || IsOneOfWords(v, zfdStringId::kInherited, zfdStringId::kVarious),
                      kNeedsDateOrOrigin);
    case zCalcRule::Percentage:
        return Unless(IsBetween(v, MakeValue(kTypeInteger, 0).get(), MakeValue(kTypeInteger, 100).get()),
                      kNoPercentage);
    default:
        return kPasses;
    }
}

Message TestWithOperand(zCalcRule rule, Value v, Value c) {
    switch (rule) {
    case zCalcRule::Greater:
        return TestBound(v, Op::Greater, c, kMustBePositive, kTooSmall);
    case zCalcRule::Less:
        return TestBound(v, Op::Less, c, kMustBeNegative, kTooLarge);
    case zCalcRule::AtLeast:
        return TestBound(v, Op::GreaterOrEqual, c, kMustNotBeNegative, kTooSmall);
    case zCalcRule::AtMost:
        return TestBound(v, Op::LessOrEqual, c, kMustNotBePositive, kTooLarge);
    case zCalcRule::Equal:
        return Unless(Holds(v, Op::Equal, c), kNotAcceptable);
    case zCalcRule::NotEqual:
        return Unless(Holds(v, Op::NotEqual, c), kNotAcceptable);
    case zCalcRule::AtMostBasis:
        return Unless(Holds(v, Op::LessOrEqual, c), kAboveBasis);
    case zCalcRule::NotTaxpayerId:
        return Unless(Holds(v, Op::NotEqual, c), kIsTaxpayerId);
    case zCalcRule::NotSpouseId:
        return Unless(Holds(v, Op::NotEqual, c), kIsSpouseId);
    case zCalcRule::NotFormerSpouseId:
        return Unless(Holds(v, Op::NotEqual, c), kIsFormerSpouseId);
    default:
        return TestAlone(rule, v);
    }
}

Message TestWithOperands(zCalcRule rule, Value v, Value c, Value d) {
    switch (rule) {
    case zCalcRule::Between:
        return Unless(IsBetween(v, c, d), kOutOfRange);
    case zCalcRule::InTaxYear:
        return Unless(IsBetween(v, c, d), kOutsideTaxYear);
    case zCalcRule::InDateRange:
        return Unless(IsBetween(v, c, d), kOutsideDateRange);
    case zCalcRule::ShortTermHolding:
        return TestHoldingPeriod(c, d, Op::LessOrEqual, kNotShortTerm);
    case zCalcRule::LongTermHolding:
        return TestHoldingPeriod(c, d, Op::Greater, kNotLongTerm);
    case zCalcRule::NetAtMost:
        return Unless(IsNetAtMost(v, c, d), kExceedsPrice);
    default:
        return TestWithOperand(rule, v, c);
    }
}

} // namespace

uint16_t CalcTestRule(zCalcRule rule, const zfsValueCell* v, const zfsValueCell* c, const zfsValueCell* d) {
    if (!v)
        return Unless(rule != zCalcRule::Present, kMustBeEntered);
    if (!c)
        return TestAlone(rule, v);
    return d ? TestWithOperands(rule, v, c, d) : TestWithOperand(rule, v, c);
}

bool CalcCheckRule(uint16_t field, uint16_t row, zCalcRule rule, const zfsValueCell* c, const zfsValueCell* d) {
    zCalcFieldContext& context = *zCalcFieldContext::Current();
    const zfsFieldCell* cell = context.GetCurrentForm()->FindCell(field, row);
    const uint16_t message = CalcTestRule(rule, cell ? &cell->GetValue() : nullptr, c, d);
    if (message != kPasses)
        context.PostFieldMessage(field, row, message);
    return message == kPasses;
}
