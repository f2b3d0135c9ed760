#include "shell/zafMainToolBar.h"

#include "foundation/zccResString.h"
#include "platform/kernel/clock.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/winapp.h"
#include "shell/shellconstants.h"
#include "shell/zafStatusBar.h"
#include "shell/zafToolTipWnd.h"

namespace {

constexpr SIZE kButtonSize{38, 36};
constexpr SIZE kImageSize{32, 30};
constexpr char kNotDefined[] = "Not Defined";
constexpr int kBelowScreenEdge = 5;

// The tip is the part of a command's string after its first line break, when there is one with text after it.
CString TipText(UINT id) {
    const zccResString text(static_cast<uint16_t>(id));
    if (text.Length() == 0)
        return kNotDefined;
    const std::string whole = text.CStr();
    const size_t lineBreak = whole.find('\n');
    if (lineBreak == std::string::npos || lineBreak + 1 == whole.size())
        return whole.c_str();
    return whole.substr(lineBreak + 1).c_str();
}

} // namespace

BEGIN_MESSAGE_MAP(CToolTipBar, CToolBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(zafMainToolBar, CToolTipBar)
    ON_COMMAND(kCmdToggleToolBar, OnToggle)
    ON_UPDATE_COMMAND_UI(kCmdToggleToolBar, OnUpdateToggle)
END_MESSAGE_MAP()

CToolTipBar::CToolTipBar() : m_font(GetStockFont(ANSI_VAR_FONT)) {}

CToolTipBar::~CToolTipBar() {
    if (m_tip && !m_tip->GetSafeHwnd())
        delete m_tip;
}

BOOL CToolTipBar::Create(const CWnd* frame, UINT bitmapId, const UINT* buttons, int count, DWORD style, UINT id) {
    m_className = AfxRegisterWndClass(CS_SAVEBITS, LoadCursor(nullptr, IDC_ARROW));
    if (!CToolBar::Create(frame, style, id))
        return FALSE;
    SetSizes(kButtonSize, kImageSize);
    if (!LoadBitmap(bitmapId)) {
        DestroyWindow();
        return FALSE;
    }
    return SetButtons(buttons, count);
}

void CToolTipBar::OnUpdateCmdUI(CFrameWnd* frame, BOOL disableWithoutHandler) {
    CToolBar::OnUpdateCmdUI(frame, disableWithoutHandler);
    CheckTip();
}

void CToolTipBar::CheckTip() {
    CWnd* main = AfxGetMainWnd();
    POINT cursor;
    GetCursorPos(&cursor);
    const CRect bar = GetWindowRect();
    const HWND active = ::GetActiveWindow();
    const bool ours = active && (active == SafeHandle(main) || ::GetWindow(active, GW_OWNER) == SafeHandle(main));
    if (!main || !main->IsWindowEnabled() || ::IsIconic(SafeHandle(main)) || !(GetStyle() & WS_VISIBLE) ||
        !m_tooltipsOn || m_held || !ours || !bar.PtInRect(cursor)) {
        HideTip(true);
        return;
    }
    CPoint inside = cursor;
    ScreenToClient(&inside);
    const int index = HitTest(inside);
    if (index < 0 || GetItemID(index) == ID_SEPARATOR) {
        HideTip(false);
        if (m_tipId != 0)
            m_tipId = kLeft;
        return;
    }
    if (::WindowFromPoint(cursor) != m_hWnd) {
        HideTip(true);
        return;
    }
    const UINT id = GetItemID(index);
    if (id == m_tipId) {
        m_entryTime = 0;
        return;
    }
    if (m_tipId != 0) {
        HideTip(true);
        m_entryTime = GetTickCount() - kDelay - 1; // the next tip comes at once
    }
    if (m_entryTime == 0)
        m_entryTime = GetTickCount();
    if (GetTickCount() - m_entryTime <= kDelay) {
        PostMessage(WM_NULL);
        return;
    }
    CRect button;
    GetItemRect(index, &button);
    ShowTip(id, button);
}

void CToolTipBar::ShowTip(UINT id, const CRect&) {
    CWnd* main = AfxGetMainWnd();
    main->PostMessage(WM_SETMESSAGESTRING, id);
    m_tipId = id;
    m_entryTime = 0;
    m_promptShown = true;
    if (m_tip) {
        m_tip->PostMessage(WM_CLOSE);
        m_tip = nullptr;
    }
    POINT cursor;
    GetCursorPos(&cursor);
    const int cursorHeight = GetSystemMetrics(SM_CYCURSOR);
    int top = cursor.y + cursorHeight;
    if (top + cursorHeight > GetSystemMetrics(SM_CYSCREEN)) {
        TEXTMETRIC metrics{};
        CClientDC dc(this);
        const HGDIOBJ previous = dc.SelectObject(m_font);
        dc.GetTextMetrics(&metrics);
        dc.SelectObject(previous);
        top -= metrics.tmHeight + kBelowScreenEdge;
    }
    auto* tip = new zafToolTipWnd(m_className);
    tip->m_pFont = CFont::FromHandle(m_font);
    tip->SetText(TipText(id));
    if (tip->ShowAt(cursor.x, top))
        m_tip = tip;
    else
        delete tip;
}

void CToolTipBar::HideTip(bool reset) {
    if (m_promptShown) {
        if (CWnd* main = AfxGetMainWnd())
            main->PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        m_promptShown = false;
        if (m_tip)
            m_tip->PostMessage(WM_CLOSE);
        m_tip = nullptr;
    }
    if (reset)
        m_tipId = 0;
    m_entryTime = 0;
}

void CToolTipBar::OnLButtonDown(UINT flags, CPoint point) {
    const int index = HitTest(point);
    if (index >= 0 && !(GetButtonStyle(index) & TBBS_DISABLED)) {
        HideTip(true);
        m_held = true;
    }
    CToolBar::OnLButtonDown(flags, point);
}

void CToolTipBar::OnLButtonUp(UINT flags, CPoint point) {
    m_held = false;
    CToolBar::OnLButtonUp(flags, point);
}

void CToolTipBar::OnDestroy() {
    if (m_tip && m_tip->GetSafeHwnd())
        m_tip->DestroyWindow();
    m_tip = nullptr;
    CToolBar::OnDestroy();
}

void zafMainToolBar::OnToggle() {
    ShowBar(this, !IsBarVisible(this));
}

void zafMainToolBar::OnUpdateToggle(CCmdUI* item) {
    item->SetCheck(IsBarVisible(this));
}
