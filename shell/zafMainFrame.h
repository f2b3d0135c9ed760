#pragma once

#include "foundation/zccString.h"

// The program's main window, an MDI frame in four layers. zafMainFrameBase shows the menu and toolbar of the
// active document and window, hosts document windows on request, routes commands through the active document, the
// control bars and its own targets, keeps the focus across activations, and closes all documents before it goes.
// zafMainFrame adds its window class, its first place on the screen, the caption with the file name and background
// recalculation while a menu or dialog is open; zafFileDropFrame opens dropped files; zafAppMainFrame knows the
// navigator's fixed window.

#include "platform/mfc/framewnd.h"
#include "uikit/zafBarRouter.h"
#include "uikit/zafTargetList.h"

class zafMenu;

class zafMainFrameBase : public CMDIFrameWnd {
public:
    ~zafMainFrameBase() override;

    virtual zccString GetTitle();
    // Hidden, with the menu of that id as its own; the application shows it.
    virtual BOOL LoadFrame(UINT titleId, UINT menuId, DWORD style, const RECT& rect, LPCSTR className);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    BOOL PreTranslateMessage(MSG* message) override;

    zafBarRouter& GetBarRouter() { return m_barRouter; }
    zafTargetList& GetTargetList() { return m_targets; }
    // The toolbar shown while no document or window has one; from now on bars follow the active document.
    void SetOwnBar(CControlBar* bar);
    HMENU GetShownMenu() const { return m_shownMenu; }
    CControlBar* GetShownBar() const { return m_shownBar; }

    void UpdateMenu();
    void UpdateBar();

protected:
    LRESULT OnActivationNotice(WPARAM activated, LPARAM record);
    LRESULT OnHostWindow(WPARAM, LPARAM record);
    LRESULT OnSetTitle(WPARAM, LPARAM);
    LRESULT OnRelayoutChildren(WPARAM, LPARAM);
    void OnSize(UINT kind, int width, int height);
    int OnCreate(CREATESTRUCT* creation);
    void OnDestroy();
    void OnActivate(UINT state, CWnd* other, BOOL minimised);
    void OnActivateApp(BOOL active);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* changer);
    void OnWinIniChange(const char* section);
    void OnSysColorChange();
    BOOL OnQueryEndSession();
    void OnClose();
    void OnEnterIdle(UINT why, CWnd* who);
    void OnCloseAll();
    void OnUpdateCloseAll(CCmdUI* item);

    void RememberFocus();
    void RestoreFocus();
    void ForwardToDocumentWindows(UINT message, WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    UINT m_titleId = 0;

private:
    zafBarRouter m_barRouter;
    zafTargetList m_targets;
    zafMenu* m_documentMenu = nullptr;
    zafMenu* m_windowMenu = nullptr;
    CControlBar* m_documentBar = nullptr;
    CControlBar* m_windowBar = nullptr;
    HMENU m_ownMenu = nullptr;
    HMENU m_shownMenu = nullptr;
    CControlBar* m_ownBar = nullptr;
    CControlBar* m_shownBar = nullptr;
    HWND m_focusChild = nullptr;
};

class zafMainFrame : public zafMainFrameBase {
public:
    explicit zafMainFrame(BOOL formFramesMaximized);
    ~zafMainFrame() override;

    zccString GetTitle() override;
    BOOL LoadFrame(UINT titleId, UINT menuId, DWORD style, const RECT& rect, LPCSTR className) override;
    // A 640 by 480 client area, centred in the work area; maximised on a small screen.
    virtual BOOL GetInitialRect(DWORD& style, CRect& rect);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    void CascadeChildren();

protected:
    void OnEnterIdle(UINT why, CWnd* who);

    DECLARE_MESSAGE_MAP()

private:
    HICON m_icon = nullptr;
    bool m_classRegistered = false;
    CString m_className;
};

class zafFileDropFrame : public zafMainFrame {
public:
    using zafMainFrame::zafMainFrame;

protected:
    int OnCreate(CREATESTRUCT* creation);
    void OnDestroy();
    void OnDropFiles(HDROP drop);

    DECLARE_MESSAGE_MAP()
};

class zafAppMainFrame : public zafFileDropFrame {
public:
    zafAppMainFrame() : zafFileDropFrame(TRUE) {}

    void SetFixedWindow(CMDIChildWnd* window) { m_fixedWindow = window; }
    void ClearFixedWindow() { m_fixedWindow = nullptr; }

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    // Cascades or tiles the other children below a band of `top` pixels, where the fixed window has its controls.
    void ArrangeAroundFixed(bool cascade, int top);

protected:
    void OnUpdateArrange(CCmdUI* item);
    void OnCloseAllButFixed();
    void OnUpdateCloseAllButFixed(CCmdUI* item);

    DECLARE_MESSAGE_MAP()

private:
    CMDIChildWnd* m_fixedWindow = nullptr;
};

// Whether new form frames open maximised; shared by all form frames.
void SetFormFramesMaximized(BOOL maximized);
BOOL AreFormFramesMaximized();
