#include "helptools/helpwindow/zhpTopicsWindow.h"

#include "formview/print/printconstants.h"
#include "formview/print/zflTextPrintJob.h"
#include "helptools/help/helpconstants.h"
#include "helptools/helpwindow/helpwindowconstants.h"
#include "helptools/helpwindow/zhpHelpWindow.h"
#include "helptools/helpwindow/zhpMenu.h"
#include "helptools/zhpTextBuffer.h"
#include "platform/mfc/winapp.h"

BEGIN_MESSAGE_MAP(zhpTopicsWindow, zafDialog)
    ON_EN_CHANGE(kIdcTopicsEdit, OnEditChange)
    ON_LBN_SELCHANGE(kIdcTopicsList, OnSelectionChange)
    ON_LBN_DBLCLK(kIdcTopicsList, OnShow)
    ON_BN_CLICKED(kIdcTopicsShow, OnShow)
    ON_BN_CLICKED(kIdcTopicsPrint, OnPrintTopic)
    ON_BN_CLICKED(kIdcTopicsClose, OnCloseWindow)
END_MESSAGE_MAP()

zhpTopicsWindow::zhpTopicsWindow(zhpMenu& menu) : zafDialog(kDlgHelpTopics, nullptr), m_menu(menu) {
    zccStatus status = kStatusOk;
    if (zhpHelpIndex* file = menu.AddRef())
        file->LoadKeywords(status, m_keywords);
}

zhpTopicsWindow::~zhpTopicsWindow() {
    m_menu.Release();
}

BOOL zhpTopicsWindow::OnInitDialog() {
    zafDialog::OnInitDialog();
    const std::string caption =
        "Hilfethemen: " + std::string(AfxGetApp() ? static_cast<LPCSTR>(AfxGetApp()->m_pszAppName) : "");
    SetWindowText(caption.c_str());
    m_filling = true;
    for (size_t i = 0; i < m_keywords.Count(); ++i) {
        const LRESULT line = SendDlgItemMessage(kIdcTopicsList, LB_ADDSTRING, 0,
                                                reinterpret_cast<LPARAM>(m_keywords.At(i).text.c_str()));
        SendDlgItemMessage(kIdcTopicsList, LB_SETITEMDATA, static_cast<WPARAM>(line), static_cast<LPARAM>(i));
    }
    if (m_keywords.Count() > 0)
        SendDlgItemMessage(kIdcTopicsList, LB_SETCURSEL, 0, 0);
    m_filling = false;
    const BOOL any = m_keywords.Count() > 0;
    if (CWnd* list = GetDlgItem(kIdcTopicsList))
        list->EnableWindow(any);
    if (CWnd* edit = GetDlgItem(kIdcTopicsEdit)) {
        edit->EnableWindow(any);
        edit->SetFocus();
    }
    return FALSE;
}

// The first line that starts with the text; while the text grows, from the line found before, else from the top.
void zhpTopicsWindow::OnEditChange() {
    if (m_filling)
        return;
    CString text;
    if (CWnd* edit = GetDlgItem(kIdcTopicsEdit))
        edit->GetWindowText(text);
    const std::string typed = static_cast<LPCSTR>(text);
    const LRESULT selected = SendDlgItemMessage(kIdcTopicsList, LB_GETCURSEL, 0, 0);
    const WPARAM from = typed.size() >= m_lastLength && selected != LB_ERR ? static_cast<WPARAM>(selected - 1)
                                                                           : static_cast<WPARAM>(-1);
    m_lastLength = typed.size();
    if (typed.empty())
        return;
    const LRESULT found =
        SendDlgItemMessage(kIdcTopicsList, LB_FINDSTRING, from, reinterpret_cast<LPARAM>(typed.c_str()));
    if (found != LB_ERR)
        SendDlgItemMessage(kIdcTopicsList, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void zhpTopicsWindow::OnSelectionChange() {
    const LRESULT selected = SendDlgItemMessage(kIdcTopicsList, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR)
        return;
    const auto index = static_cast<size_t>(SendDlgItemMessage(kIdcTopicsList, LB_GETITEMDATA, selected, 0));
    if (index >= m_keywords.Count())
        return;
    m_filling = true;
    SetDlgItemText(kIdcTopicsEdit, m_keywords.At(index).text.c_str());
    m_filling = false;
    m_lastLength = m_keywords.At(index).text.size();
}

int32_t zhpTopicsWindow::GetSelectedTopic(zccStatus& status) {
    const LRESULT selected = SendDlgItemMessage(kIdcTopicsList, LB_GETCURSEL, 0, 0);
    const auto index = selected == LB_ERR
                           ? m_keywords.Count()
                           : static_cast<size_t>(SendDlgItemMessage(kIdcTopicsList, LB_GETITEMDATA, selected, 0));
    if (index >= m_keywords.Count()) {
        status = kStatusNoHelpWindow;
        return 0;
    }
    const zhpKeywordText& keyword = m_keywords.At(index);
    status = kStatusOk;
    if (keyword.subEntries.Count() == 0)
        return keyword.value;
    zhpFoundTopicsDialog found(keyword);
    return found.Choose(status);
}

bool zhpTopicsWindow::KeepsOpen() const {
    return SendDlgItemMessage(kIdcTopicsKeepOpen, BM_GETCHECK, 0, 0) != 0;
}

void zhpTopicsWindow::OnShow() {
    zccStatus status = kStatusOk;
    const int32_t topic = GetSelectedTopic(status);
    if (status != kStatusOk)
        return;
    zhpHelpWindow::ShowTopicOfKind(topic, kHelpKindActive, &m_menu);
    if (!KeepsOpen())
        DestroyWindow();
}

void zhpTopicsWindow::OnPrintTopic() {
    zccStatus status = kStatusOk;
    const int32_t topic = GetSelectedTopic(status);
    zhpHelpIndex* file = m_menu.GetHelpIndex();
    if (status != kStatusOk || !file)
        return;
    zhpTextBuffer buffer(2000, 1000);
    buffer.SetFormSet(file->GetFormSet());
    uint32_t anchor = 0;
    file->ReadPage(status, static_cast<int16_t>(topic), true, nullptr, nullptr, buffer, anchor);
    if (status != kStatusOk)
        return;
    zflTextPrintJob job(status, buffer, kDlgPrintProgress, kBmpPrintAnimation, kPrintAnimationFrames);
    CString title;
    if (CWnd* edit = GetDlgItem(kIdcTopicsEdit))
        edit->GetWindowText(title);
    if (status == kStatusOk)
        job.Run(title, this);
    if (!KeepsOpen())
        DestroyWindow();
}

void zhpTopicsWindow::OnCloseWindow() {
    DestroyWindow();
}

void zhpTopicsWindow::OnCancel() {
    DestroyWindow();
}

// ---- zhpFoundTopicsDialog

zhpFoundTopicsDialog::zhpFoundTopicsDialog(const zhpKeywordText& keyword)
    : zafDialog(kDlgFoundTopics, nullptr), m_keyword(keyword) {}

BOOL zhpFoundTopicsDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    SetWindowText(("Gefundene Themen: " + m_keyword.text).c_str());
    for (size_t i = 0; i < m_keyword.subEntries.Count(); ++i)
        SendDlgItemMessage(kIdcFoundList, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(m_keyword.subEntries.At(i).text.c_str()));
    SendDlgItemMessage(kIdcFoundList, LB_SETCURSEL, 0, 0);
    return TRUE;
}

void zhpFoundTopicsDialog::OnOK() {
    m_chosen = static_cast<int>(SendDlgItemMessage(kIdcFoundList, LB_GETCURSEL, 0, 0));
    zafDialog::OnOK();
}

uint16_t zhpFoundTopicsDialog::Choose(zccStatus& status) {
    if (DoModal() != IDOK || m_chosen < 0 || static_cast<size_t>(m_chosen) >= m_keyword.subEntries.Count()) {
        status = kStatusUserCancelled;
        return 0;
    }
    status = kStatusOk;
    return m_keyword.subEntries.At(static_cast<size_t>(m_chosen)).value;
}
