#pragma once

#include "calc/zCalcKeyedValueList.h"
#include "formdefs/zfdTaggedValue.h"
#include "returndata/zfdRefName.h"

// Evaluates expression values against a form set and a list of variables. Either may be null: what it would supply is
// then empty. So is a form or field that does not exist.
class zCalcOperandVisitor : public zccObject {
public:
    zCalcOperandVisitor(zfsFormSet* context, const zCalcKeyedValueList* variables)
        : m_context(context), m_variables(variables) {}

    // A client with kinds of its own overrides this; nested operands come through it too.
    virtual zCalcValue Visit(zccStatus& status, const zfdTaggedValue& operand);

    zfsFormSet* GetContext() const { return m_context; }

private:
    // The cell is null when it holds no value.
    const zfsFieldCell* FindCell(zccStatus& status, const zfdNamedListRec& reference);
    zfsForm* FindForm(zccStatus& status, zfdValueListRec& path, size_t partCount);
    zCalcValue ReadField(zccStatus& status, const zfdNamedListRec& reference);
    uint16_t CountCopies(zccStatus& status, zfdValueListRec path);
    uint16_t CountRows(zccStatus& status, zfdValueKind kind, const zfdTextItemRec& table);
    zCalcValue ApplyOperator(zccStatus& status, zfdTaggedListItem operation);

    zfsFormSet* m_context;
    const zCalcKeyedValueList* m_variables;
};

// All of these do nothing while the status is set.
void CalcEvalWithVisitor(zccStatus& status, const zfdTaggedValue& operand, zCalcValue& value,
                         zCalcOperandVisitor& visitor);
// Copy numbers and rows are evaluated; one that is not given is 0.
void CalcBuildFormPath(zccStatus& status, zCalcOperandVisitor& visitor, zfdValueListRec path, zfdRefName& name);
void CalcBuildFieldRef(zccStatus& status, zCalcOperandVisitor& visitor, const zfdNamedListRec& reference,
                       zfdFieldRefName& name);
// Removes the characters that mean something in a letter or on an interview screen.
void CalcStripMarkup(zccStatus& status, zccString& text);
