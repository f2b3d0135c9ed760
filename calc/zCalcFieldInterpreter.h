#pragma once

#include "calc/zCalcFieldContext.h"
#include "calc/zCalcHostInterpreter.h"
#include "formdefs/zfdFormulaBlock.h"

#include <array>
#include <set>

struct zfdFieldRecord;
class zfsFieldCell;
class zfsFormSet;

// The host of calculation items (zfdFieldOp). It works on the current form of the current zCalcFieldContext, whose
// tables and cells the caller keeps locked:
//
//     block.Bind(number, codeNames, formKinds);
//     interpreter.Prepare(&block, nullptr, yieldAllowed);
//     status = interpreter.Run();
class zCalcFieldInterpreter final : public zCalcHostInterpreter {
public:
    zCalcFieldInterpreter() {
        StoreParametersAsLocals();
        SetHostOpcodes(kHostOpcodes);
    }

    // The frame is null for an item and holds the parameters of a subroutine.
    void Prepare(zfdFormulaBlock* block, zCalcCallFrame* frame, bool yieldAllowed);
    // After Prepare: the cell of a field of the current form that the item computes, which its stores need not look
    // for. It must stay where it is until the run ends.
    void KnowOutputCell(zfsFieldCell* cell) { m_outputCell = cell; }

protected:
    // Inline, so that the host opcodes ask it without a call.
    bool ShouldStop() override { return m_yieldAllowed && CalcYield(); }
    zccStatus ExecuteExtendedOpcode(const zfdInstruction& instruction, const zfdDecodedCode& code) override;
    zccStatus ConvertParameter(zCalcVariable& parameter, const zfsValueCell& value, bool marked) override {
        return parameter.Store(&value, marked);
    }
    void NoteOverflow() override;
    zccStatus FinishProgram() override { return m_overflows.empty() ? kStatusOk : PostOverflows(); }

private:
    // The messages of the overflows that the program noted, once at its end.
    zccStatus PostOverflows();
    // Each opcode has a function of its own, which the loop calls directly; ExecuteExtendedOpcode takes the rest.
    friend class zCalcHostInterpreter;
    static const HostOpcodes kHostOpcodes;
    // Only those call it, and without a call of their own: for an opcode known where it is called, only its case
    // is left.
    [[gnu::always_inline]] inline zccStatus ExecuteHostOpcode(zfdFieldOp op, const zfdInstruction& instruction,
                                                              const zfdDecodedCode& code);
    zfsForm& Form() const { return *m_form; }

    zccNameKey NameAt(uint16_t index) const;
    zCalcFormPath NamePath(const zCalcCodePath& path) const;
    void NamePath(const zCalcCodePath& path, zCalcFormPath& named) const;
    // Valid until the next call: the path is made in memory that the interpreter keeps.
    const zCalcFormPath& CompletePath(const zCalcCodePath& path);
    zfsForm* FindForm(const zCalcCodePath& path);
    // A form that a path of the same names, copy numbers and kind led to from the same place before, or null.
    [[gnu::always_inline]] inline zfsForm* FindKnownForm(const zCalcCodePath& path, uint16_t firstKind,
                                                         const zfsForm* relativeTo);
    void NoteKnownForm(const zCalcCodePath& path, uint16_t firstKind, const zfsForm* relativeTo, zfsForm& form);
    // The form at the popped path, or null; without a path the current form.
    zfsForm* PopForm(bool hasPath = true);
    zccStatus EnsureForms();
    void CountCopies();
    void TestForData(bool hasPath);

    static uint16_t RowIn(const zfsForm& form, uint16_t field, Row row);
    // Inline where a field is read: a number is pushed by value, and only a text takes a call of its own.
    [[gnu::always_inline]] inline zccStatus PushField(const zfsForm* form, uint16_t field, Row row);
    [[gnu::noinline]] zccStatus PushFieldText(const zfsFieldCell& cell);
    [[gnu::always_inline]] inline zccStatus ReadOwnField(uint16_t field, bool hasRow);
    zccStatus ReadParentField(zCalcOperand& operand);
    zccStatus ReadFieldAt(zCalcOperand& operand);
    // What a Name, a Path of it and a LoadFieldAt without a row do, in their place: the Name's mark is not pushed.
    [[gnu::always_inline]] inline zccStatus ReadFieldAtName(const zfdInstruction& name, const zfdInstruction& load,
                                                            const zfdDecodedCode& code);
    // The field that the operand of a LoadFieldAt names, of the form at its path.
    zccStatus ReadFieldOf(const zfsForm* form, zCalcOperand& operand, Row row);
    static zccStatus RunName(zCalcInterpreter& interpreter, const zfdInstruction& name, const zfdDecodedCode& code);
    // The Path and the LoadFieldAt after a Name that has pushed its mark, one by one as the loop would run them.
    [[gnu::noinline]] zccStatus RunPathAndLoad(const zfdInstruction& name, const zfdDecodedCode& code);
    // The step of an instruction, as the loop takes it.
    void TakeStep();
    zccStatus SumRows(const zfsForm* form, uint16_t field);
    zccStatus SumRowsAt(zCalcOperand& operand);
    void CountRows(zfdFieldOp op, zCalcOperand& operand);
    void LookUp(bool named);

    [[gnu::always_inline]] inline void PushReference(zCalcStackEntry::Kind kind, uint16_t field, bool hasRow);
    zccStatus StoreField(const zfsValueCell* source, bool skipEmpty);
    // The rest of StoreField, with the field's record.
    [[gnu::always_inline]] inline zccStatus StoreFieldAs(const zfdFieldRecord& record, uint16_t field, uint16_t row,
                                                         bool asDefault, const zfsValueCell* source, bool skipEmpty);
    // StoreField of the value on top, which goes first.
    zccStatus StoreTopInField(bool skipEmpty);
    // The store of a number into a number field's cell of the current form, as StoreField makes it where the form
    // stores the converted number in place (zfsForm::StoreCalculatedNumber): true when it is stored, with the status
    // of the store; false, with nothing done, for all else.
    [[gnu::always_inline]] inline bool StoreNumberInPlace(zccStatus& status, uint16_t field, uint16_t row,
                                                          bool asDefault, const zfsValueCell& number);
    zccStatus StoreInParent();
    // The record is the field's, looked up by the caller with the same status.
    zfsValuePtr ConvertForField(zccStatus& status, zfsForm& form, const zfdFieldRecord& record, uint16_t field,
                                uint16_t row, const zfsValueCell* value);
    // The same into a cell of the caller's, which is left as it is when there is no value to store. Inline: a number
    // of the field's scale takes a few steps.
    [[gnu::always_inline]] inline bool ConvertForField(zccStatus& status, zfsForm& form, const zfdFieldRecord& record,
                                                       uint16_t field, uint16_t row, const zfsValueCell* value,
                                                       zfsValueCell& converted);
    // A text, or any value into a type that is no number: by the conversion, clamped into the field's range.
    void ConvertAnyForField(zccStatus& status, zfsForm& form, uint8_t type, uint16_t field, uint16_t row,
                            const zfsValueCell& value, zfsValueCell& converted);
    // A number converted to the limit of the field's range is clamped there, with the message of the clamp.
    void ClampForField(zccStatus& status, zfsForm& form, uint16_t field, uint16_t row, zfsValueCell& converted);

    bool Check(zCalcOperand& operand);
    zccStatus PostText();
    // Inline in the call opcode; what a first call, or one whose subroutine has moved, needs is apart.
    [[gnu::always_inline]] inline zccStatus Call(uint16_t subroutine);

    // The handle of the subroutine that a call at some depth made last, kept for the next call there.
    struct Callee {
        // The caller's code as it was when the handle was last known to hold the very block that the code remembers.
        struct Seen {
            uint64_t calleesStamp = 0;
            zccResourceHandle::Holding holding;
            bool operator==(const Seen&) const = default;
        };
        static Seen See(const zfdDecodedCode& code, const zccResourceHandle& block) {
            return {code.GetCalleesStamp(), block.GetHolding()};
        }

        std::unique_ptr<zfdCalcFormulaBlock> block;
        uint16_t subroutine = 0;
        Seen seen;
    };
    // The handle kept at the current depth, made for the subroutine of the item's tables when it is not that one, or
    // found again when it may not hold what the caller's code remembers.
    [[gnu::noinline]] zfdCalcFormulaBlock& FindSubroutine(zfdDecodedCode& caller, uint16_t subroutine);
    // After a call whose handle does not hold what the caller's code has seen of it.
    [[gnu::noinline]] void NoteSubroutine(zfdDecodedCode& caller, zfdCalcFormulaBlock& block);

    zCalcFieldContext* m_context = nullptr;
    zfsForm* m_form = nullptr;
    // The item's block; subroutines share its definition and its tables.
    zfdFormulaBlock* m_block = nullptr;
    zfsFieldCell* m_outputCell = nullptr;
    bool m_yieldAllowed = true;
    // Fields and rows for which an operator has overflowed. Their messages wait for the end of the item, because
    // storing into a field withdraws the messages it has.
    std::set<std::pair<uint16_t, uint16_t>> m_overflows;
    std::vector<Callee> m_calleesByDepth;
    // The last completed path and the current form's own path, kept so that finding a form makes no new memory.
    zCalcFormPath m_formPath;
    zCalcFormPath m_chain;
    // The path of one name that a read of another form's field by its Name looks up, kept for its memory.
    zCalcCodePath m_namePath;

    // Where a path as the code gives it led, from run to run: to a form of the current form's form set, found while
    // the set had the stamp. Until the stamp moves the context finds that form again for the same names and copy
    // numbers, the same kind of first form and, for a path relative to it, the same current form; so a path that
    // matches is neither completed nor looked up by names.
    struct KnownForm {
        static constexpr size_t kMaxSteps = 4;

        const zfsFormSet* formSet = nullptr;
        uint64_t formsStamp = 0;
        const zfsForm* relativeTo = nullptr;
        zfsForm* form = nullptr;
        uint16_t firstKind = 0;
        uint16_t stepCount = 0;
        // The names and copy numbers of the steps, before the path is completed.
        std::array<zCalcPathEntry, kMaxSteps> steps{};
    };
    static constexpr size_t kKnownFormCount = 4;
    std::array<KnownForm, kKnownFormCount> m_knownForms{}; // most recently used first
};
