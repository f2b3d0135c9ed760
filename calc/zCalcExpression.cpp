#include "calc/zCalcExpression.h"

#include "calc/numberlines.h"
#include "returndata/zfsForm.h"

namespace {

struct FieldTarget {
    zfsForm* form = nullptr;
    uint16_t field = 0;
    uint16_t row = 0;
};

// Makes the forms on the way that do not exist yet. The form is null exactly when the status is set.
FieldTarget FindTarget(zccStatus& status, zCalcOperandVisitor& visitor, const zfdNamedListRec& reference) {
    if (status == kStatusOk && !visitor.GetContext())
        status = kStatusNoObject;
    zfdFieldRefName name(status, visitor.GetContext());
    CalcBuildFieldRef(status, visitor, reference, name);
    if (status != kStatusOk)
        return {};
    const FieldTarget target{name.Parse(status), name.ResolveFieldIndex(status), name.GetRow()};
    if (status == kStatusOk && !target.form)
        status = kStatusNoObject;
    return status == kStatusOk ? target : FieldTarget();
}

} // namespace

void zCalcExpression::SetTokens(std::unique_ptr<zfdWordListArray> program, zCalcKeyedValueList* variables) {
    m_program = std::move(program);
    m_variables = variables;
    m_lastResult = zCalcStatementResult::Continue;
    m_lastKind = 0;
    SetTokenPos(0);
}

void zCalcExpression::SetTokenPos(uint16_t position) {
    if (m_program)
        m_program->Seek(position);
}

zCalcStatementResult zCalcExpression::Evaluate(zccStatus& status, uint8_t& kind) {
    if (status != kStatusOk)
        return zCalcStatementResult::Failed;
    m_lastResult = zCalcStatementResult::Continue;
    for (uint32_t count = 0; status == kStatusOk && m_lastResult == zCalcStatementResult::Continue; ++count) {
        const std::unique_ptr<zfdKindRec> statement = NextStatement();
        if (!statement) {
            status = kStatusUnknownRecordKind;
        } else if (count == kMaxStatements) {
            status = kStatusBadProgram;
            m_lastResult = zCalcStatementResult::Failed;
        } else {
            m_lastResult = EvaluateStatement(status, *statement);
        }
    }
    kind = m_lastKind;
    return m_lastResult;
}

// The position stays at an end statement, so that a program that has ended ends again.
std::unique_ptr<zfdKindRec> zCalcExpression::NextStatement() {
    if (!m_program || !m_program->NextByte(m_lastKind))
        m_lastKind = zfdStatementKind::kEnd;
    std::unique_ptr<zfdKindRec> statement = CreateStatementView(m_lastKind);
    if (statement && m_lastKind != zfdStatementKind::kEnd && !m_program->Next(*statement))
        return nullptr;
    return statement;
}

std::unique_ptr<zfdKindRec> zCalcExpression::CreateStatementView(uint8_t kind) {
    switch (kind) {
    case zfdStatementKind::kNothing:
    case zfdStatementKind::kEnd:
        return std::make_unique<zfdKindRec>(kind);
    case zfdStatementKind::kAssign:
        return std::make_unique<zfdKind1Rec>();
    case zfdStatementKind::kJump:
        return std::make_unique<zfdKind2Rec>();
    case zfdStatementKind::kAssignLink:
        return std::make_unique<zfdKind4Rec>();
    case zfdStatementKind::kEvaluate:
        return std::make_unique<zfdKind6Rec>();
    default:
        return nullptr;
    }
}

zCalcStatementResult zCalcExpression::EvaluateStatement(zccStatus& status, zfdKindRec& statement) {
    if (status != kStatusOk)
        return zCalcStatementResult::Failed;
    zfdTaggedValue operand;
    switch (statement.GetKind()) {
    case zfdStatementKind::kNothing:
        break;
    case zfdStatementKind::kEnd:
        return zCalcStatementResult::End;
    case zfdStatementKind::kAssign:
        Assign(status, static_cast<zfdKind1Rec&>(statement));
        break;
    case zfdStatementKind::kJump:
        Jump(status, static_cast<zfdKind2Rec&>(statement));
        break;
    case zfdStatementKind::kAssignLink:
        AssignLink(status, static_cast<zfdKind4Rec&>(statement));
        break;
    case zfdStatementKind::kEvaluate:
        static_cast<zfdKind6Rec&>(statement).ReadRaw(operand);
        ValueOf(status, operand);
        break;
    default:
        status = kStatusUnknownRecordKind;
    }
    return status == kStatusOk ? zCalcStatementResult::Continue : zCalcStatementResult::Failed;
}

void zCalcExpression::EvalOperand(const zfdTaggedValue& operand, zCalcValue& value, zccStatus& status) const {
    if (status != kStatusOk)
        return;
    zCalcOperandVisitor visitor(m_context, m_variables);
    CalcEvalWithVisitor(status, operand, value, visitor);
    if (status == kStatusOverflow)
        status = kStatusOk;
}

zCalcValue zCalcExpression::ValueOf(zccStatus& status, const zfdTaggedValue& operand) const {
    zCalcValue value;
    EvalOperand(operand, value, status);
    return value;
}

void zCalcExpression::Assign(zccStatus& status, const zfdKind1Rec& assignment) {
    zfdTaggedValue operand;
    if (assignment.GetFirstByte() != zfdKind1Rec::kToVariable) {
        zfdNamedListRec reference;
        assignment.ReadItems(reference, operand);
        return AssignField(status, reference, ValueOf(status, operand));
    }
    zfdByteRec key;
    assignment.ReadItems(key, operand);
    const zCalcValue value = ValueOf(status, operand);
    if (status == kStatusOk && m_variables)
        m_variables->SetValue(key.GetValue(), value);
}

void zCalcExpression::AssignField(zccStatus& status, const zfdNamedListRec& reference, const zCalcValue& value) {
    zCalcOperandVisitor visitor(m_context, m_variables);
    const FieldTarget target = FindTarget(status, visitor, reference);
    if (!target.form)
        return;
    const uint8_t type = target.form->GetFieldType(status, target.field);
    zfsValuePtr converted;
    if (status == kStatusOk && !value.IsEmpty())
        status = CalcConvertValue(converted, type, value.GetCell());
    if (status == kStatusOk)
        status = target.form->SetFieldValue(target.field, target.row, std::move(converted));
}

void zCalcExpression::Jump(zccStatus& status, const zfdKind2Rec& jump) {
    zfdTaggedValue condition;
    const bool taken = !jump.ReadTail(condition) ||
                       ValueOf(status, condition).IsTrue() != (jump.GetFirstByte() == zfdKind2Rec::kIfFalse);
    if (taken && status == kStatusOk)
        SetTokenPos(jump.GetWord());
}

void zCalcExpression::AssignLink(zccStatus& status, const zfdKind4Rec& assignment) {
    zfdNamedListRec reference;
    zfdValueListRec path;
    assignment.ReadItems(reference, path);
    if (path.GetCount() == 0 || !m_context)
        return;
    zCalcOperandVisitor visitor(m_context, m_variables);
    zfdRefName linkedName(status, m_context);
    CalcBuildFormPath(status, visitor, path, linkedName);
    zfsForm* linked = status == kStatusOk ? linkedName.ParseParts(status) : nullptr;
    if (!linked)
        return;
    if (const FieldTarget target = FindTarget(status, visitor, reference); target.form)
        status = target.form->ResetLinkField(target.field, target.row, linked);
}

zccStatus zCalcExpression::WriteText(zccStream& stream) const {
    zccStatus status = kStatusOk;
    WriteNumberLine(status, stream, static_cast<size_t>(m_lastResult));
    WriteNumberLine(status, stream, m_lastKind);
    if (m_program)
        WriteNumberLine(status, stream, GetTokenPos());
    return status;
}

zccStatus zCalcExpression::ReadText(zccStream& stream, std::unique_ptr<zfdWordListArray> program,
                                    zCalcKeyedValueList* variables) {
    SetTokens(std::move(program), variables);
    zccStatus status = kStatusOk;
    m_lastResult = static_cast<zCalcStatementResult>(ReadNumberLine(status, stream));
    m_lastKind = static_cast<uint8_t>(ReadNumberLine(status, stream));
    if (m_program)
        SetTokenPos(ReadNumberLine(status, stream));
    return status;
}

zfsValuePtr CalcGetKeyedValue(const zCalcExpression& expression, uint8_t key) {
    zCalcValue value;
    if (const zCalcKeyedValueList* variables = expression.GetResultPtr())
        variables->GetValue(key, value);
    return value.CloneCell();
}

void CalcSetKeyedValue(zCalcExpression& expression, uint8_t key, zfsValuePtr value) {
    if (zCalcKeyedValueList* variables = expression.GetResultPtr())
        variables->SetValue(key, zCalcValue(std::move(value)));
}
