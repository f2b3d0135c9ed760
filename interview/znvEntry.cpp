/*
 * Runs a modal dialog that lists values of the return and leads to the form of a chosen one.
 * znvEntry answers the menu command and lends the dialog its form host and title; the dialog fills
 * its list from the host's return data, along with the current form and cursor. OnGoTo serves both
 * the button and the double click.
 */
#include "interview/znvEntry.h"

#include "formview/zfmFormHost.h"
#include "foundation/zccResString.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsForm.h"
#include "shell/documentids.h"

namespace {

constexpr DWORD kHelpMyTaxData = 0x20000 + 8692;

} // namespace

BEGIN_MESSAGE_MAP(znvEntry, zafCmdTarget)
    ON_COMMAND(kCmdMyTaxData, OnMyTaxData)
    ON_UPDATE_COMMAND_UI(kCmdMyTaxData, OnUpdateMyTaxData)
END_MESSAGE_MAP()

void znvEntry::OnMyTaxData() {
    znvMyTaxDataDlg dialog(*this);
    dialog.DoModal();
}

void znvEntry::OnUpdateMyTaxData(CCmdUI* item) {
    item->Enable(TRUE);
}

BEGIN_MESSAGE_MAP(znvMyTaxDataDlg, zafDialog)
    ON_LBN_SELCHANGE(kList, OnSelChange)
    ON_LBN_DBLCLK(kList, OnGoTo)
    ON_COMMAND(kGoTo, OnGoTo)
    ON_COMMAND(kClose, OnClose)
    ON_COMMAND(kHelpButton, OnHelp)
END_MESSAGE_MAP()

BOOL znvMyTaxDataDlg::OnInitDialog() {
    zafDialog::OnInitDialog();
    zfmFormHost& host = m_target.GetHost();
    if (m_list.Bind(*this, kList)) {
        zfsForm* current = host.GetCurrentForm();
        uint16_t field = 0;
        uint16_t row = 0;
        if (current)
            current->GetCursor(field, row);
        m_list.FillList(host.GetReturnData(), current, field, row);
    }
    SetDefID(kGoTo);
    GotoDlgCtrl(&m_list);
    // The list has no window when Bind failed, so its handle is tested before its selection is
    // asked for.
    if (CWnd* goTo = GetDlgItem(kGoTo))
        goTo->EnableWindow(m_list.GetSafeHwnd() && m_list.GetCurSel() >= 0);
    if (m_target.GetTitle() != 0)
        SetWindowText(zccResString(m_target.GetTitle()).CStr());
    CenterWindow();
    // FALSE keeps the dialog manager from moving the focus, which GotoDlgCtrl has already put on
    // the list.
    return FALSE;
}

void znvMyTaxDataDlg::OnSelChange() {
    CWnd* goTo = GetDlgItem(kGoTo);
    if (!goTo || goTo->IsWindowEnabled())
        return;
    goTo->EnableWindow(TRUE);
    SetDefID(kGoTo);
    GotoDlgCtrl(&m_list);
}

void znvMyTaxDataDlg::OnGoTo() {
    zfmFormHost& host = m_target.GetHost();
    const zccStatus status = m_list.ShowSelectedForm(
        [&](zfsForm& form, uint16_t field, uint16_t row) { return host.OpenForm(form, field, row); });
    // With another status the dialog stays up, so that the user can pick a different line.
    if (status == kStatusOk)
        EndDialog(kGoTo);
}

void znvMyTaxDataDlg::OnHelp() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpMyTaxData, HELP_CONTEXT);
}
