#pragma once

// Plan mode: a state of the return kept in the one field of one form that the definitions name (the name pair of the
// form set, form name first), in the form's first copy. While that field holds a value in its first row, the return
// is in plan mode, which the filing print refuses. Definitions without the pair know no plan mode. The 1996 set has
// none.

#include "foundation/zccNameKey.h"
#include "uikit/zafCmdTarget.h"

class CCmdUI;
class zfsFormSet;

class ztfPlanMode : public zafCmdTarget {
public:
    static constexpr char kName[] = "ztfPlanMode";

    // For the return data of a document, which is not owned.
    ztfPlanMode(zfsFormSet* formSet, const char* name = kName);

    bool IsActive() const;
    // The state before the call. Switching on makes the form when it is missing and stores "X" in the field;
    // switching off empties the field and keeps the form.
    bool SetActive(bool on);
    bool IsKnown() const;

    void OnPlanMode();
    void OnUpdatePlanMode(CCmdUI* item);

protected:
    DECLARE_MESSAGE_MAP()

private:
    zfsFormSet* m_formSet;
    zccNameKey m_formName;
    zccNameKey m_fieldName;
};

// What the filing print asks.
bool IsPlanModeActive(zfsFormSet* formSet);
