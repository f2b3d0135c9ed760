/*
 * Ties a child window to its document, its own command targets and the host it sits in. The
 * document tracks the active window and supplies the title, and the destructor takes the window
 * off the document's list. Destruction starts at a living host and reaches this window through it.
 * A null document is allowed: activation then does nothing and the title falls back to the
 * default.
 */
#include "shell/zafTargetWnd.h"

#include "foundation/zccResString.h"
#include "platform/mfc/winapp.h"
#include "shell/shellconstants.h"
#include "shell/zafChildFrames.h"
#include "shell/zafDocTarget.h"

BEGIN_MESSAGE_MAP(zafTargetWnd, CWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

zafTargetWnd::zafTargetWnd(zafDocTarget* document) : m_document(document) {}

zafTargetWnd::~zafTargetWnd() {
    // After ForgetDocument this is null, so a document that destroys its windows itself gets no
    // call back into its list.
    if (m_document)
        m_document->RemoveWindow(this);
}

zafMenu* zafTargetWnd::SetAsActive(BOOL flag) {
    if (m_document)
        m_document->SetActiveWindow(flag ? this : nullptr);
    return nullptr;
}

void zafTargetWnd::UpdateTitle(UINT flags) {
    if (flags & kUpdateTitleText) {
        // The message carries a pointer to this local, so it has to be sent, not posted: the
        // string is gone when the block ends.
        const zccString title = GetTitle();
        ::SendMessage(::GetParent(m_hWnd), kMsgTitle, 0, reinterpret_cast<LPARAM>(&title));
    }
    if (flags & kUpdateTitleRedraw)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

CFrameWnd* zafTargetWnd::CreateHostFrame(uint16_t kind) {
    switch (kind) {
    case kHostMdiChild:
        return new zafMDIChildFrame(this);
    case kHostPopup:
        return new zafPopupFrame(this);
    default:
        return nullptr;
    }
}

zccString zafTargetWnd::GetTitle() const {
    zccString title;
    if (m_document)
        title = m_document->GetFileTitle();
    if (title.Length() == 0)
        title = zccResString(kIdsUntitled);
    return title;
}

BOOL zafTargetWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // Held in a local so that the pointer from CStr stays valid until CWnd::Create returns.
    const zccString ownTitle = title ? zccString() : GetTitle();
    return CWnd::Create(className, title ? title : ownTitle.CStr(), style | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

BOOL zafTargetWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    return m_targets.RouteCmdMsg(id, code, extra, info) || CWnd::OnCmdMsg(id, code, extra, info);
}

BOOL zafTargetWnd::DestroyWindow() {
    // Destroying the host destroys its child windows too, this one included. A host whose window
    // does not exist is passed over.
    if (m_host && ::IsWindow(m_host->GetSafeHandle()))
        return m_host->DestroyWindow();
    return CWnd::DestroyWindow();
}

BOOL zafTargetWnd::IsInMainFrame() const {
    const CFrameWnd* frame = GetParentFrame();
    return frame && AfxGetApp() && frame == AfxGetApp()->m_pMainWnd;
}

void zafTargetWnd::OnDestroy() {
    Default();
    SendActivationNotice(FALSE, nullptr, this, 1);
}

CSize OuterSizeForMinimum(CWnd& outer, const zafTargetWnd* hosted) {
    const CSize wanted = hosted ? hosted->GetMinimumSize() : CSize(0, 0);
    CRect window(0, 0, wanted.cx, wanted.cy);
    // The rectangle grows outwards from the client area, so its origin turns negative: 200 by 100
    // with borders of 4 becomes -4 to 204 and -4 to 104, hence 208 by 108. That is why width and
    // height are taken, not right and bottom.
    outer.CalcWindowRect(&window);
    return {window.Width(), window.Height()};
}

zafWindowIterator::zafWindowIterator(const zafDocTarget& document) : m_windows(document.GetWindowList()) {}

BOOL zafWindowIterator::SendToAll(UINT message, WPARAM wParam, LPARAM lParam) {
    for (zafTargetWnd* window = First(); window; window = Next())
        ::SendMessage(window->GetSafeHandle(), message, wParam, lParam);
    return TRUE;
}
