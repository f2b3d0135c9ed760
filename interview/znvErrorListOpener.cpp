/*
 * Makes the error list window on demand and reuses it while it lives. Open raises a live window,
 * or creates one inside a dock bar and then gives the keyboard focus back. The window receives the
 * address of m_window, and that pointer together with a valid window handle is what counts as
 * open, for Open, RefreshIfOpen and the destructor alike.
 */
#include "interview/znvErrorListOpener.h"

#include "app/shellconstants.h"
#include "app/zafControlBar.h"
#include "app/zafDocTarget.h"
#include "interview/constants.h"
#include "interview/znvErrorListWnd.h"
#include "platform/mfc/winapp.h"

namespace {

constexpr UINT kDockBarId = static_cast<UINT>(-1);

} // namespace

BEGIN_MESSAGE_MAP(znvErrorListOpener, zafCmdTarget)
    ON_COMMAND(kCmdErrorList, OnOpen)
    ON_UPDATE_COMMAND_UI(kCmdErrorList, OnUpdateOpen)
END_MESSAGE_MAP()

znvErrorListOpener::znvErrorListOpener(zafDocTarget* document) : zafCmdTarget(kName), m_document(document) {}

znvErrorListOpener::~znvErrorListOpener() {
    // The document destroys its windows after its targets; the window must not clear a slot that is gone.
    if (m_window && m_window->GetSafeHwnd())
        m_window->DestroyWindow();
}

znvErrorListWnd* znvErrorListOpener::Open() {
    if (m_window && m_window->GetSafeHwnd()) {
        // A window that sits in a host is raised through the host.
        CWnd* front = m_window->GetHost() ? m_window->GetHost() : m_window;
        front->BringWindowToTop();
        return m_window;
    }
    if (!m_document)
        return nullptr;
    // The window comes docked along the top of the main window; the focus stays where it was.
    zafTargetWnd* const active = m_document->GetActiveWindow();
    // Noted before anything is created, since creating the bar and its window can move the focus.
    const HWND focus = ::GetFocus();
    auto* window = new znvErrorListWnd(&m_window, m_document);
    zafControlBar* bar = window->CreateDockBar();
    if (!bar) {
        // Without a bar nothing has been created on screen yet, so the new object is simply
        // deleted.
        delete window;
        return nullptr;
    }
    if (!bar->Create(CSize(0, 0), zafControlHostWnd::kDockTop, kDockBarId)) {
        if (!bar->GetSafeHwnd())
            delete bar;
        if (!window->GetSafeHwnd())
            delete window;
        return nullptr;
    }
    // The old focus window may have gone in the meantime, hence the IsWindow test.
    if (active && active->GetSafeHwnd() && focus && ::IsWindow(focus))
        ::SetFocus(focus);
    return m_window;
}

void znvErrorListOpener::RefreshIfOpen() {
    if (m_window && m_window->GetSafeHwnd())
        m_window->Refresh();
}

void znvErrorListOpener::OnUpdateOpen(CCmdUI* item) {
    item->Enable(m_document != nullptr);
}
