/*
 * Evaluates expression trees by recursion. CalcEvalWithVisitor checks the status and hands the
 * operand to Visit, which chooses by kind; operands of operators, copy numbers and rows come back
 * through CalcEvalWithVisitor, so an override sees them too. References are gathered part by part
 * into a name, which is then parsed to a form. One status runs through it all: the first failure
 * stops the rest, except that unknown names are cleared and read as empty.
 */
#include "calc/zCalcOperandVisitor.h"

#include "calc/expressionoperators.h"
#include "returndata/zfsForm.h"

#include <charconv>

namespace {

constexpr std::string_view kMarkupCharacters = "<>[]^|\\~";

// The caller must pick the View that belongs to the operand's kind; the switch in Visit makes that
// pairing.
template <typename View>
View PayloadOf(const zfdTaggedValue& operand) {
    View payload;
    operand.ReadPayload(payload);
    return payload;
}

zCalcValue Integer(int32_t number) {
    return zCalcValue(MakeValue(kTypeInteger, number));
}

// A reference to something that the definitions do not have is no failure for a reader.
void IgnoreUnknownName(zccStatus& status) {
    // Other failures stay set and end the evaluation. An index out of range is reported as
    // kStatusRefMismatch as well, so a field asked for at row -1 reads as empty.
    if (status == kStatusRefMismatch || status == kStatusRefSyntax || status == kStatusNameNotFound)
        status = kStatusOk;
}

uint16_t EvaluateIndex(zccStatus& status, zCalcOperandVisitor& visitor, const zfdNamedValueRec& part) {
    zfdTaggedValue expression;
    zCalcValue index;
    // A part without an expression leaves the index empty and the status alone.
    if (part.ReadValue(expression))
        CalcEvalWithVisitor(status, expression, index, visitor);
    const int32_t number = index.GetInteger();
    // Wrapped around, it would name some other copy or row.
    if (status == kStatusOk && (number < 0 || number > UINT16_MAX))
        status = kStatusRefMismatch;
    // The cast cuts 65,537 down to 1, so callers must look at the status before they use the
    // result.
    return static_cast<uint16_t>(number);
}

void AppendParts(zccStatus& status, zCalcOperandVisitor& visitor, zfdValueListRec& path, size_t count,
                 zfdRefName& name) {
    // The path may have been walked already, as CountCopies does to find its last name. The count
    // is tested before Next, so a caller can stop short of the final part.
    path.Rewind();
    for (zfdNamedValueRec part; status == kStatusOk && count > 0 && path.Next(part); --count) {
        const uint16_t copy = EvaluateIndex(status, visitor, part);
        if (status == kStatusOk)
            status = name.AppendPart(part.GetName(), copy);
    }
}

// Digits with an optional sign and point, whatever the language of the user.
zfsValuePtr ParseNumber(zccStatus& status, std::string digits) {
    size_t scale = 0;
    if (const size_t point = digits.find('.'); point != std::string::npos) {
        digits.erase(point, 1);
        // With the point gone, what follows its old position is the fraction: "12.50" becomes
        // "1250" with the point at 2, which gives scale 2 and mantissa 1250.
        scale = digits.size() - point;
    }
    int32_t mantissa = 0;
    const char* end = digits.data() + digits.size();
    // from_chars takes a minus sign but not a plus sign, so a leading plus is skipped.
    const std::from_chars_result result = std::from_chars(digits.data() + digits.starts_with('+'), end, mantissa);
    // The digits must be used up to the end, which turns away "12a" and a second point. Empty text
    // and a mantissa beyond 32 bits fail through the error code.
    if (result.ec != std::errc() || result.ptr != end || scale > GetValueTypeScale(kTypeDecimal8)) {
        status = kStatusInvalid;
        return nullptr;
    }
    return MakeValue(GetTypeForScale(static_cast<int>(scale)), mantissa);
}

// A constant of another kind gives no value and leaves the status as it was.
zfsValuePtr MakeConstant(zccStatus& status, const zfdTextValueItem& constant) {
    zccString text;
    constant.ReadText(text);
    switch (constant.GetExtra()) {
    case zfdConstantKind::Number:
        return ParseNumber(status, text.ToStdString());
    case zfdConstantKind::Text:
        return CalcNewText(status, text);
    case zfdConstantKind::Date:
        return MakeValueFromText(status, kTypeDate, text);
    default:
        return nullptr;
    }
}

} // namespace

zCalcValue zCalcOperandVisitor::Visit(zccStatus& status, const zfdTaggedValue& operand) {
    zCalcValue value;
    switch (operand.GetKind()) {
    case zfdValueKind::Constant:
        return zCalcValue(MakeConstant(status, PayloadOf<zfdTextValueItem>(operand)));
    case zfdValueKind::Field:
        return ReadField(status, PayloadOf<zfdNamedListRec>(operand));
    case zfdValueKind::Variable:
        if (m_variables)
            m_variables->GetValue(PayloadOf<zfdByteRec>(operand).GetValue(), value);
        return value;
    case zfdValueKind::Operator:
        return ApplyOperator(status, PayloadOf<zfdTaggedListItem>(operand));
    case zfdValueKind::CopyCount:
        return Integer(CountCopies(status, PayloadOf<zfdValueListRec>(operand)));
    case zfdValueKind::HasValue:
        // The comparison becomes the integer 1 or 0.
        return Integer(FindCell(status, PayloadOf<zfdNamedListRec>(operand)) != nullptr);
    case zfdValueKind::HasRows:
    case zfdValueKind::RowCount:
    case zfdValueKind::RowsWithData:
        return Integer(CountRows(status, operand.GetKind(), PayloadOf<zfdTextItemRec>(operand)));
    case zfdValueKind::Integer:
        return Integer(PayloadOf<zfdWordItem>(operand).GetValue());
    }
    // Each case above returns, so only a kind without a case gets here. An override has to handle
    // its own kinds before it falls back on this method.
    status = kStatusUnknownRecordKind;
    return value;
}

const zfsFieldCell* zCalcOperandVisitor::FindCell(zccStatus& status, const zfdNamedListRec& reference) {
    if (!m_context)
        return nullptr;
    zfdFieldRefName name(status, m_context);
    CalcBuildFieldRef(status, *this, reference, name);
    // The name is parsed only when all its parts, the row included, were evaluated without
    // failure.
    const zfsForm* form = status == kStatusOk ? name.ParseParts(status) : nullptr;
    const zfsFieldCell* cell = form ? form->FindCell(name.ResolveFieldIndex(status), name.GetRow()) : nullptr;
    IgnoreUnknownName(status);
    return cell;
}

// Looks up the form that the first partCount parts lead to. No context or no parts gives null
// without a failure.
zfsForm* zCalcOperandVisitor::FindForm(zccStatus& status, zfdValueListRec& path, size_t partCount) {
    if (!m_context || partCount == 0)
        return nullptr;
    zfdRefName name(status, m_context);
    AppendParts(status, *this, path, partCount, name);
    zfsForm* form = status == kStatusOk ? name.ParseParts(status) : nullptr;
    IgnoreUnknownName(status);
    return form;
}

zCalcValue zCalcOperandVisitor::ReadField(zccStatus& status, const zfdNamedListRec& reference) {
    const zfsFieldCell* cell = FindCell(status, reference);
    if (!cell)
        return {};
    // Markup is stripped from a copy, so the cell in the form keeps its text.
    zfsValuePtr copy = CalcCopyFieldCell(cell);
    if (copy && copy->GetType() == kTypeText) {
        zccString text = copy->TextView();
        CalcStripMarkup(status, text);
        const uint8_t flags = copy->GetFlags();
        copy->SetText(status, kTypeText, text, flags, false);
    }
    zCalcValue value(std::move(copy));
    // The flags and the kind are taken from the cell itself, not from the copy.
    value.SetCellFlags(cell->GetFlags());
    value.SetExtra(cell->GetKind());
    return value;
}

// Answers with the highest copy number, not a tally. The copy number in the last part is never
// evaluated, since only its name matters. The path comes by value because it is walked here.
uint16_t zCalcOperandVisitor::CountCopies(zccStatus& status, zfdValueListRec path) {
    if (!m_context || path.GetCount() == 0)
        return 0;
    zccNameKey lastName;
    for (zfdNamedValueRec part; path.Next(part);)
        lastName = part.GetName();
    // A single part names a form at the top, so the form set is asked; otherwise the parent form
    // is, found by all parts but the last.
    if (path.GetCount() == 1)
        return m_context->GetHighestCopyNumber(lastName);
    const zfsForm* parent = FindForm(status, path, path.GetCount() - 1u);
    return parent ? parent->GetHighestChildCopyNumber(lastName) : 0;
}

// The table's name is the text of the record, and the path to its form is the tail.
uint16_t zCalcOperandVisitor::CountRows(zccStatus& status, zfdValueKind kind, const zfdTextItemRec& table) {
    zfdValueListRec path;
    table.ReadTail(path);
    const zfsForm* form = FindForm(status, path, path.GetCount());
    if (!form)
        return 0;
    zccString text;
    table.ReadText(text);
    const zccNameKey name(text);
    const uint16_t rows = kind == zfdValueKind::RowsWithData ? form->CountUsedRowsByName(status, name)
                                                             : form->GetRowCountByName(status, name);
    IgnoreUnknownName(status);
    // With 5 rows HasRows gives 1, while RowCount gives 5.
    return kind == zfdValueKind::HasRows ? rows > 0 : rows;
}

zCalcValue zCalcOperandVisitor::ApplyOperator(zccStatus& status, zfdTaggedListItem operation) {
    std::vector<zCalcValue> operands;
    // All operands are evaluated in order before the operator is applied, with no short cut for
    // one that could decide early. The reference from emplace_back stays good during the call,
    // because a nested operator fills a vector of its own.
    for (zfdTaggedValue operand; status == kStatusOk && operation.Next(operand);)
        CalcEvalWithVisitor(status, operand, operands.emplace_back(), *this);
    if (status != kStatusOk)
        return {};
    return zCalcValue(CalcApplyExpressionOperator(status, operation.GetHeaderValue(), operands));
}

void CalcEvalWithVisitor(zccStatus& status, const zfdTaggedValue& operand, zCalcValue& value,
                         zCalcOperandVisitor& visitor) {
    if (status != kStatusOk)
        return;
    if (operand.IsAttached())
        value = visitor.Visit(status, operand);
    else
        status = kStatusUnknownRecordKind;
}

void CalcBuildFormPath(zccStatus& status, zCalcOperandVisitor& visitor, zfdValueListRec path, zfdRefName& name) {
    if (status != kStatusOk)
        return;
    // Parts left from an earlier use of the name would otherwise stand before the new ones.
    name.Reset();
    AppendParts(status, visitor, path, path.GetCount(), name);
}

void CalcBuildFieldRef(zccStatus& status, zCalcOperandVisitor& visitor, const zfdNamedListRec& reference,
                       zfdFieldRefName& name) {
    zfdValueListRec path;
    zfdNamedValueRec field;
    reference.ReadList(path);
    reference.ReadRaw(field);
    CalcBuildFormPath(status, visitor, path, name);
    // After a failed path the status is set, so the row's expression is not evaluated and the
    // field is not set.
    const uint16_t row = EvaluateIndex(status, visitor, field);
    if (status == kStatusOk)
        status = name.SetField(field.GetName(), row);
}

void CalcStripMarkup(zccStatus& status, zccString& text) {
    if (status != kStatusOk)
        return;
    std::string plain = text.ToStdString();
    // Only the single characters go, not whole tags: "<b>Tax</b>" becomes "bTax/b".
    std::erase_if(plain, [](char character) { return kMarkupCharacters.find(character) != std::string_view::npos; });
    text = plain;
}
