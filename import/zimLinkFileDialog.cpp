#include "import/zimLinkFileDialog.h"

#include "foundation/zccResString.h"
#include "shell/zafFileDialog.h"

namespace {

constexpr uint16_t kIdsCurrentFile = 24309;
constexpr uint16_t kIdsFilter = 24306;
constexpr uint16_t kIdsExtension = 24307;
constexpr int kIdsTitle = 24308;

} // namespace

BEGIN_MESSAGE_MAP(zimLinkFileDialog, zafDialog)
    ON_BN_CLICKED(kBrowse, OnBrowse)
END_MESSAGE_MAP()

zimLinkFileDialog::zimLinkFileDialog(std::string& path) : zafDialog(kTemplate), m_path(path) {}

BOOL zimLinkFileDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    ShowPath();
    CenterWindow();
    // Enter continues with the file shown.
    if (CWnd* proceed = GetDlgItem(IDOK))
        proceed->SetFocus();
    return FALSE;
}

void zimLinkFileDialog::ShowPath() {
    std::string text(zccResString(kIdsCurrentFile).View());
    if (const size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, m_path);
    SetDlgItemText(kText, text.c_str());
}

void zimLinkFileDialog::OnBrowse() {
    zafFileDialog dialog(TRUE, kIdsFilter, kIdsExtension, kIdsTitle, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    if (dialog.DoModal() != IDOK)
        return;
    m_path = LPCSTR(dialog.GetPathName());
    ShowPath();
}
