#pragma once

// The check that a print run on paper asks first. It refuses while the return is in plan mode; otherwise it finishes
// the pending recalculation (with the busy window when there is much of it) and notes when the error list then holds
// messages, which does not stop printing on paper. Before that it clears the two fields of the filing worksheet
// "finfowks" that a filing print sets.

#include "foundation/status.h"
#include "foundation/zccString.h"
#include "platform/mfc/cmdtarget.h"
#include "returndata/zfsValueCell.h"

#include <functional>
#include <memory>

class zfsForm;
class zfsFormSet;
class zfsMessageList;
class zfsReturnFile;
class zccNameKey;

class zusPrintCheck : public CCmdTarget {
public:
    // The temporary return file goes with the check.
    ~zusPrintCheck() override;

    // TRUE to print.
    virtual BOOL Check() = 0;
    zccStatus GetStatus() const { return m_status; }

    // Writes the return in its text layout into a new temporary file that only the user can read, after the pending
    // recalculation, and gives its name. The file lives until the next call or the end of the check; a write that
    // fails leaves no file behind and gives an empty name.
    zccStatus WriteReturnFile(zfsReturnFile& returnFile, zccString& name);
    const zccString& ReturnFileName() const { return m_returnFileName; }

protected:
    // Answers whether the return is in plan mode; none means it never is.
    using PlanMode = std::function<bool()>;

    zusPrintCheck(PlanMode planMode, zfsMessageList* errors) : m_planMode(std::move(planMode)), m_errors(errors) {}

    BOOL CheckPlanModeAndRecalc();
    // Stores the value only when it differs from the field's; none empties the field.
    static void SetFieldIfChanged(zfsForm& form, const zccNameKey& field, zfsValuePtr value);

    zccStatus m_status = kStatusOk;

private:
    void DeleteReturnFile();

    PlanMode m_planMode;
    zfsMessageList* m_errors;
    zccString m_returnFileName;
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

// The check of a print type whose check lives above form printing (the outside print module's), made through the
// maker that the program hands in; none is there without one. The status word is the construction's own: non-zero
// when the check could not be set up.
using zusPrintCheckMaker = std::function<std::unique_ptr<zusPrintCheck>(
    uint16_t printType, zccStatus& constructionStatus, zfsFormSet* returnData, zfsMessageList* errors)>;
void SetPrintCheckMaker(zusPrintCheckMaker maker);
const zusPrintCheckMaker& GetPrintCheckMaker();
