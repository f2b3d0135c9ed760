#include "calc/zCalcInterpreter.h"

#include "foundation/zccDate.h"
#include "foundation/zccDecimal.h"
#include "platform/kernel/scopedvalue.h"

#include <optional>
#include <span>

namespace {

using Kind = zCalcStackEntry::Kind;

void RaiseIfStopping(zccStatus status) {
    if (status != kStatusOk && (status == kStatusCancelled || CalcIsFatalStatus(status)))
        RaiseTrapError(status);
}

// Whether a value, converted to the type of the pattern, equals it. A value that cannot be converted does not.
bool EqualsInTypeOf(const zfsValueCell& pattern, const zfsValueCell* value) {
    zfsScopedValue work;
    work.InitFresh(pattern.GetType(), 0, 0);
    return (!value || CalcConvertInto(*value, work, pattern.GetType()) == kStatusOk) && work.Equals(pattern);
}

bool LiesBetween(const zfsValueCell& value, const zfsValueCell* lower, const zfsValueCell* upper) {
    zccStatus ignored = kStatusOk;
    return CalcCompare(ignored, zCalcCompareOp::LessOrEqual, &value, upper) &&
           CalcCompare(ignored, zCalcCompareOp::GreaterOrEqual, &value, lower);
}

// The core opcodes that the loop of zCalcInterpreter::RunLoaded handles itself, in the order of its handlers; the
// others go to the host.
// clang-format off
constexpr zfdCoreOp kCoreHandlers[] = {
    zfdCoreOp::End, zfdCoreOp::Jump, zfdCoreOp::JumpIfTrue, zfdCoreOp::JumpIfFalse, zfdCoreOp::OrElse,
    zfdCoreOp::AndThen, zfdCoreOp::In, zfdCoreOp::Case, zfdCoreOp::CaseWithDefault, zfdCoreOp::Add,
    zfdCoreOp::Subtract, zfdCoreOp::Multiply, zfdCoreOp::Divide, zfdCoreOp::Remainder, zfdCoreOp::DigitAt,
    zfdCoreOp::Maximum, zfdCoreOp::Minimum, zfdCoreOp::StepMidpoint, zfdCoreOp::ClampedRatio, zfdCoreOp::Negate,
    zfdCoreOp::Abs, zfdCoreOp::Round, zfdCoreOp::Floor, zfdCoreOp::Ceiling, zfdCoreOp::Less, zfdCoreOp::Greater,
    zfdCoreOp::Equal, zfdCoreOp::NotEqual, zfdCoreOp::GreaterOrEqual, zfdCoreOp::LessOrEqual, zfdCoreOp::Not,
    zfdCoreOp::IsPresent, zfdCoreOp::Concat, zfdCoreOp::Length, zfdCoreOp::UpperCase, zfdCoreOp::LowerCase,
    zfdCoreOp::Position, zfdCoreOp::Substring, zfdCoreOp::ToDate, zfdCoreOp::Today, zfdCoreOp::TimeOfDay,
    zfdCoreOp::Day, zfdCoreOp::Weekday, zfdCoreOp::Month, zfdCoreOp::Year, zfdCoreOp::DaysInMonth,
    zfdCoreOp::DaysInYear, zfdCoreOp::NoDateOperation, zfdCoreOp::AddMonths, zfdCoreOp::AddYears, zfdCoreOp::Age,
    zfdCoreOp::YearsBetween, zfdCoreOp::PushText, zfdCoreOp::PushInteger, zfdCoreOp::PushDecimal, zfdCoreOp::PushTruth,
    zfdCoreOp::PushMarkedByte, zfdCoreOp::LocalReference, zfdCoreOp::ElementReference, zfdCoreOp::LoadLocal,
    zfdCoreOp::LoadElement, zfdCoreOp::StoreLocal, zfdCoreOp::UnsetLocal, zfdCoreOp::Increment, zfdCoreOp::Decrement,
    zfdCoreOp::SumArray};
// clang-format on

constexpr size_t kCoreHandlerCount = std::size(kCoreHandlers);
// The handlers of the runs of instructions, in the order of zfdFusion from the first one after None.
constexpr size_t kRunHandlerCount = static_cast<size_t>(zfdFusion::Count) - 1;
constexpr size_t kDispatchCount = zfdInstruction::kFusedBase + static_cast<size_t>(zfdFusion::Count);

// The handler of each value of zfdInstruction::dispatch: the host's, those of kCoreHandlers in their order and those
// of the runs.
std::array<void*, kDispatchCount> MapHandlers(void* host, std::span<void* const, kCoreHandlerCount> handlers,
                                              std::span<void* const, kRunHandlerCount> runs) {
    std::array<void*, kDispatchCount> of;
    of.fill(host);
    for (size_t handler = 0; handler < kCoreHandlerCount; ++handler)
        of[static_cast<uint8_t>(kCoreHandlers[handler])] = handlers[handler];
    for (size_t run = 0; run < kRunHandlerCount; ++run)
        of[zfdInstruction::kFusedBase + 1 + run] = runs[run];
    return of;
}

// The place of a run among those of its kind, which begin at `first`.
size_t RunRank(const zfdInstruction& instruction, zfdFusion first) {
    return static_cast<size_t>(instruction.fused) - static_cast<size_t>(first);
}

// The constant of a PushInteger or of a PushDecimal that a run begins with, whose scale is that of a type. It is never
// a heap value, which the runs take for given.
static_assert([] {
    for (const uint8_t type : kCalcTypesOfScales) {
        if (IsHeapValueType(type))
            return false;
    }
    return true;
}());
zfsValueCell ConstantOf(const zfdInstruction& instruction) {
    static_assert(GetTypeForScale(0) == kTypeInteger, "an integer constant has no second word, so its scale is 0");
    zfsValueCell constant;
    constant.InitNumber(kCalcTypesOfScales[instruction.secondWord & 31], instruction.number, 0);
    return constant;
}

// CalcCompareExactly of a number with the constant of a run. A whole constant (no second word, scale 0) is compared
// with the number at the number's scale, without making the cell of the constant: widening the number by the scale
// of 0 leaves it as it is.
template <zCalcCompareOp op>
[[gnu::always_inline]] inline bool CompareWithConstantOf(const zfsValueCell& number, const zfdInstruction& constant) {
    static_assert(kCalcTypeScales[kCalcTypesOfScales[0]] == 0);
    if (constant.secondWord == 0) [[likely]]
        return CalcCompareWithWhole<op>(number, constant.number);
    return CalcCompareExactly<op>(number, ConstantOf(constant));
}

} // namespace

zccStatus zCalcInterpreter::Run() {
    zfdCodeBlock* const reader = m_reader;
    if (const zccStatus status = reader ? reader->Load() : kStatusNoObject)
        return status;
    return RunLoadedReader();
}

zccStatus zCalcInterpreter::RunLoadedReader() {
    zfdCodeBlock* const reader = m_reader;
    if (m_depth == 0)
        m_stepsLeft = static_cast<int64_t>(m_stepLimit);
    zccStatus status = kStatusOk;
    {
        const ScopedValue deeper(m_depth, m_depth + 1);
        status = EnterErrorTrap([this] { RunLoaded(); });
    }
    if (status != kStatusOk)
        UnwindStack();
    reader->Unload();
    return status;
}

template <zCalcArithOp op, int operandCount>
zccStatus zCalcInterpreter::Arithmetic() {
    if (m_stack.Size() >= static_cast<size_t>(operandCount)) {
        zCalcStackEntry* const operands = m_stack.Topmost(operandCount);
        zCalcStackEntry& left = operands[0];
        if (left.HoldsNumber() && (operandCount == 1 || operands[1].HoldsNumber()) &&
            CalcArithExactly<op>(left.cell, operandCount == 2 ? &operands[1].cell : nullptr, left.cell)) {
            // The right operand is a number too, and owns nothing.
            m_stack.Forget(operandCount - 1);
            left.kind = Kind::Value;
            return kStatusOk;
        }
    }
    return ArithmeticOfNumbers(op, operandCount);
}

template <zCalcArithOp op>
bool zCalcInterpreter::ArithmeticWithConstant(zCalcInterpreter& self, const zfdInstruction& constant) {
    const zfsValueCell right = ConstantOf(constant);
    return self.ArithmeticWith<op, true>(&right);
}

// A whole power of ten as the divisor only moves the point, without the general division.
template <>
bool zCalcInterpreter::ArithmeticWithConstant<zCalcArithOp::Divide>(zCalcInterpreter& self,
                                                                    const zfdInstruction& constant) {
    static_assert(GetTypeForScale(0) == kTypeInteger);
    if (constant.secondWord == 0) {
        zCalcStackEntry* const top = self.m_stack.TopWithRoom();
        const unsigned places = CalcPlacesOfPowerOfTen(constant.number);
        if (top && top->HoldsNumber() && places != 0 && CalcDivideByWholePowerOfTen(top->cell, places, top->cell)) {
            top->kind = zCalcStackEntry::Kind::Value;
            return true;
        }
    }
    const zfsValueCell right = ConstantOf(constant);
    return self.ArithmeticWith<zCalcArithOp::Divide, true>(&right);
}

template <zCalcArithOp op>
bool zCalcInterpreter::ArithmeticWithLocal(zCalcInterpreter& self, zCalcLocals& locals, const zfdInstruction& load) {
    const zfsValueCell* const number = locals.Slot(load.word).GetNumber();
    return number && self.ArithmeticWith<op, true>(number);
}

// Where a JumpIfFalse goes on.
uint32_t NextAfterJump(const zfdInstruction& jump, bool truth) {
    return truth ? jump.next : jump.target != zfdInstruction::kNone ? jump.target : zCalcInterpreter::kJumpsOut;
}

template <zCalcCompareOp op>
uint32_t zCalcInterpreter::CompareWithConstant(zCalcInterpreter& self, zCalcLocals&, const zfdInstruction* instructions,
                                               const zfdInstruction& constant) {
    zCalcStackEntry* const top = self.m_stack.TopWithRoom();
    if (!top || !top->HoldsNumber())
        return zfdInstruction::kNone;
    const bool truth = CompareWithConstantOf<op>(top->cell, constant);
    // A number owns nothing.
    self.m_stack.Forget(1);
    return NextAfterJump(instructions[instructions[constant.next].next], truth);
}

template <zCalcCompareOp op>
uint32_t zCalcInterpreter::CompareLocalWithConstant(zCalcInterpreter& self, zCalcLocals& locals,
                                                    const zfdInstruction* instructions, const zfdInstruction& load) {
    const zfsValueCell* const value = locals.Slot(load.word).GetNumber();
    // The load and the constant would push two entries.
    if (!value || !self.m_stack.HasRoomFor(2))
        return zfdInstruction::kNone;
    const zfdInstruction& constant = instructions[load.next];
    const bool truth = CompareWithConstantOf<op>(*value, constant);
    return NextAfterJump(instructions[instructions[constant.next].next], truth);
}

// The work of each run, in the order of its kind in zfdFusion.
const zCalcInterpreter::RunWithConstant zCalcInterpreter::kRunsWithConstant[] = {
    &ArithmeticWithConstant<zCalcArithOp::Add>,       &ArithmeticWithConstant<zCalcArithOp::Subtract>,
    &ArithmeticWithConstant<zCalcArithOp::Multiply>,  &ArithmeticWithConstant<zCalcArithOp::Divide>,
    &ArithmeticWithConstant<zCalcArithOp::Remainder>, &ArithmeticWithConstant<zCalcArithOp::Maximum>,
    &ArithmeticWithConstant<zCalcArithOp::Minimum>};
const zCalcInterpreter::RunWithLocal zCalcInterpreter::kRunsWithLocal[] = {
    &ArithmeticWithLocal<zCalcArithOp::Add>,       &ArithmeticWithLocal<zCalcArithOp::Subtract>,
    &ArithmeticWithLocal<zCalcArithOp::Multiply>,  &ArithmeticWithLocal<zCalcArithOp::Divide>,
    &ArithmeticWithLocal<zCalcArithOp::Remainder>, &ArithmeticWithLocal<zCalcArithOp::Maximum>,
    &ArithmeticWithLocal<zCalcArithOp::Minimum>};
const zCalcInterpreter::ComparisonRun zCalcInterpreter::kComparisonRuns[] = {
    &CompareWithConstant<zCalcCompareOp::Less>,
    &CompareWithConstant<zCalcCompareOp::Greater>,
    &CompareWithConstant<zCalcCompareOp::Equal>,
    &CompareWithConstant<zCalcCompareOp::NotEqual>,
    &CompareWithConstant<zCalcCompareOp::GreaterOrEqual>,
    &CompareWithConstant<zCalcCompareOp::LessOrEqual>,
    &CompareLocalWithConstant<zCalcCompareOp::Less>,
    &CompareLocalWithConstant<zCalcCompareOp::Greater>,
    &CompareLocalWithConstant<zCalcCompareOp::Equal>,
    &CompareLocalWithConstant<zCalcCompareOp::NotEqual>,
    &CompareLocalWithConstant<zCalcCompareOp::GreaterOrEqual>,
    &CompareLocalWithConstant<zCalcCompareOp::LessOrEqual>};

zccStatus zCalcInterpreter::ArithmeticOfNumbers(zCalcArithOp op, int operandCount) {
    if (m_stack.Size() >= static_cast<size_t>(operandCount)) {
        zCalcStackEntry* const operands = m_stack.Topmost(operandCount);
        zCalcStackEntry& left = operands[0];
        const zfsValueCell* const right = operandCount == 2 ? &operands[1].cell : nullptr;
        zfsValueCell result;
        zccStatus status = kStatusOk;
        if (left.HoldsNumber() && (operandCount == 1 || operands[1].HoldsNumber()) &&
            CalcArithNumbers(status, op, left.cell, right, result) && status != kStatusValueClamped) {
            m_stack.Forget(operandCount - 1);
            left.cell = result;
            left.kind = Kind::Value;
            return status;
        }
    }
    return ArithmeticOfValues(op, operandCount);
}

zccStatus zCalcInterpreter::ArithmeticOfValues(zCalcArithOp op, int operandCount) {
    const zCalcStackEntry right = operandCount == 2 ? m_stack.PopValueEntry() : zCalcStackEntry{};
    const zCalcStackEntry left = m_stack.PopValueEntry();
    zccStatus status = kStatusOk;
    zfsValuePtr result = CalcArith(status, op, left.Value(), right.Value());
    return PushResult(std::move(result), status);
}

inline zCalcLocals& zCalcInterpreter::AllocLocals() {
    // Those of the run before at this depth as they are, when the layout needs no look; all others by
    // AllocLocalsAnew.
    zCalcLocals* const kept = m_depth <= m_localsByDepth.size() ? m_localsByDepth[m_depth - 1].get() : nullptr;
    if (!kept || !kept->ResetQuickly(*m_reader)) [[unlikely]]
        return AllocLocalsAnew();
    // The layout is the block's, so its count is too.
    CountSteps(kept->AllocationSteps());
    return *kept;
}

zCalcLocals& zCalcInterpreter::AllocLocalsAnew() {
    if (m_localsByDepth.size() < m_depth)
        m_localsByDepth.resize(m_depth);
    std::unique_ptr<zCalcLocals>& kept = m_localsByDepth[m_depth - 1];
    if (!kept)
        kept = std::make_unique<zCalcLocals>();
    zCalcLocals& locals = *kept;
    locals.Reset(*m_reader);
    CountSteps(locals.VariableCount() + m_reader->GetHeaderWord());
    return locals;
}

// GCC would merge the jumps that end the handlers back into one (cross-jumping); clang has no such attribute.
#if defined(__GNUC__) && !defined(__clang__)
[[gnu::optimize("no-crossjumping")]]
#endif
void zCalcInterpreter::RunLoaded() {
    RequireOfProgram(m_depth <= kMaxCallDepth);
    // The values go with the run, however it ends; the memory stays.
    struct Released {
        zCalcLocals* locals = nullptr;
        ~Released() {
            if (locals)
                locals->Release();
        }
    } released;
    zCalcLocals& locals = AllocLocals();
    released.locals = &locals;
    zfdDecodedCode& code = *m_reader->GetDecoded();
    // The steps are counted down in m_stepsLeft, where whatever counts steps of its own (a host opcode, a call, a sum)
    // counts them too, without handing a count over; a step takes one subtraction in place, whose sign is the test of
    // the limit.
    int64_t& left = m_stepsLeft;
    // Only what may decode more of the code moves the instructions; it takes them anew.
    const zfdInstruction* instructions = code.Instructions();
    uint32_t at = code.GetStart();
    const zfdInstruction* instruction = nullptr;
    zccStatus status = kStatusOk;

    using enum zfdCoreOp;
    // Each core opcode jumps to its handler, and each handler to the next instruction (GCC's labels as values): a
    // jump of its own for each, which the processor foresees better than the one jump of a switch. The labels are in
    // the order of kCoreHandlers.
    // clang-format off
    static void* const kCoreLabels[] = {
        &&opEnd, &&opJump, &&opJumpIfTrue, &&opJumpIfFalse, &&opOrElse, &&opAndThen, &&opIn, &&opCase,
        &&opCaseWithDefault, &&opAdd, &&opSubtract, &&opMultiply, &&opDivide, &&opRemainder, &&opDigitAt, &&opMaximum,
        &&opMinimum, &&opStepMidpoint, &&opClampedRatio, &&opNegate, &&opAbs, &&opRound, &&opFloor, &&opCeiling,
        &&opLess, &&opGreater, &&opEqual, &&opNotEqual, &&opGreaterOrEqual, &&opLessOrEqual, &&opNot, &&opIsPresent,
        &&opConcat, &&opLength, &&opUpperCase, &&opLowerCase, &&opPosition, &&opSubstring, &&opToDate, &&opToday,
        &&opTimeOfDay, &&opDay, &&opWeekday, &&opMonth, &&opYear, &&opDaysInMonth, &&opDaysInYear, &&opNoDateOperation,
        &&opAddMonths, &&opAddYears, &&opAge, &&opYearsBetween, &&opPushText, &&opPushInteger, &&opPushDecimal,
        &&opPushTruth, &&opPushMarkedByte, &&opLocalReference, &&opElementReference, &&opLoadLocal, &&opLoadElement,
        &&opStoreLocal, &&opUnsetLocal, &&opIncrement, &&opDecrement, &&opSumArray};
    static void* const kRunLabels[] = {
        &&runConstantThenOperator, &&runConstantThenOperator, &&runConstantThenOperator, &&runConstantThenOperator,
        &&runConstantThenOperator, &&runConstantThenOperator, &&runConstantThenOperator, &&runLocalThenOperator,
        &&runLocalThenOperator, &&runLocalThenOperator, &&runLocalThenOperator, &&runLocalThenOperator,
        &&runLocalThenOperator, &&runLocalThenOperator, &&runCompareJump, &&runCompareJump,
        &&runCompareJump, &&runCompareJump, &&runCompareJump, &&runCompareJump, &&runCompareJump, &&runCompareJump,
        &&runCompareJump, &&runCompareJump, &&runCompareJump, &&runCompareJump};
    // clang-format on
    static_assert(std::size(kCoreLabels) == kCoreHandlerCount);
    static_assert(std::size(kRunLabels) == kRunHandlerCount);
    static const std::array<void*, kDispatchCount> kHandlers = MapHandlers(&&host, kCoreLabels, kRunLabels);

// Each handler ends in a jump to the next one of its own. The End that finishes the code is no step, so only it may
// come after the last one. A host opcode may decode more of the block, which moves the instructions: only the index
// goes on.
#define TALDOR_NEXT_INSTRUCTION()               \
    do {                                        \
        instruction = &instructions[at];        \
        if (--left < 0) [[unlikely]]            \
            StepBeyondLimit(*instruction);      \
        at = instruction->next;                 \
        goto* kHandlers[instruction->dispatch]; \
    } while (false)
#define TALDOR_CHECKED_NEXT_INSTRUCTION()     \
    do {                                      \
        if (status != kStatusOk) [[unlikely]] \
            RaiseIfStopping(status);          \
        TALDOR_NEXT_INSTRUCTION();            \
    } while (false)

    TALDOR_NEXT_INSTRUCTION();

// clang-format off
opEnd: ++left; RequireOfProgram(!instruction->cutShort); goto ended;
opJump: at = JumpTarget(*instruction); TALDOR_NEXT_INSTRUCTION();
opJumpIfTrue: if (m_stack.PopTruth()) at = JumpTarget(*instruction); TALDOR_NEXT_INSTRUCTION();
opJumpIfFalse: if (!m_stack.PopTruth()) at = JumpTarget(*instruction); TALDOR_NEXT_INSTRUCTION();
opOrElse: if (ShortCircuits(true)) at = JumpTarget(*instruction); TALDOR_NEXT_INSTRUCTION();
opAndThen: if (ShortCircuits(false)) at = JumpTarget(*instruction); TALDOR_NEXT_INSTRUCTION();
opIn: status = TestMembership(code.OperandOf(*instruction).subspan(2)); TALDOR_CHECKED_NEXT_INSTRUCTION();
opCase:
opCaseWithDefault: {
    const bool hasDefault = instruction->opcode == static_cast<uint8_t>(CaseWithDefault);
    const uint32_t target = SelectCase(code, *instruction, hasDefault);
    instructions = code.Instructions();
    if (target != zfdInstruction::kNone)
        at = target;
    TALDOR_NEXT_INSTRUCTION();
}

opAdd: status = Arithmetic<zCalcArithOp::Add, 2>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opSubtract: status = Arithmetic<zCalcArithOp::Subtract, 2>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opMultiply: status = Arithmetic<zCalcArithOp::Multiply, 2>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opDivide: status = Arithmetic<zCalcArithOp::Divide, 2>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opRemainder: status = Arithmetic<zCalcArithOp::Remainder, 2>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opDigitAt: status = Arithmetic<zCalcArithOp::DigitAt, 2>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opMaximum: status = Arithmetic<zCalcArithOp::Maximum, 2>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opMinimum: status = Arithmetic<zCalcArithOp::Minimum, 2>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opStepMidpoint: status = Arithmetic<zCalcArithOp::StepMidpoint, 2>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opClampedRatio: status = Arithmetic<zCalcArithOp::ClampedRatio, 2>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opNegate: status = Arithmetic<zCalcArithOp::Negate, 1>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opAbs: status = Arithmetic<zCalcArithOp::Abs, 1>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opRound: status = Arithmetic<zCalcArithOp::Round, 1>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opFloor: status = Arithmetic<zCalcArithOp::Floor, 1>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opCeiling: status = Arithmetic<zCalcArithOp::Ceiling, 1>(); TALDOR_CHECKED_NEXT_INSTRUCTION();

opLess: status = Comparison<zCalcCompareOp::Less>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opGreater: status = Comparison<zCalcCompareOp::Greater>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opEqual: status = Comparison<zCalcCompareOp::Equal>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opNotEqual: status = Comparison<zCalcCompareOp::NotEqual>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opGreaterOrEqual: status = Comparison<zCalcCompareOp::GreaterOrEqual>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opLessOrEqual: status = Comparison<zCalcCompareOp::LessOrEqual>(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opNot: m_stack.PushTruth(!m_stack.PopTruth()); TALDOR_NEXT_INSTRUCTION();
opIsPresent: m_stack.PushTruth(m_stack.PopValueEntry().Value() != nullptr); TALDOR_NEXT_INSTRUCTION();

opConcat: status = Concatenate(instruction->word); TALDOR_CHECKED_NEXT_INSTRUCTION();
opLength: status = TextOperation(zCalcTextOp::Length, 1); TALDOR_CHECKED_NEXT_INSTRUCTION();
opUpperCase: status = TextOperation(zCalcTextOp::UpperCase, 1); TALDOR_CHECKED_NEXT_INSTRUCTION();
opLowerCase: status = TextOperation(zCalcTextOp::LowerCase, 1); TALDOR_CHECKED_NEXT_INSTRUCTION();
opPosition: status = TextOperation(zCalcTextOp::Position, 2); TALDOR_CHECKED_NEXT_INSTRUCTION();
opSubstring: status = TextOperation(zCalcTextOp::Substring, 3); TALDOR_CHECKED_NEXT_INSTRUCTION();

opToDate: status = ConvertToDate(); TALDOR_CHECKED_NEXT_INSTRUCTION();
opToday: status = DateOperation(zCalcDateOp::Today, 0); TALDOR_CHECKED_NEXT_INSTRUCTION();
opTimeOfDay: status = DateOperation(zCalcDateOp::TimeOfDay, 0); TALDOR_CHECKED_NEXT_INSTRUCTION();
opDay: status = DateOperation(zCalcDateOp::Day, 1); TALDOR_CHECKED_NEXT_INSTRUCTION();
opWeekday: status = DateOperation(zCalcDateOp::Weekday, 1); TALDOR_CHECKED_NEXT_INSTRUCTION();
opMonth: status = DateOperation(zCalcDateOp::Month, 1); TALDOR_CHECKED_NEXT_INSTRUCTION();
opYear: status = DateOperation(zCalcDateOp::Year, 1); TALDOR_CHECKED_NEXT_INSTRUCTION();
opDaysInMonth: status = DateOperation(zCalcDateOp::DaysInMonth, 1); TALDOR_CHECKED_NEXT_INSTRUCTION();
opDaysInYear: status = DateOperation(zCalcDateOp::DaysInYear, 1); TALDOR_CHECKED_NEXT_INSTRUCTION();
opNoDateOperation: status = DateOperation(zCalcDateOp::NoOperation, 1); TALDOR_CHECKED_NEXT_INSTRUCTION();
opAddMonths: status = DateOperation(zCalcDateOp::AddMonths, 2); TALDOR_CHECKED_NEXT_INSTRUCTION();
opAddYears: status = DateOperation(zCalcDateOp::AddYears, 2); TALDOR_CHECKED_NEXT_INSTRUCTION();
opAge: status = DateOperation(zCalcDateOp::Age, 2); TALDOR_CHECKED_NEXT_INSTRUCTION();
opYearsBetween: status = DateOperation(zCalcDateOp::YearsBetween, 2); TALDOR_CHECKED_NEXT_INSTRUCTION();

opPushText: {
    // A status of its own, so that the one of every other instruction stays out of memory.
    zccStatus made = kStatusOk;
    const ByteSpan text = code.OperandOf(*instruction);
    m_stack.PushValue(CalcNewText(made, AsText(text.first(text.size() - 1))));
    status = made;
    TALDOR_CHECKED_NEXT_INSTRUCTION();
}
opPushInteger: m_stack.PushInteger(instruction->number); TALDOR_NEXT_INSTRUCTION();
opPushDecimal:
    // Every scale up to 8 is that of a type; only 9 needs rounding.
    if (instruction->secondWord < zccDecimal::kMaxScale) {
        m_stack.PushNumber(kCalcTypesOfScales[instruction->secondWord], instruction->number);
        TALDOR_NEXT_INSTRUCTION();
    }
    status = PushDecimalConstant(instruction->number, instruction->secondWord);
    TALDOR_CHECKED_NEXT_INSTRUCTION();
opPushTruth: m_stack.PushTruth(instruction->word != '0'); TALDOR_NEXT_INSTRUCTION();
opPushMarkedByte: m_stack.PushNumber(kTypeInteger, instruction->word, 0, true); TALDOR_NEXT_INSTRUCTION();

opLocalReference: m_stack.PushMark(Kind::LocalReference, instruction->word); TALDOR_NEXT_INSTRUCTION();
opElementReference: PushElementReference(locals, instruction->word); TALDOR_NEXT_INSTRUCTION();
opLoadLocal: status = PushVariable(locals.Slot(instruction->word)); TALDOR_CHECKED_NEXT_INSTRUCTION();
opLoadElement: {
    const auto element = static_cast<uint32_t>(m_stack.PopPayload());
    status = PushVariable(locals.Element(instruction->word, element));
    TALDOR_CHECKED_NEXT_INSTRUCTION();
}
opStoreLocal:
    if (AssignNumberToSlot(locals))
        TALDOR_NEXT_INSTRUCTION();
    status = AssignLocal(locals);
    TALDOR_CHECKED_NEXT_INSTRUCTION();
opUnsetLocal: PopLocalReference(locals).Unset(); TALDOR_NEXT_INSTRUCTION();
opIncrement: locals.Slot(instruction->word).Step(1); TALDOR_NEXT_INSTRUCTION();
opDecrement: locals.Slot(instruction->word).Step(-1); TALDOR_NEXT_INSTRUCTION();
opSumArray: status = SumElements(locals, instruction->word); TALDOR_CHECKED_NEXT_INSTRUCTION();

// A run takes its instructions as one where the operands are numbers and the result is exact; else its first
// instruction runs alone. The step of the first instruction is counted already, the others only if the limit leaves
// room for them, so that a run never gets further than its instructions would one by one. Each kind of run has one
// handler, which finds the work of its operator in a table: fewer handlers leave the loop its registers.
runConstantThenOperator:
    if (left == 0 || !kRunsWithConstant[RunRank(*instruction, zfdFusion::ConstantThenAdd)](*this, *instruction))
        goto constantAlone;
    --left;
    at = instructions[at].next;
    TALDOR_NEXT_INSTRUCTION();
runLocalThenOperator:
    if (left == 0 || !kRunsWithLocal[RunRank(*instruction, zfdFusion::LocalThenAdd)](*this, locals, *instruction))
        goto opLoadLocal;
    --left;
    at = instructions[at].next;
    TALDOR_NEXT_INSTRUCTION();
// The truth that the jump pops never reaches the stack.
// A comparison run gives the index of the instruction that follows it, after the jump or after the JumpIfFalse,
// kJumpsOut for a jump out of the code, which the jump alone would stop at too, and kNone where the run does not
// apply.
// Of a constant, after which two more instructions count, or of a local, after which three do.
runCompareJump: {
    const bool ofLocal = instruction->fused >= zfdFusion::LocalLessJump;
    const int64_t more = ofLocal ? 3 : 2;
    const uint32_t next = left < more ? zfdInstruction::kNone
                                      : kComparisonRuns[RunRank(*instruction, zfdFusion::ConstantLessJump)](
                                            *this, locals, instructions, *instruction);
    if (next == zfdInstruction::kNone)
        goto runAlone;
    left -= more;
    RequireOfProgram(next != kJumpsOut);
    at = next;
    TALDOR_NEXT_INSTRUCTION();
}
runAlone:
    if (instruction->opcode == static_cast<uint8_t>(LoadLocal))
        goto opLoadLocal;
constantAlone:
    if (instruction->opcode == static_cast<uint8_t>(PushInteger))
        goto opPushInteger;
    goto opPushDecimal;

host:
    status = (*m_hostOpcodes)[instruction->opcode](*this, *instruction, code);
    instructions = code.Instructions();
    TALDOR_CHECKED_NEXT_INSTRUCTION();
    // clang-format on

#undef TALDOR_CHECKED_NEXT_INSTRUCTION
#undef TALDOR_NEXT_INSTRUCTION

ended:
    if (m_depth == 1)
        RaiseIfStopping(FinishProgram());
}

void zCalcInterpreter::StepBeyondLimit(const zfdInstruction& instruction) {
    // The End takes the step that opEnd gives back; any other instruction stops the run at the limit.
    if (instruction.opcode != static_cast<uint8_t>(zfdCoreOp::End)) {
        m_stepsLeft = 0;
        RaiseTrapError(kStatusBadProgram);
    }
}

const zCalcInterpreter::HostOpcodes zCalcInterpreter::kExtendedOpcodes = [] {
    HostOpcodes opcodes;
    opcodes.fill(&CallExtendedOpcode);
    return opcodes;
}();

zccStatus zCalcInterpreter::ExecuteExtendedOpcode(const zfdInstruction&, const zfdDecodedCode&) {
    return kStatusUnknownOpcode;
}

void zCalcInterpreter::UnwindStack() {
    while (m_stack.Size() > 0)
        PopHostEntry();
}

zccStatus zCalcInterpreter::PushResult(zfsValuePtr result, zccStatus status) {
    if (status == kStatusValueClamped)
        NoteOverflow();
    m_stack.PushValue(std::move(result));
    return status;
}

zccStatus zCalcInterpreter::PushHeapCopy(const zfsValueCell* value, bool marked) {
    zccStatus status = kStatusOk;
    m_stack.PushValue(CalcCopyValue(status, value), value && marked);
    return status;
}

void zCalcInterpreter::Accumulate(zccStatus& status, zfsValuePtr& sum, const zfsValueCell* term) {
    if (!term)
        return;
    zccStatus added = kStatusOk;
    // A sum of numbers goes on in its own cell, which holds no text.
    zfsValueCell number;
    if (sum && CalcArithNumbers(added, zCalcArithOp::Add, *sum, term, number))
        *sum = number;
    else
        sum = CalcArith(added, zCalcArithOp::Add, sum.get(), term);
    if (status == kStatusOk)
        status = added;
}

zccStatus zCalcInterpreter::TestMembership(ByteSpan rangeFlags) {
    const zCalcStackEntry valueEntry = m_stack.PopValueEntry();
    const zfsValueCell* const value = valueEntry.Value();
    bool found = false;
    for (const uint8_t isRange : rangeFlags) {
        const zCalcStackEntry candidateEntry = m_stack.PopValueEntry();
        const zCalcStackEntry lowerEntry = isRange ? m_stack.PopValueEntry() : zCalcStackEntry{};
        const zfsValueCell* const candidate = candidateEntry.Value();
        if (!value || found)
            continue;
        found = isRange ? LiesBetween(*value, lowerEntry.Value(), candidate)
                        : candidate && EqualsInTypeOf(*candidate, value);
    }
    m_stack.PushTruth(found);
    return kStatusOk;
}

uint32_t zCalcInterpreter::SelectCase(zfdDecodedCode& code, const zfdInstruction& instruction, bool hasDefault) {
    zCalcOperand operand(code.OperandOf(instruction));
    const uint16_t count = operand.U16();
    std::optional<uint16_t> target;
    if (hasDefault)
        target = operand.U16();
    const zCalcStackEntry selectorEntry = m_stack.PopValueEntry();
    const zfsValueCell* const selector = selectorEntry.Value();
    bool found = false;
    for (size_t i = 0; i < count; ++i) {
        const zCalcStackEntry candidateEntry = m_stack.PopValueEntry();
        const zfsValueCell* const candidate = candidateEntry.Value();
        const uint16_t caseTarget = operand.U16();
        if (found)
            continue;
        // Whichever of the two is empty counts as the zero, or the empty text, of the other's type.
        found = selector ? EqualsInTypeOf(*selector, candidate) : !candidate || EqualsInTypeOf(*candidate, nullptr);
        if (found)
            target = caseTarget;
    }
    if (!target)
        return zfdInstruction::kNone;
    // Locating may decode more of the block: the instruction is not read after this.
    const uint32_t next = code.Locate(*target);
    RequireOfProgram(next != zfdInstruction::kNone);
    return next;
}

template <zCalcCompareOp op>
zccStatus zCalcInterpreter::Comparison() {
    if (m_stack.Size() >= 2) {
        zCalcStackEntry* const operands = m_stack.Topmost(2);
        if (operands[0].HoldsNumber() && operands[1].HoldsNumber()) {
            const bool truth = CalcCompareExactly<op>(operands[0].cell, operands[1].cell);
            // Both are numbers, which own nothing: the left entry becomes the truth.
            m_stack.Forget(1);
            zCalcStackEntry& result = operands[0];
            result.kind = Kind::Truth;
            result.number = truth;
            result.index = 0;
            result.hasCell = false;
            result.origin = nullptr;
            return kStatusOk;
        }
    }
    return CompareValues(op);
}

zccStatus zCalcInterpreter::CompareValues(zCalcCompareOp op) {
    const zCalcStackEntry right = m_stack.PopValueEntry();
    const zCalcStackEntry left = m_stack.PopValueEntry();
    zccStatus status = kStatusOk;
    m_stack.PushTruth(CalcCompare(status, op, left.Value(), right.Value()));
    return status;
}

zccStatus zCalcInterpreter::TextOperation(zCalcTextOp op, int operandCount) {
    const zCalcStackEntry third = operandCount >= 3 ? m_stack.PopValueEntry() : zCalcStackEntry{};
    const zCalcStackEntry second = operandCount >= 2 ? m_stack.PopValueEntry() : zCalcStackEntry{};
    const zCalcStackEntry text = m_stack.PopValueEntry();
    zccStatus status = kStatusOk;
    m_stack.PushValue(CalcStringOp(status, op, text.Value(), second.Value(), third.Value()));
    return status;
}

zccStatus zCalcInterpreter::DateOperation(zCalcDateOp op, int operandCount) {
    const zCalcStackEntry right = operandCount >= 2 ? m_stack.PopValueEntry() : zCalcStackEntry{};
    const zCalcStackEntry left = operandCount >= 1 ? m_stack.PopValueEntry() : zCalcStackEntry{};
    zccStatus status = kStatusOk;
    m_stack.PushValue(CalcDateOp(status, op, left.Value(), right.Value()));
    return status;
}

zccStatus zCalcInterpreter::Concatenate(size_t count) {
    RequireOfProgram(count <= m_stack.Size());
    std::vector<zCalcStackEntry> owners(count);
    std::vector<const zfsValueCell*> values(count);
    for (size_t i = count; i-- > 0;) {
        owners[i] = m_stack.PopValueEntry();
        values[i] = owners[i].Value();
    }
    zccStatus status = kStatusOk;
    m_stack.PushValue(CalcConcat(status, values));
    return status;
}

zccStatus zCalcInterpreter::ConvertToDate() {
    const zCalcStackEntry entry = m_stack.PopValueEntry();
    const zfsValueCell* const value = entry.Value();
    zccDate date;
    zccStatus status = value ? value->ToDate(date) : kStatusInvalid;
    zfsValuePtr result = MakeValueFromDate(status, kTypeDate, date);
    CalcCarryMarks(*result, value);
    m_stack.PushValue(status == kStatusOk ? std::move(result) : nullptr);
    return status;
}

zccStatus zCalcInterpreter::PushDecimalConstant(int32_t mantissa, uint16_t scale) {
    RequireOfProgram(scale == zccDecimal::kMaxScale);
    const uint8_t type = GetTypeForScale(scale);
    m_stack.PushNumber(type, zccDecimal(mantissa, scale).Rescale(GetValueTypeScale(type)).Mantissa());
    return kStatusOk;
}

zCalcVariable& zCalcInterpreter::PopLocalReference(zCalcLocals& locals) {
    const zCalcStackEntry reference = m_stack.Pop(Kind::LocalReference);
    return reference.index == 0 ? locals.Slot(reference.number) : locals.Element(reference.number, reference.index);
}

zccStatus zCalcInterpreter::AssignLocal(zCalcLocals& locals) {
    // The value stays on the stack until it is stored, which spares moving it.
    zCalcStackEntry* const entries = m_stack.Topmost(2);
    const zCalcStackEntry& reference = entries[0];
    zCalcStackEntry& value = entries[1];
    RequireOfProgram(value.IsOperand() && reference.kind == Kind::LocalReference);
    zCalcVariable& variable =
        reference.index == 0 ? locals.Slot(reference.number) : locals.Element(reference.number, reference.index);
    if (value.HoldsNumber() && variable.StoreNumber(value.cell, value.kind == Kind::MarkedValue)) {
        // A reference to a local and a number own nothing.
        m_stack.Forget(2);
        return kStatusOk;
    }
    return AssignValue(variable);
}

zccStatus zCalcInterpreter::AssignValue(zCalcVariable& variable) {
    zCalcStackEntry& value = m_stack.Top();
    const bool marked = value.kind == Kind::MarkedValue;
    CalcMakeNumberCell(value);
    const zccStatus status = variable.Store(value.Value(), marked);
    m_stack.Drop(2);
    return status;
}

void zCalcInterpreter::PushElementReference(zCalcLocals& locals, uint16_t slot) {
    const auto element = static_cast<uint32_t>(m_stack.PopPayload());
    // Checked here, because 0 or a number beyond 16 bits would name another variable later.
    locals.Element(slot, element);
    m_stack.PushMark(Kind::LocalReference, slot, static_cast<uint16_t>(element));
}

zccStatus zCalcInterpreter::SumElements(zCalcLocals& locals, uint16_t slot) {
    const auto last = static_cast<uint32_t>(m_stack.PopPayload());
    const auto first = static_cast<uint32_t>(m_stack.PopPayload());
    zccStatus status = kStatusOk;
    zfsValuePtr sum;
    for (uint32_t element = first; element <= last; ++element) {
        CountSteps(1);
        Accumulate(status, sum, locals.Element(slot, element).Get());
    }
    return PushResult(std::move(sum), status);
}
