#pragma once

#include "calc/zCalcOperandVisitor.h"
#include "formdefs/zfdProgramRecords.h"

enum class zCalcStatementResult : uint16_t {
    Continue = 0,
    Wait = 1, // only statements of a derived class answer this
    End = 2,
    Failed = 3,
};

// Runs the statements of a program against a form set and the client's variables. A client adds statement kinds by
// overriding CreateStatementView and EvaluateStatement.
class zCalcExpression : public zccObject {
public:
    // A program that has not stopped after so many statements never will.
    static constexpr uint32_t kMaxStatements = 1'000'000;

    virtual void Reset() { SetTokens(nullptr, nullptr); }
    void SetContext(zfsFormSet* context) { m_context = context; }
    zfsFormSet* GetContext() const { return m_context; }
    // Starts at the first statement. The program's block must stay loaded, and the variables stay the caller's.
    void SetTokens(std::unique_ptr<zfdWordListArray> program, zCalcKeyedValueList* variables);
    zCalcKeyedValueList* GetResultPtr() const { return m_variables; }

    // Runs until a statement answers something other than Continue, and gives that statement's kind. A statement that
    // has no view, or is damaged, sets the status and gives Continue.
    zCalcStatementResult Evaluate(zccStatus& status, uint8_t& kind);
    void EvalOperand(const zfdTaggedValue& operand, zCalcValue& value, zccStatus& status) const;

    uint16_t GetTokenPos() const { return m_program ? m_program->GetPosition() : 0; }
    void SetTokenPos(uint16_t position);
    uint8_t GetLastKind() const { return m_lastKind; }

    // An evaluation in progress: a line each for the last result, the last kind and, with a program, the position.
    zccStatus WriteText(zccStream& stream) const;
    zccStatus ReadText(zccStream& stream, std::unique_ptr<zfdWordListArray> program, zCalcKeyedValueList* variables);

protected:
    // Null for a kind that is not known.
    virtual std::unique_ptr<zfdKindRec> CreateStatementView(uint8_t kind);
    virtual zCalcStatementResult EvaluateStatement(zccStatus& status, zfdKindRec& statement);

private:
    std::unique_ptr<zfdKindRec> NextStatement();
    void Assign(zccStatus& status, const zfdKind1Rec& assignment);
    void AssignField(zccStatus& status, const zfdNamedListRec& reference, const zCalcValue& value);
    void Jump(zccStatus& status, const zfdKind2Rec& jump);
    void AssignLink(zccStatus& status, const zfdKind4Rec& assignment);
    zCalcValue ValueOf(zccStatus& status, const zfdTaggedValue& operand) const;

    zCalcStatementResult m_lastResult = zCalcStatementResult::Continue;
    uint8_t m_lastKind = 0;
    zCalcKeyedValueList* m_variables = nullptr;
    std::unique_ptr<zfdWordListArray> m_program;
    zfsFormSet* m_context = nullptr;
};

// A copy of the expression's variable; null when it is empty or not there.
zfsValuePtr CalcGetKeyedValue(const zCalcExpression& expression, uint8_t key);
void CalcSetKeyedValue(zCalcExpression& expression, uint8_t key, zfsValuePtr value);
