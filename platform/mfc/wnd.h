#pragma once

#include "platform/mfc/cmdtarget.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/menu.h"
#include "platform/mfc/wndmessages.h"
#include "platform/win/dialog.h"
#include "platform/win/win.h"

class CDataExchange;
class CFrameWnd;

// What WM_SIZEPARENT carries: the space still free, from which a bar takes its strip. Only a query moves nothing.
struct AFX_SIZEPARENTPARAMS {
    RECT rect;
    bool query = false;
};

// A window. The object may outlive its window; destroying the object destroys a window that is still attached.
class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    enum RepositionMode { reposDefault, reposQuery };

    ~CWnd() override;

    static CWnd* FromHandle(HWND window) { return Map::Find(window); }
    static CWnd* FromHandlePermanent(HWND window) { return Map::FindPermanent(window); }
    HWND GetSafeHwnd() const { return m_hWnd; }
    HWND GetSafeHandle() const { return m_hWnd; }
    BOOL Attach(HWND window);
    HWND Detach();
    void Borrow(HWND window) { m_hWnd = window; }
    // Attaches an existing window and leads its messages through this object's map.
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, const CWnd* parent);

    // A null class is the framework's plain one. After any failed creation PostNcDestroy has not run, so an object
    // that would delete itself is still its maker's to delete.
    BOOL Create(LPCSTR className, LPCSTR text, DWORD style, const RECT& rect, const CWnd* parent, UINT id);
    BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR text, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, void* parameter = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& creation);
    virtual BOOL DestroyWindow();
    // Sees a message of the queue before it is dispatched, and says whether it took it.
    virtual BOOL PreTranslateMessage(MSG*) { return FALSE; }
    // Offers the message to its window and then to each parent up to `last`; a null `last` means all.
    static BOOL WalkPreTranslateTree(HWND last, MSG* message);
    // Sees what its parent is told about it first: commands, owner-draw and colour messages.
    virtual BOOL OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
    virtual void CalcWindowRect(RECT* clientRect);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessage(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return m_hWnd && ::PostMessage(m_hWnd, message, wParam, lParam);
    }
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    static const MSG* GetCurrentMessage();

    DWORD GetStyle() const { return GetWindowStyle(m_hWnd); }
    CString GetWindowText() const { return ::GetWindowText(m_hWnd); }
    void GetWindowText(CString& text) const { text = GetWindowText(); }
    int GetWindowText(LPSTR buffer, int size) const { return ::GetWindowText(m_hWnd, buffer, size); }
    CFont* GetFont() const { return CFont::FromHandle(HandleFromNumber<HFONT>(SendMessage(WM_GETFONT))); }
    void SetFont(const CFont* font, BOOL redraw = TRUE) const {
        SendMessage(WM_SETFONT, HandleNumber(SafeHandle(font)), redraw);
    }
    CMenu* GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
    BOOL SetMenu(const CMenu* menu) const { return ::SetMenu(m_hWnd, SafeHandle(menu)); }
    CMenu* GetSystemMenu(BOOL revert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert)); }
    virtual BOOL ShowWindow(int command) const { return ::ShowWindow(m_hWnd, command); }
    BOOL EnableWindow(BOOL enable = TRUE) const { return ::EnableWindow(m_hWnd, enable); }

    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* SetParent(const CWnd* parent) const { return FromHandle(::SetParent(m_hWnd, SafeHandle(parent))); }
    CWnd* GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
    CWnd* GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
    CWnd* GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
    CFrameWnd* GetParentFrame() const;
    BOOL IsChild(const CWnd* window) const { return ::IsChild(m_hWnd, SafeHandle(window)); }

    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    CWnd* SetFocus() const { return FromHandle(::SetFocus(m_hWnd)); }
    CWnd* SetActiveWindow() const { return FromHandle(::SetActiveWindow(m_hWnd)); }
    CWnd* SetCapture() const { return FromHandle(::SetCapture(m_hWnd)); }

    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) const {
        ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    void MoveWindow(const RECT* rect, BOOL repaint = TRUE) const {
        MoveWindow(rect->left, rect->top, RectWidth(*rect), RectHeight(*rect), repaint);
    }
    // Over the given window, else its parent or owner, else the screen; it stays on the screen.
    void CenterWindow(const CWnd* over = nullptr) const;
    // Lets the bars among the children with ids from `first` to `last` take their strips, and gives the rest to the
    // child `restId`, or as a query to `rest`.
    void RepositionBars(UINT first, UINT last, UINT restId, RepositionMode mode = reposDefault,
                        RECT* rest = nullptr) const;

    void Invalidate(BOOL erase = TRUE) const { InvalidateRect(nullptr, erase); }
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE) const { ::InvalidateRect(m_hWnd, rect, erase); }
    BOOL RedrawWindow(const RECT* rect = nullptr, const CRgn* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) const {
        return ::RedrawWindow(m_hWnd, rect, SafeHandle(region), flags);
    }
    void SetRedraw(BOOL redraw = TRUE) const { SendMessage(WM_SETREDRAW, redraw); }
    void ScrollWindow(int dx, int dy, const RECT* scrolled = nullptr, const RECT* clip = nullptr) const {
        ::ScrollWindow(m_hWnd, dx, dy, scrolled, clip);
    }
    CDC* GetDC() const { return CDC::FromHandle(::GetDC(m_hWnd)); }
    int ReleaseDC(const CDC* dc) const { return ::ReleaseDC(m_hWnd, SafeHandle(dc)); }

    // GetDlgItem<CButton>(id) wraps a control that has no object of that class.
    template <typename Control = CWnd>
    Control* GetDlgItem(int id) const {
        return Map::Find<Control>(::GetDlgItem(m_hWnd, id));
    }
    CWnd* GetNextDlgTabItem(const CWnd* from, BOOL backwards = FALSE) const {
        return FromHandle(::GetNextDlgTabItem(m_hWnd, SafeHandle(from), backwards));
    }
    CWnd* GetNextDlgGroupItem(const CWnd* from, BOOL backwards = FALSE) const {
        return FromHandle(::GetNextDlgGroupItem(m_hWnd, SafeHandle(from), backwards));
    }
    // 0 when none of them is checked.
    int GetCheckedRadioButton(int firstId, int lastId) const;
    // Runs DoDataExchange; FALSE when an entry was refused.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    // Routes an update for every child; only push buttons are disabled for want of a handler.
    void UpdateDialogControls(CCmdTarget* target, BOOL disableWithoutHandler);

    AFX_FORWARD(m_hWnd, SetWindowText)
    AFX_FORWARD(m_hWnd, GetWindowTextLength)
    AFX_FORWARD(m_hWnd, IsWindowVisible)
    AFX_FORWARD(m_hWnd, IsWindowEnabled)
    AFX_FORWARD(m_hWnd, IsIconic)
    AFX_FORWARD(m_hWnd, IsZoomed)
    AFX_FORWARD(m_hWnd, SetWindowPos)
    AFX_FORWARD(m_hWnd, BringWindowToTop)
    AFX_FORWARD(m_hWnd, GetWindowRect)
    AFX_FORWARD(m_hWnd, GetClientRect)
    AFX_FORWARD(m_hWnd, ClientToScreen)
    AFX_FORWARD(m_hWnd, ScreenToClient)
    AFX_FORWARD(m_hWnd, ValidateRect)
    AFX_FORWARD(m_hWnd, UpdateWindow)
    AFX_FORWARD(m_hWnd, DrawMenuBar)
    AFX_FORWARD(m_hWnd, SetTimer)
    AFX_FORWARD(m_hWnd, KillTimer)
    AFX_FORWARD(m_hWnd, SetScrollPos)
    AFX_FORWARD(m_hWnd, GetScrollPos)
    AFX_FORWARD(m_hWnd, SetScrollRange)
    AFX_FORWARD(m_hWnd, GetScrollRange)
    AFX_FORWARD(m_hWnd, ShowScrollBar)
    AFX_FORWARD(m_hWnd, EnableScrollBar)
    AFX_FORWARD(m_hWnd, DragAcceptFiles)
    AFX_FORWARD(m_hWnd, GetDlgCtrlID)
    AFX_FORWARD(m_hWnd, IsDialogMessage)
    AFX_FORWARD(m_hWnd, SetDlgItemText)
    AFX_FORWARD(m_hWnd, GetDlgItemText)
    AFX_FORWARD(m_hWnd, SendDlgItemMessage)
    AFX_FORWARD(m_hWnd, CheckDlgButton)
    AFX_FORWARD(m_hWnd, IsDlgButtonChecked)
    AFX_FORWARD(m_hWnd, CheckRadioButton)

    HWND m_hWnd = nullptr;

protected:
    // While it lives, the next window that is created is attached to the object before its first message.
    class CreationHook {
    public:
        explicit CreationHook(CWnd* object);
        CreationHook(const CreationHook&) = delete;
        CreationHook& operator=(const CreationHook&) = delete;
        ~CreationHook();

        static bool IsCreating(const CWnd* object);

    private:
        static LRESULT Watch(int code, WPARAM wParam, LPARAM lParam);

        static inline CreationHook* s_innermost = nullptr;
        CWnd* m_object;
        bool m_attached = false;
        CreationHook* m_outer;
        HHOOK m_hook;
    };

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // The window is gone; an object that deletes itself does it here.
    virtual void PostNcDestroy() {}
    virtual void DoDataExchange(CDataExchange*) {}
    // Default processing of the message being handled, as it arrived. A handler may call it after its object has
    // deleted itself, when it does nothing.
    static LRESULT Default();

    // The handlers that the entries of wndmessages.h call; a derived class hides them with its own.
    int OnCreate(CREATESTRUCT*) { return static_cast<int>(Default()); }
    void OnDestroy() { Default(); }
    void OnNcDestroy();
    void OnClose() { Default(); }
    BOOL OnQueryEndSession() { return Default() != 0; }
    void OnMove(int, int) { Default(); }
    void OnSize(UINT, int, int) { Default(); }
    void OnShowWindow(BOOL, UINT) { Default(); }
    void OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
    void OnWindowPosChanging(WINDOWPOS*) { Default(); }
    void OnActivate(UINT, CWnd*, BOOL) { Default(); }
    void OnActivateApp(BOOL) { Default(); }
    void OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }
    BOOL OnNcActivate(BOOL) { return Default() != 0; }
    void OnSetFocus(CWnd*) { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    void OnCancelMode() { Default(); }
    void OnPaint() { Default(); }
    void OnNcPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return Default() != 0; }
    void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
    int OnNcHitTest(CPoint) { return static_cast<int>(Default()); }
    BOOL OnSetCursor(CWnd*, UINT, UINT) { return Default() != 0; }
    UINT OnGetDlgCode() { return static_cast<UINT>(Default()); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnKeyUp(UINT, UINT, UINT) { Default(); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnSysKeyDown(UINT, UINT, UINT) { Default(); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnRButtonDown(UINT, CPoint) { Default(); }
    void OnRButtonUp(UINT, CPoint) { Default(); }
    void OnNcMouseMove(UINT, CPoint) { Default(); }
    void OnNcLButtonDown(UINT, CPoint) { Default(); }
    void OnHScroll(UINT, int, CWnd*) { Default(); }
    void OnVScroll(UINT, int, CWnd*) { Default(); }
    void OnTimer(UINT) { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    void OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
    void OnMenuSelect(UINT, UINT, HMENU) { Default(); }
    // Goes on to the parent or owner, so that the main window hears of every menu and dialog that waits.
    void OnEnterIdle(UINT loop, CWnd* waiting);
    void OnDropFiles(HDROP) { Default(); }
    BOOL OnQueryNewPalette() { return Default() != 0; }
    void OnPaletteChanged(CWnd*) { Default(); }
    void OnSysColorChange() { Default(); }
    void OnWinIniChange(LPCSTR) { Default(); }
    int OnVKeyToItem(UINT, CWnd*, UINT) { return static_cast<int>(Default()); }
    // These go to the control's object first.
    HBRUSH OnCtlColor(CDC*, CWnd* control, UINT) { return HandleFromNumber<HBRUSH>(Reflect(SafeHandle(control))); }
    void OnDrawItem(int, DRAWITEMSTRUCT* item) { Reflect(item->CtlType == ODT_MENU ? nullptr : item->hwndItem); }
    void OnMeasureItem(int, MEASUREITEMSTRUCT* item) { Reflect(::GetDlgItem(m_hWnd, static_cast<int>(item->CtlID))); }
    int OnCompareItem(int, COMPAREITEMSTRUCT* item) { return static_cast<int>(Reflect(item->hwndItem)); }
    void OnDeleteItem(int, DELETEITEMSTRUCT* item) { Reflect(item->hwndItem); }

    DECLARE_MESSAGE_MAP()

private:
    using Map = HandleMap<HWND, CWnd>;
    friend LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    LRESULT Reflect(HWND control);

    WNDPROC m_superProcedure = nullptr;
};

// The window procedure for classes that the program registers itself.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the class unless it exists. Without a name, one is made from the arguments. Gives the name.
LPCSTR AfxRegisterWndClass(UINT style, HCURSOR cursor = nullptr, HBRUSH background = nullptr, HICON icon = nullptr,
                           LPCSTR name = nullptr);
