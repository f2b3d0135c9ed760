#pragma once

#include "calc/zCalcInterpreter.h"

#include <optional>

// The parameters and the result of a running subroutine.
struct zCalcCallFrame {
    // Makes the parameters of the list, unset; those there are serve when they have its types, one by one. A frame
    // declared for the code of the very decoded block before has them without a look: its parameter list lies in the
    // same bytes, which nothing has changed since (zfdDecodedCode::GetSerial), 0 for none.
    void Declare(const zfdParameterList& list, uint64_t serial) {
        if (serial == declaredFor && serial != 0)
            return;
        const ByteSpan types = list.GetTypes();
        bool same = types.size() == parameters.size();
        for (size_t i = 0; same && i < types.size(); ++i)
            same = parameters[i].GetType() == types[i];
        if (!same)
            Redeclare(types);
        declaredFor = serial;
    }
    [[gnu::noinline]] void Redeclare(ByteSpan types);

    std::vector<zCalcVariable> parameters;
    // A plain value entry; the empty value until the subroutine sets it.
    zCalcStackEntry result;
    // The decoded code whose parameter list the parameters have, 0 for none.
    uint64_t declaredFor = 0;
};

// What the two hosts share: the rhythm in which they ask whether to stop, paths, rows and subroutine calls.
class zCalcHostInterpreter : public zCalcInterpreter {
public:
    static constexpr unsigned kPollInterval = 100;

    // Unless the rhythm is kept, each program starts it afresh; the recalculation keeps it from item to item and
    // restarts it at each of its steps, so that an item costs no question of its own.
    void KeepPollRhythm(bool keep) { m_keepPollRhythm = keep; }
    void RestartPolling() { m_opcodesSincePoll = 0; }

protected:
    // A program finds the stack empty, whatever the one before it left there. Inline, for every calculation item.
    void PrepareProgram(zfdCodeBlock* block, zCalcCallFrame* frame) {
        if (m_stack.Size() > 0) [[unlikely]]
            UnwindStack();
        const unsigned sincePoll = m_opcodesSincePoll;
        Enter(block, frame);
        if (m_keepPollRhythm)
            m_opcodesSincePoll = sincePoll;
    }
    // Runs one host opcode, the host's ExecuteExtendedOpcode, in the rhythm of polls: ShouldStop is asked at the first
    // host opcode and then at every kPollInterval-th. What the opcode does may start the rhythm afresh.
    template <typename Execute>
    zccStatus Polled(Execute&& execute) {
        return PolledBy(*this, std::forward<Execute>(execute));
    }
    // The same, asking the host's own ShouldStop without a virtual call where the host is a final class.
    template <typename Host, typename Execute>
    zccStatus PolledBy(Host& host, Execute&& execute) {
        if (m_opcodesSincePoll == 0 && host.ShouldStop())
            return kStatusCancelled;
        const zccStatus status = execute();
        if (++m_opcodesSincePoll == kPollInterval)
            m_opcodesSincePoll = 0;
        return status;
    }
    // Asks now and starts the rhythm afresh.
    zccStatus PollNow();
    // Counts as many host opcodes as run after the one that Polled runs now, as Polled would count them, when the
    // rhythm would ask at none of them; else false, and nothing is counted.
    bool CountUnpolled(unsigned count) {
        if (m_opcodesSincePoll + 1 + count > kPollInterval)
            return false;
        m_opcodesSincePoll += count;
        return true;
    }
    // The table of opcodes of a host (a friend of this class): each of the listed ones has a function of its own,
    // which runs the host's ExecuteHostOpcode for it, polled as ExecuteExtendedOpcode is; the others go there.
    template <typename Host, auto... ops>
    static HostOpcodes MakeHostOpcodes() {
        HostOpcodes opcodes;
        opcodes.fill(&CallExtendedOpcode);
        ((opcodes[static_cast<uint8_t>(ops)] = &RunHostOpcode<Host, ops>), ...);
        return opcodes;
    }

    virtual bool ShouldStop() = 0;
    // How a value, never empty, gets into a parameter.
    virtual zccStatus ConvertParameter(zCalcVariable& parameter, const zfsValueCell& value, bool marked) = 0;
    // For a host whose ConvertParameter stores as zCalcVariable::Store does: a number then goes into its parameter
    // without the call.
    void StoreParametersAsLocals() { m_parametersAsLocals = true; }

    // Pops the arguments, runs the block and pushes its result. Inline, so that the host's call opcode saves and
    // restores its registers once for the whole call.
    [[gnu::always_inline]] inline zccStatus CallSubroutine(zfdCodeBlock& block, const zfdParameterList& parameters);
    zccStatus StoreParameter();
    void UnsetParameter();
    zccStatus LoadParameter(uint16_t number) { return PushCopy(Parameter(number).Get()); }
    void PushParameterReference(uint16_t number) {
        m_stack.PushMark(zCalcStackEntry::Kind::ParameterReference, number);
    }
    // A number, which owns nothing, goes back by value, inline; a result set before goes. The rest by SetValueResult.
    [[gnu::always_inline]] void SetResult() {
        RequireOfProgram(m_frame != nullptr);
        zCalcStackEntry& value = m_stack.Top();
        RequireOfProgram(value.IsOperand());
        zCalcStackEntry& result = m_frame->result;
        if (!value.HoldsNumber()) [[unlikely]]
            return SetValueResult(value, result);
        result.hasCell = true;
        result.cell = value.cell;
        if (result.heapValue) [[unlikely]]
            result.heapValue.reset();
        m_stack.Forget(1);
    }
    void SetValueResult(zCalcStackEntry& value, zCalcStackEntry& result);

    void BuildPath(size_t length, uint8_t side = 0);
    zCalcPathPtr PopPath();

    // A row as the code gives it: a number, or the number of a printed line.
    struct Row {
        // The line code is the label of the first row of the field's line.
        uint16_t Resolve(char lineCode) const;

        uint16_t number = 0;
        bool isLineNumber = false;
    };
    Row PopRow(bool present = true) {
        if (!present)
            return {};
        const bool isLineNumber = m_stack.Top().kind == zCalcStackEntry::Kind::MarkedValue;
        return {static_cast<uint16_t>(m_stack.PopPayload()), isLineNumber};
    }

    struct RowRange {
        uint16_t first = 0;
        uint16_t last = 0;
    };
    // Nothing when either end is empty.
    std::optional<RowRange> PopRowRange();

private:
    template <typename Host, auto op>
    static zccStatus RunHostOpcode(zCalcInterpreter& interpreter, const zfdInstruction& instruction,
                                   const zfdDecodedCode& code) {
        auto& host = static_cast<Host&>(interpreter);
        using Op = decltype(op);
        if constexpr (op == Op::LoadParameter) {
            if (host.LoadParameterQuickly(instruction.word)) [[likely]]
                return kStatusOk;
        } else if constexpr (op == Op::SetResult) {
            if (host.SetResultQuickly()) [[likely]]
                return kStatusOk;
        }
        return RunPolled<Host, op>(interpreter, instruction, code);
    }
    template <typename Host, auto op>
    [[gnu::noinline]] static zccStatus RunPolled(zCalcInterpreter& interpreter, const zfdInstruction& instruction,
                                                 const zfdDecodedCode& code) {
        auto& host = static_cast<Host&>(interpreter);
        return host.PolledBy(host, [&] { return host.ExecuteHostOpcode(op, instruction, code); });
    }
    // A parameter that holds a number is pushed, and a number set as the result, where the poll would not ask:
    // counted as Polled counts, without a call, so that the function of the opcode saves no registers. False, with
    // nothing done, for all else, which Polled then runs.
    bool LoadParameterQuickly(uint16_t number) {
        const zCalcCallFrame* const frame = m_frame;
        const unsigned since = m_opcodesSincePoll;
        if (since == 0 || !frame || number >= frame->parameters.size() || m_stack.Size() >= zCalcStack::kCapacity)
            return false;
        const zfsValueCell* const value = frame->parameters[number].Get();
        if (!value || value->IsHeapValue())
            return false;
        m_stack.PushNumber(*value);
        m_opcodesSincePoll = since + 1 == kPollInterval ? 0 : since + 1;
        return true;
    }
    bool SetResultQuickly() {
        zCalcCallFrame* const frame = m_frame;
        const unsigned since = m_opcodesSincePoll;
        if (since == 0 || !frame || m_stack.Size() == 0)
            return false;
        zCalcStackEntry& value = m_stack.Top();
        zCalcStackEntry& result = frame->result;
        if (!value.IsOperand() || !value.HoldsNumber() || result.heapValue)
            return false;
        result.hasCell = true;
        result.cell = value.cell;
        m_stack.Forget(1);
        m_opcodesSincePoll = since + 1 == kPollInterval ? 0 : since + 1;
        return true;
    }

    void Enter(zfdCodeBlock* block, zCalcCallFrame* frame) {
        SetReader(block);
        m_frame = frame;
        m_opcodesSincePoll = 0;
    }
    zCalcVariable& Parameter(size_t number) {
        RequireOfProgram(m_frame && number < m_frame->parameters.size());
        return m_frame->parameters[number];
    }
    // The argument is an operand; a truth in it becomes a number. A number goes in as into a local, where the host
    // converts so, without asking it.
    [[gnu::always_inline]] zccStatus AssignParameter(zCalcVariable& parameter, zCalcStackEntry& argument) {
        if (m_parametersAsLocals && argument.HoldsNumber() &&
            parameter.StoreNumber(argument.cell, argument.kind == zCalcStackEntry::Kind::MarkedValue))
            return kStatusOk;
        return ConvertArgument(parameter, argument);
    }
    // The rest of AssignParameter.
    zccStatus ConvertArgument(zCalcVariable& parameter, zCalcStackEntry& argument);
    // The frame of the calls at the current depth, made on the first call there.
    zCalcCallFrame& FrameHere() {
        const unsigned depth = GetDepth();
        if (m_framesByDepth.size() <= depth || !m_framesByDepth[depth]) [[unlikely]]
            return MakeFrameHere();
        return *m_framesByDepth[depth];
    }
    [[gnu::noinline]] zCalcCallFrame& MakeFrameHere();

    zCalcCallFrame* m_frame = nullptr;
    // The frames of the calls made at each depth, kept for the next call there.
    std::vector<std::unique_ptr<zCalcCallFrame>> m_framesByDepth;
    unsigned m_opcodesSincePoll = 0;
    bool m_keepPollRhythm = false;
    bool m_parametersAsLocals = false;
};

zccStatus zCalcHostInterpreter::CallSubroutine(zfdCodeBlock& block, const zfdParameterList& parameters) {
    using Kind = zCalcStackEntry::Kind;
    const zccStatus loaded = block.Load();
    // However the call ends, the block is unlocked: a caller may keep the handle for its next call. A run that has
    // begun has unloaded it already.
    const struct Unlocked {
        zfdCodeBlock& block;
        ~Unlocked() {
            if (block.IsLoaded()) [[unlikely]]
                block.Unload();
        }
    } unlocked{block};
    // Without the block nobody knows how many arguments wait on the stack, so the caller cannot go on.
    const size_t count = parameters.GetCount();
    RequireOfProgram(loaded == kStatusOk && count <= m_stack.Size());
    zCalcCallFrame& frame = FrameHere();
    // The arguments go with the call, however it ends; the memory, and the parameters' types, stay. The result is a
    // plain value entry, which owns a heap value at most.
    struct Released {
        zCalcCallFrame& frame;
        ~Released() {
            for (zCalcVariable& parameter : frame.parameters)
                parameter.Clear();
            frame.result.hasCell = false;
            if (frame.result.heapValue) [[unlikely]]
                frame.result.heapValue.reset();
        }
    } released{frame};
    // Of the declared types, unset: the parameters of the call before at this depth serve when their types agree.
    frame.Declare(parameters, block.GetDecoded()->GetSerial());
    // The arguments come from the top of the stack, the last one first.
    for (size_t i = count; i-- > 0;) {
        zCalcStackEntry& argument = m_stack.Top();
        RequireOfProgram(argument.IsOperand());
        const zccStatus status = argument.kind == Kind::Truth && !argument.IsTrue()
                                     ? kStatusOk
                                     : AssignParameter(frame.parameters[i], argument);
        m_stack.Drop();
        if (CalcIsFatalStatus(status)) [[unlikely]]
            return status;
    }

    zfdCodeBlock* const caller = GetReader();
    zCalcCallFrame* const callerFrame = m_frame;
    Enter(&block, &frame);
    // Loaded above, and only its parameter list, which lies in place, has been read since.
    const zccStatus status = RunLoadedReader();
    Enter(caller, callerFrame);
    // As a plain value entry: a number by value, else the heap value or the empty value.
    if (frame.result.hasCell)
        m_stack.PushNumber(frame.result.cell);
    else
        m_stack.PushValue(std::move(frame.result.heapValue));
    return status;
}
