#include "calc/expressionoperators.h"

#include "calc/zCalcMessages.h"
#include "platform/kernel/wintypes.h"

namespace {

enum class OperatorClass : uint16_t { General = 0, Date = 1, Arithmetic = 2, Special = 3, Text = 4, Comparison = 5 };

enum class General : uint16_t {
    Add = 0,
    Subtract = 1,
    Multiply = 2,
    Divide = 3,
    Remainder = 4,
    Negate = 5,
    Less = 10,
    Greater = 11,
    Equal = 12,
    NotEqual = 13,
    GreaterOrEqual = 14,
    LessOrEqual = 15,
    And = 16,
    Or = 17,
    Not = 18,
    Length = 25,
    Concatenate = 26,
    Position = 28,
    UpperCase = 29,
    LowerCase = 30,
};

enum class Special : uint16_t { HasCellFlags = 2, LacksCellFlags = 3, HasMessages = 4, Concatenate = 5, ToDate = 6 };

// An operand that is not there is empty.
class Operands {
public:
    explicit Operands(std::span<const zCalcValue> values) : m_values(values) {}

    size_t Count() const { return m_values.size(); }
    const zCalcValue& Value(size_t index) const { return index < Count() ? m_values[index] : m_empty; }
    const zfsValueCell* operator[](size_t index) const { return Value(index).GetCell(); }

private:
    std::span<const zCalcValue> m_values;
    zCalcValue m_empty;
};

zfsValuePtr Truth(bool holds) {
    return MakeValue(kTypeInteger, holds);
}

// A code too large for the operator's type must not pass for a smaller one.
template <typename Operator>
Operator OperatorOf(uint16_t code) {
    return code <= UINT8_MAX ? static_cast<Operator>(code) : Operator::None;
}

zfsValuePtr Concatenate(zccStatus& status, const Operands& operands) {
    zccString joined;
    for (size_t i = 0; i < operands.Count() && status == kStatusOk; ++i) {
        zccString text;
        if (operands[i])
            status = operands[i]->Format(text, kFormatPlain);
        joined += text;
    }
    zfsValuePtr result = MakeValue();
    result->SetText(status, kTypeText, joined, 0, false);
    return result;
}

zfsValuePtr ApplyUnary(zccStatus& status, General code, const Operands& operands) {
    switch (code) {
    case General::Negate:
        return CalcArith(status, zCalcArithOp::Negate, operands[0]);
    case General::Not:
        return Truth(!operands.Value(0).IsTrue());
    case General::Length:
        return CalcStringOp(status, zCalcTextOp::Length, operands[0]);
    case General::UpperCase:
        return CalcStringOp(status, zCalcTextOp::UpperCase, operands[0]);
    case General::LowerCase:
        return CalcStringOp(status, zCalcTextOp::LowerCase, operands[0]);
    default:
        return nullptr;
    }
}

zfsValuePtr ApplyBinary(zccStatus& status, General code, const Operands& operands) {
    const auto arithmetic = [&](zCalcArithOp op) { return CalcArith(status, op, operands[0], operands[1]); };
    const auto comparison = [&](zCalcCompareOp op) { return Truth(CalcCompare(status, op, operands[0], operands[1])); };
    switch (code) {
    case General::Add:
        return arithmetic(zCalcArithOp::Add);
    case General::Subtract:
        return arithmetic(zCalcArithOp::Subtract);
    case General::Multiply:
        return arithmetic(zCalcArithOp::Multiply);
    case General::Divide:
        return arithmetic(zCalcArithOp::Divide);
    case General::Remainder:
        return arithmetic(zCalcArithOp::Remainder);
    case General::Less:
        return comparison(zCalcCompareOp::Less);
    case General::Greater:
        return comparison(zCalcCompareOp::Greater);
    case General::Equal:
        return comparison(zCalcCompareOp::Equal);
    case General::NotEqual:
        return comparison(zCalcCompareOp::NotEqual);
    case General::GreaterOrEqual:
        return comparison(zCalcCompareOp::GreaterOrEqual);
    case General::LessOrEqual:
        return comparison(zCalcCompareOp::LessOrEqual);
    case General::And:
        return Truth(operands.Value(0).IsTrue() && operands.Value(1).IsTrue());
    case General::Or:
        return Truth(operands.Value(0).IsTrue() || operands.Value(1).IsTrue());
    case General::Position:
        return CalcStringOp(status, zCalcTextOp::Position, operands[0], operands[1]);
    default:
        return nullptr;
    }
}

zfsValuePtr ApplyGeneral(zccStatus& status, General code, const Operands& operands) {
    if (code == General::Concatenate)
        return Concatenate(status, operands);
    switch (operands.Count()) {
    case 1:
        return ApplyUnary(status, code, operands);
    case 2:
        return ApplyBinary(status, code, operands);
    case 3:
        return CalcStringOp(status, zCalcTextOp::Substring, operands[0], operands[1], operands[2]);
    default:
        return nullptr;
    }
}

zfsValuePtr ToDate(const zfsValueCell* value) {
    zfsValuePtr date;
    zccStatus ignored = kStatusOk;
    const bool isDate = value && CalcConvertValue(date, kTypeDate, value) == kStatusOk &&
                        CalcCompare(ignored, zCalcCompareOp::IsValidDate, date.get());
    return isDate ? std::move(date) : nullptr;
}

zfsValuePtr ApplySpecial(zccStatus& status, Special code, const Operands& operands) {
    switch (code) {
    case Special::HasCellFlags:
    case Special::LacksCellFlags:
        return Truth(((operands.Value(0).GetCellFlags() & operands.Value(1).GetInteger()) != 0) ==
                     (code == Special::HasCellFlags));
    case Special::HasMessages:
        return Truth(CalcMessageList() && CalcMessageList()->Count() > 0);
    case Special::Concatenate:
        return Concatenate(status, operands);
    case Special::ToDate:
        return ToDate(operands[0]);
    }
    return nullptr;
}

zfsValuePtr Apply(zccStatus& status, OperatorClass operatorClass, uint16_t code, const Operands& operands) {
    switch (operatorClass) {
    case OperatorClass::General:
        return ApplyGeneral(status, static_cast<General>(code), operands);
    case OperatorClass::Date:
        return CalcDateOp(status, OperatorOf<zCalcDateOp>(code), operands[0], operands[1]);
    case OperatorClass::Arithmetic:
        return CalcArith(status, OperatorOf<zCalcArithOp>(code), operands[0], operands[1]);
    case OperatorClass::Special:
        return ApplySpecial(status, static_cast<Special>(code), operands);
    case OperatorClass::Text:
        return CalcStringOp(status, OperatorOf<zCalcTextOp>(code), operands[0], operands[1], operands[2]);
    case OperatorClass::Comparison:
        return Truth(CalcCompare(status, OperatorOf<zCalcCompareOp>(code), operands[0], operands[1]));
    }
    return nullptr;
}

} // namespace

zfsValuePtr CalcApplyExpressionOperator(zccStatus& status, uint32_t code, std::span<const zCalcValue> operands) {
    zfsValuePtr result = Apply(status, static_cast<OperatorClass>(HIWORD(code)), LOWORD(code), Operands(operands));
    // An overflow still has a result, which carries the error mark.
    if (status == kStatusValueClamped)
        status = kStatusOk;
    return result;
}
