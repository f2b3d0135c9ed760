#include "calc/zCalcInterpreter.h"

#include "foundation/zccDate.h"
#include "foundation/zccDecimal.h"
#include "platform/kernel/scopedvalue.h"

#include <optional>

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

} // namespace

zccStatus zCalcInterpreter::Run() {
    zfdCodeBlock* const reader = m_reader;
    if (const zccStatus status = reader ? reader->Load() : kStatusNoObject)
        return status;
    if (m_depth == 0)
        m_steps = 0;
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

zCalcLocals& zCalcInterpreter::AllocLocals() {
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
    // The count of steps stays in a register. Whatever may count steps of its own (a host opcode, a call, a sum) finds
    // it in m_steps, and hands back what it counted there; a run that fails keeps the larger of the two.
    struct Counted {
        uint64_t& member;
        uint64_t steps;
        ~Counted() { member = std::max(member, steps); }
    } counted{m_steps, m_steps};
    uint64_t& steps = counted.steps;
    const uint64_t limit = m_stepLimit;
    // Only what may decode more of the code moves the instructions; it takes them anew.
    const zfdInstruction* instructions = code.Instructions();
    uint32_t at = code.GetStart();
    for (;;) {
        const zfdInstruction& instruction = instructions[at];
        // The End that finishes the code is no step, so only it may come after the last one.
        if (steps >= limit) [[unlikely]]
            RequireOfProgram(instruction.opcode == static_cast<uint8_t>(zfdCoreOp::End));
        ++steps;
        // A host opcode may decode more of the block, which moves the instructions: only the index goes on.
        at = instruction.next;
        const zccStatus status = Execute(code, instructions, instruction, at, locals, steps);
        if (status != kStatusOk) [[unlikely]] {
            if (status == kEndOfCode)
                break;
            RaiseIfStopping(status);
        }
    }
    if (m_depth == 1) {
        m_steps = steps;
        RaiseIfStopping(FinishProgram());
    }
}

zccStatus zCalcInterpreter::Execute(zfdDecodedCode& code, const zfdInstruction*& instructions,
                                    const zfdInstruction& instruction, uint32_t& next, zCalcLocals& locals,
                                    uint64_t& steps) {
    using enum zfdCoreOp;
    // Read where a case needs it, which leaves a register to the loop.
    const uint16_t& word = instruction.word;
    // clang-format off
    switch (static_cast<zfdCoreOp>(instruction.opcode)) {
    // The End is no step.
    case End:              --steps; RequireOfProgram(!instruction.cutShort); return kEndOfCode;
    case Jump:             next = JumpTarget(instruction); break;
    case JumpIfTrue:       if (m_stack.PopTruth()) next = JumpTarget(instruction); break;
    case JumpIfFalse:      if (!m_stack.PopTruth()) next = JumpTarget(instruction); break;
    case OrElse:           if (ShortCircuits(true)) next = JumpTarget(instruction); break;
    case AndThen:          if (ShortCircuits(false)) next = JumpTarget(instruction); break;
    case In:               return TestMembership(code.OperandOf(instruction).subspan(2));
    case Case:
    case CaseWithDefault: {
        const bool hasDefault = instruction.opcode == static_cast<uint8_t>(CaseWithDefault);
        const uint32_t target = SelectCase(code, instruction, hasDefault);
        instructions = code.Instructions();
        if (target != zfdInstruction::kNone)
            next = target;
        break;
    }

    case Add:              return Arithmetic<zCalcArithOp::Add, 2>();
    case Subtract:         return Arithmetic<zCalcArithOp::Subtract, 2>();
    case Multiply:         return Arithmetic<zCalcArithOp::Multiply, 2>();
    case Divide:           return Arithmetic<zCalcArithOp::Divide, 2>();
    case Remainder:        return Arithmetic<zCalcArithOp::Remainder, 2>();
    case DigitAt:          return Arithmetic<zCalcArithOp::DigitAt, 2>();
    case Maximum:          return Arithmetic<zCalcArithOp::Maximum, 2>();
    case Minimum:          return Arithmetic<zCalcArithOp::Minimum, 2>();
    case StepMidpoint:     return Arithmetic<zCalcArithOp::StepMidpoint, 2>();
    case ClampedRatio:     return Arithmetic<zCalcArithOp::ClampedRatio, 2>();
    case Negate:           return Arithmetic<zCalcArithOp::Negate, 1>();
    case Abs:              return Arithmetic<zCalcArithOp::Abs, 1>();
    case Round:            return Arithmetic<zCalcArithOp::Round, 1>();
    case Floor:            return Arithmetic<zCalcArithOp::Floor, 1>();
    case Ceiling:          return Arithmetic<zCalcArithOp::Ceiling, 1>();

    case Less:             return Comparison<zCalcCompareOp::Less>();
    case Greater:          return Comparison<zCalcCompareOp::Greater>();
    case Equal:            return Comparison<zCalcCompareOp::Equal>();
    case NotEqual:         return Comparison<zCalcCompareOp::NotEqual>();
    case GreaterOrEqual:   return Comparison<zCalcCompareOp::GreaterOrEqual>();
    case LessOrEqual:      return Comparison<zCalcCompareOp::LessOrEqual>();
    case Not:              m_stack.PushTruth(!m_stack.PopTruth()); break;
    case IsPresent:        m_stack.PushTruth(m_stack.PopValueEntry().Value() != nullptr); break;

    case Concat:           return Concatenate(word);
    case Length:           return TextOperation(zCalcTextOp::Length, 1);
    case UpperCase:        return TextOperation(zCalcTextOp::UpperCase, 1);
    case LowerCase:        return TextOperation(zCalcTextOp::LowerCase, 1);
    case Position:         return TextOperation(zCalcTextOp::Position, 2);
    case Substring:        return TextOperation(zCalcTextOp::Substring, 3);

    case ToDate:           return ConvertToDate();
    case Today:            return DateOperation(zCalcDateOp::Today, 0);
    case TimeOfDay:        return DateOperation(zCalcDateOp::TimeOfDay, 0);
    case Day:              return DateOperation(zCalcDateOp::Day, 1);
    case Weekday:          return DateOperation(zCalcDateOp::Weekday, 1);
    case Month:            return DateOperation(zCalcDateOp::Month, 1);
    case Year:             return DateOperation(zCalcDateOp::Year, 1);
    case DaysInMonth:      return DateOperation(zCalcDateOp::DaysInMonth, 1);
    case DaysInYear:       return DateOperation(zCalcDateOp::DaysInYear, 1);
    case NoDateOperation:  return DateOperation(zCalcDateOp::NoOperation, 1);
    case AddMonths:        return DateOperation(zCalcDateOp::AddMonths, 2);
    case AddYears:         return DateOperation(zCalcDateOp::AddYears, 2);
    case Age:              return DateOperation(zCalcDateOp::Age, 2);
    case YearsBetween:     return DateOperation(zCalcDateOp::YearsBetween, 2);

    case PushText: {
        // A status of its own, so that the one of every other instruction stays out of memory.
        zccStatus status = kStatusOk;
        const ByteSpan text = code.OperandOf(instruction);
        m_stack.PushValue(CalcNewText(status, AsText(text.first(text.size() - 1))));
        return status;
    }
    case PushInteger:      m_stack.PushInteger(instruction.number); break;
    case PushDecimal:
        // Every scale up to 8 is that of a type; only 9 needs rounding.
        if (instruction.secondWord < zccDecimal::kMaxScale) {
            m_stack.PushNumber(kCalcTypesOfScales[instruction.secondWord], instruction.number);
            break;
        }
        return PushDecimalConstant(instruction.number, instruction.secondWord);
    case PushTruth:        m_stack.PushTruth(word != '0'); break;
    case PushMarkedByte:   m_stack.PushNumber(kTypeInteger, word, 0, true); break;

    case LocalReference:   m_stack.PushMark(Kind::LocalReference, word); break;
    case ElementReference: PushElementReference(locals, word); break;
    case LoadLocal:        return PushVariable(locals.Slot(word));
    case LoadElement:      return PushVariable(locals.Element(word, static_cast<uint32_t>(m_stack.PopPayload())));
    case StoreLocal:       return AssignLocal(locals);
    case UnsetLocal:       PopLocalReference(locals).Unset(); break;
    case Increment:        locals.Slot(word).Step(1); break;
    case Decrement:        locals.Slot(word).Step(-1); break;
    case SumArray:         return Counting(steps, [&] { return SumElements(locals, word); });

    default: {
        const zccStatus status = Counting(steps, [&] { return ExecuteExtendedOpcode(instruction, code); });
        instructions = code.Instructions();
        return status;
    }
    }
    // clang-format on
    return kStatusOk;
}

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
