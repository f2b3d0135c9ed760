// What a window does with the messages that its own procedure leaves alone.

#include "platform/kernel/codepage.h"
#include "platform/kernel/resourcelibrary.h"
#include "platform/win/frame.h"
#include "platform/win/mdiclient.h"
#include "platform/win/menumodel.h"
#include "platform/win/menutracker.h"
#include "platform/win/placement.h"
#include "platform/win/scrollbarview.h"
#include "platform/win/tracking.h"
#include "platform/win/win.h"

using namespace wm;

namespace {

// When the mouse starts SC_MOVE or SC_SIZE, the command's low bits name the grip.
constexpr WPARAM kCommandBits = 0xFFF0;
constexpr int kGripOffset = HTLEFT - 1;

bool IsSizingEdge(int hit) {
    return hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
}

LRESULT AskParent(const Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    return window.parent && !window.IsTopLevel() ? SendMessage(window.parent->handle, message, wParam, lParam) : 0;
}

void StoreText(Window& window, LPCSTR text) {
    window.text = text && !IsIntResource(text) ? text : "";
}

void SetText(Window& window, LPCSTR text) {
    StoreText(window, text);
    if (window.parent)
        UpdateMdiClient(window.parent->handle);
    if (window.HasCaption() || window.Has(WS_MINIMIZE))
        RedrawFrame(window);
}

void SendPlacementMessages(Window& window, UINT flags) {
    if (!(flags & kClientOriginKept))
        SendMoveMessage(window);
    if (!(flags & kClientSizeKept) || (flags & kSizeStateChanged))
        SendSizeMessage(window);
}

void ApplySizeLimits(Window& window, WINDOWPOS& change) {
    if (change.flags & SWP_NOSIZE)
        return;
    const SIZE size = LimitSize(window, {change.cx, change.cy});
    change.cx = size.cx;
    change.cy = size.cy;
}

bool EraseBackground(const Window& window, HDC dc) {
    const HBRUSH brush = window.windowClass->fields.hbrBackground;
    RECT area;
    GetClipBox(dc, &area);
    if (brush)
        FillRect(dc, &area, brush);
    return brush != nullptr;
}

HBRUSH ControlColors(HDC dc, UINT kind) {
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return GetSysColorBrush(kind == CTLCOLOR_SCROLLBAR ? COLOR_SCROLLBAR : COLOR_WINDOW);
}

int FrameCursor(int hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
        return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return IDC_SIZENESW;
    default:
        return IDC_ARROW;
    }
}

bool ChooseCursor(const Window& window, WPARAM wParam, LPARAM lParam) {
    const int hit = static_cast<int16_t>(LOWORD(lParam));
    if (!IsSizingEdge(hit) && AskParent(window, WM_SETCURSOR, wParam, lParam))
        return true;
    if (HandleNumber(window.handle) != wParam)
        return false;
    if (hit != HTCLIENT || window.IsDesktop())
        SetCursor(LoadCursor(nullptr, FrameCursor(hit)));
    else if (const HCURSOR cursor = window.windowClass->fields.hCursor)
        SetCursor(cursor);
    if (hit == HTERROR && HIWORD(lParam) == WM_LBUTTONDOWN) {
        MessageBeep(MB_OK);
        if (const HWND popup = GetLastActivePopup(window.handle); IsWindowEnabled(popup))
            SetActiveWindow(popup);
    }
    return false;
}

// The system command that pressing the mouse on a part of the frame gives, or 0.
WPARAM CommandOfPress(Window& window, int hit) {
    switch (hit) {
    case HTCAPTION:
        return SC_MOVE + HTCAPTION;
    case HTSYSMENU:
    case HTMENU:
        return SC_MOUSEMENU + hit;
    case HTHSCROLL:
        return SC_HSCROLL + hit;
    case HTVSCROLL:
        return SC_VSCROLL + hit;
    case HTMINBUTTON:
        return TrackCaptionButton(window, hit) ? SC_MINIMIZE : 0;
    case HTMAXBUTTON:
        return !TrackCaptionButton(window, hit) ? 0 : window.Has(WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
    default:
        return IsSizingEdge(hit) ? SC_SIZE + hit - kGripOffset : 0;
    }
}

WPARAM CommandOfDoubleClick(Window& window, int hit) {
    if (hit == HTSYSMENU)
        return AllowsClosing(window) ? SC_CLOSE : 0;
    if (hit != HTCAPTION)
        return CommandOfPress(window, hit);
    return window.Has(WS_MINIMIZE | WS_MAXIMIZE) ? SC_RESTORE : window.Has(WS_MAXIMIZEBOX) ? SC_MAXIMIZE : 0;
}

void SendSystemCommand(const Window& window, WPARAM command, LPARAM lParam) {
    if (command != 0)
        SendMessage(window.handle, WM_SYSCOMMAND, command, lParam);
}

void MoveOrSize(Window& window, bool sizing, int detail, POINT start) {
    if (window.Has(WS_MAXIMIZE) || (sizing && window.Has(WS_MINIMIZE)))
        return;
    if (detail == 0)
        DragWithKeys(window, sizing);
    else
        DragWithMouse(window, sizing ? detail + kGripOffset : HTCAPTION, start);
}

void OpenMenuByKey(Window& window, char key) {
    if (window.IsTopLevel())
        TrackMenuByKey(window, key);
    else if (key == '-' && window.Has(WS_SYSMENU))
        TrackMenuByKey(window, ' ');
    else
        AskParent(window, WM_SYSCOMMAND, SC_KEYMENU, static_cast<BYTE>(key));
}

void RunSystemCommand(Window& window, WPARAM command, LPARAM lParam) {
    const POINT point = PointFromLParam(lParam);
    const int detail = static_cast<int>(LOWORD(command) & ~kCommandBits);
    switch (command & kCommandBits) {
    case SC_MOVE:
        MoveOrSize(window, false, detail, point);
        break;
    case SC_SIZE:
        MoveOrSize(window, true, detail, point);
        break;
    case SC_MINIMIZE:
        ShowWindow(window.handle, SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(window.handle, SW_SHOWMAXIMIZED);
        break;
    case SC_RESTORE:
        ShowWindow(window.handle, SW_RESTORE);
        break;
    case SC_CLOSE:
        SendMessage(window.handle, WM_CLOSE);
        break;
    case SC_VSCROLL:
        ScrollBarView(window, SB_VERT).Track(point);
        break;
    case SC_HSCROLL:
        ScrollBarView(window, SB_HORZ).Track(point);
        break;
    case SC_MOUSEMENU:
        TrackMenuByMouse(window, detail == HTSYSMENU, point);
        break;
    case SC_KEYMENU:
        OpenMenuByKey(window, static_cast<char>(lParam));
        break;
    }
}

void HandleSystemKey(Window& window, UINT message, WPARAM key, LPARAM lParam) {
    const Window& top = TopLevelOf(window);
    const bool withAlt = HIWORD(lParam) & KF_ALTDOWN;
    if (message == WM_SYSKEYDOWN && key == VK_F4 && withAlt && AllowsClosing(top))
        PostMessage(top.handle, WM_SYSCOMMAND, SC_CLOSE);
    else if (message == WM_SYSKEYUP && (key == VK_MENU || key == VK_F10))
        SendSystemCommand(top, SC_KEYMENU, 0);
    else if (message == WM_SYSCHAR && key == VK_RETURN && window.Has(WS_MINIMIZE))
        PostMessage(window.handle, WM_SYSCOMMAND, SC_RESTORE);
    else if (message == WM_SYSCHAR && withAlt && key != VK_TAB && key != VK_ESCAPE)
        SendSystemCommand(top, SC_KEYMENU, key);
}

// The messages whose answer is always 0.
void React(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCALCSIZE: {
        RECT& rect = *reinterpret_cast<RECT*>(lParam);
        rect = DefaultClientRect(window, rect);
        break;
    }
    case WM_NCPAINT:
        DrawFrame(window);
        break;
    case WM_NCLBUTTONDOWN:
        SendSystemCommand(window, CommandOfPress(window, static_cast<int>(wParam)), lParam);
        break;
    case WM_NCLBUTTONDBLCLK:
        SendSystemCommand(window, CommandOfDoubleClick(window, static_cast<int>(wParam)), lParam);
        break;
    case WM_SYSCOMMAND:
        RunSystemCommand(window, wParam, lParam);
        break;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        HandleSystemKey(window, message, wParam, lParam);
        break;
    case WM_PAINT: {
        const ScopedPaint paint(window.handle);
        break;
    }
    case WM_SETREDRAW:
        window.redrawLocked = wParam == FALSE;
        NoteLayoutChange();
        break;
    case WM_WINDOWPOSCHANGING:
        ApplySizeLimits(window, *reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_WINDOWPOSCHANGED:
        SendPlacementMessages(window, reinterpret_cast<const WINDOWPOS*>(lParam)->flags);
        break;
    case WM_ACTIVATE:
        if (wParam != WA_INACTIVE)
            SetFocus(window.handle);
        break;
    case WM_CANCELMODE:
        CancelMenu(window.handle);
        if (GetCapture() == window.handle || IsChild(window.handle, GetCapture()))
            ReleaseCapture();
        break;
    case WM_CLOSE:
        DestroyWindow(window.handle);
        break;
    }
}

} // namespace

LRESULT DefWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowPtr window = Find(handle);
    if (!window)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        StoreText(*window, reinterpret_cast<const CREATESTRUCT*>(lParam)->lpszName);
        return TRUE;
    case WM_SETTEXT:
        SetText(*window, reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
    case WM_GETTEXT:
        return CopyToBuffer(window->text, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return std::ssize(window->text);
    case WM_NCHITTEST:
        return HitTestFrame(*window, PointFromLParam(lParam));
    case WM_NCACTIVATE:
        window->looksActive = wParam != FALSE;
        RedrawFrame(*window);
        return TRUE;
    case WM_ERASEBKGND:
        return EraseBackground(*window, HandleFromNumber<HDC>(wParam));
    case WM_CTLCOLOR:
        return HandleNumber(ControlColors(HandleFromNumber<HDC>(wParam), HIWORD(lParam)));
    case WM_SETCURSOR:
        return ChooseCursor(*window, wParam, lParam);
    case WM_MOUSEACTIVATE: {
        const LRESULT answer = AskParent(*window, message, wParam, lParam);
        return answer != 0 ? answer : MA_ACTIVATE;
    }
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return -1;
    default:
        React(*window, message, wParam, lParam);
        return 0;
    }
}
