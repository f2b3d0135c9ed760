#include "formview/zweFormDialogWnd.h"

#include "formview/formcommandids.h"
#include "formview/formviewconstants.h"
#include "formview/zweFormEditorWnd.h"
#include "foundation/zccResString.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsForm.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "uikit/zafMessageBox.h"

#include <new>
#include <utility>

namespace {

constexpr uint16_t kStrRemoveItemization = 10574;
constexpr uint16_t kStyleOkCancelInformation = 0x41;

} // namespace

BEGIN_MESSAGE_MAP(zweFormDialogWnd, zafDialog)
    ON_COMMAND(kIdClose, OnClose)
    ON_COMMAND(kIdPrint, OnPrint)
    ON_MESSAGE(kMsgTabOut, OnTabOut)
END_MESSAGE_MAP()

zweFormDialogWnd::zweFormDialogWnd(zfsForm& form, zfsFormSet& formSet, UINT templateId, CWnd* parent)
    : zafDialog(templateId, parent), m_form(form), m_formSet(formSet) {}

BOOL zweFormDialogWnd::OnInitDialog() {
    zafDialog::OnInitDialog();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    RECT close{};
    if (HWND button = ::GetDlgItem(m_hWnd, kIdClose)) {
        ::GetWindowRect(button, &close);
        POINT corners[2]{{close.left, close.top}, {close.right, close.bottom}};
        ::ScreenToClient(m_hWnd, &corners[0]);
        ::ScreenToClient(m_hWnd, &corners[1]);
        close = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    RECT area{10, 10, client.right - 10, client.bottom - (close.bottom - close.top) - 20};
    m_formWindow = CreateFormWindow(area);
    if (!m_formWindow) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_formWindow->SetEmbedded(true);
    m_formWindow->SetFocus();
    return FALSE; // the form window has set the focus
}

void zweFormDialogWnd::OnPrint() {
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, kCmdPrintActiveForm);
}

LRESULT zweFormDialogWnd::OnTabOut(WPARAM backwards, LPARAM) {
    if (!m_formWindow)
        return 0;
    HWND item = ::GetNextDlgTabItem(m_hWnd, m_formWindow->GetSafeHwnd(), backwards != 0);
    if (!item || item == m_formWindow->GetSafeHwnd())
        return 0;
    ::SetFocus(item);
    return 1;
}

BEGIN_MESSAGE_MAP(zweItemizationWnd, zweFormDialogWnd)
    ON_COMMAND(kIdRemove, OnRemove)
    ON_COMMAND(kIdSort, OnSortRows)
    ON_COMMAND(kIdRemoveRow, OnRemoveRow)
END_MESSAGE_MAP()

zweItemizationWnd::zweItemizationWnd(zfsForm& form, zfsFormSet& formSet, CWnd* parent)
    : zweFormDialogWnd(form, formSet, kTemplate, parent) {}

zweItemizationWnd::~zweItemizationWnd() {
    if (!m_removeOnClose && m_form.HasEnteredData(true))
        return;
    zfsForm* parent = m_form.GetParentForm();
    zafAppBase* app = GetAppBase();
    if (app)
        app->BroadcastToNotifyWindows(kMsgFormTouched, 0, reinterpret_cast<LPARAM>(&m_form), FALSE);
    delete &m_form;
    if (app && parent)
        app->BroadcastToNotifyWindows(kMsgFormChanged, 0, reinterpret_cast<LPARAM>(parent), FALSE);
}

void zweItemizationWnd::Run(zfsForm& itemization) {
    RunDialog(itemization, [](zfsForm& form) {
        zweItemizationWnd dialog(form, *form.GetFormSet());
        dialog.DoModal();
    });
}

void zweItemizationWnd::RunDialog(zfsForm& itemization, void (*run)(zfsForm&)) {
    zfsForm* parent = itemization.GetParentForm();
    run(itemization);
    if (zafAppBase* app = GetAppBase(); app && parent)
        app->BroadcastToNotifyWindows(kMsgFormChanged, 0, reinterpret_cast<LPARAM>(parent), FALSE);
}

zweFormEditorWnd* zweItemizationWnd::CreateFormWindow(RECT& area) {
    auto* window = new (std::nothrow) zweFormEditorWnd(nullptr, &m_form);
    if (!window)
        return nullptr;
    if (!window->Create(nullptr, "", WS_TABSTOP | WS_BORDER, area, this, kIdClose + 100)) {
        delete window;
        return nullptr;
    }
    return window;
}

bool zweItemizationWnd::ConfirmRemove() {
    zafMessageBox question(zccResString(kStrRemoveItemization), kStyleOkCancelInformation);
    return question.DoModal(this) == IDOK;
}

void zweItemizationWnd::OnRemove() {
    if (!ConfirmRemove())
        return;
    m_removeOnClose = 1;
    EndDialog(IDOK);
}

void zweItemizationWnd::RunTableCommand(UINT command) {
    if (m_formWindow && IsCommandEnabled(*m_formWindow, command))
        m_formWindow->OnCmdMsg(command, 0, nullptr, nullptr);
}

void zweItemizationWnd::OnSortRows() {
    RunTableCommand(kCmdSortTable);
}

void zweItemizationWnd::OnRemoveRow() {
    RunTableCommand(kCmdRemoveTableRow);
}

void zweItemizationWnd::OnDialogIdle() {
    if (!m_formWindow)
        return;
    for (const auto& [button, command] :
         {std::pair{kIdSort, kCmdSortTable}, std::pair{kIdRemoveRow, kCmdRemoveTableRow}}) {
        HWND item = ::GetDlgItem(m_hWnd, button);
        const bool enabled = IsCommandEnabled(*m_formWindow, command) != FALSE;
        if (item && (::IsWindowEnabled(item) != FALSE) != enabled)
            ::EnableWindow(item, enabled);
    }
}
