#pragma once

// Message map entries for window messages. Each unpacks the parameters for the handler of the same name in CWnd.

// clang-format off
#define AFX_NOTICE(message, call) AFX_ENTRY(message, 0, 0, 0, self.call; return 0)
#define AFX_QUESTION(message, call) AFX_ENTRY(message, 0, 0, 0, return self.call)
#define AFX_WND(parameter) CWnd::FromHandle(HandleFromNumber<HWND>(LOWORD(parameter)))
#define AFX_DC(parameter) CDC::FromHandle(HandleFromNumber<HDC>(parameter))

// The handler is LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, handler) AFX_QUESTION(message, handler(w, l))

#define ON_WM_CREATE() AFX_QUESTION(WM_CREATE, OnCreate(reinterpret_cast<CREATESTRUCT*>(l)))
#define ON_WM_DESTROY() AFX_NOTICE(WM_DESTROY, OnDestroy())
#define ON_WM_NCDESTROY() AFX_NOTICE(WM_NCDESTROY, OnNcDestroy())
#define ON_WM_CLOSE() AFX_NOTICE(WM_CLOSE, OnClose())
#define ON_WM_QUERYENDSESSION() AFX_QUESTION(WM_QUERYENDSESSION, OnQueryEndSession())
#define ON_WM_MOVE() AFX_NOTICE(WM_MOVE, OnMove(PointFromLParam(l).x, PointFromLParam(l).y))
#define ON_WM_SIZE() AFX_NOTICE(WM_SIZE, OnSize(static_cast<UINT>(w), LOWORD(l), HIWORD(l)))
#define ON_WM_SHOWWINDOW() AFX_NOTICE(WM_SHOWWINDOW, OnShowWindow(w != 0, LOWORD(l)))
#define ON_WM_GETMINMAXINFO() AFX_NOTICE(WM_GETMINMAXINFO, OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(l)))
#define ON_WM_WINDOWPOSCHANGING() \
    AFX_NOTICE(WM_WINDOWPOSCHANGING, OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(l)))
#define ON_WM_ACTIVATE() AFX_NOTICE(WM_ACTIVATE, OnActivate(LOWORD(w), AFX_WND(l), HIWORD(l) != 0))
#define ON_WM_ACTIVATEAPP() AFX_NOTICE(WM_ACTIVATEAPP, OnActivateApp(w != 0))
#define ON_WM_MDIACTIVATE() AFX_NOTICE(WM_MDIACTIVATE, OnMDIActivate(w != 0, AFX_WND(l), AFX_WND(HIWORD(l))))
#define ON_WM_NCACTIVATE() AFX_QUESTION(WM_NCACTIVATE, OnNcActivate(w != 0))
#define ON_WM_SETFOCUS() AFX_NOTICE(WM_SETFOCUS, OnSetFocus(AFX_WND(w)))
#define ON_WM_KILLFOCUS() AFX_NOTICE(WM_KILLFOCUS, OnKillFocus(AFX_WND(w)))
#define ON_WM_CANCELMODE() AFX_NOTICE(WM_CANCELMODE, OnCancelMode())
#define ON_WM_PAINT() AFX_NOTICE(WM_PAINT, OnPaint())
#define ON_WM_NCPAINT() AFX_NOTICE(WM_NCPAINT, OnNcPaint())
#define ON_WM_ERASEBKGND() AFX_QUESTION(WM_ERASEBKGND, OnEraseBkgnd(AFX_DC(w)))
#define ON_WM_NCCALCSIZE() AFX_NOTICE(WM_NCCALCSIZE, OnNcCalcSize(w != 0, reinterpret_cast<NCCALCSIZE_PARAMS*>(l)))
#define ON_WM_NCHITTEST() AFX_QUESTION(WM_NCHITTEST, OnNcHitTest(PointFromLParam(l)))
#define ON_WM_SETCURSOR() AFX_QUESTION(WM_SETCURSOR, OnSetCursor(AFX_WND(w), LOWORD(l), HIWORD(l)))
#define ON_WM_GETDLGCODE() AFX_QUESTION(WM_GETDLGCODE, OnGetDlgCode())
#define ON_WM_KEYDOWN() AFX_NOTICE(WM_KEYDOWN, OnKeyDown(static_cast<UINT>(w), LOWORD(l), HIWORD(l)))
#define ON_WM_KEYUP() AFX_NOTICE(WM_KEYUP, OnKeyUp(static_cast<UINT>(w), LOWORD(l), HIWORD(l)))
#define ON_WM_CHAR() AFX_NOTICE(WM_CHAR, OnChar(static_cast<UINT>(w), LOWORD(l), HIWORD(l)))
#define ON_WM_SYSKEYDOWN() AFX_NOTICE(WM_SYSKEYDOWN, OnSysKeyDown(static_cast<UINT>(w), LOWORD(l), HIWORD(l)))
#define ON_WM_MOUSEMOVE() AFX_NOTICE(WM_MOUSEMOVE, OnMouseMove(static_cast<UINT>(w), PointFromLParam(l)))
#define ON_WM_LBUTTONDOWN() AFX_NOTICE(WM_LBUTTONDOWN, OnLButtonDown(static_cast<UINT>(w), PointFromLParam(l)))
#define ON_WM_LBUTTONUP() AFX_NOTICE(WM_LBUTTONUP, OnLButtonUp(static_cast<UINT>(w), PointFromLParam(l)))
#define ON_WM_LBUTTONDBLCLK() AFX_NOTICE(WM_LBUTTONDBLCLK, OnLButtonDblClk(static_cast<UINT>(w), PointFromLParam(l)))
#define ON_WM_RBUTTONDOWN() AFX_NOTICE(WM_RBUTTONDOWN, OnRButtonDown(static_cast<UINT>(w), PointFromLParam(l)))
#define ON_WM_RBUTTONUP() AFX_NOTICE(WM_RBUTTONUP, OnRButtonUp(static_cast<UINT>(w), PointFromLParam(l)))
#define ON_WM_NCMOUSEMOVE() AFX_NOTICE(WM_NCMOUSEMOVE, OnNcMouseMove(static_cast<UINT>(w), PointFromLParam(l)))
#define ON_WM_NCLBUTTONDOWN() AFX_NOTICE(WM_NCLBUTTONDOWN, OnNcLButtonDown(static_cast<UINT>(w), PointFromLParam(l)))
#define ON_WM_HSCROLL() AFX_NOTICE(WM_HSCROLL, OnHScroll(LOWORD(w), PointFromLParam(l).x, AFX_WND(HIWORD(l))))
#define ON_WM_VSCROLL() AFX_NOTICE(WM_VSCROLL, OnVScroll(LOWORD(w), PointFromLParam(l).x, AFX_WND(HIWORD(l))))
#define ON_WM_TIMER() AFX_NOTICE(WM_TIMER, OnTimer(static_cast<UINT>(w)))
#define ON_WM_SYSCOMMAND() AFX_NOTICE(WM_SYSCOMMAND, OnSysCommand(static_cast<UINT>(w), l))
#define ON_WM_INITMENUPOPUP() \
    AFX_NOTICE(WM_INITMENUPOPUP, OnInitMenuPopup(CMenu::FromHandle(HandleFromNumber<HMENU>(w)), LOWORD(l), HIWORD(l) != 0))
#define ON_WM_MENUSELECT() \
    AFX_NOTICE(WM_MENUSELECT, OnMenuSelect(LOWORD(w), LOWORD(l), HandleFromNumber<HMENU>(HIWORD(l))))
#define ON_WM_ENTERIDLE() AFX_NOTICE(WM_ENTERIDLE, OnEnterIdle(LOWORD(w), AFX_WND(l)))
#define ON_WM_DROPFILES() AFX_NOTICE(WM_DROPFILES, OnDropFiles(HandleFromNumber<HDROP>(w)))
#define ON_WM_QUERYNEWPALETTE() AFX_QUESTION(WM_QUERYNEWPALETTE, OnQueryNewPalette())
#define ON_WM_PALETTECHANGED() AFX_NOTICE(WM_PALETTECHANGED, OnPaletteChanged(AFX_WND(w)))
#define ON_WM_SYSCOLORCHANGE() AFX_NOTICE(WM_SYSCOLORCHANGE, OnSysColorChange())
#define ON_WM_WININICHANGE() AFX_NOTICE(WM_WININICHANGE, OnWinIniChange(reinterpret_cast<const char*>(l)))
#define ON_WM_VKEYTOITEM() AFX_QUESTION(WM_VKEYTOITEM, OnVKeyToItem(LOWORD(w), AFX_WND(l), HIWORD(l)))
#define ON_WM_DRAWITEM() AFX_NOTICE(WM_DRAWITEM, OnDrawItem(LOWORD(w), reinterpret_cast<DRAWITEMSTRUCT*>(l)))
#define ON_WM_MEASUREITEM() \
    AFX_NOTICE(WM_MEASUREITEM, OnMeasureItem(LOWORD(w), reinterpret_cast<MEASUREITEMSTRUCT*>(l)))
#define ON_WM_COMPAREITEM() \
    AFX_QUESTION(WM_COMPAREITEM, OnCompareItem(LOWORD(w), reinterpret_cast<COMPAREITEMSTRUCT*>(l)))
#define ON_WM_DELETEITEM() AFX_NOTICE(WM_DELETEITEM, OnDeleteItem(LOWORD(w), reinterpret_cast<DELETEITEMSTRUCT*>(l)))
#define ON_WM_CTLCOLOR() \
    AFX_ENTRY(WM_CTLCOLOR, 0, 0, 0, return HandleNumber(self.OnCtlColor(AFX_DC(w), AFX_WND(l), HIWORD(l))))
// clang-format on
