#pragma once

#include "foundation/zccString.h"
#include "uikit/zafCmdTarget.h"

class zfmFormHost;
class zfsForm;
class CCmdUI;

// Removes a form from the return: refuses a form that must stay, asks first, takes the form's itemizations and
// other children with it, closes every window that shows one of them, and tells the views. Every notice is sent
// before the form object goes, so no view holds a removed form.
class zfmRemoveForm : public zafCmdTarget {
public:
    static constexpr char kName[] = "zfmRemoveForm";

    explicit zfmRemoveForm(zfmFormHost& host) : zafCmdTarget(kName), m_host(host) {}

    void OnRemove();
    void OnUpdateRemove(CCmdUI* item);
    // TRUE when the form was removed. Without `ask` only a refusal is shown.
    BOOL ConfirmAndRemove(zfsForm& form, BOOL ask);
    void DeleteFormWithDependents(zfsForm& form);

    // The menu text of the command for the current form.
    zccString MenuText() const;

protected:
    DECLARE_MESSAGE_MAP()

private:
    zfmFormHost& m_host;
};

// Removes the form and what hangs below it without a question.
zccStatus DeleteForm(zfsForm& form, zfmRemoveForm& removeTarget);
