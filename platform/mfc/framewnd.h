#pragma once

#include "platform/mfc/wnd.h"

// A window with a menu, accelerators and control bars around one pane. It is made with new and deletes itself.
// Commands go to its active view, to itself, then to the application.
class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)

public:
    static constexpr CRect rectDefault{CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

    BOOL Create(LPCSTR className, LPCSTR title, DWORD style = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                const CWnd* parent = nullptr, LPCSTR menuName = nullptr, DWORD exStyle = 0);
    // Takes title, menu, icon and accelerators from the resources of one id.
    BOOL LoadFrame(UINT id, DWORD style = WS_OVERLAPPEDWINDOW, const CWnd* parent = nullptr);
    BOOL LoadAccelTable(LPCSTR name);

    virtual void RecalcLayout();
    // With -1, a hidden frame is shown and a minimised one restored.
    virtual void ActivateFrame(int show = -1);
    CWnd* GetActiveView() const { return FromHandlePermanent(m_activeView); }
    void SetActiveView(const CWnd* view) { m_activeView = SafeHandle(view); }
    void SetMessageText(UINT id) const { SendMessage(WM_SETMESSAGESTRING, id); }
    void SetMessageText(LPCSTR text) const { SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text)); }

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    BOOL PreCreateWindow(CREATESTRUCT& creation) override;
    BOOL PreTranslateMessage(MSG* message) override;

    BOOL m_bAutoMenuEnable = TRUE;
    BOOL m_bHelpMode = FALSE; // while the user points at something to get help on it
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;
    UINT m_nIDTracking = 0; // the menu item that is highlighted

protected:
    static CSize CreationSize(const RECT& rect);
    virtual BOOL OnCreateClient(CREATESTRUCT*) { return TRUE; }
    void PostNcDestroy() override { delete this; }

    int OnCreate(CREATESTRUCT* creation);
    void OnClose() { DestroyWindow(); }
    BOOL OnQueryEndSession() { return IsWindowEnabled(); }
    void OnSize(UINT kind, int width, int height);
    void OnSetFocus(CWnd* previous);
    BOOL OnSetCursor(CWnd* window, UINT hit, UINT message);
    void OnInitMenuPopup(CMenu* popup, UINT position, BOOL isSystemMenu);
    void OnMenuSelect(UINT id, UINT flags, HMENU menu);
    LRESULT OnSetMessageString(WPARAM id, LPARAM text);
    LRESULT OnCommandHelp(WPARAM, LPARAM context);
    LRESULT OnHelpHitTest(WPARAM, LPARAM) { return m_nIDHelp ? HID_BASE_RESOURCE + m_nIDHelp : 0; }
    void OnHelp();
    void OnContextHelp();
    BOOL OnBarCheck(UINT id);
    void OnUpdateControlBarMenu(CCmdUI* item);

    DECLARE_MESSAGE_MAP()

private:
    HWND m_activeView = nullptr;
    bool m_layingOut = false;
};

class CMDIChildWnd;

// The frame whose pane holds child frames. Commands go to the active child first.
class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)

public:
    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(const CWnd* child) const { ToClient(WM_MDIACTIVATE, HandleNumber(SafeHandle(child))); }
    void MDIMaximize(const CWnd* child) const { ToClient(WM_MDIMAXIMIZE, HandleNumber(SafeHandle(child))); }
    void MDIRestore(const CWnd* child) const { ToClient(WM_MDIRESTORE, HandleNumber(SafeHandle(child))); }
    void MDINext() const { ToClient(WM_MDINEXT); }
    void MDICascade(UINT flags = 0) const { ToClient(WM_MDICASCADE, flags); }
    void MDITile(UINT flags = 0) const { ToClient(WM_MDITILE, flags); }
    void MDIIconArrange() const { ToClient(WM_MDIICONARRANGE); }
    // Gives the frame menu from before.
    CMenu* MDISetMenu(const CMenu* frameMenu, const CMenu* windowMenu) const;
    // The popup that holds the commands which arrange windows; null when the menu bar has none.
    virtual HMENU GetWindowMenuPopup(HMENU menuBar);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    BOOL PreTranslateMessage(MSG* message) override;

    HWND m_hWndMDIClient = nullptr;

protected:
    BOOL OnCreateClient(CREATESTRUCT* creation) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnSize(UINT kind, int width, int height);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM context);
    void OnMDIWindowCmd(UINT id);
    void OnUpdateMDIWindowCmd(CCmdUI* item) { item->Enable(MDIGetActive() != nullptr); }

    DECLARE_MESSAGE_MAP()

private:
    LRESULT ToClient(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessage(m_hWndMDIClient, message, wParam, lParam);
    }
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIChildWnd)

public:
    // Without a parent, in the main window.
    BOOL Create(LPCSTR className, LPCSTR title, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, const CMDIFrameWnd* parent = nullptr);
    CMDIFrameWnd* GetMDIFrame() const { return dynamic_cast<CMDIFrameWnd*>(GetParentFrame()); }
    void MDIActivate() const { GetMDIFrame()->MDIActivate(this); }
    void MDIMaximize() const { GetMDIFrame()->MDIMaximize(this); }
    void MDIRestore() const { GetMDIFrame()->MDIRestore(this); }

    void ActivateFrame(int show = -1) override;
    BOOL DestroyWindow() override;
    // The view, then the frame itself; the application comes after the main frame.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnSetFocus(CWnd* previous);

    DECLARE_MESSAGE_MAP()
};
