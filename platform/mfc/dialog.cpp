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

// Lives on the stack of RunModal, so that it outlasts the object.
struct ModalWnd::Run {
    ModalWnd* object;
    std::optional<int> result = {};
    // Enabled again before the window goes, so that the activation returns to them.
    std::optional<DisabledWindow> owner = {};
    std::optional<DisabledWindow> main = {};

    void EnableOwners() {
        main.reset();
        owner.reset();
    }
};

ModalWnd::~ModalWnd() {
    if (m_run) {
        m_run->object = nullptr;
        m_run->EnableOwners();
    }
}

BOOL ModalWnd::DestroyWindow() {
    if (m_run)
        m_run->EnableOwners();
    return CWnd::DestroyWindow();
}

void ModalWnd::EndModalLoop(int result) {
    if (m_run)
        m_run->result = result;
}

int ModalWnd::RunModal(const CWnd* parent, const std::function<BOOL(const CWnd*)>& create) {
    if (m_hWnd || m_run)
        return -1;
    const HWND owner = AfxModalOwner(parent);
    ::SendMessage(::GetCapture(), WM_CANCELMODE);
    Run run{this};
    m_run = &run;
    const bool created = create(FromHandle(owner));
    if (created && !run.result) {
        const HWND window = m_hWnd;
        const HWND idleTarget = GetStyle() & DS_NOIDLEMSG ? nullptr : owner;
        const auto isOver = [&] { return run.result || !IsWindow(window); };
        run.owner.emplace(owner);
        run.main.emplace(AfxMainWindowBesides(owner));
        ::ShowWindow(window, SW_SHOWNORMAL);
        for (MSG message; GetModalMessage(&message, MSGF_DIALOGBOX, idleTarget, window, isOver);) {
            if (!WalkPreTranslateTree(window, &message)) {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
        }
        run.EnableOwners();
    }
    if (run.object) {
        m_run = nullptr;
        if (m_hWnd)
            DestroyWindow();
    }
    return run.result.value_or(created ? IDCANCEL : -1);
}

CDialog::CDialog(UINT templateId, const CWnd* parent)
    : m_nIDHelp(templateId), m_templateId(templateId), m_pParentWnd(parent) {}

std::optional<DialogTemplate> CDialog::LoadTemplate(UINT id) {
    return ParseDialog(ResourceBytes(AfxGetResourceHandle(), MAKEINTRESOURCE(LOWORD(id)), RT_DIALOG));
}

int CDialog::DoModal() {
    auto layout = LoadTemplate(m_templateId);
    if (!layout)
        return -1;
    // One that ends as it is initialised is never seen.
    layout->style &= ~WS_VISIBLE;
    return RunModal(m_pParentWnd, [&](const CWnd* owner) { return CreateIndirect(*layout, owner); });
}

BOOL CDialog::Create(UINT templateId, const CWnd* parent) {
    m_nIDHelp = m_templateId = templateId;
    const auto layout = LoadTemplate(templateId);
    return layout && CreateIndirect(*layout, parent);
}

BOOL CDialog::CreateIndirect(const DialogTemplate& layout, const CWnd* parent) {
    if (m_hWnd)
        return FALSE;
    const HWND owner = SafeHandle(parent ? parent : AfxGetMainWnd());
    const CreationHook hook(this);
    return CreateDialogIndirect(AfxGetResourceHandle(), layout, owner, DialogProc, 0) != nullptr;
}

LRESULT CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLOR && AfxGetApp())
        return HandleNumber(AfxGetApp()->PrepareDialogColors(HandleFromNumber<HDC>(wParam), HIWORD(lParam)));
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
        ::EndDialog(m_hWnd, result);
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
