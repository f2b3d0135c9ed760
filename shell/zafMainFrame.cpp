/*
 * Runs the MDI main window in layers: a base frame, a frame with title, placement and idle work,
 * one that takes dropped files, and one that can keep a fixed window in place. Activation notices
 * record the menu and bar of the active document and window, and UpdateMenu and UpdateBar then put
 * the most specific one on screen. Commands pass from the most derived frame down to the base,
 * which offers them to the active document, the bars and the targets before MFC. Closing asks the
 * active document to save first, and idle time in menus and dialogs goes to pending recalculation.
 */
#include "shell/zafMainFrame.h"

#include "foundation/zccResString.h"
#include "platform/kernel/module.h"
#include "platform/mfc/controlbar.h"
#include "platform/win/dropfiles.h"
#include "returndata/zfsCalcServices.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"
#include "shell/zafDocumentApp.h"
#include "shell/zafEnvironmentHooks.h"
#include "shell/zafIdleRecalc.h"
#include "shell/zafTargetWnd.h"
#include "uikit/zafDrawingResources.h"
#include "uikit/zafMenu.h"
#include "uikit/zafMessageBox.h"

#include <algorithm>

namespace {

// One flag for the whole program: the main frame's constructor sets it, and cascading or tiling
// clears it.
bool s_formFramesMaximized = false;

constexpr int kWorkAreaInset = 5;
constexpr int kSmallScreenWidth = 640;
constexpr int kSmallScreenHeight = 480;
constexpr DWORD kMdiChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW;
constexpr DWORD kPopupStyle = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr uint16_t kSeveralFilesStyle = MB_OKCANCEL | MB_ICONINFORMATION;

} // namespace

void SetFormFramesMaximized(BOOL maximized) {
    s_formFramesMaximized = maximized != FALSE;
}

BOOL AreFormFramesMaximized() {
    return s_formFramesMaximized;
}

BEGIN_MESSAGE_MAP(zafMainFrameBase, CMDIFrameWnd)
    ON_MESSAGE(kMsgActivation, OnActivationNotice)
    ON_MESSAGE(kMsgHostWindow, OnHostWindow)
    ON_MESSAGE(kMsgTitle, OnSetTitle)
    ON_MESSAGE(kMsgBarsChanged, OnRelayoutChildren)
    ON_WM_SIZE()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ACTIVATE()
    ON_WM_ACTIVATEAPP()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_WININICHANGE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_QUERYENDSESSION()
    ON_WM_CLOSE()
    ON_WM_ENTERIDLE()
    ON_COMMAND(kCmdCloseAll, OnCloseAll)
    ON_UPDATE_COMMAND_UI(kCmdCloseAll, OnUpdateCloseAll)
END_MESSAGE_MAP()

zafMainFrameBase::~zafMainFrameBase() = default;

zccString zafMainFrameBase::GetTitle() {
    return zccResString(static_cast<uint16_t>(m_titleId));
}

BOOL zafMainFrameBase::LoadFrame(UINT titleId, UINT menuId, DWORD style, const RECT& rect, LPCSTR className) {
    m_titleId = titleId;
    const zccString title = GetTitle();
    // The frame is created hidden whatever style was asked for, so showing it is left to the
    // caller.
    return Create(className, title.CStr(), style & ~WS_VISIBLE, rect, nullptr, MAKEINTRESOURCE(menuId));
}

// Until a bar is set here, UpdateBar returns at once, so bars of documents and windows are not
// swapped in either.
void zafMainFrameBase::SetOwnBar(CControlBar* bar) {
    m_ownBar = m_shownBar = bar;
    if (bar)
        m_barRouter.AddBar(bar);
}

// The first taker wins: the active document, then the bars, then the registered targets, and the
// MFC frame last. A command handled by the document never reaches the others.
BOOL zafMainFrameBase::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    if (zafAppBase* app = GetAppBase();
        app && app->GetActiveDocument() && app->GetActiveDocument()->OnCmdMsg(id, code, extra, info))
        return TRUE;
    return m_barRouter.OnCmdMsg(id, code, extra, info) || m_targets.RouteCmdMsg(id, code, extra, info) ||
           CMDIFrameWnd::OnCmdMsg(id, code, extra, info);
}

BOOL zafMainFrameBase::PreTranslateMessage(MSG* message) {
    zafAppBase* app = GetAppBase();
    if (message->message == WM_KEYDOWN && app && app->IsPaneSwitchKey(static_cast<UINT>(message->wParam))) {
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            CWnd* window = CWnd::FromHandlePermanent(child);
            // A child without a permanent MFC object gives null, fails the first cast and is
            // passed over. Tool bars and the status bar are left out too; the first other visible
            // control bar gets the focus. When there is none, the key takes its normal way.
            if (::IsWindowVisible(child) && dynamic_cast<CControlBar*>(window) && !dynamic_cast<CToolBar*>(window) &&
                !dynamic_cast<CStatusBar*>(window)) {
                ::SetFocus(child);
                return TRUE;
            }
        }
    }
    return CMDIFrameWnd::PreTranslateMessage(message);
}

// Compares the notice with the active document and window as they were before any change. Parts
// that are already active are left alone, so a repeated notice does not activate them again.
LRESULT zafMainFrameBase::OnActivationNotice(WPARAM activated, LPARAM lParam) {
    const auto& notice = *reinterpret_cast<const zafActivationRecord*>(lParam);
    // Dialogs bound to a document window name that window; every other window of a document is a target window.
    struct {
        zafDocTarget* document;
        zafTargetWnd* window;
        int16_t flag;
    } const record{notice.document, dynamic_cast<zafTargetWnd*>(notice.window), notice.force};
    zafAppBase* app = GetAppBase();
    zafDocTarget* active = app ? app->GetActiveDocument() : nullptr;
    zafTargetWnd* activeWindow = active ? active->GetActiveWindow() : nullptr;
    if (activated) {
        // The old window steps down first, while its own document is still the active one; only
        // then do the documents change over.
        if (record.window && record.window != activeWindow && activeWindow)
            activeWindow->SetAsActive(FALSE);
        if (record.document && record.document != active) {
            if (active)
                active->Activate(FALSE);
            m_documentMenu = record.document->Activate(TRUE);
            m_documentBar = m_documentMenu ? m_documentMenu->GetBar() : nullptr;
        }
        if (record.window && record.window != activeWindow) {
            m_windowMenu = record.window->SetAsActive(TRUE);
            m_windowBar = m_windowMenu ? m_windowMenu->GetBar() : nullptr;
        }
    } else {
        // A late notice for a window that is no longer active must not clear the menu and bar of
        // its successor, hence the comparison. The same holds for the document below.
        if (record.window && activeWindow == record.window) {
            activeWindow->SetAsActive(FALSE);
            m_windowMenu = nullptr;
            m_windowBar = nullptr;
        }
        if (record.document && active == record.document) {
            active->Activate(FALSE);
            m_documentMenu = nullptr;
            m_documentBar = nullptr;
        }
    }
    // A plain deactivation only clears the fields and leaves menu and bar on screen. When an
    // activation follows, they change once instead of falling back to the frame's own in between.
    if (activated || record.flag) {
        UpdateMenu();
        UpdateBar();
    }
    return 0;
}

// The window's menu comes before the document's, and the frame's own is the fallback. A menu
// object without a handle is skipped as if it were not there.
void zafMainFrameBase::UpdateMenu() {
    const zafMenu* set = m_windowMenu && m_windowMenu->GetSafeHandle()       ? m_windowMenu
                         : m_documentMenu && m_documentMenu->GetSafeHandle() ? m_documentMenu
                                                                             : nullptr;
    const HMENU menu = set ? set->GetSafeHandle() : m_ownMenu;
    if (!menu || menu == m_shownMenu)
        return;
    const HMENU windowPopup = set ? GetWindowMenuPopup(menu) : nullptr;
    // The client takes both menus in lParam; a non-zero wParam would only ask it to redraw.
    MDISetMenu(CMenu::FromHandle(menu), CMenu::FromHandle(windowPopup));
    // Windows does not redraw the menu bar by itself after an MDI menu change.
    DrawMenuBar();
    m_shownMenu = menu;
}

// Uses the same precedence as the menu: window, document, own bar.
void zafMainFrameBase::UpdateBar() {
    if (!m_shownBar)
        return;
    CControlBar* bar = m_windowBar ? m_windowBar : m_documentBar ? m_documentBar : m_ownBar;
    if (!bar || bar == m_shownBar)
        return;
    bar->SetParent(this);
    // The new bar takes over the place of a visible one only. If the shown bar is hidden, the
    // change does not bring a bar onto the screen.
    if (m_shownBar->GetStyle() & WS_VISIBLE) {
        m_shownBar->ShowWindow(SW_HIDE);
        bar->ShowWindow(SW_SHOWNORMAL);
    }
    // The frame's own bar remains its child while hidden; a borrowed bar is detached.
    if (m_shownBar != m_ownBar)
        m_shownBar->SetParent(nullptr);
    // The router must follow the exchange, or commands would still go to the bar that was taken
    // away.
    m_barRouter.RemoveBar(m_shownBar);
    m_barRouter.AddBar(bar);
    m_shownBar = bar;
    if (zafAppBase* app = GetAppBase())
        app->SetCurrentBar(bar);
    RecalcLayout();
}

// Asks the window for a host frame of the wanted kind, creates that frame's window and ties the
// two together. The answer is TRUE only when all of it worked.
LRESULT zafMainFrameBase::OnHostWindow(WPARAM, LPARAM lParam) {
    const auto& record = *reinterpret_cast<const zafHostRecord*>(lParam);
    CFrameWnd* frame = record.window ? record.window->CreateHostFrame(record.kind) : nullptr;
    if (!frame)
        return FALSE;
    const zccString title = record.window->GetTitle();
    BOOL created = FALSE;
    if (record.kind == kHostMdiChild) {
        if (auto* child = dynamic_cast<CMDIChildWnd*>(frame))
            created = child->Create(nullptr, title.CStr(), kMdiChildStyle, rectDefault, this);
    } else if (record.kind == kHostPopup) {
        created =
            frame->Create(nullptr, title.CStr(), kPopupStyle, rectDefault, static_cast<CWnd*>(record.extra), nullptr);
    }
    if (!created) {
        // An unknown kind, or an MDI kind whose frame is no CMDIChildWnd, ends here with a frame
        // object that never got a window. Nothing else would free it.
        if (!frame->GetSafeHwnd())
            delete frame;
        return FALSE;
    }
    // The window is told of its host before the frame is activated, so activation already finds
    // the two connected.
    record.window->SetHost(frame);
    frame->ActivateFrame(-1);
    return TRUE;
}

LRESULT zafMainFrameBase::OnSetTitle(WPARAM, LPARAM) {
    SetWindowText(GetTitle().CStr());
    return 0;
}

LRESULT zafMainFrameBase::OnRelayoutChildren(WPARAM, LPARAM) {
    for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessage(child, kMsgRelayout, 0, 0);
    return 0;
}

void zafMainFrameBase::OnSize(UINT kind, int width, int height) {
    CMDIFrameWnd::OnSize(kind, width, height);
    OnRelayoutChildren(0, 0);
}

int zafMainFrameBase::OnCreate(CREATESTRUCT* creation) {
    if (CFrameWnd::OnCreate(creation) < 0)
        return -1;
    // Both fields start out equal, so UpdateMenu has nothing to do until a document or window
    // brings a menu. The own menu is also what OnDestroy goes back to.
    m_ownMenu = m_shownMenu = ::GetMenu(m_hWnd);
    return 0;
}

void zafMainFrameBase::OnDestroy() {
    // Windows destroys a window's menu and its children along with it. Clearing the fields first
    // makes the two updates put the frame's own menu and bar back, which detaches those borrowed
    // from a document or window before the frame goes down.
    m_windowMenu = m_documentMenu = nullptr;
    m_windowBar = m_documentBar = nullptr;
    UpdateMenu();
    UpdateBar();
    Default();
}

void zafMainFrameBase::RememberFocus() {
    const HWND focus = ::GetFocus();
    // Focus outside the frame leaves the remembered child as it was.
    if (focus && ::IsChild(m_hWnd, focus))
        m_focusChild = focus;
}

void zafMainFrameBase::RestoreFocus() {
    // The child may have been destroyed while another window was active, so the handle is tested
    // before use and dropped when stale.
    if (m_focusChild && ::IsWindow(m_focusChild))
        ::SetFocus(m_focusChild);
    else
        m_focusChild = nullptr;
}

void zafMainFrameBase::OnActivate(UINT state, CWnd*, BOOL minimised) {
    // The default handling of WM_ACTIVATE gives the focus to the frame itself. Restoring the child
    // must come after it, or it would be undone.
    Default();
    if (state != WA_INACTIVE && !minimised)
        RestoreFocus();
    else
        RememberFocus();
}

void zafMainFrameBase::OnActivateApp(BOOL active) {
    Default();
    if (active)
        RestoreFocus();
    else
        RememberFocus();
}

BOOL zafMainFrameBase::OnQueryNewPalette() {
    zafAppBase* app = GetAppBase();
    return app && app->RealizePalette(this, TRUE);
}

void zafMainFrameBase::OnPaletteChanged(CWnd* changer) {
    // The frame's own realization causes this message as well; answering it would realize the
    // palette over and over.
    if (changer != this)
        OnQueryNewPalette();
}

// Reaches the windows of every document in the list, not only those of the active one.
void zafMainFrameBase::ForwardToDocumentWindows(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const zafAppBase* app = GetAppBase()) {
        for (const zafDocTarget* document : app->GetDocumentList())
            zafWindowIterator(*document).SendToAll(message, wParam, lParam);
    }
}

void zafMainFrameBase::OnWinIniChange(const char* section) {
    Default();
    // Held to the end of the function, so it spans the forwarding too. The refresh comes first, so
    // that windows reacting to the message find the new colours and fonts already in place.
    const zafDrawingResourceLock use;
    zafDrawingResources::Refresh();
    ForwardToDocumentWindows(WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(section));
}

void zafMainFrameBase::OnSysColorChange() {
    Default();
    const zafDrawingResourceLock use;
    zafDrawingResources::Refresh();
    ForwardToDocumentWindows(WM_SYSCOLORCHANGE, 0, 0);
}

// FALSE stops the shutdown or the closing. Without an active document, without its file access or
// with nothing to store, the answer is TRUE.
BOOL zafMainFrameBase::OnQueryEndSession() {
    if (!CFrameWnd::OnQueryEndSession())
        return FALSE;
    zafAppBase* app = GetAppBase();
    zafDocTarget* document = app ? app->GetActiveDocument() : nullptr;
    zafDocumentFileIO* fileIO = document ? document->GetFileIO() : nullptr;
    if (!fileIO || !document->QueryStore())
        return TRUE;
    // A minimized frame is restored before the save starts, since the user may have to answer
    // there.
    if (IsIconic())
        ShowWindow(SW_RESTORE);
    zccStatus status = kStatusOk;
    // Both must agree: SaveModified can give its consent and still leave an error in status, which
    // also keeps the program open.
    return fileIO->SaveModified(status, *document) && status == kStatusOk;
}

// The question comes before anything is torn down, so a refusal leaves all documents open.
void zafMainFrameBase::OnClose() {
    if (!OnQueryEndSession())
        return;
    if (zafAppBase* app = GetAppBase())
        app->CloseAllDocuments();
    CFrameWnd::OnClose();
}

void zafMainFrameBase::OnEnterIdle(UINT why, CWnd* who) {
    Default();
    if (why == MSGF_DIALOGBOX && who && ::IsWindow(who->GetSafeHwnd()))
        who->SendMessage(kMsgIdleDialog);
}

// Closes the active child again and again. A non-zero answer, or the same window being active
// afterwards, means that it refused; without these two exits the loop would never end.
void zafMainFrameBase::OnCloseAll() {
    while (CMDIChildWnd* child = MDIGetActive()) {
        const HWND before = child->GetSafeHwnd();
        if (child->SendMessage(WM_CLOSE) != 0)
            break;
        const CMDIChildWnd* after = MDIGetActive();
        if (after && after->GetSafeHwnd() == before)
            break;
    }
}

void zafMainFrameBase::OnUpdateCloseAll(CCmdUI* item) {
    item->Enable(MDIGetActive() != nullptr);
}

BEGIN_MESSAGE_MAP(zafMainFrame, zafMainFrameBase)
    ON_WM_ENTERIDLE()
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

zafMainFrame::zafMainFrame(BOOL formFramesMaximized) {
    SetFormFramesMaximized(formFramesMaximized);
}

zafMainFrame::~zafMainFrame() {
    if (m_icon)
        DestroyIcon(m_icon);
}

zccString zafMainFrame::GetTitle() {
    zccString title = zafMainFrameBase::GetTitle();
    const zafDocTarget* document = FindDocumentTarget();
    const zccString file = document ? document->GetFileTitle() : zccString();
    // Without a document, or with one that has no file title, the plain program title is used.
    if (file.Length() == 0)
        return title;
    std::string caption = zccResString(kIdsCaption).CStr();
    for (const auto& [marker, text] : {std::pair{std::string("%1"), std::string(file.CStr())},
                                       std::pair{std::string("%2"), std::string(title.CStr())}}) {
        // Replaces the first occurrence of a marker and tolerates its absence. A caption "%2 - %1"
        // with title "Main" and file "Smith" becomes "Main - Smith".
        if (const size_t at = caption.find(marker); at != std::string::npos)
            caption.replace(at, marker.size(), text);
    }
    return caption.c_str();
}

// The rectangle passed in is ignored; GetInitialRect works out the place instead. A window class
// is registered only when the caller names none.
BOOL zafMainFrame::LoadFrame(UINT titleId, UINT menuId, DWORD style, const RECT&, LPCSTR className) {
    if (!className) {
        m_icon = LoadIcon(GetProgramInstance(), MAKEINTRESOURCE(kIdProgramIcon));
        WNDCLASS frameClass{};
        frameClass.style = CS_DBLCLKS;
        frameClass.lpfnWndProc = AfxWndProc;
        frameClass.hInstance = GetProgramInstance();
        frameClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        frameClass.hIcon = m_icon;
        m_className = zccResString(kIdsFrameClass).CStr();
        frameClass.lpszClassName = m_className;
        m_classRegistered = RegisterClass(&frameClass) != 0;
        // After a failed registration the name is null, and the frame is created with the default
        // class.
        className = m_classRegistered ? static_cast<LPCSTR>(m_className) : nullptr;
    }
    CRect rect;
    // Must run before the style is passed on, because it may add WS_MAXIMIZE to it.
    GetInitialRect(style, rect);
    return zafMainFrameBase::LoadFrame(titleId, menuId, style | WS_HSCROLL | WS_VSCROLL, rect, className);
}

// Centres a frame with room for 640 by 480 inside the screen less 5 pixels on each side. On 1024
// by 768 the work area is 1014 by 758; a frame 648 wide gets left = 5 + 183 = 188. Its height
// would be 648 * 5 / 4 = 810 and is cut to 758.
BOOL zafMainFrame::GetInitialRect(DWORD& style, CRect& rect) {
    CRect work(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    work.InflateRect(-kWorkAreaInset, -kWorkAreaInset);
    // A 640 by 480 screen leaves 630 by 470, so the frame starts maximized. The show command is
    // changed only if it was the normal one; a start as an icon stays that.
    if (work.Width() <= kSmallScreenWidth || work.Height() <= kSmallScreenHeight) {
        style |= WS_MAXIMIZE;
        if (CWinApp* app = AfxGetApp(); app && app->m_nCmdShow == SW_SHOWNORMAL)
            app->m_nCmdShow = SW_SHOWMAXIMIZED;
    }
    CRect frame(0, 0, kSmallScreenWidth, kSmallScreenHeight);
    AdjustWindowRect(&frame, style, TRUE);
    const int width = frame.Width();
    rect.left = work.left + std::max(0, (work.Width() - width) / 2);
    rect.right = rect.left + width;
    if (frame.Height() < work.Height()) {
        const int height = std::min(std::max(frame.Height(), width * 5 / 4), work.Height());
        rect.top = work.top + std::max(0, (work.Height() - height) / 2);
        rect.bottom = rect.top + height;
    } else {
        rect.top = work.top;
        rect.bottom = work.bottom;
    }
    return TRUE;
}

BOOL zafMainFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    // A non-null info only asks who would handle the command, so nothing may be carried out then.
    if (code == CN_COMMAND && !info) {
        if (id == kCmdCascade) {
            SetFormFramesMaximized(FALSE);
            CascadeChildren();
            return TRUE;
        }
        // Tiling only clears the flag here; the command itself goes on along the normal route.
        if (id == kCmdTileHorizontal || id == kCmdTileVertical)
            SetFormFramesMaximized(FALSE);
    }
    return zafMainFrameBase::OnCmdMsg(id, code, extra, info);
}

// Stacks the children at the left edge, each one title bar lower than the one before and reaching
// down to the bottom of the client area.
void zafMainFrame::CascadeChildren() {
    BOOL maximized = FALSE;
    // A maximized child has to be restored first, as it would otherwise keep covering the others.
    if (CMDIChildWnd* active = MDIGetActive(&maximized); active && maximized)
        MDIRestore(active);
    CRect client;
    ::GetClientRect(m_hWndMDIClient, &client);
    const int width = std::min<int>(client.Width(), kSmallScreenWidth);
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    // Offsets use the upper half of the area only. With a height of 600 and a step of 27 there are
    // 22 / 2 = 11 rows, and the twelfth window starts at the top again. Zero rows puts all at the
    // top, which also avoids a division by zero below.
    const int rows = step > 0 ? client.Height() / step / 2 : 0;
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    int n = 0;
    // GetWindow lists the topmost child first. Going backwards gives it the last and lowest place,
    // so the title bars behind it stay visible.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (::IsIconic(*child))
            continue;
        const int top = (rows >= 1 ? (n % rows) * step : 0) + GetSystemMetrics(SM_CYFRAME);
        ::MoveWindow(*child, client.left, top, width, client.bottom - top, TRUE);
        // Counts placed windows only, so an icon leaves no gap in the cascade.
        ++n;
    }
}

void zafMainFrame::OnEnterIdle(UINT why, CWnd* who) {
    zafMainFrameBase::OnEnterIdle(why, who);
    const bool fromMenu = why == MSGF_MENU;
    const bool fromDialog = why == MSGF_DIALOGBOX && who && who->IsWindowVisible();
    const zfsCalcServices* manager = GetRecalcServices();
    // Idle time counts only in a menu or a visible dialog, and only while work is pending.
    if (!(fromMenu || fromDialog) || !manager || manager->GetPendingCount() == 0)
        return;
    zccStatus status = kStatusOk;
    const zafDocumentApp* app = GetDocumentApp();
    // The conditions are tested anew before each step, so a key press or a raised busy counter
    // stops the run after the current step at the latest. A failure ends it too.
    while (app && app->IsNotBusy() && !IsInputWaiting() && RecalcIdleStep(status, FALSE) && status == kStatusOk) {
    }
}

BEGIN_MESSAGE_MAP(zafFileDropFrame, zafMainFrame)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

int zafFileDropFrame::OnCreate(CREATESTRUCT* creation) {
    const int result = zafMainFrameBase::OnCreate(creation);
    // Drops are accepted only once the frame has been created successfully.
    if (result >= 0)
        DragAcceptFiles(TRUE);
    return result;
}

void zafFileDropFrame::OnDestroy() {
    DragAcceptFiles(FALSE);
    zafMainFrameBase::OnDestroy();
}

void zafFileDropFrame::OnDropFiles(HDROP drop) {
    // This index asks for the number of files instead of a name.
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    zafAppBase* app = GetAppBase();
    auto* fileIO = app ? dynamic_cast<zafDocumentFileIO*>(app->GetTargetList().Find(kFileIOTargetName)) : nullptr;
    if (count > 0 && fileIO) {
        // The length comes without the closing zero, hence the extra byte; the resize below cuts
        // the string back to the name.
        std::string first(DragQueryFile(drop, 0, nullptr, 0) + 1, '\0');
        DragQueryFile(drop, 0, first.data(), static_cast<UINT>(first.size()));
        first.resize(first.find('\0'));
        bool go = true;
        // Only the first file is ever opened. With several, the user is told its name and can
        // cancel.
        if (count > 1) {
            std::string text = zccResString(kIdsSeveralFiles).CStr();
            if (const size_t at = text.find("%1"); at != std::string::npos)
                text.replace(at, 2, first);
            zafMessageBox box(text.c_str(), kSeveralFilesStyle);
            go = box.DoModal(this) == IDOK;
        }
        // The open reports its own failure.
        if (go)
            fileIO->OpenPath(first.c_str());
    }
    // Reached on every path, whether or not a file was opened, because the drop handle has to be
    // released.
    DragFinish(drop);
}

BEGIN_MESSAGE_MAP(zafAppMainFrame, zafFileDropFrame)
END_MESSAGE_MAP()

namespace {

constexpr int kFixedBand = 30;

int MdiChildCount(HWND client) {
    int count = 0;
    for (HWND child = ::GetWindow(client, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ++count;
    return count;
}

} // namespace

BOOL zafAppMainFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    // Once the fixed window is gone, commands fall through to the ordinary arranging and closing.
    const bool fixed = m_fixedWindow && ::IsWindow(m_fixedWindow->GetSafeHwnd());
    if (fixed && code == CN_UPDATE_COMMAND_UI && extra) {
        auto* item = static_cast<CCmdUI*>(extra);
        // Relies on the arrange, cascade and tile ids lying in one unbroken run.
        if (id >= kCmdArrangeIcons && id <= kCmdTileVertical) {
            OnUpdateArrange(item);
            return TRUE;
        }
        if (id == kCmdCloseAll) {
            OnUpdateCloseAllButFixed(item);
            return TRUE;
        }
    }
    if (fixed && code == CN_COMMAND && !info) {
        if (id == kCmdCascade || id == kCmdTileHorizontal || id == kCmdTileVertical) {
            SetFormFramesMaximized(FALSE);
            ArrangeAroundFixed(id == kCmdCascade, kFixedBand);
            return TRUE;
        }
        if (id == kCmdCloseAll) {
            OnCloseAllButFixed();
            return TRUE;
        }
    }
    return zafFileDropFrame::OnCmdMsg(id, code, extra, info);
}

void zafAppMainFrame::OnUpdateArrange(CCmdUI* item) {
    // The fixed window is counted as well, so two children mean that at least one other is there
    // to arrange.
    item->Enable(MdiChildCount(m_hWndMDIClient) >= 2);
}

void zafAppMainFrame::OnUpdateCloseAllButFixed(CCmdUI* item) {
    item->Enable(MdiChildCount(m_hWndMDIClient) >= 2);
}

void zafAppMainFrame::OnCloseAllButFixed() {
    while (CMDIChildWnd* child = MDIGetActive()) {
        if (child->GetSafeHwnd() == m_fixedWindow->GetSafeHwnd())
            break;
        const HWND before = child->GetSafeHwnd();
        child->SendMessage(WM_CLOSE);
        const CMDIChildWnd* after = MDIGetActive();
        // The child that was asked to close is still active and so has refused; going on would ask
        // it forever.
        if (after && after->GetSafeHwnd() == before)
            break;
    }
}

// Lets Windows arrange the children in a client area that is shortened for the moment, then
// restores the area and moves the children to the screen positions they had. Arranged at y = 0
// with a band of 30, a child ends at y = 30, and the band above stays free for the fixed window.
void zafAppMainFrame::ArrangeAroundFixed(bool cascade, int top) {
    CRect client;
    ::GetWindowRect(m_hWndMDIClient, &client);
    ScreenToClient(&client);
    // Hides the intermediate positions; the RedrawWindow at the end paints the result in one go.
    SetRedraw(FALSE);
    ::MoveWindow(m_hWndMDIClient, client.left, client.top + top, client.Width(), client.Height() - top, FALSE);
    // MDITILE_SKIPDISABLED passes over disabled children, so the fixed window is disabled just for
    // the duration of the message.
    m_fixedWindow->EnableWindow(FALSE);
    ::SendMessage(m_hWndMDIClient, cascade ? WM_MDICASCADE : WM_MDITILE, MDITILE_SKIPDISABLED, 0);
    m_fixedWindow->EnableWindow(TRUE);
    // Screen positions must be noted before the client area moves back, since the children move
    // along with it.
    std::vector<std::pair<HWND, CRect>> places;
    for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect place;
        ::GetWindowRect(child, &place);
        places.emplace_back(child, place);
    }
    ::MoveWindow(m_hWndMDIClient, client.left, client.top, client.Width(), client.Height(), FALSE);
    SetRedraw(TRUE);
    for (auto& [child, place] : places) {
        // The fixed window was not arranged and returns to its place together with the client
        // area.
        if (child == m_fixedWindow->GetSafeHwnd())
            continue;
        CRect inClient = place;
        ::ScreenToClient(m_hWndMDIClient, reinterpret_cast<POINT*>(&inClient.left));
        ::ScreenToClient(m_hWndMDIClient, reinterpret_cast<POINT*>(&inClient.right));
        ::MoveWindow(child, inClient.left, inClient.top, inClient.Width(), inClient.Height(), TRUE);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}
