#include "import/zimTransferTypeDialog.h"

#include "import/importconstants.h"

BEGIN_MESSAGE_MAP(zimTransferTypeDialog, zafDialog)
    ON_LBN_DBLCLK(zimTransferResource::kTypeList, OnDoubleClick)
END_MESSAGE_MAP()

zimTransferTypeDialog::zimTransferTypeDialog(std::vector<zimProductNames> entries)
    : zafDialog(zimTransferResource::kDlgTransferType), m_entries(std::move(entries)) {}

BOOL zimTransferTypeDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    CenterWindow();
    for (const zimProductNames& entry : m_entries)
        SendDlgItemMessage(zimTransferResource::kTypeList, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(entry.GetDisplayText().CStr()));
    SendDlgItemMessage(zimTransferResource::kTypeList, LB_SETCURSEL, 0, 0);
    return TRUE;
}

void zimTransferTypeDialog::OnOK() {
    const LRESULT selected = SendDlgItemMessage(zimTransferResource::kTypeList, LB_GETCURSEL, 0, 0);
    if (selected < 0 || selected >= static_cast<LRESULT>(m_entries.size())) {
        OnCancel();
        return;
    }
    m_entries[static_cast<size_t>(selected)].CopyTo(m_choice);
    zafDialog::OnOK();
}

void zimTransferTypeDialog::OnDoubleClick() {
    OnOK();
}
