#pragma once

#include "uikit/zafDialog.h"

#include <string>

// "Pennlowdatei-Import" (12408): whether to import from the finance program's data file it names. "Ja" ends with 1,
// "Abbrechen" with 2; "Andere..." tells how to choose another file (in the finance program) and ends with 1000.
class zimImportConfirmDialog : public zafDialog {
public:
    static constexpr int kOther = 1000;

    explicit zimImportConfirmDialog(std::string fileName);

    BOOL OnInitDialog() override;

protected:
    void OnOK() override { EndDialog(IDOK); }
    void OnCancel() override { EndDialog(IDCANCEL); }
    void OnOther();
    DECLARE_MESSAGE_MAP()

private:
    std::string m_fileName;
};
