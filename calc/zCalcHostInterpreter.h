#pragma once

#include "calc/zCalcInterpreter.h"

#include <optional>

// The parameters and the result of a running subroutine.
struct zCalcCallFrame {
    // Makes the parameters of the list, unset; those there are serve when they have its types, one by one.
    void Declare(const zfdParameterList& list) {
        const ByteSpan types = list.GetTypes();
        if (types.size() != parameters.size())
            return Redeclare(types);
        for (size_t i = 0; i < types.size(); ++i) {
            if (parameters[i].GetType() != types[i])
                return Redeclare(types);
        }
    }
    [[gnu::noinline]] void Redeclare(ByteSpan types);

    std::vector<zCalcVariable> parameters;
    // A plain value entry; the empty value until the subroutine sets it.
    zCalcStackEntry result;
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
        if (m_opcodesSincePoll == 0 && ShouldStop())
            return kStatusCancelled;
        const zccStatus status = execute();
        if (++m_opcodesSincePoll == kPollInterval)
            m_opcodesSincePoll = 0;
        return status;
    }
    // Asks now and starts the rhythm afresh.
    zccStatus PollNow();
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

    // Pops the arguments, runs the block and pushes its result.
    zccStatus CallSubroutine(zfdCodeBlock& block, const zfdParameterList& parameters);
    zccStatus StoreParameter();
    void UnsetParameter();
    zccStatus LoadParameter(uint16_t number) { return PushCopy(Parameter(number).Get()); }
    void PushParameterReference(uint16_t number) {
        m_stack.PushMark(zCalcStackEntry::Kind::ParameterReference, number);
    }
    void SetResult();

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
        return host.Polled([&] { return host.ExecuteHostOpcode(op, instruction, code); });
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
    // The argument is an operand; a truth in it becomes a number.
    zccStatus AssignParameter(zCalcVariable& parameter, zCalcStackEntry& argument);

    zCalcCallFrame* m_frame = nullptr;
    // The frames of the calls made at each depth, kept for the next call there.
    std::vector<std::unique_ptr<zCalcCallFrame>> m_framesByDepth;
    unsigned m_opcodesSincePoll = 0;
    bool m_keepPollRhythm = false;
    bool m_parametersAsLocals = false;
};
