/*
 * Keeps a document's windows, its active window and its place in the application's list in step
 * with the main frame. Construction registers the document, windows join and leave in between, and
 * Close or the destructor takes down those that remain. The frame is told by messages sent
 * synchronously to the main window, which do nothing while there is none. Commands try the active
 * window first, then the document's own targets, then the base class.
 */
#include "shell/zafDocTarget.h"

#include "platform/mfc/winapp.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/zafTargetWnd.h"
#include "uikit/zafDialog.h"

#include <filesystem>

void SendActivationNotice(WPARAM activated, zafDocTarget* document, CWnd* window, int16_t force) {
    const HWND main = SafeHandle(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);
    if (!IsWindow(main))
        return;
    // The record lives on the stack, which works because SendMessage returns after the receiver is
    // done; a receiver must copy what it wants to keep.
    zafActivationRecord record{document, window, force};
    ::SendMessage(main, kMsgActivation, activated, reinterpret_cast<LPARAM>(&record));
}

namespace {

LRESULT SendToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND main = SafeHandle(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);
    // Without a main window the answer is 0, which AttachWindowFrame reads as a refusal to host.
    return IsWindow(main) ? ::SendMessage(main, message, wParam, lParam) : 0;
}

// How the kit's dialogs join the document of the window they are bound to.
class ShellDocumentBinding : public zafDocumentBinding {
public:
    zafDocTarget* DocumentOf(CWnd* window) override {
        const auto* target = dynamic_cast<zafTargetWnd*>(window);
        return target ? target->GetDocument() : nullptr;
    }
    zccStatus Join(CWnd* window) override {
        auto* target = dynamic_cast<zafTargetWnd*>(window);
        // A window that is no target window, or has no document, has nothing to join, and that
        // counts as success.
        return target && target->GetDocument() ? target->GetDocument()->AddWindow(target) : kStatusOk;
    }
    void Leave(CWnd* window) override {
        if (auto* target = dynamic_cast<zafTargetWnd*>(window); target && target->GetDocument())
            target->GetDocument()->RemoveWindow(target);
    }
    void SetHost(CWnd* window, CWnd* host) override {
        if (auto* target = dynamic_cast<zafTargetWnd*>(window))
            target->SetHost(host);
    }
};

} // namespace

zafDocumentBinding& ShellDocumentBindingInstance() {
    static ShellDocumentBinding s_binding;
    return s_binding;
}

zafDocTarget::zafDocTarget(const char* name, const char* path) : zafCmdTarget(name) {
    m_path.AssignText(path ? path : "");
    Register();
}

zafDocTarget::zafDocTarget(zccStatus& status, const char* name, const char* path) : zafCmdTarget(name) {
    // With a failed status the path stays empty and m_registered false, so the destructor won't
    // take out of the application what was never added.
    if (status != kStatusOk)
        return;
    m_path.AssignText(path ? path : "");
    Register();
}

void zafDocTarget::Register() {
    if (zafAppBase* app = GetAppBase())
        m_registered = app->AddDocument(this) == kStatusOk;
}

// The derived part is already gone here, so nothing can offer to save any more; Close has to come
// earlier for that. The frame hears of the end while the windows are still listed, and they are
// destroyed last.
zafDocTarget::~zafDocTarget() {
    if (::IsWindow(SafeHandle(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr)))
        SendActivationNotice(FALSE, this, nullptr, 1);
    if (zafAppBase* app = GetAppBase(); app && m_registered)
        app->RemoveDocument(this);
    DestroyAllWindows();
}

zafMenu* zafDocTarget::Activate(BOOL flag) {
    // A cleared flag passes null, whichever document was active before.
    if (zafAppBase* app = GetAppBase())
        app->SetActiveDocument(flag ? this : nullptr);
    SendToMainWindow(kMsgTitle, 0, 0);
    return nullptr;
}

void zafDocTarget::OnFileOpened() {
    const std::string path = m_path.CStr();
    const size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos)
        return;
    // The directory of the return becomes the current one, as file dialogs expect.
    std::error_code ignored;
    // For a file in the root, such as "\a.dat", the slash is at 0 and one character is kept,
    // giving "\" instead of an empty path. The error code overload keeps a missing directory from
    // throwing.
    std::filesystem::current_path(path.substr(0, slash == 0 ? 1 : slash), ignored);
    if (CWinApp* app = AfxGetApp())
        app->AddToRecentFileList(path.c_str());
}

void zafDocTarget::OnFileClosed() {
    if (CWinApp* app = AfxGetApp(); app && m_path.Length() > 0)
        app->AddToRecentFileList(m_path.CStr());
}

void zafDocTarget::SetPathName(const char* text) {
    m_path.AssignText(text ? text : "");
    SendToMainWindow(kMsgTitle, 0, 0);
    for (zafTargetWnd* window : m_windows)
        window->UpdateTitle(zafTargetWnd::kUpdateTitleText);
}

zccString zafDocTarget::GetFileTitle() const {
    const std::string path = m_path.CStr();
    const size_t slash = path.find_last_of("\\/");
    zccString title;
    // Either kind of slash separates: "C:\x\b.dat" gives "b.dat", and a path that ends in a slash
    // gives an empty title.
    title.AssignText(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
    return title;
}

zccStatus zafDocTarget::AddWindow(zafTargetWnd* window) {
    return m_windows.Append(window);
}

void zafDocTarget::RemoveWindow(zafTargetWnd* window) {
    // The list and both pointers must be cleared together, or a later command would be routed to a
    // window that has left.
    m_windows.Remove(window);
    if (m_activeWindow == window)
        m_activeWindow = nullptr;
    if (m_lastActiveWindow == window)
        m_lastActiveWindow = nullptr;
}

void zafDocTarget::SetActiveWindow(zafTargetWnd* window) {
    m_activeWindow = window;
    // Null leaves the last active window as it was, so it can still be found while no window is
    // active.
    if (window)
        m_lastActiveWindow = window;
}

void zafDocTarget::NotifyFrame(WPARAM activated) {
    SendActivationNotice(activated, this, m_activeWindow, 1);
}

zccStatus zafDocTarget::AttachWindowFrame(zafTargetWnd* window, uint16_t kind, void* extra) {
    zafHostRecord record{window, kind, extra};
    if (!SendToMainWindow(kMsgHostWindow, 0, reinterpret_cast<LPARAM>(&record)))
        return kStatusNoHostFrame;
    AddWindow(window);
    return kStatusOk;
}

void zafDocTarget::DestroyAllWindows() {
    // Taking the last entry anew each round, instead of iterating, keeps the loop valid when
    // destroying one window removes others from the list. Each window is off the list and has
    // forgotten the document before it is destroyed, and it isn't touched afterwards, since it may
    // delete itself.
    while (zafTargetWnd* window = m_windows.RemoveLast()) {
        if (m_activeWindow == window)
            m_activeWindow = nullptr;
        if (m_lastActiveWindow == window)
            m_lastActiveWindow = nullptr;
        window->ForgetDocument();
        if (::IsWindow(window->GetSafeHandle()))
            window->DestroyWindow();
    }
}

zccStatus zafDocTarget::Close(BOOL ask) {
    // Both an error and a cancel return before any window is destroyed, so the document stays open
    // as it was; an error takes precedence over a cancel. When QueryStore says no, or there is no
    // file I/O target, closing goes ahead without a question.
    if (ask && QueryStore()) {
        if (zafDocumentFileIO* fileIO = GetFileIO()) {
            zccStatus status = kStatusOk;
            const BOOL saved = fileIO->SaveModified(status, *this);
            if (status != kStatusOk)
                return status;
            if (!saved)
                return kStatusUserCancelled;
        }
    }
    DestroyAllWindows();
    SendActivationNotice(FALSE, this, nullptr, 1);
    return kStatusOk;
}

BOOL zafDocTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    if (m_activeWindow && m_activeWindow->OnCmdMsg(id, code, extra, info))
        return TRUE;
    if (m_targets.RouteCmdMsg(id, code, extra, info))
        return TRUE;
    return zafCmdTarget::OnCmdMsg(id, code, extra, info);
}
