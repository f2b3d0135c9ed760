#include "calc/zCalcConversionInterpreter.h"

#include "formdefs/zccTextRecords.h"
#include "foundation/zccDate.h"
#include "foundation/zccDecimal.h"

using Kind = zCalcStackEntry::Kind;

void zCalcConversionInterpreter::Prepare(zfdConversionProgramBlock* block, zCalcCallFrame* frame,
                                         zCalcCancelHook cancelHook) {
    PrepareProgram(block, frame);
    m_cancelHook = std::move(cancelHook);
}

// What an opcode does may decode more of the code and move the instruction, so it is read first.
zccStatus zCalcConversionInterpreter::ExecuteHostOpcode(zfdConversionOp op, const zfdInstruction& instruction,
                                                        const zfdDecodedCode& code) {
    using Op = zfdConversionOp;
    const uint16_t word = instruction.word;
    zCalcOperand operand(code.OperandOf(instruction));
    // clang-format off
    switch (op) {
    case Op::LoadField:            ReadField(operand, false); break;
    case Op::LoadFieldAt:          ReadField(operand, true); break;
    case Op::SumField:             SumRows(operand.U16(), false); break;
    case Op::SumFieldAt:           SumRows(operand.U16(), true); break;
    case Op::RowInfo1:             ReadRowInfo(1, operand); break;
    case Op::RowInfo2:             ReadRowInfo(2, operand); break;
    case Op::RowInfo3:             ReadRowInfo(3, operand); break;

    case Op::FieldReference:       PushReference(operand, false); break;
    case Op::FieldReferenceAt:     PushReference(operand, true); break;
    case Op::StoreField:           return Store(false, false);
    case Op::StoreFieldFlagged:    return Store(false, true);
    case Op::StoreItemized:        return Store(true, false);
    case Op::StoreItemizedFlagged: return Store(true, true);
    case Op::ClearField:           return Clear();

    case Op::Name:                 m_stack.PushMark(Kind::Name, word); break;
    case Op::Path:                 { const uint16_t length = operand.U16(); BuildPath(length, operand.U8()); break; }
    case Op::SelectForms:          return Select();
    case Op::FormExists:           m_stack.PushTruth(m_job.CalcConvFormExists(*PopPath())); break;
    case Op::CopyCount:            m_stack.PushInteger(m_job.CalcConvGetCopyCount(*PopPath())); break;

    case Op::Require:              return CalcConvRequire(m_stack.PopValue().get());
    case Op::GetState:             m_stack.PushTruth(m_job.GetState() != 0); break;
    case Op::SetState:             m_job.SetState(1); break;
    case Op::SetOption:            m_job.SetOption(m_stack.PopOperand().IsTrue()); break;
    case Op::Nothing:              break;

    case Op::Call:                 return CallProgram(word);
    // Outside a subroutine the parameter opcodes have no operand, and the word is 0.
    case Op::LoadParameter:        return LoadParameter(word);
    case Op::ParameterReference:   PushParameterReference(word); break;
    case Op::StoreParameter:       return StoreParameter();
    case Op::UnsetParameter:       UnsetParameter(); break;
    case Op::SetResult:            SetResult(); break;

    default:                       return kStatusUnknownOpcode;
    }
    // clang-format on
    return kStatusOk;
}

zccStatus zCalcConversionInterpreter::ExecuteExtendedOpcode(const zfdInstruction& instruction,
                                                            const zfdDecodedCode& code) {
    return Polled(
        [&] { return ExecuteHostOpcode(static_cast<zfdConversionOp>(instruction.opcode), instruction, code); });
}

const zCalcInterpreter::HostOpcodes zCalcConversionInterpreter::kHostOpcodes = [] {
    using enum zfdConversionOp;
    return MakeHostOpcodes<zCalcConversionInterpreter, LoadField, LoadFieldAt, SumField, SumFieldAt, RowInfo1, RowInfo2,
                           RowInfo3, FieldReference, FieldReferenceAt, StoreField, StoreFieldFlagged, StoreItemized,
                           StoreItemizedFlagged, ClearField, Name, Path, SelectForms, FormExists, CopyCount, Require,
                           GetState, SetState, SetOption, Nothing, Call, LoadParameter, ParameterReference,
                           StoreParameter, UnsetParameter, SetResult>();
}();

// Texts pass through their display text, dates through their day, and everything else through its number.
zccStatus zCalcConversionInterpreter::ConvertParameter(zCalcVariable& parameter, const zfsValueCell& value, bool) {
    zccStatus status = kStatusOk;
    if (IsDateType(value.GetType())) {
        zccDate date;
        status = value.ToDate(date);
        parameter.Adopt(MakeValueFromDate(status, parameter.GetType(), date));
    } else if (value.IsHeapValue()) {
        const zccString text = CalcValueToText(status, &value);
        parameter.Adopt(MakeValueFromText(status, parameter.GetType(), text));
    } else {
        zccDecimal number;
        status = value.ToDecimal(number);
        parameter.Adopt(MakeValueFromDecimal(status, parameter.GetType(), number));
    }
    return status;
}

void zCalcConversionInterpreter::PushWithOrigin(zfsValuePtr value, const zCalcValueOrigin& origin) {
    zCalcStackEntry entry{.kind = Kind::Value, .number = origin.field, .index = origin.row, .origin = origin.form};
    entry.SetValue(std::move(value));
    m_stack.Push(std::move(entry));
}

void zCalcConversionInterpreter::ReadField(zCalcOperand& operand, bool withPath) {
    const uint16_t field = operand.U16();
    const uint16_t row = PopRow(operand.U8() != 0).number;
    zCalcValueOrigin origin{nullptr, field, row};
    zfsValuePtr value = withPath ? m_job.CalcConvFieldValueAt(origin, field, row, *PopPath())
                                 : m_job.CalcConvFieldValue(origin, field, row);
    PushWithOrigin(std::move(value), origin);
}

void zCalcConversionInterpreter::SumRows(uint16_t field, bool withPath) {
    const std::optional<RowRange> rows = PopRowRange();
    const zCalcPathPtr path = withPath ? PopPath() : nullptr;
    zCalcValueOrigin origin{nullptr, field, 0};
    zfsValuePtr sum;
    if (rows) {
        CountSteps(std::max(rows->last - rows->first, 0));
        sum = path ? m_job.CalcConvSumFieldAt(origin, field, rows->first, rows->last, *path)
                   : m_job.CalcConvSumField(origin, field, rows->first, rows->last);
    }
    PushWithOrigin(std::move(sum), origin);
}

void zCalcConversionInterpreter::ReadRowInfo(int mode, zCalcOperand& operand) {
    m_stack.PushInteger(m_job.CalcConvRowInfo(mode, operand.Name(), *PopPath()));
}

void zCalcConversionInterpreter::PushReference(zCalcOperand& operand, bool withPath) {
    const uint16_t field = operand.U16();
    const Row row = PopRow(operand.U8() != 0);
    // Only the current target form is known well enough to turn a line number into a row.
    const uint16_t resolved = row.isLineNumber && !withPath ? row.Resolve(m_job.GetTargetLineCode(field)) : row.number;
    m_stack.Push(
        {.kind = Kind::FieldReference, .number = field, .index = resolved, .path = withPath ? PopPath() : nullptr});
}

zccStatus zCalcConversionInterpreter::Store(bool itemized, bool clearFlag) {
    zCalcStackEntry source = m_stack.PopOperand();
    const zCalcStackEntry target = m_stack.Pop(Kind::FieldReference);
    const zCalcValueOrigin origin =
        source.kind == Kind::Truth ? zCalcValueOrigin() : zCalcValueOrigin{source.origin, source.number, source.index};
    CalcMakeNumberCell(source);
    if (itemized)
        return m_job.CalcConvStoreItemized(source.Value(), origin, target.number, target.index, target.path.get(),
                                           clearFlag);
    return m_job.CalcConvStoreField(source.Value(), target.number, target.index, target.path.get(), clearFlag);
}

zccStatus zCalcConversionInterpreter::Clear() {
    const zCalcStackEntry target = m_stack.Pop(Kind::FieldReference);
    return target.path ? m_job.CalcConvClearFieldAt(*target.path, target.number, target.index)
                       : m_job.CalcConvClearField(target.number, target.index);
}

zccStatus zCalcConversionInterpreter::Select() {
    const zCalcPathPtr source = PopPath();
    const zCalcPathPtr target = PopPath();
    // The target changes even when the source is missing, or what follows would be stored into the previous form.
    const zccStatus sourceStatus = m_job.CalcConvSelectForms(*source, false);
    const zccStatus targetStatus = m_job.CalcConvSelectForms(*target, true);
    return sourceStatus != kStatusOk && !CalcIsFatalStatus(targetStatus) ? sourceStatus : targetStatus;
}

zccStatus zCalcConversionInterpreter::CallProgram(uint16_t number) {
    // A definition may get conversions from several files; the subroutine lies in the caller's.
    zfdConversionCodeBlock block(GetReader()->GetOwner(), number);
    if (const std::optional<uint16_t> index = GetReader()->GetIndex()) {
        block.SetIndex(*index);
        block.SetSubIndex(zfdBlockType::kConversionParameters);
    }
    const zccStatus status = CallSubroutine(block, block);
    return status != kStatusOk ? status : PollNow();
}
