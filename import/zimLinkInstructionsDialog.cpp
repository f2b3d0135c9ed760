#include "import/zimLinkInstructionsDialog.h"

#include "platform/mfc/winapp.h"

zimLinkInstructionsDialog::zimLinkInstructionsDialog() : zafDialog(kTemplate) {}

BOOL zimLinkInstructionsDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

bool zimLinkInstructionsDialog::AreSuppressed() {
    const CWinApp* app = AfxGetApp();
    return app && std::string(LPCSTR(app->GetProfileString(kSection, kKey))) == "1";
}

void zimLinkInstructionsDialog::OnOK() {
    if (IsDlgButtonChecked(kDontShowAgain))
        if (const CWinApp* app = AfxGetApp())
            app->WriteProfileString(kSection, kKey, "1");
    EndDialog(1);
}
