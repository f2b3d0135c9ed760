#pragma once

// The check that a print run on paper asks first. It refuses while the return is in plan mode; otherwise it finishes
// the pending recalculation (with the busy window when there is much of it) and notes when the error list then holds
// messages, which does not stop printing on paper. Before that it clears the two fields of the filing worksheet
// "finfowks" that a filing print sets.

#include "foundation/status.h"
#include "platform/mfc/cmdtarget.h"
#include "returndata/zfsValueCell.h"

#include <functional>

class zfsForm;
class zfsFormSet;
class zfsMessageList;
class zccNameKey;

class zusPrintCheck : public CCmdTarget {
public:
    // TRUE to print.
    virtual BOOL Check() = 0;
    zccStatus GetStatus() const { return m_status; }

protected:
    // Answers whether the return is in plan mode; none means it never is.
    using PlanMode = std::function<bool()>;

    zusPrintCheck(PlanMode planMode, zfsMessageList* errors) : m_planMode(std::move(planMode)), m_errors(errors) {}

    BOOL CheckPlanModeAndRecalc();
    // Stores the value only when it differs from the field's; none empties the field.
    static void SetFieldIfChanged(zfsForm& form, const zccNameKey& field, zfsValuePtr value);

    zccStatus m_status = kStatusOk;

private:
    PlanMode m_planMode;
    zfsMessageList* m_errors;
};

class zusHardcopyCheck : public zusPrintCheck {
public:
    // Without a form set the check passes without recalculating.
    zusHardcopyCheck(zfsFormSet* formSet, zfsMessageList* errors, PlanMode planMode = {})
        : zusPrintCheck(std::move(planMode), errors), m_formSet(formSet) {}

    BOOL Check() override;

private:
    zfsFormSet* m_formSet;
};
