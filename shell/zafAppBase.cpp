/*
 * Holds the state that the shell shares through one application pointer: the open documents and
 * the active one, the windows to notify, the palette and the command targets. InitInstance makes
 * the main frame, registers the 3D controls and shows the window, and ExitInstance undoes the
 * registration. The free functions at the end look up the main window or the active document at
 * the time of the call; without one they do nothing or answer FALSE, 0 or null.
 */
#include "shell/zafAppBase.h"

#include "platform/kernel/module.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/menu.h"
#include "platform/win/ctl3d.h"
#include "shell/shellconstants.h"
#include "shell/zafDocTarget.h"
#include "uikit/zafAppPalette.h"
#include "uikit/zafDialog.h"
#include "uikit/zafDib.h"
#include "uikit/zafDrawingResources.h"
#include "uikit/zafPalette.h"

namespace {

zafAppBase* s_application = nullptr;

// Asks a command's update through the main window, as a menu would.
class EnabledProbe : public CCmdUI {
public:
    // Records the answer instead of touching a menu item. Setting m_bEnableChanged tells DoUpdate
    // that an update handler has decided, so it does not decide again.
    void Enable(BOOL on) override {
        m_enabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetText(LPCSTR) override {}
    BOOL m_enabled = FALSE;
};

} // namespace

zafAppBase* GetAppBase() {
    return s_application;
}

zafAppBase::zafAppBase() {
    s_application = this;
    zafSetDocumentBinding(&ShellDocumentBindingInstance());
}

zafAppBase::~zafAppBase() {
    m_documents.RemoveAll();
    // Withdraws the palette from the drawing code and deletes it. Inside a destructor the virtual
    // call runs this class's own version.
    SetPalette(nullptr);
    s_application = nullptr;
    zafSetDocumentBinding(nullptr);
    m_notifyWindows.RemoveAll();
    m_targets.Remove(nullptr);
}

BOOL zafAppBase::IsPaneSwitchKey(UINT key) {
    // GetKeyState is negative while a key is down, so both tests require the key to be up.
    return key == VK_F6 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0;
}

void zafAppBase::SetPalette(CPalette* palette) {
    // Without this test, setting the current palette again would delete the one still in use.
    // Below, the new palette is installed before the old one is deleted, so the drawing code is
    // not left with a freed object.
    if (palette == m_palette)
        return;
    zafSetAppPalette(palette);
    delete std::exchange(m_palette, palette);
}

zccStatus zafAppBase::SetPaletteFromResource(UINT resourceId, HINSTANCE module, bool force) {
    if (!force && zafDrawingResources::GetColorClass() < zafDrawingResources::kPalette)
        return kStatusOk;
    zccStatus status = kStatusOk;
    const zafDib picture(status, resourceId, nullptr, module);
    if (status != kStatusOk)
        return status;
    // The pointer stays owned here until the status is known; a failed palette is freed on return,
    // and a good one is released to SetPalette.
    auto palette = std::make_unique<zafPalette>(status, picture);
    if (status != kStatusOk)
        return status;
    SetPalette(palette.release());
    return kStatusOk;
}

void zafAppBase::ShowMainWindow() {
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        frame->RecalcLayout();
    if (m_pMainWnd) {
        m_pMainWnd->ShowWindow(m_nCmdShow);
        m_pMainWnd->UpdateWindow();
    }
}

BOOL zafAppBase::InitInstance() {
    zafDrawingResources::Refresh();
    m_pMainWnd = CreateMainFrame();
    if (!m_pMainWnd)
        return FALSE;
    OnMainFrameCreated();
    Ctl3dRegister(GetProgramInstance());
    Ctl3dAutoSubclass(GetProgramInstance());
    // Set only after registration, so a start that failed earlier has nothing to unregister in
    // ExitInstance, which also clears the flag to prevent a second unregistration.
    m_ctl3dRegistered = true;
    ShowMainWindow();
    return TRUE;
}

int zafAppBase::ExitInstance() {
    if (std::exchange(m_ctl3dRegistered, false))
        Ctl3dUnregister(GetProgramInstance());
    return CWinApp::ExitInstance();
}

BOOL zafAppBase::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    return m_targets.RouteCmdMsg(id, code, extra, info) || CWinApp::OnCmdMsg(id, code, extra, info);
}

void zafAppBase::CloseAllDocuments() {
    // The count is read again on each turn, and nothing in the loop itself shortens the list.
    // Closing or deleting a document must therefore take it off through RemoveDocument, or the
    // loop would meet the same pointer again.
    while (m_documents.Count() > 0) {
        zafDocTarget* document = m_documents.At(m_documents.Count() - 1);
        document->Close(FALSE);
        delete document;
    }
}

void zafAppBase::RemoveDocument(zafDocTarget* document) {
    m_documents.Remove(document);
    if (m_activeDocument == document)
        m_activeDocument = nullptr;
}

void zafAppBase::BroadcastToNotifyWindows(UINT message, WPARAM wParam, LPARAM lParam, BOOL post) {
    // A receiver may leave the list, so each turn takes the window from a copy.
    const std::vector<CWnd*> windows(m_notifyWindows.begin(), m_notifyWindows.end());
    for (CWnd* window : windows) {
        // Membership is checked in the live list before the pointer is used, since an earlier
        // receiver may have removed and destroyed this window. A window added during the broadcast
        // is not in the copy and does not hear this message. When posting, whatever lParam points
        // to must outlive this call.
        if (!m_notifyWindows.Contains(window) || !window->GetSafeHandle())
            continue;
        if (post)
            ::PostMessage(window->GetSafeHandle(), message, wParam, lParam);
        else
            ::SendMessage(window->GetSafeHandle(), message, wParam, lParam);
    }
}

BOOL zafAppBase::RealizePalette(CWnd* window, BOOL redraw) {
    return m_palette ? zafRealizeAppPalette(window, redraw) : FALSE;
}

zccString GetProgramDirectory() {
    zccString directory;
    directory.AssignText(ProgramDirectory().c_str());
    return directory;
}

BOOL IsCommandEnabled(UINT command) {
    CWnd* main = AfxGetMainWnd();
    return main ? IsCommandEnabled(*main, command) : FALSE;
}

BOOL IsCommandEnabled(CCmdTarget& target, UINT command) {
    EnabledProbe probe;
    probe.m_nID = command;
    // TRUE lets DoUpdate fall back on whether a command handler exists when no update handler
    // answers. A command with a handler but no update code therefore counts as enabled, and one
    // with neither as disabled.
    probe.DoUpdate(&target, TRUE);
    return probe.m_enabled;
}

void PostCommandToMainWindow(UINT command, LPARAM lParam) {
    if (CWnd* main = AfxGetMainWnd())
        ::PostMessage(main->GetSafeHandle(), WM_COMMAND, command, lParam);
}

// Unlike the posting version, this returns only after the command has been handled, with the
// handler's result.
LRESULT SendCommandToMainWindow(UINT command, LPARAM lParam) {
    CWnd* main = AfxGetMainWnd();
    return main ? ::SendMessage(main->GetSafeHandle(), WM_COMMAND, command, lParam) : 0;
}

zafDocTarget* FindDocumentTarget() {
    zafAppBase* app = GetAppBase();
    zafDocTarget* document = app ? app->GetActiveDocument() : nullptr;
    return document && document->HasName(kDocumentTargetName) ? document : nullptr;
}
