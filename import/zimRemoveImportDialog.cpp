/*
 * Asks a yes or no question and hands the answer back as the dialog's end code; cancelling counts
 * as no, so only the yes button leads to IDYES.
 */
#include "import/zimRemoveImportDialog.h"

#include "foundation/zccResString.h"
#include "platform/mfc/winapp.h"
#include "platform/win/constants.h"

namespace {

constexpr uint16_t kIdsQuestion = 24313;
// The help topic of the dialog: file 2 of the help, context 8686.
constexpr DWORD kHelpContext = (2u << 16) | 8686u;

} // namespace

// An MFC dialog closes by itself only for IDOK and IDCANCEL, so both answers need entries here.
BEGIN_MESSAGE_MAP(zimRemoveImportDialog, zafDialog)
    ON_BN_CLICKED(IDYES, OnYes)
    ON_BN_CLICKED(IDNO, OnNo)
    ON_BN_CLICKED(kHelp, OnHelp)
END_MESSAGE_MAP()

zimRemoveImportDialog::zimRemoveImportDialog() : zafDialog(kTemplate) {}

BOOL zimRemoveImportDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    SetDlgItemText(kText, zccResString(kIdsQuestion).CStr());
    CenterWindow();
    return TRUE;
}

void zimRemoveImportDialog::OnHelp() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpContext, HELP_CONTEXT);
}
