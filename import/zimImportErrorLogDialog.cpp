#include "import/zimImportErrorLogDialog.h"

#include "foundation/zccResString.h"
#include "import/importconstants.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(zimImportErrorLogDialog, zafDialog)
    ON_COMMAND(IDOK, OnClose)
    ON_COMMAND(zimResource::kErrorLogPrint, OnPrint)
END_MESSAGE_MAP()

zimImportErrorLogDialog::zimImportErrorLogDialog(const zimLinkList& report, zimImportServices* services)
    : zafDialog(zimResource::kDlgErrorLog), m_report(report), m_services(services) {}

BOOL zimImportErrorLogDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    CenterWindow();
    CWnd* placeholder = GetDlgItem(zimResource::kErrorLogList);
    if (!placeholder)
        return TRUE;
    CRect where;
    placeholder->GetWindowRect(&where);
    ScreenToClient(&where);
    placeholder->ShowWindow(SW_HIDE);
    m_list = std::make_unique<zafNumberedListBox>();
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                        LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
    if (!m_list->Create(style, where, this, zimResource::kErrorLogNumberedList)) {
        m_list.reset();
        return TRUE;
    }
    m_list->SendMessage(
        WM_SETFONT, HandleNumber(placeholder->GetFont() ? placeholder->GetFont()->GetSafeHandle() : nullptr), FALSE);

    char count[256];
    std::snprintf(count, sizeof count, zccResString(zimResource::kIdsErrorCount).CStr(),
                  static_cast<int>(m_report.Count()));
    SetDlgItemText(zimResource::kErrorLogCount, count);

    m_list->SetRedraw(FALSE);
    m_list->ResetContent();
    for (size_t i = 0; i < m_report.Count() && m_fillStatus == kStatusOk; ++i) {
        std::string text;
        m_fillStatus = FormatProblem("\n", text, *m_report.At(i));
        if (m_fillStatus == kStatusOk && m_list->AddEntry(text.c_str()) < 0)
            m_fillStatus = kStatusOutOfMemory;
    }
    m_list->SetRedraw(TRUE);
    m_list->Invalidate();
    m_list->UpdateWindow();
    GotoDlgCtrl(GetDlgItem(IDOK));
    return FALSE;
}

void zimImportErrorLogDialog::OnPrint() {
    if (!m_list || !m_services)
        return;
    CString caption;
    GetWindowText(caption);
    static_cast<void>(m_services->PrintList(*m_list, zimResource::kIdsErrorLogTitle, caption.Text().c_str(), this));
}
