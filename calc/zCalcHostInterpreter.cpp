#include "calc/zCalcHostInterpreter.h"

#include "foundation/zccDecimal.h"

#include <algorithm>

using Kind = zCalcStackEntry::Kind;

zccStatus zCalcHostInterpreter::PollNow() {
    m_opcodesSincePoll = 0;
    return ShouldStop() ? kStatusCancelled : kStatusOk;
}

zCalcCallFrame& zCalcHostInterpreter::MakeFrameHere() {
    const unsigned depth = GetDepth();
    if (m_framesByDepth.size() <= depth)
        m_framesByDepth.resize(depth + 1u);
    std::unique_ptr<zCalcCallFrame>& kept = m_framesByDepth[depth];
    if (!kept)
        kept = std::make_unique<zCalcCallFrame>();
    return *kept;
}

void zCalcCallFrame::Redeclare(ByteSpan types) {
    parameters.clear();
    for (const uint8_t type : types)
        parameters.emplace_back(type);
}

zccStatus zCalcHostInterpreter::ConvertArgument(zCalcVariable& parameter, zCalcStackEntry& argument) {
    if (const zfsValueCell* const value = argument.Value())
        return ConvertParameter(parameter, *value, argument.kind == Kind::MarkedValue);
    CalcMakeNumberCell(argument);
    return parameter.Store(argument.Value());
}

zccStatus zCalcHostInterpreter::StoreParameter() {
    zCalcStackEntry value = m_stack.PopOperand();
    return AssignParameter(Parameter(m_stack.Pop(Kind::ParameterReference).number), value);
}

void zCalcHostInterpreter::UnsetParameter() {
    Parameter(m_stack.Pop(Kind::ParameterReference).number).Unset();
}

void zCalcHostInterpreter::SetValueResult(zCalcStackEntry& value, zCalcStackEntry& result) {
    const bool isFalse = value.kind == Kind::Truth && !value.IsTrue();
    CalcMakeNumberCell(value);
    // Only the value goes back to the caller, without its marks or its origin; the entry itself stays where it is.
    // The result is a plain value entry, whose other members nothing sets.
    result.hasCell = !isFalse && value.hasCell;
    result.cell = value.cell;
    if (isFalse)
        result.heapValue.reset();
    else
        result.heapValue = std::move(value.heapValue);
    m_stack.Drop();
}

void zCalcHostInterpreter::BuildPath(size_t length, uint8_t side) {
    RequireOfProgram(length >= 1 && length <= m_stack.Size());
    zCalcPathPtr path = MakeCodePath();
    path->side = side;
    // The last step is on top; the steps are gathered from there and turned round. Each step is a name, with its copy
    // number above it if it has one.
    std::vector<zCalcCodePath::Step>& steps = path->steps;
    for (;;) {
        uint16_t copy = 0;
        if (m_stack.Top().kind != Kind::Name) {
            zccDecimal number;
            if (const zCalcStackEntry entry = m_stack.PopValueEntry(); entry.Value())
                entry.Value()->ToDecimal(number);
            copy = static_cast<uint16_t>(number.Mantissa());
        }
        zCalcStackEntry& name = m_stack.Top();
        RequireOfProgram(name.kind == Kind::Name);
        steps.push_back({name.number, copy});
        if (steps.size() == length)
            break;
        m_stack.Forget(1);
    }
    std::reverse(steps.begin(), steps.end());
    // The entry of the first name, which owns nothing, becomes the path's, as a mark pushed in its place would.
    zCalcStackEntry& entry = m_stack.Top();
    entry.kind = Kind::Path;
    entry.number = entry.index = 0;
    entry.path = std::move(path);
}

zCalcPathPtr zCalcHostInterpreter::PopPath() {
    zCalcStackEntry& top = m_stack.Top();
    RequireOfProgram(top.kind == Kind::Path);
    zCalcPathPtr path = std::move(top.path);
    m_stack.Drop();
    return path;
}

uint16_t zCalcHostInterpreter::Row::Resolve(char lineCode) const {
    const int firstLine = lineCode >= '1' && lineCode <= '9' ? lineCode - '0' : static_cast<uint8_t>(lineCode);
    return isLineNumber ? static_cast<uint16_t>(number - firstLine + 1) : number;
}

std::optional<zCalcHostInterpreter::RowRange> zCalcHostInterpreter::PopRowRange() {
    const zCalcStackEntry last = m_stack.PopValueEntry();
    const zCalcStackEntry first = m_stack.PopValueEntry();
    if (!first.Value() || !last.Value())
        return std::nullopt;
    return RowRange{static_cast<uint16_t>(first.Value()->GetPayload()),
                    static_cast<uint16_t>(last.Value()->GetPayload())};
}
