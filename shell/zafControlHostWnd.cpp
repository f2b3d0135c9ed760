#include "shell/zafControlHostWnd.h"

#include "platform/kernel/scopedvalue.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/winapp.h"
#include "platform/win/ctl3d.h"
#include "platform/win/dialog.h"
#include "platform/win/system.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/zafChildFrames.h"
#include "shell/zafControlBar.h"
#include "shell/zafDocTarget.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafDialogTemplateBuilder.h"
#include "uikit/zafDrawingResources.h"

#include <algorithm>

namespace {

constexpr DWORD kFloatFrameStyle = WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr UINT kDockBarId = static_cast<UINT>(-1);

// One command at a time is forwarded to the main window, for all host windows together.
bool s_forwarding = false;

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

bool IsListed(const zafDocTarget& document, const zafTargetWnd* window) {
    const zccPtrArray<zafTargetWnd>& windows = document.GetWindowList();
    for (size_t i = 0; i < windows.Count(); ++i) {
        if (windows.At(i) == window)
            return true;
    }
    return false;
}

} // namespace

// A command or context menu of a window that is not its document's active one runs with the window active; the
// window that was active before is active again afterwards, unless the command made another one active.
class zafControlHostWnd::TemporaryActivation {
public:
    explicit TemporaryActivation(zafControlHostWnd& window)
        : m_window(&window), m_handle(window.m_hWnd), m_document(window.GetDocument()) {
        if (!m_document || m_document->GetActiveWindow() == &window)
            return;
        m_previous = m_document->GetActiveWindow();
        m_activated = true;
        SendActivationNotice(TRUE, m_document, &window, 0);
    }
    ~TemporaryActivation() {
        // The command may have closed the window, so it is looked at only while its handle still names it.
        const bool alive = ::IsWindow(m_handle) && CWnd::FromHandlePermanent(m_handle) == m_window;
        const zafAppBase* app = GetAppBase();
        if (!m_activated || !app || app->GetActiveDocument() != m_document)
            return;
        const zafTargetWnd* active = m_document->GetActiveWindow();
        if (active && (!alive || active != m_window))
            return;
        // A command that brought the window's own frame to the front (floating it) made it active for good.
        if (alive && IsInFrontOnItsOwn())
            return;
        if (m_previous && IsListed(*m_document, m_previous))
            SendActivationNotice(TRUE, m_document, m_previous, 0);
        else if (alive)
            SendActivationNotice(FALSE, nullptr, m_window, 0);
    }
    TemporaryActivation(const TemporaryActivation&) = delete;
    TemporaryActivation& operator=(const TemporaryActivation&) = delete;

private:
    bool IsInFrontOnItsOwn() const {
        const HWND front = ::GetActiveWindow();
        const CWnd* main = AfxGetMainWnd();
        return front && (!main || front != main->GetSafeHwnd()) && (front == m_handle || ::IsChild(front, m_handle));
    }

    zafControlHostWnd* m_window;
    HWND m_handle;
    zafDocTarget* m_document;
    zafTargetWnd* m_previous = nullptr;
    bool m_activated = false;
};

BEGIN_MESSAGE_MAP(zafControlHostWnd, zafTargetWnd)
    ON_WM_CREATE()
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

zafControlHostWnd::zafControlHostWnd(zafDocTarget* document, UINT templateId, UINT contextMenuId, CFont* font,
                                     BOOL keepSize, BOOL floatable)
    : zafTargetWnd(document),
      m_templateId(templateId),
      m_font(font),
      m_keepSize(keepSize),
      m_floatable(floatable),
      m_contextMenuId(contextMenuId) {}

zafControlHostWnd::~zafControlHostWnd() {
    m_anchors.DeleteAll();
}

int zafControlHostWnd::OnCreate(CREATESTRUCT*) {
    if (Default() < 0 || CreateChildren() != kStatusOk)
        return -1;
    // Docked, the window goes with its bar.
    if (IsInMainFrame() && !GetHost() && GetParent() != AfxGetMainWnd())
        SetHost(GetParent());
    return 0;
}

zccStatus zafControlHostWnd::CreateChildren() {
    zccStatus status = kStatusOk;
    zafDialogTemplateBuilder layout(status, m_templateId, false, AfxGetResourceHandle());
    if (status != kStatusOk)
        return status;
    if (!m_font && layout.pointSize) {
        CClientDC dc(this);
        const int height = MulDiv(layout.pointSize, ::GetDeviceCaps(dc.GetSafeHdc(), LOGPIXELSY), 72);
        const int weight = layout.style & DS_3DLOOK ? FW_NORMAL : FW_BOLD;
        if (!m_ownFont.CreateFont(-height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, layout.faceName))
            return kStatusNotCreated;
        m_font = &m_ownFont;
    }
    if (!m_keepSize) {
        if (m_font) {
            status = layout.ConvertToPixels(m_font);
        } else {
            const DWORD units = GetDialogBaseUnits();
            layout.ConvertUnits(LOWORD(units), HIWORD(units));
        }
        if (status != kStatusOk)
            return status;
    }
    SetTemplateFont(layout);
    zafDialogTemplateCursor records = layout.Controls();
    for (const zafDlgControlRecord* record = records.First(); record; record = records.Next()) {
        switch (record->classCode) {
        case 0x80:
            CreateButton(*record);
            break;
        case 0x81:
            CreateEdit(*record);
            break;
        case 0x82:
            CreateStatic(*record);
            break;
        case 0x83:
            CreateListBox(*record);
            break;
        case 0x84:
            CreateScrollBar(*record);
            break;
        case 0x85:
            CreateComboBox(*record);
            break;
        default:
            CreateChild(*record);
            break;
        }
    }
    if (Apply3dLook())
        FocusFirstTabStop(CRect());
    return kStatusOk;
}

void zafControlHostWnd::SetTemplateFont(const zafDialogTemplateBuilder& layout) {
    m_minimumWidth = layout.cx;
    m_minimumHeight = layout.cy;
    m_faceName = layout.faceName;
}

BOOL zafControlHostWnd::CreateChild(const zafDlgControlRecord& record) {
    const HWND child = ::CreateWindowEx(0, record.className, record.text, record.style, record.x, record.y, record.cx,
                                        record.cy, m_hWnd, ChildId(record.id), AfxGetInstanceHandle(), nullptr);
    if (!child)
        return FALSE;
    ::SendMessage(child, WM_SETFONT, HandleNumber(m_font ? m_font->GetSafeHandle() : nullptr), FALSE);
    return TRUE;
}

void zafControlHostWnd::RecordAnchors() {
    m_anchors.DeleteAll();
    const CRect client = GetClientRect();
    for (HWND child : Children(m_hWnd))
        m_anchors.Append(new zafWindowAnchor(CWnd::FromHandle(child), client.Width(), client.Height()));
}

BOOL zafControlHostWnd::Apply3dLook() {
    Ctl3dSubclassDlg(m_hWnd, CTL3D_ALL);
    return TRUE;
}

void zafControlHostWnd::SetChildFont(CFont* font) {
    m_font = font;
    for (HWND child : Children(m_hWnd))
        ::SendMessage(child, WM_SETFONT, HandleNumber(font ? font->GetSafeHandle() : nullptr), TRUE);
}

BOOL zafControlHostWnd::FocusFirstTabStop(const RECT& within) {
    const std::vector<HWND> children = Children(m_hWnd);
    for (HWND child : children) {
        if (::SendMessage(child, WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON) {
            ::SetFocus(child);
            return TRUE;
        }
    }
    const bool anywhere = ::IsRectEmpty(&within);
    for (HWND child : children) {
        if (!(::GetWindowLong(child, GWL_STYLE) & WS_TABSTOP))
            continue;
        RECT place = ::GetWindowRect(child);
        RECT common;
        if (anywhere || ::IntersectRect(&common, &place, &within)) {
            ::SetFocus(child);
            return TRUE;
        }
    }
    return FALSE;
}

void zafControlHostWnd::OnSetFocus(CWnd*) {
    const HWND focus = ::GetFocus();
    if (focus && ::IsChild(m_hWnd, focus))
        return;
    FocusFirstTabStop(CRect());
}

BOOL zafControlHostWnd::OnEraseBkgnd(CDC* dc) {
    const CRect client = GetClientRect();
    ::FillRect(dc->GetSafeHdc(), &client, SafeHandle(&zafDrawingResources::ButtonFaceBrush()));
    return TRUE;
}

HBRUSH zafControlHostWnd::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    const auto usual = HandleFromNumber<HBRUSH>(Default());
    const HBRUSH threeD = Ctl3dCtlColorEx(WM_CTLCOLOR, HandleNumber(dc->GetSafeHdc()),
                                          MAKELPARAM(HandleNumber(SafeHandle(control)), kind));
    return threeD ? threeD : usual;
}

void zafControlHostWnd::OnWindowPosChanging(WINDOWPOS* position) {
    Default();
    if (position->flags & SWP_NOSIZE)
        return;
    position->cx = std::max<int>(position->cx, m_minimumWidth);
    position->cy = std::max<int>(position->cy, m_minimumHeight);
}

BOOL zafControlHostWnd::PreTranslateMessage(MSG* message) {
    if (!m_hWnd)
        return FALSE;
    // Accelerators of the frames come first; a window docked in a bar asks the bar, which moves between bars.
    CWnd* window = GetParentFrame();
    if (window && window == AfxGetMainWnd() && m_floatable)
        window = GetParent();
    for (; window; window = window->GetParentFrame()) {
        if (window->PreTranslateMessage(message))
            return TRUE;
    }
    return message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST && IsDialogMessage(message);
}

BOOL zafControlHostWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    CWnd* main = AfxGetMainWnd();
    if (HIWORD(lParam) != 0 || s_forwarding || !main || !main->GetSafeHwnd())
        return zafTargetWnd::OnCommand(wParam, lParam);
    const HWND self = m_hWnd;
    const ScopedValue forwarding(s_forwarding, true);
    const TemporaryActivation activation(*this);
    // The command takes the whole routing of the main window, with this window active.
    if (main->SendMessage(WM_COMMAND, wParam, lParam))
        return TRUE;
    // A main window that does not route to documents leaves the command to the window itself.
    return ::IsWindow(self) && CWnd::FromHandlePermanent(self) == this && zafTargetWnd::OnCommand(wParam, lParam);
}

void zafControlHostWnd::OnRButtonDown(UINT, CPoint point) {
    if (m_contextMenuId != kNoContextMenu) {
        const HWND self = m_hWnd;
        {
            const TemporaryActivation activation(*this);
            zafContextMenu menu(m_contextMenuId, 0, TRUE);
            // The chosen item comes back as a command of this window, which gives it to the main window.
            menu.TrackAt(this, point.x, point.y, TPM_LEFTALIGN | TPM_RIGHTBUTTON, this);
        }
        if (!::IsWindow(self))
            return;
    }
    Default();
}

CRect zafControlHostWnd::ScreenClientRect() const {
    CRect client = GetClientRect();
    ClientToScreen(&client);
    return client;
}

CRect zafControlHostWnd::FreeMainArea() const {
    const auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (!main || !main->GetSafeHwnd())
        return {};
    CRect rest;
    main->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rest);
    main->ClientToScreen(&rest);
    return rest;
}

void zafControlHostWnd::DrawDragOutline(const CRect& outline) const {
    if (outline.IsRectEmpty())
        return;
    const int across = ::GetSystemMetrics(SM_CXBORDER);
    const int down = ::GetSystemMetrics(SM_CYBORDER);
    const HDC screen = ::GetDC(nullptr);
    ::PatBlt(screen, outline.left, outline.top, outline.Width(), down, DSTINVERT);
    ::PatBlt(screen, outline.left, outline.bottom - down, outline.Width(), down, DSTINVERT);
    ::PatBlt(screen, outline.left, outline.top + down, across, outline.Height() - 2 * down, DSTINVERT);
    ::PatBlt(screen, outline.right - across, outline.top + down, across, outline.Height() - 2 * down, DSTINVERT);
    ::ReleaseDC(nullptr, screen);
}

void zafControlHostWnd::OnLButtonDown(UINT, CPoint) {
    if (!m_floatable) {
        Default();
        return;
    }
    m_dragRect = ScreenClientRect();
    DrawDragOutline(m_dragRect);
    SetCapture();
}

void zafControlHostWnd::OnMouseMove(UINT, CPoint point) {
    if (CWnd::GetCapture() != this || m_dragRect.IsRectEmpty()) {
        Default();
        return;
    }
    ClientToScreen(&point);
    TrackDrag(point);
}

void zafControlHostWnd::TrackDrag(CPoint point) {
    if (ScreenClientRect().PtInRect(point))
        return;
    CRect outline = m_dragRect;
    if (IsDocked()) {
        outline = CRect(point.x, point.y, point.x + m_minimumWidth, point.y + m_minimumHeight);
    } else {
        const CRect area = FreeMainArea();
        if (!area.PtInRect(point))
            return;
        if (point.y >= area.bottom - m_minimumHeight) {
            m_dockSide = kDockBottom;
            outline = area;
            outline.top = std::max<int>(area.top, area.bottom - m_minimumHeight);
        } else if (point.y >= area.top + m_minimumHeight) {
            if (point.x < area.left + m_minimumWidth) {
                m_dockSide = kDockLeft;
                outline = area;
                outline.right = std::min<int>(area.right, area.left + m_minimumWidth);
            } else if (point.x >= area.right - m_minimumWidth) {
                m_dockSide = kDockRight;
                outline = area;
                outline.left = std::max<int>(area.left, area.right - m_minimumWidth);
            }
        } else {
            m_dockSide = kDockTop;
            outline = area;
            outline.bottom = std::min<int>(area.bottom, area.top + m_minimumHeight);
        }
    }
    if (outline == m_dragRect)
        return;
    DrawDragOutline(m_dragRect);
    m_dragRect = outline;
    DrawDragOutline(m_dragRect);
}

void zafControlHostWnd::OnLButtonUp(UINT, CPoint) {
    if (CWnd::GetCapture() != this) {
        Default();
        return;
    }
    DrawDragOutline(m_dragRect);
    ReleaseCapture();
    if (!m_dragRect.IsRectEmpty() && m_dragRect != ScreenClientRect() && Float(kDockTop) == kStatusNoHostFrame)
        MessageBeep(MB_ICONASTERISK);
    m_dragRect.SetRectEmpty();
}

zccStatus zafControlHostWnd::Float(uint16_t side) {
    if (IsDocked())
        return FloatOut();
    if (!m_dragRect.IsRectEmpty())
        side = m_dockSide;
    return DockAt(side);
}

zccStatus zafControlHostWnd::FloatOut() {
    zafPopupFrame* frame = CreateFloatFrame();
    if (!frame)
        return kStatusOutOfMemory;
    if (!frame->Create(nullptr, GetTitle().CStr(), kFloatFrameStyle, CFrameWnd::rectDefault, AfxGetMainWnd(),
                       nullptr)) {
        if (!frame->GetSafeHwnd())
            delete frame;
        return kStatusNoHostFrame;
    }
    if (!m_dragRect.IsRectEmpty())
        frame->SetWindowPos(nullptr, m_dragRect.left, m_dragRect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CWnd* previous = GetParent();
    SetParent(frame);
    SetHost(frame);
    const CRect client = frame->GetClientRect();
    MoveWindow(&client, TRUE);
    if (auto* bar = dynamic_cast<zafControlBar*>(previous)) {
        // An empty bar has no place in the frame: it goes, and the frame lays its bars out again.
        bar->ForgetHostedWindow();
        bar->DestroyWindow();
    } else if (auto* parentFrame = dynamic_cast<CFrameWnd*>(previous)) {
        parentFrame->RecalcLayout();
    }
    frame->ShowWindow(SW_SHOW);
    frame->BringWindowToTop();
    return kStatusOk;
}

zccStatus zafControlHostWnd::DockAt(uint16_t side) {
    const CRect area = FreeMainArea();
    const bool across = side == kDockLeft || side == kDockRight;
    if (across ? area.Width() < m_minimumWidth : area.Height() < m_minimumHeight)
        return kStatusNoHostFrame;
    zafControlBar* bar = CreateDockBar();
    if (!bar)
        return kStatusOutOfMemory;
    if (!bar->Create(CSize(0, 0), side, kDockBarId)) {
        if (!bar->GetSafeHwnd())
            delete bar;
        return kStatusNoHostFrame;
    }
    CWnd* previous = GetHost();
    SetParent(bar);
    SetHost(bar);
    bar->FitHostedWindow();
    if (auto* frame = dynamic_cast<zafPopupFrame*>(previous)) {
        frame->ForgetHostedWindow();
        frame->SendMessage(WM_CLOSE);
    }
    return kStatusOk;
}

zafControlBar* zafControlHostWnd::CreateDockBar() {
    return new zafSizedControlBar(this);
}

zafPopupFrame* zafControlHostWnd::CreateFloatFrame() {
    return new zafSizedPopupFrame(this, TRUE);
}
