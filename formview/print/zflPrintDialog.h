#pragma once

// Dialog 12003 "Druck", shown before an interactive print run: what to print (the return for filing, a copy for the
// records, or the active form), with itemizations and worksheets, on blank paper or into the official forms, the
// order, the number of copies and the printer. It works on the job's settings and writes them back on "Drucken".

#include "formview/print/zflPrintSettingsRecord.h"
#include "uikit/zafDialog.h"
#include "uikit/zafSpinnerFrame.h"

class zflPrintDialog : public zafDialog {
public:
    zflPrintDialog(UINT templateId, zflPrintSettingsRecord& settings);

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    void OnFiling();
    void OnRecords();
    void OnActiveForm();
    void OnBlankPaper();
    void OnOfficialForms();
    void OnPrinterSetup();
    void OnHelp();
    // Command 12002: the form-selection dialog on the return.
    void OnSelectForms();

    DECLARE_MESSAGE_MAP()

private:
    void ShowPrinter();
    // Official paper is offered for the active form only when its first page is one.
    void SetPaperForActiveForm();
    void SetPaper(bool officialEnabled, bool official);

    zflPrintSettingsRecord& m_settings;
    zafSpinnerFrame m_copies;
};
