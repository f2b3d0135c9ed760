#include "interview/znvErrorListOpener.h"

#include "app/shellconstants.h"
#include "app/zafDocTarget.h"
#include "interview/constants.h"
#include "interview/znvErrorListWnd.h"
#include "platform/mfc/winapp.h"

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
        CWnd* front = m_window->GetHost() ? m_window->GetHost() : m_window;
        front->BringWindowToTop();
        return m_window;
    }
    if (!m_document)
        return nullptr;
    auto* window = new znvErrorListWnd(&m_window, m_document);
    if (m_document->AttachWindowFrame(window, kHostPopup, AfxGetMainWnd()) != kStatusOk) {
        if (!window->GetSafeHwnd())
            delete window;
        return nullptr;
    }
    return m_window;
}

void znvErrorListOpener::RefreshIfOpen() {
    if (m_window && m_window->GetSafeHwnd())
        m_window->Refresh();
}

void znvErrorListOpener::OnUpdateOpen(CCmdUI* item) {
    item->Enable(m_document != nullptr);
}
