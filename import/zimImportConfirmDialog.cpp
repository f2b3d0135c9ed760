#include "import/zimImportConfirmDialog.h"

#include "foundation/zccResString.h"
#include "import/importconstants.h"
#include "shell/ztfMessage.h"

#include <filesystem>

BEGIN_MESSAGE_MAP(zimImportConfirmDialog, zafDialog)
    ON_BN_CLICKED(kOther, OnOther)
END_MESSAGE_MAP()

zimImportConfirmDialog::zimImportConfirmDialog(std::string fileName)
    : zafDialog(zimResource::kDlgConfirmFile), m_fileName(std::move(fileName)) {}

BOOL zimImportConfirmDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(zimResource::kConfirmName, std::filesystem::path(m_fileName).filename().string().c_str());
    return TRUE;
}

void zimImportConfirmDialog::OnOther() {
    ztfMessage(zccResString(static_cast<uint16_t>(zimResource::kIdsOtherFile)), MB_OK | MB_ICONEXCLAMATION,
               static_cast<int>(zimResource::kIdsPennlowImportCaption));
    EndDialog(kOther);
}
