#pragma once

// Dialog 12001: the user marks single forms of the return for printing. It lists every form whose "__POR__" field is
// set, by its name with its copy title; OK gives each chosen form the print mark, which a run of the marked forms
// collects and every print run clears at its end.

#include "uikit/zafDialog.h"

class zfsFormSet;

class zflFormSelectDialog : public zafDialog {
public:
    zflFormSelectDialog(UINT templateId, zfsFormSet& formSet);

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;

private:
    zfsFormSet& m_formSet;
};

// Finishes the pending recalculation, then runs the dialog on the return.
class zflFormSelectCommand {
public:
    zflFormSelectCommand(zfsFormSet& formSet, UINT templateId) : m_formSet(formSet), m_templateId(templateId) {}

    int Run();

private:
    zfsFormSet& m_formSet;
    UINT m_templateId;
};
