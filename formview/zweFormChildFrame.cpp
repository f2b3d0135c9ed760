#include "formview/zweFormChildFrame.h"

#include "formview/zweFormWnd.h"
#include "platform/mfc/winapp.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"
#include "shell/zafTargetWnd.h"

int zweFormChildFrame::s_frameCount = 0;
uint16_t zweFormChildFrame::s_maximized = 0;

BEGIN_MESSAGE_MAP(zweFormChildFrame, zafMDIChildFrame)
    ON_WM_CREATE()
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

zweFormChildFrame::zweFormChildFrame(zafTargetWnd* hosted) : zafMDIChildFrame(hosted) {
    ++s_frameCount;
}

zweFormChildFrame::~zweFormChildFrame() {
    --s_frameCount;
}

bool zweFormChildFrame::CloseOldestFormWindow(HWND client) {
    zafAppBase* app = GetAppBase();
    zafDocTarget* document = app ? app->GetActiveDocument() : nullptr;
    if (!document || !client)
        return false;
    HWND child = ::GetWindow(client, GW_CHILD);
    if (!child)
        return false;
    child = ::GetWindow(child, GW_HWNDLAST);
    for (; child; child = ::GetWindow(child, GW_HWNDPREV)) {
        zafWindowIterator windows(*document);
        for (zafTargetWnd* window = windows.First(); window; window = windows.Next()) {
            if (!dynamic_cast<zweFormWnd*>(window) || !window->GetHost() || window->GetHost()->GetSafeHwnd() != child)
                continue;
            window->GetHost()->DestroyWindow();
            return true;
        }
    }
    return false;
}

int zweFormChildFrame::OnCreate(CREATESTRUCT* creation) {
    const HWND client = ::GetParent(m_hWnd);
    if (s_frameCount > kMaxFormFrames)
        CloseOldestFormWindow(client);
    if (zafMDIChildFrame::OnCreate(creation) < 0)
        return -1;
    RECT area{};
    if (client)
        ::GetClientRect(client, &area);
    area.right = std::min<int>(area.right, area.left + 640);
    const int frame = ::GetSystemMetrics(SM_CYFRAME);
    const int step = ::GetSystemMetrics(SM_CYCAPTION) + frame;
    const int steps = step > 0 ? (area.bottom / step) / 2 : 0;
    area.top = steps < 1 ? frame : frame + step * ((s_frameCount - 1) % steps);
    ::MoveWindow(m_hWnd, area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
    return 0;
}

BOOL zweFormChildFrame::ShowWindow(int command) const {
    return zafMDIChildFrame::ShowWindow(s_maximized ? SW_SHOWMAXIMIZED : command);
}

void zweFormChildFrame::OnSysCommand(UINT command, LPARAM) {
    switch (command & 0xFFF0) {
    case SC_MAXIMIZE:
        s_maximized = 1;
        break;
    case SC_RESTORE:
        if (IsZoomed())
            s_maximized = 0;
        break;
    case SC_MINIMIZE:
        if (!IsZoomed())
            s_maximized = 0;
        break;
    default:
        break;
    }
    Default();
}
