#pragma once

#include "uikit/zafDialog.h"

// The question before every value that another program brought into the return is taken out (24209): "&Ja" ends
// with IDYES, "&Nein" with IDNO.
class zimRemoveImportDialog : public zafDialog {
public:
    static constexpr UINT kTemplate = 24209;
    static constexpr int kText = 1039;
    static constexpr int kHelp = 1084;

    zimRemoveImportDialog();

    BOOL OnInitDialog() override;

protected:
    void OnYes() { EndDialog(IDYES); }
    void OnNo() { EndDialog(IDNO); }
    void OnCancel() override { EndDialog(IDNO); }
    void OnHelp();
    DECLARE_MESSAGE_MAP()
};
