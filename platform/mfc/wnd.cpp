#include "platform/mfc/wnd.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/scopedvalue.h"
#include "platform/mfc/dataexchange.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/winapp.h"

#include <set>
#include <utility>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_ENTERIDLE()
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
END_MESSAGE_MAP()

namespace {

MSG s_currentMessage;

// The window whose controls are being filled or read; what they notify meanwhile is no doing of the user's.
HWND s_exchangingWindow = nullptr;

// Asks whether a command is enabled without touching any item.
class EnableProbe : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int) override {}
    void SetText(LPCSTR) override {}

    bool enabled = true;
};

} // namespace

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* object = CWnd::FromHandlePermanent(window);
    if (!object)
        return DefWindowProc(window, message, wParam, lParam);
    const ScopedValue current(s_currentMessage, MSG{window, message, wParam, lParam, 0, {}});
    // No framework exception may unwind through the window manager.
    TRY {
        return object->WindowProc(message, wParam, lParam);
    }
    CATCH(CException, error) {
        if (message == WM_CREATE)
            return -1;
        if (message == WM_PAINT)
            ValidateRect(window, nullptr);
        else if (!dynamic_cast<CUserException*>(error))
            AfxMessageBox("Der Befehl konnte nicht ausgeführt werden."_ansi, MB_ICONSTOP);
    }
    END_CATCH
    return 0;
}

LPCSTR AfxRegisterWndClass(UINT style, HCURSOR cursor, HBRUSH background, HICON icon, LPCSTR name) {
    static std::set<std::string> names;
    std::string made = "Afx:" + std::to_string(style);
    for (uintptr_t part : {HandleNumber(cursor), HandleNumber(background), HandleNumber(icon)})
        made += ':' + std::to_string(part);
    name = names.insert(name ? name : made).first->c_str();
    if (WNDCLASS windowClass; !GetClassInfo(AfxGetInstanceHandle(), name, &windowClass)) {
        windowClass = {style, AfxWndProc, 0, 0, AfxGetInstanceHandle(), icon, cursor, background, nullptr, name};
        if (!RegisterClass(&windowClass))
            throw CResourceException();
    }
    return name;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, const CWnd* owner, const RECT* noDismiss) const {
    return ::TrackPopupMenu(m_handle, flags, x, y, 0, SafeHandle(owner), noDismiss);
}

CWnd::CreationHook::CreationHook(CWnd* object)
    : m_object(object), m_outer(std::exchange(s_innermost, this)), m_hook(SetWindowsHookEx(WH_CBT, Watch)) {}

CWnd::CreationHook::~CreationHook() {
    UnhookWindowsHookEx(m_hook);
    s_innermost = m_outer;
}

LRESULT CWnd::CreationHook::Watch(int code, WPARAM wParam, LPARAM) {
    if (code == HCBT_CREATEWND && !std::exchange(s_innermost->m_attached, true))
        s_innermost->m_object->SubclassWindow(HandleFromNumber<HWND>(wParam));
    return 0;
}

bool CWnd::CreationHook::IsCreating(const CWnd* object) {
    const CreationHook* hook = s_innermost;
    while (hook && hook->m_object != object)
        hook = hook->m_outer;
    return hook != nullptr;
}

CWnd::~CWnd() {
    if (m_hWnd)
        CWnd::DestroyWindow();
    // An object that is deleted while its window is already being destroyed never sees WM_NCDESTROY.
    Detach();
}

BOOL CWnd::Attach(HWND window) {
    if (m_hWnd || !IsWindow(window) || FromHandlePermanent(window))
        return FALSE;
    Map::Add(m_hWnd = window, this);
    return TRUE;
}

HWND CWnd::Detach() {
    if (m_superProcedure && GetWindowLong(m_hWnd, GWL_WNDPROC) == reinterpret_cast<LPARAM>(AfxWndProc))
        ::SubclassWindow(m_hWnd, m_superProcedure);
    m_superProcedure = nullptr;
    Map::Remove(m_hWnd, this);
    return std::exchange(m_hWnd, nullptr);
}

BOOL CWnd::SubclassWindow(HWND window) {
    if (!Attach(window))
        return FALSE;
    const WNDPROC before = ::SubclassWindow(window, AfxWndProc);
    m_superProcedure = before == AfxWndProc ? nullptr : before;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, const CWnd* parent) {
    return SubclassWindow(::GetDlgItem(SafeHandle(parent), static_cast<int>(id)));
}

BOOL CWnd::Create(LPCSTR className, LPCSTR text, DWORD style, const RECT& rect, const CWnd* parent, UINT id) {
    return CreateEx(0, className, text, style | WS_CHILD, rect.left, rect.top, RectWidth(rect), RectHeight(rect),
                    SafeHandle(parent), ChildId(static_cast<int>(id)));
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR text, DWORD style, int x, int y, int width, int height,
                    HWND parent, HMENU menuOrId, void* parameter) {
    if (m_hWnd)
        return FALSE;
    CREATESTRUCT c{parameter, AfxGetInstanceHandle(), menuOrId, parent, height, width, y, x, style, text, className,
                   exStyle};
    if (!PreCreateWindow(c))
        return FALSE;
    const CreationHook hook(this);
    return CreateWindowEx(c.dwExStyle, c.lpszClass, c.lpszName, c.style, c.x, c.y, c.cx, c.cy, c.hwndParent, c.hMenu,
                          c.hInstance, c.lpCreateParams) != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& creation) {
    if (!creation.lpszClass)
        creation.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                                                 nullptr, nullptr, "AfxWnd");
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    const HWND window = m_hWnd;
    const BOOL destroyed = ::DestroyWindow(window);
    // Only an object that was merely attached is still there to be told; any other may have deleted itself.
    if (CWnd* attached = FromHandlePermanent(window); attached && !IsWindow(window))
        attached->Detach();
    return destroyed;
}

void CWnd::OnNcDestroy() {
    if (CWinApp* application = AfxGetApp(); application && application->m_pMainWnd == this) {
        application->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    Default();
    Detach();
    if (!CreationHook::IsCreating(this))
        PostNcDestroy();
}

void CWnd::OnEnterIdle(UINT loop, CWnd* waiting) {
    const HWND above = GetStyle() & WS_CHILD ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    ::SendMessage(above, WM_ENTERIDLE, loop, HandleNumber(SafeHandle(waiting)));
}

const MSG* CWnd::GetCurrentMessage() {
    return &s_currentMessage;
}

LRESULT CWnd::Default() {
    CWnd* object = FromHandlePermanent(s_currentMessage.hwnd);
    return object ? object->DefWindowProc(s_currentMessage.message, s_currentMessage.wParam, s_currentMessage.lParam)
                  : 0;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProc(m_superProcedure ? m_superProcedure : ::DefWindowProc, m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam) ? 1 : DefWindowProc(message, wParam, lParam);
    const MessageMapEntry* entry = GetMessageMap().Find(message);
    return entry ? entry->handler(*this, wParam, lParam) : DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const HWND control = HandleFromNumber<HWND>(LOWORD(lParam));
    if (!control) {
        // An accelerator or a posted command has not been through the update of a menu.
        EnableProbe probe;
        probe.m_nID = id;
        probe.DoUpdate(this, FALSE);
        return !probe.enabled || OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    }
    if (s_exchangingWindow == m_hWnd)
        return TRUE;
    LRESULT ignored = 0;
    if (CWnd* child = FromHandlePermanent(control); child && child->OnChildNotify(WM_COMMAND, wParam, lParam, &ignored))
        return TRUE;
    return OnCmdMsg(id, HIWORD(lParam), nullptr, nullptr);
}

LRESULT CWnd::Reflect(HWND control) {
    CWnd* child = FromHandlePermanent(control);
    LRESULT result = 0;
    if (child && child != this &&
        child->OnChildNotify(s_currentMessage.message, s_currentMessage.wParam, s_currentMessage.lParam, &result))
        return result;
    return Default();
}

BOOL CWnd::WalkPreTranslateTree(HWND last, MSG* message) {
    for (HWND window = message->hwnd; window; window = window == last ? nullptr : ::GetParent(window)) {
        if (CWnd* object = FromHandlePermanent(window); object && object->PreTranslateMessage(message))
            return TRUE;
    }
    return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam) const {
    for (std::vector<HWND> pending = m_hWnd ? GetChildWindows(m_hWnd) : std::vector<HWND>(); !pending.empty();) {
        const HWND child = pending.back();
        pending.pop_back();
        ::SendMessage(child, message, wParam, lParam);
        const std::vector<HWND> below = GetChildWindows(child);
        pending.insert(pending.end(), below.begin(), below.end());
    }
}

CFrameWnd* CWnd::GetParentFrame() const {
    for (HWND window = ::GetParent(m_hWnd); window; window = ::GetParent(window)) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(window)))
            return frame;
    }
    return nullptr;
}

void CWnd::CalcWindowRect(RECT* clientRect) {
    AdjustWindowRectEx(clientRect, GetStyle(), FALSE, static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_EXSTYLE)));
}

void CWnd::CenterWindow(const CWnd* over) const {
    const HWND parent = GetStyle() & WS_CHILD ? ::GetParent(m_hWnd) : nullptr;
    const CRect limits = ::GetClientRect(parent ? parent : GetDesktopWindow());
    const HWND anchor = over ? over->m_hWnd : parent ? nullptr : ::GetWindow(m_hWnd, GW_OWNER);
    CRect area = limits;
    if (::IsWindowVisible(anchor) && !::IsIconic(anchor)) {
        area = ::GetWindowRect(anchor);
        if (parent)
            ::ScreenToClient(parent, &area);
    }
    const CSize size = CRect(GetWindowRect()).Size();
    const int x = std::max(0, std::min((area.left + area.right - size.cx) / 2, limits.right - size.cx));
    const int y = std::max(0, std::min((area.top + area.bottom - size.cy) / 2, limits.bottom - size.cy));
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::RepositionBars(UINT first, UINT last, UINT restId, RepositionMode mode, RECT* rest) const {
    AFX_SIZEPARENTPARAMS layout{GetClientRect(), mode == reposQuery};
    for (HWND child : GetChildWindows(m_hWnd)) {
        const UINT id = LOWORD(::GetDlgCtrlID(child));
        if (id != restId && id >= first && id <= last)
            ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (mode == reposQuery)
        *rest = layout.rect;
    else if (const CWnd* pane = GetDlgItem(static_cast<int>(restId)))
        pane->MoveWindow(&layout.rect);
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
    for (int id = firstId; id <= lastId; ++id) {
        if (IsDlgButtonChecked(id))
            return id;
    }
    return 0;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    const ScopedValue exchanging(s_exchangingWindow, m_hWnd);
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CWnd::UpdateDialogControls(CCmdTarget* target, BOOL disableWithoutHandler) {
    for (HWND child : GetChildWindows(m_hWnd)) {
        CCmdUI control;
        control.m_nID = LOWORD(::GetDlgCtrlID(child));
        control.m_pOther = FromHandle(child);
        const bool pushes = ::SendMessage(child, WM_GETDLGCODE) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
        control.DoUpdate(target, disableWithoutHandler && pushes);
    }
}
