#include "calc/zCalcFieldInterpreter.h"

#include "calc/checkrules.h"
#include "calc/formpaths.h"
#include "calc/zCalcTableReader.h"
#include "formdefs/zccTextRecords.h"
#include "foundation/zccDecimal.h"
#include "returndata/zfdCellIterator.h"
#include "returndata/zfsForm.h"

#include <algorithm>

namespace {

using Kind = zCalcStackEntry::Kind;

constexpr uint16_t kOverflowMessage = 34;
// In place of the first two bytes of a field name: the field's number follows.
constexpr uint16_t kFieldByNumber = 0xFFFF;
// What making a form counts for, so that one run cannot make forms without end.
constexpr uint64_t kStepsPerForm = 5000;

bool IsFieldReference(const zCalcStackEntry& entry) {
    return entry.kind == Kind::FieldReference || entry.kind == Kind::DefaultReference;
}

// Where the rows of an itemization came from, as cell flags for its total.
uint16_t OriginFlagsOf(zfsForm& itemization) {
    const auto carried = [&itemization](uint16_t flag) -> uint16_t {
        zccStatus status = kStatusOk;
        return zfdCellIterator(&itemization, 0, flag).First(status) ? flag : 0;
    };
    const uint16_t imported = carried(kCellImported);
    return (imported != 0 ? imported : carried(kCellFromFinanceProgram)) | carried(kCellConverted);
}

} // namespace

void zCalcFieldInterpreter::Prepare(zfdFormulaBlock* block, zCalcCallFrame* frame, bool yieldAllowed) {
    PrepareProgram(block, frame);
    m_block = block;
    m_context = zCalcFieldContext::Current();
    m_form = m_context->GetCurrentForm();
    m_yieldAllowed = yieldAllowed;
    m_outputCell = nullptr;
    // Empty unless the program before failed: FinishProgram takes them.
    if (!m_overflows.empty()) [[unlikely]]
        m_overflows.clear();
}

zccStatus zCalcFieldInterpreter::Call(uint16_t subroutine) {
    // The caller's code stays loaded during the call, and remembers where the subroutine was.
    zfdDecodedCode* const caller = GetReader()->GetDecoded();
    const unsigned depth = GetDepth();
    // The handle of the call before at this depth serves again for the same subroutine of the same tables, when it
    // holds the very block that the caller's code remembers; a block dropped since is then found anew by its load.
    // While neither the caller's code (with what it remembers) nor the handle has changed since that was last known,
    // it still holds.
    const Callee* const kept = depth < m_calleesByDepth.size() ? &m_calleesByDepth[depth] : nullptr;
    const zfdCalcFormulaBlock* const known = kept ? kept->block.get() : nullptr;
    const bool same = known && kept->subroutine == subroutine && known->GetOwner() == m_block->GetOwner() &&
                      known->GetSource().data() == m_block->GetSource().data() &&
                      known->GetSource().size() == m_block->GetSource().size() &&
                      known->GetOffsetTable().data() == m_block->GetOffsetTable().data() &&
                      known->GetOffsetTable().size() == m_block->GetOffsetTable().size();
    zfdCalcFormulaBlock& block =
        same && kept->seen == Callee::See(*caller, *known) ? *kept->block : FindSubroutine(*caller, subroutine);
    const zccStatus status = CallSubroutine(block, block);
    // The calls of the subroutine may have made more depths, and moved what is kept at this one.
    if (Callee::See(*caller, block) != m_calleesByDepth[depth].seen) [[unlikely]]
        NoteSubroutine(*caller, block);
    return status;
}

// The common opcodes take their operands from the instruction, the others read them from the code. What an opcode
// does may decode more of the code and move the instruction, so it is read first.
zccStatus zCalcFieldInterpreter::ExecuteHostOpcode(zfdFieldOp op, const zfdInstruction& instruction,
                                                   const zfdDecodedCode& code) {
    using Op = zfdFieldOp;
    const uint16_t word = instruction.word;
    const bool hasRow = instruction.thirdByte != 0;
    // The operand of the code, made only for the opcodes that read it there.
    const auto withOperand = [&](auto&& use) {
        zCalcOperand operand(code.OperandOf(instruction));
        return use(operand);
    };
    // clang-format off
    switch (op) {
    case Op::LoadField:           return ReadOwnField(word, hasRow);
    case Op::LoadParentField:     return withOperand([&](zCalcOperand& operand) { return ReadParentField(operand); });
    case Op::LoadFieldAt:         return withOperand([&](zCalcOperand& operand) { return ReadFieldAt(operand); });
    case Op::SumField:            return SumRows(&Form(), word);
    case Op::SumFieldAt:          return withOperand([&](zCalcOperand& operand) { return SumRowsAt(operand); });
    case Op::HasRows:
    case Op::UsedRows:
    case Op::FilledRows:          withOperand([&](zCalcOperand& operand) { CountRows(op, operand); }); break;
    case Op::Lookup:              LookUp(withOperand([](zCalcOperand& operand) { return operand.U8() != 0; })); break;

    case Op::FieldReference:      PushReference(Kind::FieldReference, word, hasRow); break;
    case Op::DefaultReference:    PushReference(Kind::DefaultReference, word, hasRow); break;
    case Op::StoreField:          return StoreTopInField(false);
    case Op::StoreFieldIfPresent: return StoreTopInField(true);
    case Op::ClearField:          return StoreField(nullptr, false);
    case Op::StoreInParent:       return StoreInParent();
    case Op::Discard:             m_stack.Drop(); break;

    case Op::Name:                m_stack.PushMark(Kind::Name, word); break;
    case Op::Path:                BuildPath(word); break;
    case Op::EnsureForms:         return EnsureForms();
    case Op::CopyCount:           CountCopies(); break;
    case Op::CopyNumber:          m_stack.PushInteger(Form().GetCopyNumber()); break;
    case Op::HasData:             TestForData(word != 0); break;

    case Op::Check:               withOperand([&](zCalcOperand& operand) { return Check(operand); }); break;
    case Op::CheckAndTest:
        m_stack.PushTruth(withOperand([&](zCalcOperand& operand) { return Check(operand); }));
        break;
    case Op::Message:             return PostText();

    case Op::Call:                return Call(word);
    // Outside a subroutine the parameter opcodes have no operand, and the word is 0.
    case Op::LoadParameter:       return LoadParameter(word);
    case Op::ParameterReference:  PushParameterReference(word); break;
    case Op::StoreParameter:      return StoreParameter();
    case Op::UnsetParameter:      UnsetParameter(); break;
    case Op::SetResult:           SetResult(); break;

    default:                      return kStatusUnknownOpcode;
    }
    // clang-format on
    return kStatusOk;
}

zccStatus zCalcFieldInterpreter::ExecuteExtendedOpcode(const zfdInstruction& instruction, const zfdDecodedCode& code) {
    return Polled([&] { return ExecuteHostOpcode(static_cast<zfdFieldOp>(instruction.opcode), instruction, code); });
}

const zCalcInterpreter::HostOpcodes zCalcFieldInterpreter::kHostOpcodes = [] {
    using enum zfdFieldOp;
    HostOpcodes opcodes =
        MakeHostOpcodes<zCalcFieldInterpreter, LoadField, LoadParentField, LoadFieldAt, SumField, SumFieldAt, HasRows,
                        UsedRows, FilledRows, Lookup, FieldReference, DefaultReference, StoreField, StoreFieldIfPresent,
                        ClearField, StoreInParent, Discard, Path, EnsureForms, CopyCount, CopyNumber, HasData, Check,
                        CheckAndTest, Message, Call, LoadParameter, ParameterReference, StoreParameter, UnsetParameter,
                        SetResult>();
    opcodes[static_cast<uint8_t>(Name)] = &RunName;
    return opcodes;
}();

// A Name that begins the read of a field of another form (zfdInstruction::target) takes the Path and the
// LoadFieldAt with it: the loop goes on after them. Where the three would not all run without a question of the poll
// or within the step limit, they run one by one as the loop would run them.
zccStatus zCalcFieldInterpreter::RunName(zCalcInterpreter& interpreter, const zfdInstruction& name,
                                         const zfdDecodedCode& code) {
    auto& host = static_cast<zCalcFieldInterpreter&>(interpreter);
    const bool reads = name.target != zfdInstruction::kNone;
    bool taken = false;
    const zccStatus named = host.PolledBy(host, [&] {
        // Taken in one go, the name's mark would be pushed and forgotten at once: only the room for it is asked.
        if (reads && host.m_stack.Size() < zCalcStack::kCapacity && host.GetStepCount() + 2 <= host.GetStepLimit() &&
            host.CountUnpolled(2)) {
            taken = true;
            host.CountSteps(2);
            return host.ReadFieldAtName(name, code.At(code.At(name.target).next), code);
        }
        host.m_stack.PushMark(Kind::Name, name.word);
        return kStatusOk;
    });
    if (taken || !reads || named != kStatusOk)
        return named;
    return host.RunPathAndLoad(name, code);
}

zccStatus zCalcFieldInterpreter::RunPathAndLoad(const zfdInstruction& name, const zfdDecodedCode& code) {
    const zfdInstruction path = code.At(name.target);
    const zfdInstruction load = code.At(path.next);
    TakeStep();
    if (const zccStatus built = Polled([&] { return ExecuteHostOpcode(zfdFieldOp::Path, path, code); });
        built != kStatusOk)
        return built;
    TakeStep();
    return Polled([&] { return ExecuteHostOpcode(zfdFieldOp::LoadFieldAt, load, code); });
}

void zCalcFieldInterpreter::TakeStep() {
    RequireOfProgram(GetStepCount() < GetStepLimit());
    CountSteps(1);
}

// An assignment pushes its reference first, so the nearest one on the stack is the field being computed.
void zCalcFieldInterpreter::NoteOverflow() {
    const auto& entries = m_stack.Entries();
    const auto target = std::find_if(entries.rbegin(), entries.rend(), IsFieldReference);
    if (target != entries.rend())
        m_overflows.emplace(target->number, target->index);
    else
        m_overflows.emplace(m_context->GetCurrentItemField(), 0);
}

zccStatus zCalcFieldInterpreter::PostOverflows() {
    for (const auto& [field, row] : std::exchange(m_overflows, {})) {
        if (const zccStatus status = m_context->PostFieldMessage(field, row, kOverflowMessage);
            CalcIsFatalStatus(status))
            return status;
    }
    return kStatusOk;
}

zccNameKey zCalcFieldInterpreter::NameAt(uint16_t index) const {
    zccNameKey name;
    RequireOfProgram(m_block->GetEntryRect(index, name));
    return name;
}

zCalcFormPath zCalcFieldInterpreter::NamePath(const zCalcCodePath& path) const {
    zCalcFormPath named;
    NamePath(path, named);
    return named;
}

void zCalcFieldInterpreter::NamePath(const zCalcCodePath& path, zCalcFormPath& named) const {
    named.clear();
    for (const zCalcCodePath::Step& step : path.steps)
        named.push_back({NameAt(step.name), step.copy});
}

const zCalcFormPath& zCalcFieldInterpreter::CompletePath(const zCalcCodePath& path) {
    NamePath(path, m_formPath);
    CalcCompletePath(Form(), m_formPath, m_block->GetWordAt(path.steps.front().name), m_chain);
    return m_formPath;
}

zfsForm* zCalcFieldInterpreter::FindForm(const zCalcCodePath& path) {
    const uint16_t firstKind = m_block->GetWordAt(path.steps.front().name);
    const bool relative = firstKind != zfdFormKind::kMain && firstKind != zfdFormKind::kAttachment;
    const zfsForm* const relativeTo = relative ? &Form() : nullptr;
    if (zfsForm* known = FindKnownForm(path, firstKind, relativeTo))
        return known;
    const zCalcCodePathKey key{m_block->GetSource().data(), relativeTo, &path};
    zfsForm* form = nullptr;
    if (!m_context->FindFormByCode(key, form)) {
        const zCalcFormPath& complete = CompletePath(path);
        form = complete.empty() ? nullptr : m_context->FindFormByPath(complete);
        if (form)
            m_context->NoteFormByCode(key, complete, *form);
    }
    if (form)
        NoteKnownForm(path, firstKind, relativeTo, *form);
    return form;
}

zfsForm* zCalcFieldInterpreter::FindKnownForm(const zCalcCodePath& path, uint16_t firstKind,
                                              const zfsForm* relativeTo) {
    const zfsFormSet* const formSet = Form().GetFormSet();
    const uint64_t stamp = formSet->GetFormsStamp();
    const std::span<const zCalcCodePath::Step> steps = path.steps;
    const std::span<const zccNameKey> names = m_block->GetSource();
    const auto matches = [&](const KnownForm& known) {
        if (known.formsStamp != stamp || known.formSet != formSet || known.relativeTo != relativeTo ||
            known.firstKind != firstKind || known.stepCount != steps.size())
            return false;
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].name >= names.size() || names[steps[i].name] != known.steps[i].name ||
                steps[i].copy != known.steps[i].copy)
                return false;
        }
        return true;
    };
    // The slots fill from the front, and one that is filled stays so.
    if (m_knownForms.front().form && matches(m_knownForms.front()))
        return m_knownForms.front().form;
    for (auto known = m_knownForms.begin() + 1; known != m_knownForms.end() && known->form; ++known) {
        if (matches(*known)) {
            std::rotate(m_knownForms.begin(), known, known + 1);
            return m_knownForms.front().form;
        }
    }
    return nullptr;
}

void zCalcFieldInterpreter::NoteKnownForm(const zCalcCodePath& path, uint16_t firstKind, const zfsForm* relativeTo,
                                          zfsForm& form) {
    zfsFormSet* const formSet = Form().GetFormSet();
    if (path.steps.size() > KnownForm::kMaxSteps || form.GetFormSet() != formSet)
        return;
    std::rotate(m_knownForms.begin(), m_knownForms.end() - 1, m_knownForms.end());
    KnownForm& known = m_knownForms.front();
    known.formSet = formSet;
    known.formsStamp = formSet->GetFormsStamp();
    known.relativeTo = relativeTo;
    known.form = &form;
    known.firstKind = firstKind;
    known.stepCount = static_cast<uint16_t>(path.steps.size());
    for (size_t i = 0; i < path.steps.size(); ++i)
        known.steps[i] = {NameAt(path.steps[i].name), path.steps[i].copy};
}

zfsForm* zCalcFieldInterpreter::PopForm(bool hasPath) {
    if (!hasPath)
        return &Form();
    // The path is looked up where it lies and goes with its entry.
    const zCalcStackEntry& top = m_stack.Top();
    RequireOfProgram(top.kind == Kind::Path);
    zfsForm* const form = FindForm(*top.path);
    m_stack.Drop();
    return form;
}

zccStatus zCalcFieldInterpreter::EnsureForms() {
    const zCalcPathPtr path = PopPath();
    if (!FindForm(*path)) {
        // A copy brings the missing lower copies with it.
        for (const zCalcCodePath::Step& step : path->steps) {
            const size_t present = Form().GetFormSet()->FormsNamed(NameAt(step.name)).size();
            CountSteps(kStepsPerForm * (step.copy > present ? step.copy - present : 1));
        }
        CalcEnsureForms(Form(), NamePath(*path));
    }
    return PollNow();
}

void zCalcFieldInterpreter::CountCopies() {
    const zCalcFormPath& path = CompletePath(*PopPath());
    m_stack.PushInteger(path.empty() ? 0 : CalcCountCopies(m_context->FindCopiesByPath(path)));
}

void zCalcFieldInterpreter::TestForData(bool hasPath) {
    const zfsForm* form = PopForm(hasPath);
    m_stack.PushTruth(form && form->HasEnteredData(true));
}

uint16_t zCalcFieldInterpreter::RowIn(const zfsForm& form, uint16_t field, Row row) {
    return row.isLineNumber ? row.Resolve(form.GetDefinition()->GetLineCodeOfField(field)) : row.number;
}

zccStatus zCalcFieldInterpreter::PushField(const zfsForm* form, uint16_t field, Row row) {
    const zfsFieldCell* cell = form ? form->FindCell(field, RowIn(*form, field, row)) : nullptr;
    if (!cell) {
        m_stack.PushEmpty();
        return kStatusOk;
    }
    if (zfsValueCell number; CalcCopyFieldNumber(*cell, number)) {
        m_stack.PushNumber(number);
        return kStatusOk;
    }
    return PushFieldText(*cell);
}

zccStatus zCalcFieldInterpreter::PushFieldText(const zfsFieldCell& cell) {
    return PushResult(CalcCopyFieldCell(&cell), kStatusOk);
}

zccStatus zCalcFieldInterpreter::ReadOwnField(uint16_t field, bool hasRow) {
    return PushField(&Form(), field, PopRow(hasRow));
}

zccStatus zCalcFieldInterpreter::ReadParentField(zCalcOperand& operand) {
    const zccNameKey name = operand.Name();
    const Row row = PopRow(operand.U8() != 0);
    const zfsForm* parent = Form().GetParentForm();
    return PushField(parent, parent ? parent->FindField(name) : 0, {row.number, false});
}

zccStatus zCalcFieldInterpreter::ReadFieldAt(zCalcOperand& operand) {
    const Row row = PopRow(operand.PeekAt(zccNameKey::kSize) != 0);
    return ReadFieldOf(PopForm(), operand, row);
}

zccStatus zCalcFieldInterpreter::ReadFieldAtName(const zfdInstruction& name, const zfdInstruction& load,
                                                 const zfdDecodedCode& code) {
    // The form that FindForm would find first among the known forms, without a path for it; else FindForm.
    const uint16_t firstKind = m_block->GetWordAt(name.word);
    const zfsForm* const relativeTo =
        firstKind != zfdFormKind::kMain && firstKind != zfdFormKind::kAttachment ? &Form() : nullptr;
    const zfsFormSet* const formSet = Form().GetFormSet();
    const std::span<const zccNameKey> names = m_block->GetSource();
    const KnownForm& known = m_knownForms.front();
    const zfsForm* form = known.form;
    if (!form || known.formsStamp != formSet->GetFormsStamp() || known.formSet != formSet ||
        known.relativeTo != relativeTo || known.firstKind != firstKind || known.stepCount != 1 ||
        name.word >= names.size() || names[name.word] != known.steps[0].name || known.steps[0].copy != 0) {
        m_namePath.steps.resize(1);
        m_namePath.steps.front() = {name.word, 0};
        form = FindForm(m_namePath);
    }
    // A field that an earlier run found by its name: its number follows the mark in the operand, the upper half of
    // the instruction's first four bytes.
    if (form && load.word == kFieldByNumber)
        return PushField(form, static_cast<uint16_t>(static_cast<uint32_t>(load.number) >> 16), {});
    zCalcOperand operand(code.OperandOf(load));
    return ReadFieldOf(form, operand, {});
}

zccStatus zCalcFieldInterpreter::ReadFieldOf(const zfsForm* form, zCalcOperand& operand, Row row) {
    if (!form || operand.U16() == kFieldByNumber)
        return PushField(form, operand.U16(), row);

    const uint16_t field = form->FindField(operand.Seek(0).Name());
    // Later runs go by the number, unless this code also serves other form sets, which number their fields their own
    // way.
    if (field != 0 &&
        Form().GetDefinition()->GetHeaderString(zfdFormHeader::kFormSetName) == Form().GetFormSet()->GetName())
        GetReader()->PatchOperand(operand.Bytes(), ByteWriter().U16(kFieldByNumber).U16(field).Data());
    return PushField(form, field, row);
}

zccStatus zCalcFieldInterpreter::SumRows(const zfsForm* form, uint16_t field) {
    const std::optional<RowRange> rows = PopRowRange();
    zccStatus status = kStatusOk;
    zfsValuePtr sum;
    for (uint32_t row = rows ? rows->first : 1; form && rows && row <= rows->last; ++row) {
        CountSteps(1);
        const zfsFieldCell* cell = form->FindCell(field, static_cast<uint16_t>(row));
        if (zfsValueCell number; cell && CalcCopyFieldNumber(*cell, number))
            Accumulate(status, sum, &number);
        else if (cell)
            Accumulate(status, sum, CalcCopyFieldCell(cell).get());
    }
    return PushResult(std::move(sum), status);
}

zccStatus zCalcFieldInterpreter::SumRowsAt(zCalcOperand& operand) {
    const zfsForm* form = PopForm();
    return SumRows(form, form ? form->FindField(operand.Name()) : 0);
}

void zCalcFieldInterpreter::CountRows(zfdFieldOp op, zCalcOperand& operand) {
    const bool hasPath = operand.U8() != 0 && op != zfdFieldOp::HasRows;
    const zccNameKey table = operand.Name();
    const zfsForm* form = PopForm(hasPath);
    if (!form)
        return m_stack.PushValue(nullptr);
    zccStatus noSuchTable = kStatusOk;
    const uint16_t highest = form->GetRowCountByName(noSuchTable, table);
    if (op == zfdFieldOp::UsedRows)
        return m_stack.PushInteger(highest);
    CountSteps(highest);
    const uint16_t filled = form->CountUsedRowsByName(noSuchTable, table);
    m_stack.PushInteger(op == zfdFieldOp::HasRows ? filled != 0 : filled);
}

void zCalcFieldInterpreter::LookUp(bool named) {
    const zfsValuePtr key = m_stack.PopValue();
    const auto table = static_cast<uint16_t>(m_stack.PopPayload());
    const zfdFormDef* definition =
        named ? Form().GetFormSet()->FindFormDef(NameAt(m_stack.Pop(Kind::Name).number)) : Form().GetDefinition();
    m_stack.PushValue(CalcTableLookup(definition, table, key.get()));
}

void zCalcFieldInterpreter::PushReference(Kind kind, uint16_t field, bool hasRow) {
    const uint16_t row = RowIn(Form(), field, PopRow(hasRow));
    m_stack.PushMark(kind, field, row);
}

// Only a missing field or a fatal status keeps a value from being stored.
zfsValuePtr zCalcFieldInterpreter::ConvertForField(zccStatus& status, zfsForm& form, const zfdFieldRecord& record,
                                                   uint16_t field, uint16_t row, const zfsValueCell* value) {
    if (!value || status != kStatusOk)
        return nullptr;
    zfsValuePtr converted = MakeValue(record.type);
    ConvertForField(status, form, record, field, row, value, *converted);
    return converted;
}

bool zCalcFieldInterpreter::ConvertForField(zccStatus& status, zfsForm& form, const zfdFieldRecord& record,
                                            uint16_t field, uint16_t row, const zfsValueCell* value,
                                            zfsValueCell& converted) {
    const uint8_t type = record.type;
    if (!value || status != kStatusOk)
        return false;
    // A number of the field's own scale within the range keeps its payload, its rounding and its estimate, as the
    // conversion would leave them; it needs no clamp.
    if (IsNumberType(type) && !value->IsHeapValue() && kCalcTypeScales[value->GetType()] == kCalcTypeScales[type]) {
        const int32_t payload = value->GetPayload();
        constexpr int32_t kLimit = zccDecimal::kPowersOfTen[zccDecimal::kMaxScale];
        if (payload > -kLimit && payload < kLimit) {
            converted.InitNumber(type, payload, value->GetFlags() & (kCalcRoundingFlags | kValueEstimated));
            return true;
        }
    }
    // Another number is rounded to the field's places here as the conversion would round it.
    if (IsNumberType(type) && !value->IsHeapValue()) {
        converted.SetFlags(0);
        CalcConvertNumberInto(*value, converted, type);
        if (std::abs(converted.GetPayload()) == zccDecimal::kMaxMantissa)
            ClampForField(status, form, field, row, converted);
        return true;
    }
    ConvertAnyForField(status, form, type, field, row, *value, converted);
    return true;
}

void zCalcFieldInterpreter::ConvertAnyForField(zccStatus& status, zfsForm& form, uint8_t type, uint16_t field,
                                               uint16_t row, const zfsValueCell& value, zfsValueCell& converted) {
    converted.InitFresh(type, 0, 0);
    const zccStatus answer = CalcConvertInto(value, converted, type);
    if (IsNumberType(type) && std::abs(converted.GetPayload()) == zccDecimal::kMaxMantissa)
        ClampForField(status, form, field, row, converted);
    else if (CalcIsFatalStatus(answer))
        status = answer;
}

void zCalcFieldInterpreter::ClampForField(zccStatus& status, zfsForm& form, uint16_t field, uint16_t row,
                                          zfsValueCell& converted) {
    const zccStatus answer = CalcNoteListAnswer(
        m_context->CalcClampValue(form, m_context->GetCurrentItemId(), field, row, &converted, kStatusOk));
    // The clamp has posted the very message that the overflow would.
    m_overflows.erase(&form == &Form() ? std::pair(field, row)
                                       : std::pair(m_context->GetCurrentItemField(), uint16_t{0}));
    if (CalcIsFatalStatus(answer))
        status = answer;
}

bool zCalcFieldInterpreter::StoreNumberInPlace(zccStatus& status, uint16_t field, uint16_t row, bool asDefault,
                                               const zfsValueCell& number) {
    zfsForm& form = Form();
    // The record as the definition keeps it; the store in place needs both tables locked in any case.
    const zfdFormDef* const definition = form.GetDefinition();
    if (!definition || !definition->GetFieldTable().IsLocked() || !definition->GetLineTable().IsLocked())
        return false;
    const zfdFieldRecord* const record = definition->GetKeptFieldRecord(field);
    if (!record || !IsNumberType(record->type))
        return false;
    // Converted as ConvertForField converts a number: one of the field's own scale within the range keeps its payload,
    // its rounding and its estimate; another is rounded to the field's places. One at the limit of the range is left
    // to StoreField, which clamps it with its message.
    const uint8_t type = record->type;
    const int32_t payload = number.GetPayload();
    constexpr int32_t kLimit = zccDecimal::kPowersOfTen[zccDecimal::kMaxScale];
    zfsValueCell converted;
    if (kCalcTypeScales[number.GetType()] == kCalcTypeScales[type] && payload > -kLimit && payload < kLimit) {
        converted.InitNumber(type, payload, number.GetFlags() & (kCalcRoundingFlags | kValueEstimated));
    } else {
        CalcConvertNumberInto(number, converted, type);
        if (std::abs(converted.GetPayload()) == zccDecimal::kMaxMantissa)
            return false;
    }
    zfsFieldCell* const cell = m_outputCell && m_outputCell->GetFieldIndex() == field && m_outputCell->GetRow() == row
                                   ? m_outputCell
                                   : form.FindCell(field, row, true);
    return cell && form.StoreCalculatedNumber(status, *record, *cell, converted, asDefault);
}

zccStatus zCalcFieldInterpreter::StoreTopInField(bool skipEmpty) {
    zCalcStackEntry& top = m_stack.Top();
    RequireOfProgram(top.IsOperand());
    CalcMakeNumberCell(top);
    if (!top.HoldsNumber())
        return StoreField(m_stack.PopValueEntry().Value(), skipEmpty);
    // Most stores are a number into a number field's cell that holds a number: both entries go, as they would.
    if (m_stack.Size() >= 2) {
        const zCalcStackEntry& target = m_stack.Peek(1);
        if (zccStatus status = kStatusOk;
            IsFieldReference(target) &&
            StoreNumberInPlace(status, target.number, target.index, target.kind == Kind::DefaultReference, top.cell)) {
            m_stack.Forget(2);
            return status == kStatusOk ? kStatusOk : CalcNoteListAnswer(status);
        }
    }
    // A number owns nothing: a copy of its cell spares moving the whole entry.
    const zfsValueCell number = top.cell;
    m_stack.Forget(1);
    return StoreField(&number, skipEmpty);
}

zccStatus zCalcFieldInterpreter::StoreField(const zfsValueCell* source, bool skipEmpty) {
    const zCalcStackEntry& target = m_stack.Top();
    RequireOfProgram(IsFieldReference(target));
    const uint16_t field = target.number;
    const uint16_t row = target.index;
    const bool asDefault = target.kind == Kind::DefaultReference;
    // A reference is a mark, which owns nothing.
    m_stack.Forget(1);
    // The record as the definition keeps it, where its tables are current; else a copy read under their lock.
    const zfdFormDef* const definition = Form().GetDefinition();
    const zfdFieldRecord* const kept =
        definition && definition->AreTablesCurrent() ? definition->GetKeptFieldRecord(field) : nullptr;
    if (!kept) [[unlikely]] {
        zccStatus status = kStatusOk;
        zfdFieldRecord copy;
        const zfdFieldRecord* const record = Form().GetFieldDefIn(status, field, copy);
        return record ? StoreFieldAs(*record, field, row, asDefault, source, skipEmpty) : CalcNoteListAnswer(status);
    }
    return StoreFieldAs(*kept, field, row, asDefault, source, skipEmpty);
}

zccStatus zCalcFieldInterpreter::StoreFieldAs(const zfdFieldRecord& record, uint16_t field, uint16_t row,
                                              bool asDefault, const zfsValueCell* source, bool skipEmpty) {
    zccStatus status = kStatusOk;
    zfsScopedValue value;
    const bool hasValue = ConvertForField(status, Form(), record, field, row, source, value);
    if (status != kStatusOk)
        return CalcNoteListAnswer(status);
    zfsFieldCell* const cell = m_outputCell && m_outputCell->GetFieldIndex() == field && m_outputCell->GetRow() == row
                                   ? m_outputCell
                                   : Form().FindCell(field, row, true);
    // Most results are numbers that replace a number in their cell.
    if (!hasValue || !cell || !Form().StoreCalculatedNumber(status, record, *cell, value, asDefault))
        Form().SetFieldValueFromCalc(status, skipEmpty, field, row, hasValue ? &value : nullptr, asDefault, &record,
                                     cell);
    return status == kStatusOk ? kStatusOk : CalcNoteListAnswer(status);
}

zccStatus zCalcFieldInterpreter::StoreInParent() {
    const zCalcStackEntry entry = m_stack.PopValueEntry();
    zfsForm* parent = Form().GetParentForm();
    if (!parent)
        return kStatusNoObject;
    const uint16_t field = Form().GetParentField();
    const uint16_t row = Form().GetParentRow();
    zccStatus status = kStatusOk;
    const zfdFieldRecord record = parent->GetFieldDef(status, field);
    zfsValuePtr total = ConvertForField(status, *parent, record, field, row, entry.Value());
    if (status == kStatusOk)
        status = CalcNoteListAnswer(parent->StoreItemizationTotal(field, row, std::move(total)));
    zfsFieldCell* cell = parent->FindCell(field, row);
    if (status == kStatusOk && cell && cell->HasFlags(kCellItemized))
        cell->AddFlags(OriginFlagsOf(Form()));
    return status;
}

bool zCalcFieldInterpreter::Check(zCalcOperand& operand) {
    const auto rule = static_cast<zCalcRule>(operand.U8());
    const uint8_t operandCount = operand.U8();
    RequireOfProgram(operandCount <= 2);
    const zfsValuePtr d = operandCount == 2 ? m_stack.PopValue() : nullptr;
    const zfsValuePtr c = operandCount >= 1 ? m_stack.PopValue() : nullptr;
    const uint16_t row = PopRow().number;
    const auto field = static_cast<uint16_t>(m_stack.PopPayload());
    return CalcCheckRule(field, row, rule, c.get(), d.get());
}

zccStatus zCalcFieldInterpreter::PostText() {
    zccString text;
    if (const zfsValuePtr value = m_stack.PopValue())
        value->Format(text, kFormatDisplay);
    const uint16_t row = PopRow().number;
    return m_context->PostFieldMessage(static_cast<uint16_t>(m_stack.PopPayload()), row, text);
}

zfdCalcFormulaBlock& zCalcFieldInterpreter::FindSubroutine(zfdDecodedCode& caller, uint16_t subroutine) {
    if (m_calleesByDepth.size() <= GetDepth())
        m_calleesByDepth.resize(GetDepth() + 1u);
    Callee& kept = m_calleesByDepth[GetDepth()];
    const bool same = kept.block && kept.subroutine == subroutine && kept.block->GetOwner() == m_block->GetOwner() &&
                      kept.block->GetSource().data() == m_block->GetSource().data() &&
                      kept.block->GetSource().size() == m_block->GetSource().size() &&
                      kept.block->GetOffsetTable().data() == m_block->GetOffsetTable().data() &&
                      kept.block->GetOffsetTable().size() == m_block->GetOffsetTable().size();
    const zccResourceHandle::Location* const found = same ? caller.FindCalleeEntry(kept.block->GetType()) : nullptr;
    if (!found || !kept.block->IsAt(*found)) {
        kept.block = std::make_unique<zfdCalcFormulaBlock>(*m_block, subroutine);
        kept.subroutine = subroutine;
        kept.seen = {};
        kept.block->StartFrom(caller.FindCallee(kept.block->GetType()));
    }
    return *kept.block;
}

void zCalcFieldInterpreter::NoteSubroutine(zfdDecodedCode& caller, zfdCalcFormulaBlock& block) {
    if (const zccResourceHandle::Location* known = caller.FindCalleeEntry(block.GetType());
        !known || !block.IsAt(*known))
        caller.RememberCallee(block.GetLocation());
    m_calleesByDepth[GetDepth()].seen = Callee::See(caller, block);
}
