/*
 * Disables the main window for the lock's lifetime and keeps the former focus window for the end.
 * With nested locks, the inner one finds the main window already disabled and records nothing, so
 * the outer one alone enables it again.
 */
#include "uikit/zafMainWindowLock.h"

#include "platform/mfc/winapp.h"
#include "uikit/zafAppPalette.h"

zafMainWindowLock::zafMainWindowLock(HWND modal) {
    CWnd* main = MainWindow();
    if (main && main->IsWindowEnabled() && main->m_hWnd != modal) {
        m_focus = ::GetFocus();
        main->EnableWindow(FALSE);
        m_main = main;
    }
}

zafMainWindowLock::~zafMainWindowLock() {
    if (!m_main)
        return;
    // Enabling comes before the focus, since a window under a disabled parent cannot take it.
    if (::IsWindow(m_main->m_hWnd))
        m_main->EnableWindow(TRUE);
    if (m_focus && ::IsWindow(m_focus))
        ::SetFocus(m_focus);
}

CWnd* zafMainWindowLock::MainWindow() {
    CWinApp* app = AfxGetApp();
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    return main && main->m_hWnd && ::IsWindow(main->m_hWnd) ? main : nullptr;
}

void zafMainWindowLock::OnPaletteChanged(CWnd* window, CWnd* changer) {
    if (changer && changer->m_hWnd == window->m_hWnd) {
        if (CWnd* main = MainWindow())
            ::RedrawWindow(main->m_hWnd, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASENOW | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return;
    }
    zafRealizeAppPalette(window, TRUE);
}
