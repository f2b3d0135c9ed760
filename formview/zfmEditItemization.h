#pragma once

#include "uikit/zafCmdTarget.h"

class zfmFormHost;
class zfmRemoveForm;
class zfsForm;

// For a field whose amount comes from an itemization (12213): offers to open the itemization or to remove it.
class zfmEditItemization : public zafCmdTarget {
public:
    static constexpr char kName[] = "zfmEditItemization";

    // The remove target is the document's, which removes forms of the return; null when it has none.
    zfmEditItemization(zfmFormHost& host, zfsForm& editorForm, zfmRemoveForm* remover)
        : zafCmdTarget(kName), m_host(host), m_form(editorForm), m_remover(remover) {}

    void OnEditItemization();
    // Without a question; a form that must stay still gets its refusal.
    virtual BOOL RemoveItemization(zfsForm& itemization);
    // Dialog 12210: the button the user chose (open, remove, or cancel).
    virtual int ChooseAction();

protected:
    DECLARE_MESSAGE_MAP()

private:
    zfmFormHost& m_host;
    zfsForm& m_form;
    zfmRemoveForm* m_remover;
    UINT m_templateId = 12210;
};
