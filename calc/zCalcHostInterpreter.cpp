#include "calc/zCalcHostInterpreter.h"

#include "foundation/zccDecimal.h"

#include <algorithm>

using Kind = zCalcStackEntry::Kind;

zccStatus zCalcHostInterpreter::PollNow() {
    m_opcodesSincePoll = 0;
    return ShouldStop() ? kStatusCancelled : kStatusOk;
}

zccStatus zCalcHostInterpreter::CallSubroutine(zfdCodeBlock& block, const zfdParameterList& parameters) {
    const zccStatus loaded = block.Load();
    // However the call ends, the block is unlocked: a caller may keep the handle for its next call. A run that has
    // begun has unloaded it already.
    const struct Unlocked {
        zfdCodeBlock& block;
        ~Unlocked() {
            if (block.IsLoaded())
                block.Unload();
        }
    } unlocked{block};
    // Without the block nobody knows how many arguments wait on the stack, so the caller cannot go on.
    const size_t count = parameters.GetCount();
    RequireOfProgram(loaded == kStatusOk && count <= m_stack.Size());
    const unsigned depth = GetDepth();
    if (m_framesByDepth.size() <= depth) [[unlikely]]
        m_framesByDepth.resize(depth + 1u);
    std::unique_ptr<zCalcCallFrame>& kept = m_framesByDepth[depth];
    if (!kept) [[unlikely]]
        kept = std::make_unique<zCalcCallFrame>();
    zCalcCallFrame& frame = *kept;
    // The arguments go with the call, however it ends; the memory, and the parameters' types, stay. The result is a
    // plain value entry, which owns a heap value at most.
    struct Released {
        zCalcCallFrame& frame;
        ~Released() {
            for (zCalcVariable& parameter : frame.parameters)
                parameter.Clear();
            frame.result.hasCell = false;
            frame.result.heapValue.reset();
        }
    } released{frame};
    // Of the declared types, unset: the parameters of the call before at this depth serve when their types agree.
    frame.Declare(parameters);
    // The arguments come from the top of the stack, the last one first.
    for (size_t i = count; i-- > 0;) {
        zCalcStackEntry& argument = m_stack.Top();
        RequireOfProgram(argument.IsOperand());
        const zccStatus status = argument.kind == Kind::Truth && !argument.IsTrue()
                                     ? kStatusOk
                                     : AssignParameter(frame.parameters[i], argument);
        m_stack.Drop();
        if (CalcIsFatalStatus(status))
            return status;
    }

    zfdCodeBlock* const caller = GetReader();
    zCalcCallFrame* const callerFrame = m_frame;
    Enter(&block, &frame);
    const zccStatus status = Run();
    Enter(caller, callerFrame);
    // As a plain value entry: a number by value, else the heap value or the empty value.
    if (frame.result.hasCell)
        m_stack.PushNumber(frame.result.cell);
    else
        m_stack.PushValue(std::move(frame.result.heapValue));
    return status;
}

void zCalcCallFrame::Redeclare(ByteSpan types) {
    parameters.clear();
    for (const uint8_t type : types)
        parameters.emplace_back(type);
}

zccStatus zCalcHostInterpreter::AssignParameter(zCalcVariable& parameter, zCalcStackEntry& argument) {
    // A number goes in as into a local, where the host converts so, without asking it.
    if (m_parametersAsLocals && argument.HoldsNumber() &&
        parameter.StoreNumber(argument.cell, argument.kind == Kind::MarkedValue))
        return kStatusOk;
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

void zCalcHostInterpreter::SetResult() {
    RequireOfProgram(m_frame != nullptr);
    zCalcStackEntry& value = m_stack.Top();
    RequireOfProgram(value.IsOperand());
    zCalcStackEntry& result = m_frame->result;
    if (value.HoldsNumber()) {
        // A number, which owns nothing, by value; a result set before goes.
        result.hasCell = true;
        result.cell = value.cell;
        if (result.heapValue) [[unlikely]]
            result.heapValue.reset();
        m_stack.Forget(1);
        return;
    }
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
