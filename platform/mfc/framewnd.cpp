#include "platform/mfc/framewnd.h"

#include "platform/kernel/scopedvalue.h"
#include "platform/mfc/winapp.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_QUERYENDSESSION()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_SETCURSOR()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_SIZE()
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

constexpr UINT kMenuClosed = 0xFFFF;

LPCSTR FrameClass(HICON icon) {
    return AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), SysColorBackground(COLOR_WINDOW), icon);
}

} // namespace

CSize CFrameWnd::CreationSize(const RECT& rect) {
    return rect == rectDefault ? CSize(CW_USEDEFAULT, CW_USEDEFAULT) : CRect(rect).Size();
}

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, const CWnd* parent,
                       LPCSTR menuName, DWORD exStyle) {
    const HMENU menu = menuName ? LoadMenu(AfxGetResourceHandle(), menuName) : nullptr;
    if (menuName && !menu)
        return FALSE;
    const CSize size = CreationSize(rect);
    if (CreateEx(exStyle, className, title, style, rect.left, rect.top, size.cx, size.cy, SafeHandle(parent), menu))
        return TRUE;
    DestroyMenu(menu);
    return FALSE;
}

BOOL CFrameWnd::LoadFrame(UINT id, DWORD style, const CWnd* parent) {
    const LPCSTR name = MAKEINTRESOURCE(LOWORD(id));
    CString title;
    title.LoadString(id);
    m_nIDHelp = id;
    LoadAccelTable(name);
    return Create(FrameClass(LoadIcon(AfxGetResourceHandle(), name)), title, style, rectDefault, parent, name);
}

BOOL CFrameWnd::LoadAccelTable(LPCSTR name) {
    m_hAccelTable = LoadAccelerators(AfxGetResourceHandle(), name);
    return m_hAccelTable != nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& creation) {
    if (!creation.lpszClass)
        creation.lpszClass = FrameClass(nullptr);
    return TRUE;
}

int CFrameWnd::OnCreate(CREATESTRUCT* creation) {
    if (CWnd::OnCreate(creation) == -1 || !OnCreateClient(creation))
        return -1;
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

void CFrameWnd::RecalcLayout() {
    if (m_layingOut)
        return;
    const ScopedValue layingOut(m_layingOut, true);
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
}

void CFrameWnd::OnSize(UINT kind, int width, int height) {
    CWnd::OnSize(kind, width, height);
    if (kind != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::ActivateFrame(int show) {
    if (show == -1)
        show = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(show);
    if (show != SW_HIDE && show != SW_MINIMIZE && show != SW_SHOWNA && show != SW_SHOWNOACTIVATE &&
        show != SW_SHOWMINNOACTIVE)
        GetLastActivePopup()->BringWindowToTop();
}

void CFrameWnd::OnSetFocus(CWnd* previous) {
    if (const CWnd* view = GetActiveView())
        view->SetFocus();
    else
        CWnd::OnSetFocus(previous);
}

BOOL CFrameWnd::OnSetCursor(CWnd* window, UINT hit, UINT message) {
    if (!AfxGetApp() || !AfxGetApp()->IsWaiting())
        return CWnd::OnSetCursor(window, hit, message);
    RestoreWaitCursor();
    return TRUE;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    if (CWnd* view = GetActiveView(); view && view->OnCmdMsg(id, code, extra, info))
        return TRUE;
    return CWnd::OnCmdMsg(id, code, extra, info) || (AfxGetApp() && AfxGetApp()->OnCmdMsg(id, code, extra, info));
}

BOOL CFrameWnd::PreTranslateMessage(MSG* message) {
    return m_hAccelTable && IsWindowEnabled() && TranslateAccelerator(m_hWnd, m_hAccelTable, message);
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL isSystemMenu) {
    if (!isSystemMenu)
        AfxUpdateMenu(*popup, this, m_bAutoMenuEnable);
}

void CFrameWnd::OnMenuSelect(UINT id, UINT flags, HMENU) {
    m_nIDTracking = flags == kMenuClosed ? AFX_IDS_IDLEMESSAGE : flags & (MF_POPUP | MF_SEPARATOR) ? 0 : id;
    SetMessageText(m_nIDTracking);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM id, LPARAM text) {
    CString message = reinterpret_cast<LPCSTR>(text);
    if (!text && id != 0)
        message.LoadString(static_cast<UINT>(id));
    if (const CWnd* bar = GetDlgItem(AFX_IDW_STATUS_BAR))
        bar->SetWindowText(message);
    return 0;
}

LRESULT CFrameWnd::OnCommandHelp(WPARAM, LPARAM context) {
    if (context == 0)
        context = m_nIDTracking != 0 && m_nIDTracking != AFX_IDS_IDLEMESSAGE ? HID_BASE_COMMAND + m_nIDTracking
                                                                             : OnHelpHitTest(0, 0);
    return AfxShowHelp(context);
}

void CFrameWnd::OnHelp() {
    AfxGetApp()->OnHelp();
}

void CFrameWnd::OnContextHelp() {
    AfxGetApp()->OnContextHelp();
}

BOOL CFrameWnd::OnBarCheck(UINT id) {
    const CWnd* bar = GetDlgItem(static_cast<int>(id));
    if (!bar)
        return FALSE;
    bar->ShowWindow(bar->GetStyle() & WS_VISIBLE ? SW_HIDE : SW_SHOWNA);
    RecalcLayout();
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* item) {
    if (const CWnd* bar = GetDlgItem(static_cast<int>(item->m_nID)))
        item->SetCheck((bar->GetStyle() & WS_VISIBLE) != 0);
    else
        item->ContinueRouting();
}

BOOL CMDIFrameWnd::OnCreateClient(CREATESTRUCT* creation) {
    // Scroll bars asked of the frame belong to the area that scrolls.
    const DWORD scrollBars = creation->style & (WS_HSCROLL | WS_VSCROLL);
    if (scrollBars)
        ShowScrollBar(SB_BOTH, FALSE);
    CLIENTCREATESTRUCT client{GetWindowMenuPopup(::GetMenu(m_hWnd)), AFX_IDM_FIRST_MDICHILD};
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES | scrollBars;
    m_hWndMDIClient = CreateWindow("MDICLIENT", "", style, 0, 0, 0, 0, m_hWnd, ChildId(AFX_IDW_PANE_FIRST),
                                   AfxGetInstanceHandle(), &client);
    return m_hWndMDIClient != nullptr;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU menuBar) {
    for (int position = GetMenuItemCount(menuBar); position-- > 0;) {
        const HMENU popup = GetSubMenu(menuBar, position);
        for (UINT id = ID_WINDOW_ARRANGE; popup && id <= ID_WINDOW_TILE_VERT; ++id) {
            if (GetMenuState(popup, id, MF_BYCOMMAND) != kNoMenuItem)
                return popup;
        }
    }
    return nullptr;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefFrameProc(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

// The default would spread the client over the bars.
void CMDIFrameWnd::OnSize(UINT kind, int, int) {
    if (kind != SIZE_MINIMIZED)
        RecalcLayout();
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
    const LRESULT active = ToClient(WM_MDIGETACTIVE);
    if (maximized)
        *maximized = HIWORD(active) != 0;
    return dynamic_cast<CMDIChildWnd*>(FromHandlePermanent(HandleFromNumber<HWND>(LOWORD(active))));
}

CMenu* CMDIFrameWnd::MDISetMenu(const CMenu* frameMenu, const CMenu* windowMenu) const {
    const LPARAM menus = MAKELPARAM(HandleNumber(SafeHandle(frameMenu)), HandleNumber(SafeHandle(windowMenu)));
    return CMenu::FromHandle(HandleFromNumber<HMENU>(LOWORD(ToClient(WM_MDISETMENU, FALSE, menus))));
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    CMDIChildWnd* child = MDIGetActive();
    return (child && child->OnCmdMsg(id, code, extra, info)) || CFrameWnd::OnCmdMsg(id, code, extra, info);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* message) {
    return CFrameWnd::PreTranslateMessage(message) ||
           (IsWindowEnabled() && TranslateMDISysAccel(m_hWndMDIClient, message));
}

LRESULT CMDIFrameWnd::OnCommandHelp(WPARAM wParam, LPARAM context) {
    const CMDIChildWnd* child = m_nIDTracking == 0 || m_nIDTracking == AFX_IDS_IDLEMESSAGE ? MDIGetActive() : nullptr;
    return (child && child->SendMessage(WM_COMMANDHELP, wParam, context)) || CFrameWnd::OnCommandHelp(wParam, context);
}

void CMDIFrameWnd::OnMDIWindowCmd(UINT id) {
    if (id == ID_WINDOW_ARRANGE)
        MDIIconArrange();
    else if (id == ID_WINDOW_CASCADE)
        MDICascade();
    else
        MDITile(id == ID_WINDOW_TILE_HORZ ? MDITILE_HORIZONTAL : MDITILE_VERTICAL);
}

BOOL CMDIChildWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, const CMDIFrameWnd* parent) {
    if (!parent)
        parent = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    const HWND client = parent ? parent->m_hWndMDIClient : nullptr;
    const CSize size = CreationSize(rect);
    CREATESTRUCT c{
        nullptr,  AfxGetInstanceHandle(), nullptr, client, size.cy, size.cx, rect.top, rect.left, style, title,
        className};
    if (!PreCreateWindow(c))
        return FALSE;
    MDICREATESTRUCT child{c.lpszClass, c.lpszName, c.hInstance, c.x, c.y, c.cx, c.cy, c.style};
    const CreationHook hook(this);
    return ::SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&child)) != 0;
}

void CMDIChildWnd::ActivateFrame(int show) {
    BOOL maximized = FALSE;
    if (show == -1 && (GetStyle() & WS_MAXIMIZEBOX) && GetMDIFrame()->MDIGetActive(&maximized) && maximized)
        show = SW_SHOWMAXIMIZED;
    CFrameWnd::ActivateFrame(show);
    if (show != SW_HIDE && show != SW_MINIMIZE)
        MDIActivate();
}

BOOL CMDIChildWnd::DestroyWindow() {
    const HWND window = m_hWnd;
    ::SendMessage(::GetParent(window), WM_MDIDESTROY, HandleNumber(window));
    return window && !IsWindow(window);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    CWnd* view = GetActiveView();
    return (view && view->OnCmdMsg(id, code, extra, info)) || CWnd::OnCmdMsg(id, code, extra, info);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefMDIChildProc(m_hWnd, message, wParam, lParam);
}

// The default makes a child that gets the focus the active one.
void CMDIChildWnd::OnSetFocus(CWnd*) {
    Default();
    if (const CWnd* view = GetActiveView())
        view->SetFocus();
}
