/*
 * Fills a list with the titles and turns the selected row into an index for the caller. A double
 * click goes through OnOK, so both ways share its check.
 */
#include "shell/zrnChooseReturnDialog.h"

#include "foundation/zccResString.h"

BEGIN_MESSAGE_MAP(zrnChooseReturnDialog, zafDialog)
    ON_LBN_DBLCLK(kList, OnDoubleClick)
END_MESSAGE_MAP()

zrnChooseReturnDialog::zrnChooseReturnDialog(std::vector<zccString> titles, UINT captionId)
    : zafDialog(kTemplate), m_titles(std::move(titles)), m_captionId(captionId) {}

BOOL zrnChooseReturnDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    SetWindowText(zccResString(static_cast<uint16_t>(m_captionId)).CStr());
    // OnOK uses the row number as an index into m_titles, so the list must keep this order.
    for (const zccString& title : m_titles)
        SendDlgItemMessage(kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.CStr()));
    SendDlgItemMessage(kList, LB_SETCURSEL, 0, 0);
    return TRUE;
}

void zrnChooseReturnDialog::OnOK() {
    const LRESULT selected = SendDlgItemMessage(kList, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL answers -1 without a selection.
    if (selected < 0 || selected >= static_cast<LRESULT>(m_titles.size()))
        return; // nothing chosen: the dialog stays
    m_choice = static_cast<int>(selected);
    zafDialog::OnOK();
}

void zrnChooseReturnDialog::OnDoubleClick() {
    OnOK();
}
