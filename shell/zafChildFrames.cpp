/*
 * Puts a document's window inside a frame, either an MDI child or a popup, and keeps it fitted,
 * focused, titled and told of activation. The hosted window is created during the frame's own
 * creation, refitted on each size change and forgotten once the frame is being destroyed. The
 * fixed MDI child fills the free area and refuses other moves, while the sized popup takes its
 * size from the hosted window's minimum. Both frame families share the helpers at the top. The
 * context menu updates its items through a command target just before it opens.
 */
#include "shell/zafChildFrames.h"

#include "platform/kernel/scopedvalue.h"
#include "platform/mfc/winapp.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"
#include "shell/zafTargetWnd.h"

#include <algorithm>

namespace {

constexpr UINT kHostedWindowId = static_cast<UINT>(-1);

// The hosted window takes the client area less the bars.
void FitHosted(const zafBarRouter& bars, CWnd& frame, zafTargetWnd* hosted) {
    // Size messages can arrive while the frame is still being created, before the hosted window
    // has a handle.
    if (!hosted || !hosted->GetSafeHwnd())
        return;
    CRect client = frame.GetClientRect();
    bars.AdjustClientRect(client);
    hosted->MoveWindow(&client, TRUE);
}

void NoteActivation(BOOL active, zafTargetWnd* hosted) {
    if (!hosted)
        return;
    // The hosted window is passed both ways, but the document only on activation; a deactivation
    // carries null.
    SendActivationNotice(active, active ? hosted->GetDocument() : nullptr, hosted, 0);
}

HWND RememberedFocus(HWND frame) {
    const HWND focus = ::GetFocus();
    // IsChild accepts descendants at any depth but not the frame itself. Focus elsewhere gives
    // null, and RestoreFocus then falls back on the hosted window.
    return focus && ::IsChild(frame, focus) ? focus : nullptr;
}

// The window a frame hosts is made with the frame's own window; false when it cannot be.
bool CreateHosted(CFrameWnd& frame, zafTargetWnd* hosted) {
    // A frame without a hosted window, or with one that already has a handle, counts as success
    // and is left as it is.
    if (hosted && !hosted->GetSafeHwnd()) {
        if (!hosted->Create(nullptr, nullptr, 0, CFrameWnd::rectDefault, &frame, kHostedWindowId))
            return false;
        hosted->SetHost(&frame);
    }
    return true;
}

// Back in the frame, the focus returns to the child that had it, or else to the hosted window.
void RestoreFocus(HWND& focusChild, zafTargetWnd* hosted) {
    // The remembered control may have been destroyed while the frame was inactive, so its handle
    // is tested first. It is used once and then cleared, so that a later focus change does not go
    // back to an outdated handle.
    if (focusChild && ::IsWindow(focusChild))
        ::SetFocus(focusChild);
    else if (hosted && hosted->GetSafeHwnd())
        hosted->SetFocus();
    focusChild = nullptr;
}

// The message carries a pointer to a zccString, so the sender must keep the string alive until it
// is handled; a null title leaves the caption alone.
void TakeTitle(CWnd& frame, LPARAM title) {
    if (title)
        frame.SetWindowText(reinterpret_cast<const zccString*>(title)->CStr());
}

} // namespace

BEGIN_MESSAGE_MAP(zafMDIChildFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_NCACTIVATE()
    ON_WM_MDIACTIVATE()
    ON_WM_SETFOCUS()
    ON_WM_DESTROY()
    ON_MESSAGE(kMsgTitle, OnTitle)
    ON_COMMAND(kCmdCloseWindow, OnCloseCommand)
    ON_UPDATE_COMMAND_UI(kCmdCloseWindow, OnUpdateClose)
END_MESSAGE_MAP()

zafMDIChildFrame::~zafMDIChildFrame() {
    // The frame deletes the hosted object only when it has no window, as when the frame itself was
    // never created. OnDestroy and DestroyWindow clear the pointer beforehand, so an object whose
    // window went down with the frame is not deleted here.
    if (m_hosted && !m_hosted->GetSafeHwnd())
        delete m_hosted;
}

BOOL zafMDIChildFrame::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect,
                              const CMDIFrameWnd* parent) {
    // An explicit title wins over the hosted window's. The local string keeps the text alive while
    // Create uses it. WS_VISIBLE is removed, so creation alone does not show the frame.
    const zccString ownTitle = m_hosted && !title ? m_hosted->GetTitle() : zccString();
    return CMDIChildWnd::Create(className, title ? title : ownTitle.CStr(), style & ~WS_VISIBLE, rect, parent);
}

BOOL zafMDIChildFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    // Ends in CCmdTarget, that is, in this frame's own message map. CFrameWnd's routing would also
    // ask the application, which the MDI main frame does itself after its active child.
    return m_barRouter.OnCmdMsg(id, code, extra, info) || m_targets.RouteCmdMsg(id, code, extra, info) ||
           CCmdTarget::OnCmdMsg(id, code, extra, info);
}

BOOL zafMDIChildFrame::DestroyWindow() {
    // Cleared first, so that size, focus and activation messages arriving during destruction do
    // not reach the hosted window.
    m_hosted = nullptr;
    return CMDIChildWnd::DestroyWindow();
}

int zafMDIChildFrame::OnCreate(CREATESTRUCT* creation) {
    // The hosted window is attempted only after the base has succeeded; returning -1 makes Windows
    // abandon the frame.
    return CFrameWnd::OnCreate(creation) < 0 || !CreateHosted(*this, m_hosted) ? -1 : 0;
}

void zafMDIChildFrame::OnSize(UINT kind, int width, int height) {
    CFrameWnd::OnSize(kind, width, height);
    FitHosted(m_barRouter, *this, m_hosted);
}

BOOL zafMDIChildFrame::OnNcActivate(BOOL active) {
    NoteActivation(active, m_hosted);
    if (!active)
        m_focusChild = RememberedFocus(m_hWnd);
    return static_cast<BOOL>(Default());
}

void zafMDIChildFrame::OnMDIActivate(BOOL active, CWnd*, CWnd*) {
    // Noted before Default, while the focus may still be inside this frame.
    if (!active)
        m_focusChild = RememberedFocus(m_hWnd);
    Default();
}

void zafMDIChildFrame::OnSetFocus(CWnd*) {
    RestoreFocus(m_focusChild, m_hosted);
}

void zafMDIChildFrame::OnDestroy() {
    // Windows sends WM_DESTROY to a parent before its children, so the hosted window still exists
    // here but is about to go.
    m_hosted = nullptr;
    Default();
}

LRESULT zafMDIChildFrame::OnTitle(WPARAM, LPARAM title) {
    TakeTitle(*this, title);
    return 0;
}

void zafMDIChildFrame::OnUpdateClose(CCmdUI* item) {
    const zafAppBase* app = GetAppBase();
    const zafDocTarget* document = app ? app->GetActiveDocument() : nullptr;
    // Testing m_hosted first keeps a frame without a hosted window from matching a document whose
    // active window is null.
    item->Enable(m_hosted && document && document->GetActiveWindow() == m_hosted);
}

BEGIN_MESSAGE_MAP(zafFixedMDIChildFrame, zafMDIChildFrame)
    ON_WM_CREATE()
    ON_MESSAGE(kMsgRelayout, OnRelayout)
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_SYSCOMMAND()
    ON_UPDATE_COMMAND_UI(kCmdCloseWindow, OnUpdateClose)
END_MESSAGE_MAP()

BOOL zafFixedMDIChildFrame::PreCreateWindow(CREATESTRUCT& creation) {
    // Registered again after the window classes were reset, which tests do.
    m_className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_NOCLOSE);
    // The structure keeps only a pointer, so the class name lives in a member that outlasts this
    // call.
    creation.lpszClass = m_className;
    // The base goes first because it may add style bits. The mask that is cleared afterwards comes
    // to 0x00CF0000.
    const BOOL result = zafMDIChildFrame::PreCreateWindow(creation);
    // No caption, border, sizing frame, system menu or boxes: of the third style byte only the scroll bars stay.
    creation.style &= ~(0x00FF0000 & ~(WS_HSCROLL | WS_VSCROLL));
    return result;
}

BOOL zafFixedMDIChildFrame::PreTranslateMessage(MSG* message) {
    // VkKeyScan returns the shift state in its high byte and the virtual key in its low byte. The
    // key is looked up once, on the first call. Alt+minus would open an MDI child's system menu,
    // so it is consumed here.
    static const UINT s_minusKey = LOBYTE(VkKeyScan('-'));
    if (message->message == WM_SYSKEYDOWN && message->wParam == s_minusKey && GetKeyState(VK_MENU) < 0)
        return TRUE;
    return zafMDIChildFrame::PreTranslateMessage(message);
}

int zafFixedMDIChildFrame::OnCreate(CREATESTRUCT* creation) {
    if (zafMDIChildFrame::OnCreate(creation) < 0)
        return -1;
    // Runs after the hosted window exists, so that the resulting size message fits it too.
    Relayout();
    return 0;
}

LRESULT zafFixedMDIChildFrame::OnRelayout(WPARAM, LPARAM) {
    Relayout();
    return 0;
}

void zafFixedMDIChildFrame::Relayout() {
    const auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CRect client = GetParent() ? GetParent()->GetClientRect() : CRect();
    if (main) {
        CRect free = main->GetClientRect();
        if (const auto* frame = dynamic_cast<const CMDIFrameWnd*>(main))
            free = CWnd::FromHandle(frame->m_hWndMDIClient)->GetClientRect();
        // Takes the larger extent on each axis: a parent client area of 640 by 400 and a free area
        // of 620 by 440 give 640 by 440.
        client.right = std::max(client.right, free.Width());
        client.bottom = std::max(client.bottom, free.Height());
    }
    // SetWindowPos sends WM_WINDOWPOSCHANGING before it returns, and this flag lets
    // OnWindowPosChanging tell the frame's own layout from other attempts to move it.
    const ScopedValue relayout(m_inRelayout, true);
    SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void zafFixedMDIChildFrame::OnWindowPosChanging(WINDOWPOS* position) {
    if (!m_inRelayout)
        position->flags |= SWP_NOSIZE | SWP_NOMOVE;
    // Keeps the frame beneath its siblings. Clearing SWP_NOZORDER makes this hold even for calls
    // that asked for no change of order, including the one in Relayout.
    position->hwndInsertAfter = HWND_BOTTOM;
    position->flags &= ~SWP_NOZORDER;
}

void zafFixedMDIChildFrame::OnSysCommand(UINT command, LPARAM) {
    // Windows uses the low four bits of the command internally, so they are masked off: 0xF063
    // still compares as SC_CLOSE, 0xF060. A close is swallowed and the rest goes to the default
    // handling.
    if ((command & 0xFFF0) != SC_CLOSE)
        Default();
}

BEGIN_MESSAGE_MAP(zafSizedPopupFrame, zafPopupFrame)
    ON_WM_CREATE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

int zafSizedPopupFrame::OnCreate(CREATESTRUCT* creation) {
    if (zafPopupFrame::OnCreate(creation) < 0)
        return -1;
    // The base's OnCreate has made the hosted window by now, so its minimum can be asked for. The
    // size is set before centring, because CenterWindow works from the current size.
    const CSize size = OuterSizeForMinimum(*this, GetHostedWindow());
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_centre)
        CenterWindow();
    return 0;
}

void zafSizedPopupFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
    // The default values are filled in first, and then only the minimum tracking size is replaced.
    Default();
    const CSize size = OuterSizeForMinimum(*this, GetHostedWindow());
    info->ptMinTrackSize = {size.cx, size.cy};
}

BEGIN_MESSAGE_MAP(zafPopupFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_NCACTIVATE()
    ON_WM_SETFOCUS()
    ON_WM_DESTROY()
    ON_MESSAGE(kMsgTitle, OnTitle)
END_MESSAGE_MAP()

zafPopupFrame::~zafPopupFrame() {
    if (m_hosted && !m_hosted->GetSafeHwnd())
        delete m_hosted;
}

BOOL zafPopupFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    // Ends in CFrameWnd's routing, unlike the MDI child, so commands that this popup does not
    // handle can still reach the application.
    return m_barRouter.OnCmdMsg(id, code, extra, info) || m_targets.RouteCmdMsg(id, code, extra, info) ||
           CFrameWnd::OnCmdMsg(id, code, extra, info);
}

int zafPopupFrame::OnCreate(CREATESTRUCT* creation) {
    return CFrameWnd::OnCreate(creation) < 0 || !CreateHosted(*this, m_hosted) ? -1 : 0;
}

void zafPopupFrame::OnSize(UINT kind, int width, int height) {
    CFrameWnd::OnSize(kind, width, height);
    FitHosted(m_barRouter, *this, m_hosted);
}

BOOL zafPopupFrame::OnNcActivate(BOOL active) {
    NoteActivation(active, m_hosted);
    if (!active)
        m_focusChild = RememberedFocus(m_hWnd);
    return static_cast<BOOL>(Default());
}

void zafPopupFrame::OnSetFocus(CWnd*) {
    RestoreFocus(m_focusChild, m_hosted);
}

void zafPopupFrame::OnDestroy() {
    m_hosted = nullptr;
    Default();
}

LRESULT zafPopupFrame::OnTitle(WPARAM, LPARAM title) {
    TakeTitle(*this, title);
    return 0;
}

BOOL zafContextMenu::TrackAt(CWnd* window, int x, int y, UINT flags, CCmdTarget* target) {
    CMenu* popup = GetSubMenu(m_subMenu);
    if (!window || !window->GetSafeHwnd() || !popup)
        return FALSE;
    CPoint point(x, y);
    // The caller gives client coordinates of the window, while TrackPopupMenu expects screen
    // coordinates.
    window->ClientToScreen(&point);
    UpdateItems(*popup, target);
    return popup->TrackPopupMenu(flags, point.x, point.y, window);
}

void zafContextMenu::UpdateItems(CMenu& menu, CCmdTarget* target) {
    // Without a target the items keep the state they already have.
    if (!target)
        return;
    AfxUpdateMenu(menu, target, m_disableWithoutHandler);
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        // GetSubMenu is null for a plain item; nested menus are updated recursively with the same
        // target.
        if (CMenu* nested = menu.GetSubMenu(i))
            UpdateItems(*nested, target);
    }
}
