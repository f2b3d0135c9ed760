#include "platform/mfc/dialog.h"

#include "platform/kernel/module.h"
#include "platform/mfc/winapp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

BOOL ModalWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    if (CWnd::OnCmdMsg(id, code, extra, info))
        return TRUE;
    // Lower ids are this window's controls, and mean something else to its owner.
    constexpr UINT kFirstCommand = 0x8000;
    if ((code != CN_COMMAND && code != CN_UPDATE_COMMAND_UI) || id < kFirstCommand || id >= AFX_IDM_FIRST_SYSTEM)
        return FALSE;
    if (CWnd* owner = FromHandlePermanent(::GetParent(m_hWnd)); owner && owner->OnCmdMsg(id, code, extra, info))
        return TRUE;
    return AfxGetApp() && AfxGetApp()->OnCmdMsg(id, code, extra, info);
}

int ModalWnd::RunModal(const CWnd* parent, const std::function<BOOL(const CWnd*)>& create) {
    const HWND owner = AfxModalOwner(parent);
    const bool disablesOwner = ::IsWindowEnabled(owner);
    ::SendMessage(::GetCapture(), WM_CANCELMODE);
    m_modal = true;
    m_result.reset();
    if (create(FromHandle(owner))) {
        if (disablesOwner)
            ::EnableWindow(owner, FALSE);
        if (!m_result)
            ShowWindow(SW_SHOWNORMAL);
        const HWND idleTarget = GetStyle() & DS_NOIDLEMSG ? nullptr : owner;
        for (MSG message; GetModalMessage(&message, MSGF_DIALOGBOX, idleTarget, m_hWnd, [this] { return m_result || !m_hWnd; });) {
            if (!WalkPreTranslateTree(m_hWnd, &message)) {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
        }
        if (!m_result)
            m_result = IDCANCEL;
        // Enabled first, so that the activation returns to it.
        if (disablesOwner)
            ::EnableWindow(owner, TRUE);
    }
    const int result = m_result.value_or(-1);
    m_modal = false;
    if (m_hWnd)
        DestroyWindow();
    return result;
}

CDialog::CDialog(UINT templateId, const CWnd* parent) : m_nIDHelp(templateId), m_templateId(templateId), m_pParentWnd(parent) {}

std::optional<DialogTemplate> CDialog::LoadTemplate(UINT id) {
    return ParseDialog(ResourceBytes(AfxGetResourceHandle(), MAKEINTRESOURCE(LOWORD(id)), RT_DIALOG));
}

int CDialog::DoModal() {
    const auto layout = LoadTemplate(m_templateId);
    return layout ? RunModal(m_pParentWnd, [&](const CWnd* owner) { return CreateIndirect(*layout, owner); }) : -1;
}

BOOL CDialog::Create(UINT templateId, const CWnd* parent) {
    m_nIDHelp = m_templateId = templateId;
    if (const auto layout = LoadTemplate(templateId))
        return CreateIndirect(*layout, parent);
    PostNcDestroy();
    return FALSE;
}

BOOL CDialog::CreateIndirect(const DialogTemplate& layout, const CWnd* parent) {
    const HWND owner = SafeHandle(parent ? parent : AfxGetMainWnd());
    const CreationHook hook(this);
    const HWND window = CreateDialogIndirect(AfxGetResourceHandle(), layout, owner, DialogProc, 0);
    if (!hook.Attached())
        PostNcDestroy();
    return window != nullptr;
}

LRESULT CDialog::DialogProc(HWND window, UINT message, WPARAM, LPARAM) {
    auto* dialog = dynamic_cast<CDialog*>(FromHandlePermanent(window));
    return dialog && message == WM_INITDIALOG ? dialog->OnInitDialog() : FALSE;
}

BOOL CDialog::OnInitDialog() {
    if (UpdateData(FALSE))
        return TRUE;
    EndDialog(IDABORT);
    return FALSE;
}

void CDialog::EndDialog(int result) {
    if (IsModal())
        EndModalLoop(result);
    else
        ShowWindow(SW_HIDE);
}

void CDialog::OnOK() {
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* message) {
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
        return FALSE;
    if (message->message == WM_KEYDOWN && message->wParam == VK_F1 && AfxGetApp()) {
        AfxGetApp()->OnHelp();
        return TRUE;
    }
    return IsDialogMessage(message);
}

LRESULT CDialog::OnCommandHelp(WPARAM, LPARAM context) {
    return AfxShowHelp(context == 0 && m_nIDHelp != 0 ? HID_BASE_RESOURCE + m_nIDHelp : context);
}
