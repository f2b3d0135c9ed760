#include "calc/operators.h"

namespace {

std::string_view Substring(std::string_view text, const zfsValueCell* start, const zfsValueCell* length) {
    const int32_t first = start && start->GetPayload() != 0 ? start->GetPayload() : 1;
    const int32_t count = length ? length->GetPayload() : 0;
    if (first < 0 || static_cast<size_t>(first) > text.size() || count <= 0)
        return {};
    return text.substr(static_cast<size_t>(first) - 1, static_cast<size_t>(count));
}

zfsValuePtr Position(zccStatus& status, const zccString& text, const zfsValueCell* searched) {
    const zccString search = CalcValueToText(status, searched);
    if (status != kStatusOk)
        return nullptr;
    const char* found = searched ? text.FindText(search) : nullptr;
    return MakeValue(kTypeInteger, found ? static_cast<int32_t>(found - text.CStr()) + 1 : 0);
}

zfsValuePtr Apply(zccStatus& status, zCalcTextOp op, zccString text, const zfsValueCell* second,
                  const zfsValueCell* third) {
    switch (op) {
    case zCalcTextOp::Length:
        return MakeValue(kTypeInteger, static_cast<int32_t>(text.Length()));
    case zCalcTextOp::Position:
        return Position(status, text, second);
    case zCalcTextOp::UpperCase:
        text.MakeUpper();
        return CalcNewText(status, text);
    case zCalcTextOp::LowerCase:
        text.MakeLower();
        return CalcNewText(status, text);
    case zCalcTextOp::Substring:
        return CalcNewText(status, Substring(text, second, third));
    default:
        return nullptr;
    }
}

} // namespace

zfsValuePtr CalcStringOp(zccStatus& status, zCalcTextOp op, const zfsValueCell* text, const zfsValueCell* second,
                         const zfsValueCell* third) {
    const zccString characters = CalcValueToText(status, text);
    if (!text || status != kStatusOk)
        return nullptr;
    zfsValuePtr result = Apply(status, op, characters, second, third);
    if (result) {
        CalcCarryMarks(*result, text, second);
        CalcCarryMarks(*result, third);
    }
    return result;
}

zfsValuePtr CalcConcat(zccStatus& status, std::span<const zfsValueCell* const> values) {
    std::string text;
    zfsValueCell marks;
    for (const zfsValueCell* value : values) {
        text += CalcValueToText(status, value);
        if (status != kStatusOk)
            return nullptr;
        CalcCarryMarks(marks, value);
    }
    zfsValuePtr result = CalcNewText(status, text);
    if (result)
        CalcCarryMarks(*result, &marks);
    return result;
}
