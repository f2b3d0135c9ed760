#include "import/zimImportPasswordDialog.h"

#include "import/importconstants.h"
#include "platform/mfc/controls.h"
#include "shell/ztfPassword.h"

#include <array>
#include <filesystem>

zimImportPasswordDialog::zimImportPasswordDialog(std::string fileName, std::string& password)
    : zafDialog(zimResource::kDlgPassword), m_fileName(std::move(fileName)), m_password(password) {}

BOOL zimImportPasswordDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(zimResource::kPasswordName, std::filesystem::path(m_fileName).filename().string().c_str());
    WipeSecret(m_password);
    CWnd* edit = GetDlgItem(zimResource::kPasswordEdit);
    if (edit) {
        edit->SendMessage(EM_LIMITTEXT, zimResource::kMaxPasswordLength);
        GotoDlgCtrl(edit);
    }
    return FALSE;
}

void zimImportPasswordDialog::OnOK() {
    std::array<char, zimResource::kMaxPasswordLength + 1> buffer{};
    const int length = GetDlgItemText(zimResource::kPasswordEdit, buffer.data(), static_cast<int>(buffer.size()));
    m_password.assign(buffer.data(), static_cast<size_t>(std::max(length, 0)));
    WipeSecret(buffer.data(), buffer.size());
    SetDlgItemText(zimResource::kPasswordEdit, "");
    EndDialog(IDOK);
}

void zimImportPasswordDialog::OnCancel() {
    SetDlgItemText(zimResource::kPasswordEdit, "");
    EndDialog(0);
}
