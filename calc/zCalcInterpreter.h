#pragma once

#include "calc/operators.h"
#include "calc/zCalcLocals.h"
#include "calc/zCalcOperand.h"
#include "formdefs/zfdCodeBlock.h"

// Whether a status stops a run. A run passes over every other one, except kStatusCancelled.
inline bool CalcIsFatalStatus(zccStatus status) {
    return status == kStatusFull || status == kStatusOutOfMemory || status == kStatusItemMissing ||
           status == kStatusBadProgram;
}

// Runs compiled code (formdefs/zfdOpcodes.h): the core opcodes here, all others in the derived host.
// A program that misuses the stack, names a local it has not declared, jumps out of its code or does not come to an
// end is stopped with kStatusBadProgram.
class zCalcInterpreter : public zccObject {
public:
    // Far beyond any real formula, yet reached within a second.
    static constexpr uint64_t kDefaultStepLimit = 10'000'000;
    static constexpr unsigned kMaxCallDepth = 64;
    // Where a run of instructions ends in a jump out of the code.
    static constexpr uint32_t kJumpsOut = zfdInstruction::kNone - 1;

    void SetReader(zfdCodeBlock* reader) { m_reader = reader; }
    // Loads the block, runs it and unloads it. A run that fails leaves the stack empty; one that ends normally leaves
    // it as the program did.
    zccStatus Run();

    const zCalcStack& GetStack() const { return m_stack; }
    // Of the last run with its subroutines: instructions, and the elements and rows they went through.
    uint64_t GetStepCount() const { return m_stepLimit - static_cast<uint64_t>(m_stepsLeft); }
    // The count so far stays as it is. No run gets near 2^63 steps, which is as far as a limit goes.
    void SetStepLimit(uint64_t limit) {
        const uint64_t steps = GetStepCount();
        m_stepLimit = std::min<uint64_t>(limit, INT64_MAX);
        m_stepsLeft = static_cast<int64_t>(m_stepLimit - steps);
    }
    uint64_t GetStepLimit() const { return m_stepLimit; }

protected:
    // An opcode above the core ones, as decoded: its whole operand is code.OperandOf(instruction), which has the size
    // that the block gives for the opcode. Running it may decode more of the code, which moves the instructions, so
    // the instruction is read before anything else happens.
    virtual zccStatus ExecuteExtendedOpcode(const zfdInstruction& instruction, const zfdDecodedCode& code);
    // A host opcode as a plain function, which the loop calls without asking the host's class, so that each opcode
    // may have a function of its own. The host names its table, with an entry for every opcode, at its construction;
    // until then, and for the entries that it gives CallExtendedOpcode, ExecuteExtendedOpcode runs them.
    using HostOpcode = zccStatus (*)(zCalcInterpreter& interpreter, const zfdInstruction& instruction,
                                     const zfdDecodedCode& code);
    using HostOpcodes = std::array<HostOpcode, 256>;
    static zccStatus CallExtendedOpcode(zCalcInterpreter& interpreter, const zfdInstruction& instruction,
                                        const zfdDecodedCode& code) {
        return interpreter.ExecuteExtendedOpcode(instruction, code);
    }
    void SetHostOpcodes(const HostOpcodes& opcodes) { m_hostOpcodes = &opcodes; }
    virtual void PopHostEntry() { m_stack.Drop(); }
    // An operator has overflowed or divided by zero; its clamped result is not on the stack yet.
    virtual void NoteOverflow() {}
    // The program, not just a subroutine, has come to its end.
    virtual zccStatus FinishProgram() { return kStatusOk; }

    zfdCodeBlock* GetReader() const { return m_reader; }
    // Run for a reader that the caller has loaded just now and not read from since, as a subroutine call does to
    // learn its parameters: the block is not taken a second time.
    zccStatus RunLoadedReader();
    // 0 outside a run, 1 in a program, one more in each subroutine it calls.
    unsigned GetDepth() const { return m_depth; }
    void UnwindStack();
    // Beyond the limit, the count goes on past it before the run stops.
    void CountSteps(uint64_t steps) {
        const bool within = steps <= static_cast<uint64_t>(m_stepsLeft);
        m_stepsLeft = static_cast<int64_t>(static_cast<uint64_t>(m_stepsLeft) - steps);
        RequireOfProgram(within);
    }
    // Pushes an operator's result and passes on its status.
    zccStatus PushResult(zfsValuePtr result, zccStatus status);
    zccStatus PushCopy(const zfsValueCell* value, bool marked = false) {
        if (value && !value->IsHeapValue()) {
            m_stack.PushNumber(*value, marked);
            return kStatusOk;
        }
        return PushHeapCopy(value, marked);
    }
    // Adds a term, which may be empty, to a running sum. `status` keeps the first thing there is to report.
    static void Accumulate(zccStatus& status, zfsValuePtr& sum, const zfsValueCell* term);

    zCalcStack m_stack;

private:
    // Of a text or the empty value.
    zccStatus PushHeapCopy(const zfsValueCell* value, bool marked);
    // Inline in the loop's start, once for each run.
    [[gnu::always_inline]] inline zCalcLocals& AllocLocals();
    // Apart from AllocLocals, which it would slow down for the common cases.
    [[gnu::noinline]] zCalcLocals& AllocLocalsAnew();
    // The loop of a run. It handles the core opcodes itself, which saves a call for every instruction, and gives
    // the others to the host. A jump sets the index of the next instruction.
    void RunLoaded();
    // The step of an instruction that the limit leaves no room for, which only the End that finishes the code may
    // take. Counting never goes beyond the limit without stopping the run.
    [[gnu::noinline]] void StepBeyondLimit(const zfdInstruction& instruction);

    static uint32_t JumpTarget(const zfdInstruction& jump) {
        RequireOfProgram(jump.target != zfdInstruction::kNone);
        return jump.target;
    }
    // Whether the truth on top is `jumpOn`, so that it stays and the code jumps; else it goes.
    bool ShortCircuits(bool jumpOn) {
        if (m_stack.Top().IsTrue() == jumpOn)
            return true;
        m_stack.Drop();
        return false;
    }
    zccStatus TestMembership(ByteSpan rangeFlags);
    // The index of the instruction of the case that applies, kNone for none.
    uint32_t SelectCase(zfdDecodedCode& code, const zfdInstruction& instruction, bool hasDefault);

    // Numbers held in the stack entries are computed in the entry of the left operand, in 64-bit integers where the
    // result is exact, else by CalcArithNumbers.
    template <zCalcArithOp op, int operandCount>
    zccStatus Arithmetic();
    // The operator on the number on top and `right`, where that is exact and the stack would have room to push
    // `right` first; false, with nothing done, for anything else. A constant of the code is a number of the type of
    // its scale, and a local's number is known as one (`rightIsNumber`): they need no look.
    template <zCalcArithOp op, bool rightIsNumber = false>
    [[gnu::always_inline]] bool ArithmeticWith(const zfsValueCell* right) {
        zCalcStackEntry* const top = m_stack.TopWithRoom();
        if (!top || !top->HoldsNumber() || (!rightIsNumber && (!right || right->IsHeapValue())) ||
            !CalcArithExactly<op>(top->cell, right, top->cell))
            return false;
        top->kind = zCalcStackEntry::Kind::Value;
        return true;
    }
    // The runs of instructions, apart from the loop, whose registers they would take. Of the constant that the
    // instruction pushes, and of the local that it loads from the locals of the run, which the loop hands over: a
    // slot that the block does not declare ends the run, as the load would.
    using RunWithConstant = bool (*)(zCalcInterpreter& self, const zfdInstruction& constant);
    using RunWithLocal = bool (*)(zCalcInterpreter& self, zCalcLocals& locals, const zfdInstruction& load);
    template <zCalcArithOp op>
    static bool ArithmeticWithConstant(zCalcInterpreter& self, const zfdInstruction& constant);
    template <zCalcArithOp op>
    static bool ArithmeticWithLocal(zCalcInterpreter& self, zCalcLocals& locals, const zfdInstruction& load);
    static const RunWithConstant kRunsWithConstant[];
    static const RunWithLocal kRunsWithLocal[];
    // Of the number on top with the constant, which it pops, and of the local that the instruction loads with the
    // constant that follows, without either on the stack: the index of the instruction after the jump, kJumpsOut for
    // a jump out of the code; kNone, with nothing done, where the top or the local is no number or the stack would
    // have no room to push them first.
    using ComparisonRun = uint32_t (*)(zCalcInterpreter& self, zCalcLocals& locals, const zfdInstruction* instructions,
                                       const zfdInstruction& first);
    template <zCalcCompareOp op>
    static uint32_t CompareWithConstant(zCalcInterpreter& self, zCalcLocals& locals, const zfdInstruction* instructions,
                                        const zfdInstruction& constant);
    template <zCalcCompareOp op>
    static uint32_t CompareLocalWithConstant(zCalcInterpreter& self, zCalcLocals& locals,
                                             const zfdInstruction* instructions, const zfdInstruction& load);
    // Of the constants, then of the locals.
    static const ComparisonRun kComparisonRuns[];
    // CalcArithNumbers for what is not exact; the long way for the rest, which tells the host of an overflow.
    zccStatus ArithmeticOfNumbers(zCalcArithOp op, int operandCount);
    zccStatus ArithmeticOfValues(zCalcArithOp op, int operandCount);
    template <zCalcCompareOp op>
    zccStatus Comparison();
    zccStatus CompareValues(zCalcCompareOp op);
    zccStatus TextOperation(zCalcTextOp op, int operandCount);
    zccStatus DateOperation(zCalcDateOp op, int operandCount);
    zccStatus Concatenate(size_t count);
    zccStatus ConvertToDate();
    // Of the scale that no type has, 9.
    zccStatus PushDecimalConstant(int32_t mantissa, uint16_t scale);

    zCalcVariable& PopLocalReference(zCalcLocals& locals);
    // A number into a slot, as AssignLocal stores it, inline in the loop: false, with nothing done, for all else.
    [[gnu::always_inline]] bool AssignNumberToSlot(zCalcLocals& locals) {
        if (m_stack.Size() < 2)
            return false;
        zCalcStackEntry* const entries = m_stack.Topmost(2);
        const zCalcStackEntry& reference = entries[0];
        const zCalcStackEntry& value = entries[1];
        // Only a value or a marked value holds a number.
        if (reference.kind != zCalcStackEntry::Kind::LocalReference || reference.index != 0 || !value.HoldsNumber() ||
            !locals.HasSlot(reference.number) ||
            !locals.Slot(reference.number).StoreNumber(value.cell, value.kind == zCalcStackEntry::Kind::MarkedValue))
            return false;
        // A reference to a local and a number own nothing.
        m_stack.Forget(2);
        return true;
    }
    zccStatus AssignLocal(zCalcLocals& locals);
    // Of the value on top, above the reference to the variable.
    zccStatus AssignValue(zCalcVariable& variable);
    void PushElementReference(zCalcLocals& locals, uint16_t slot);
    zccStatus PushVariable(const zCalcVariable& variable) {
        if (const zfsValueCell* const number = variable.GetNumber()) {
            m_stack.PushNumber(*number, variable.IsMarked());
            return kStatusOk;
        }
        return PushCopy(variable.Get(), variable.IsMarked());
    }
    zccStatus SumElements(zCalcLocals& locals, uint16_t slot);

    static const HostOpcodes kExtendedOpcodes;

    zfdCodeBlock* m_reader = nullptr;
    const HostOpcodes* m_hostOpcodes = &kExtendedOpcodes;
    // The locals of each depth of calls, kept for the next run at that depth.
    std::vector<std::unique_ptr<zCalcLocals>> m_localsByDepth;
    unsigned m_depth = 0;
    // The steps left to the limit, which the loop, the host and the runs of subroutines count down in place: the
    // count of the run is the limit less these (modulo 2^64, so that a count past the limit shows as such). Within a
    // run they are never below 0 but while the End that finishes the code takes its step; the sign of what a step
    // leaves is then the test of the limit.
    uint64_t m_stepLimit = kDefaultStepLimit;
    int64_t m_stepsLeft = kDefaultStepLimit;
};
