#pragma once

// The frames that host document windows: an MDI child frame inside the main window, and a popup frame. A frame
// lives as long as its window: it creates the window as its child, gives it its caption, routes commands to its
// bars and targets, keeps the focus inside across activations and tells the main frame when it becomes active.

#include "platform/mfc/framewnd.h"
#include "uikit/zafBarRouter.h"
#include "uikit/zafMenu.h"
#include "uikit/zafTargetList.h"

class zafTargetWnd;

class zafMDIChildFrame : public CMDIChildWnd {
public:
    explicit zafMDIChildFrame(zafTargetWnd* hosted) : m_hosted(hosted) {}
    // Deletes a hosted window whose window was never made.
    ~zafMDIChildFrame() override;

    // The hosted window's title when none is given; hidden until the main frame activates it.
    BOOL Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, const CMDIFrameWnd* parent);
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    BOOL DestroyWindow() override;

    zafBarRouter& GetBarRouter() { return m_barRouter; }
    zafTargetList& GetTargetList() { return m_targets; }
    zafTargetWnd* GetHostedWindow() const { return m_hosted; }

protected:
    int OnCreate(CREATESTRUCT* creation);
    void OnSize(UINT kind, int width, int height);
    BOOL OnNcActivate(BOOL active);
    void OnMDIActivate(BOOL active, CWnd* activated, CWnd* deactivated);
    void OnSetFocus(CWnd* previous);
    void OnDestroy();
    LRESULT OnTitle(WPARAM, LPARAM title);
    void OnCloseCommand() { PostMessage(WM_CLOSE); }
    void OnUpdateClose(CCmdUI* item);

    DECLARE_MESSAGE_MAP()

private:
    zafBarRouter m_barRouter;
    zafTargetList m_targets;
    zafTargetWnd* m_hosted;
    HWND m_focusChild = nullptr;
};

// An MDI child that always fills the client area behind the others and cannot be closed, moved or sized: the
// navigator's window.
class zafFixedMDIChildFrame : public zafMDIChildFrame {
public:
    using zafMDIChildFrame::zafMDIChildFrame;

    BOOL PreCreateWindow(CREATESTRUCT& creation) override;
    BOOL PreTranslateMessage(MSG* message) override;
    void Relayout();

protected:
    int OnCreate(CREATESTRUCT* creation);
    LRESULT OnRelayout(WPARAM, LPARAM);
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnSysCommand(UINT command, LPARAM lParam);
    void OnUpdateClose(CCmdUI* item) { item->Enable(FALSE); }

    DECLARE_MESSAGE_MAP()

private:
    bool m_inRelayout = false;
    CString m_className;
};

class zafPopupFrame : public CFrameWnd {
public:
    explicit zafPopupFrame(zafTargetWnd* hosted) : m_hosted(hosted) {}
    ~zafPopupFrame() override;

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    zafTargetWnd* GetHostedWindow() const { return m_hosted; }
    // The hosted window has moved elsewhere (docked); the frame no longer touches it.
    void ForgetHostedWindow() { m_hosted = nullptr; }

protected:
    int OnCreate(CREATESTRUCT* creation);
    void OnSize(UINT kind, int width, int height);
    BOOL OnNcActivate(BOOL active);
    void OnSetFocus(CWnd* previous);
    void OnDestroy();
    LRESULT OnTitle(WPARAM, LPARAM title);

    DECLARE_MESSAGE_MAP()

private:
    zafBarRouter m_barRouter;
    zafTargetList m_targets;
    zafTargetWnd* m_hosted;
    HWND m_focusChild = nullptr;
};

// A popup frame as large as its window wants to be, and never smaller.
class zafSizedPopupFrame : public zafPopupFrame {
public:
    zafSizedPopupFrame(zafTargetWnd* hosted, BOOL centre) : zafPopupFrame(hosted), m_centre(centre) {}

protected:
    int OnCreate(CREATESTRUCT* creation);
    void OnGetMinMaxInfo(MINMAXINFO* info);

    DECLARE_MESSAGE_MAP()

private:
    BOOL m_centre;
};

// A sub-menu of a menu resource as a popup at a point, with the states of its items brought up to date first.
class zafContextMenu : public zafMenu {
public:
    zafContextMenu(UINT menuId, int subMenu, BOOL disableWithoutHandler)
        : zafMenu(menuId), m_subMenu(subMenu), m_disableWithoutHandler(disableWithoutHandler) {}

    // A point in the window's client coordinates; 0 without a window or sub-menu.
    BOOL TrackAt(CWnd* window, int x, int y, UINT flags, CCmdTarget* target);

private:
    void UpdateItems(CMenu& menu, CCmdTarget* target);

    int m_subMenu;
    BOOL m_disableWithoutHandler;
};
