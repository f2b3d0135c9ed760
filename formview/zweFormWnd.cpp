#include "formview/zweFormWnd.h"

#include "formview/formviewconstants.h"
#include "formview/zweFormChildFrame.h"
#include "platform/mfc/dc.h"
#include "platform/win/scrollbar.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(zweFormTargetWnd, zafTargetWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

void zweFormTargetWnd::Refresh() {
    UpdateTitle(kUpdateTitleRedraw);
}

CFrameWnd* zweFormTargetWnd::CreateHostFrame(uint16_t kind) {
    if (kind == kHostMdiChild)
        return new zweFormChildFrame(this);
    return kind == kHostPopup ? zafTargetWnd::CreateHostFrame(kind) : nullptr;
}

zccString zweFormTargetWnd::GetTitle() const {
    if (!m_form)
        return zafTargetWnd::GetTitle();
    zccStatus status = kStatusOk;
    zccString title = m_form->GetDisplayNameWithTitle(status);
    return status == kStatusOk ? title : zafTargetWnd::GetTitle();
}

BOOL zweFormTargetWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    if (CCmdTarget* editor = GetEditorTarget(); editor && editor->OnCmdMsg(id, code, extra, info))
        return TRUE;
    return zafTargetWnd::OnCmdMsg(id, code, extra, info);
}

void zweFormTargetWnd::OnSize(UINT, int width, int height) {
    if (m_attachPending && width > 0 && height > 0)
        AttachForm();
    Default();
}

BEGIN_MESSAGE_MAP(zweFormWnd, zweFormTargetWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_MESSAGE(kMsgFormChanged, OnFormChanged)
END_MESSAGE_MAP()

zweFormWnd::zweFormWnd(zafDocTarget* document, zfsForm* form, const Layout& layout, bool noPage)
    : zweFormTargetWnd(document, form),
      m_horizontalBar(layout.horizontalBar),
      m_verticalBar(layout.verticalBar),
      m_widthPercent(layout.widthPercent),
      m_margins(layout.margins),
      m_marginsShown(layout.marginsShown),
      m_fitOnResize(layout.fitOnResize) {
    if (noPage || !form)
        return;
    zccStatus status = kStatusOk;
    auto page = std::make_unique<zweFormPage>(status, form);
    if (status != kStatusOk)
        return;
    m_page = std::move(page);
    m_navigator = std::make_unique<zweFieldNavigator>(*m_page);
    if (zafAppBase* app = GetAppBase(); app && app->AddNotifyWindow(this) == kStatusOk)
        m_notified = true;
}

zweFormWnd::~zweFormWnd() {
    if (m_notified)
        if (zafAppBase* app = GetAppBase())
            app->RemoveNotifyWindow(this);
}

BOOL zweFormWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (m_horizontalBar)
        style |= WS_HSCROLL;
    if (m_verticalBar)
        style |= WS_VSCROLL;
    return zweFormTargetWnd::Create(className, title, style, rect, parent, id) && m_hWnd;
}

zafMenu* zweFormWnd::SetAsActive(BOOL flag) {
    zafMenu* menu = zweFormTargetWnd::SetAsActive(flag);
    if (zafAppBase* app = GetAppBase(); app && app->GetActiveDocument())
        if (zfsFormSet* formSet = app->GetActiveDocument()->GetCurrentFormSet())
            formSet->SetCurrentForm(flag ? m_form : nullptr);
    return menu;
}

void zweFormWnd::Refresh() {
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    PaintAll(&dc);
}

void zweFormWnd::AttachForm() {
    zweFormTargetWnd::AttachForm();
    if (!m_page)
        return;
    if (m_marginsShown)
        ApplyMargins(0, nullptr);
    ComputeZoom();
    RecalcLayout();
}

void zweFormWnd::ApplyMargins(int mode, const RECT* rect) {
    if (!m_page)
        return;
    CClientDC dc(this);
    if (mode == 0) {
        m_page->SetMargins(m_margins.left, m_margins.top, m_margins.right, m_margins.bottom, &dc);
        m_marginsShown = 1;
    } else if (mode == 1) {
        m_page->SetMargins(0, 0, 0, 0, &dc);
        m_marginsShown = 0;
    } else if (rect && m_marginsShown) {
        m_page->SetMargins(rect->left, rect->top, rect->right, rect->bottom, &dc);
        m_margins = *rect;
    }
}

void zweFormWnd::SetMarginsShown(bool on, bool redraw) {
    if (on == (m_marginsShown != 0))
        return;
    ApplyMargins(on ? 0 : 1, nullptr);
    if (m_fitOnResize)
        ComputeZoom();
    RecalcLayout();
    if (redraw)
        Redraw();
}

void zweFormWnd::SetMargins(const RECT& rect, bool redraw) {
    if (EqualRect(&rect, &m_margins) || !m_marginsShown)
        return;
    ApplyMargins(2, &rect);
    if (m_fitOnResize)
        ComputeZoom();
    RecalcLayout();
    if (redraw)
        Redraw();
}

void zweFormWnd::SetFitOnResize(bool on, bool redraw) {
    m_fitOnResize = on;
    if (redraw)
        Redraw();
}

zccStatus zweFormWnd::SetZoomPercent(int16_t percent, bool redraw) {
    if (m_widthPercent == percent && m_heightPercent == 0)
        return kStatusOk;
    m_widthPercent = percent;
    m_heightPercent = 0;
    if (m_hWnd && ComputeZoom()) {
        RecalcLayout();
        if (redraw)
            Redraw();
    }
    return kStatusOk;
}

zccStatus zweFormWnd::FitPage(bool redraw) {
    if (m_heightPercent == 100)
        return kStatusOk;
    m_widthPercent = m_heightPercent = 100;
    if (m_hWnd && ComputeZoom()) {
        RecalcLayout();
        if (redraw)
            Redraw();
    }
    return kStatusOk;
}

SIZE zweFormWnd::GetViewSize() const {
    RECT client{};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    SIZE size{client.right - client.left, client.bottom - client.top};
    if (m_marginsShown) {
        size.cx -= m_margins.left + m_margins.right;
        size.cy -= m_margins.top + m_margins.bottom;
    }
    return size;
}

bool zweFormWnd::ComputeZoom() {
    if (!m_page)
        return false;
    const SIZE view = GetViewSize();
    if (view.cx <= 0 || view.cy <= 0)
        return false;
    CClientDC dc(this);
    int width = 0;
    int height = 0;
    if (m_page->GetFormExtentAtZoom(100, &dc, width, height) != kStatusOk || width <= 0 || height <= 0)
        return false;
    auto zoom = static_cast<uint32_t>(static_cast<int64_t>(m_widthPercent) * view.cx / width);
    if (m_heightPercent != 0)
        zoom = std::min(zoom, static_cast<uint32_t>(static_cast<int64_t>(m_heightPercent) * view.cy / height));
    const auto wanted = static_cast<int16_t>(std::min<uint32_t>(zoom, INT16_MAX));
    const int16_t previous = m_page->GetZoom();
    if (wanted == previous)
        return false;
    if (m_page->SetZoom(wanted, &dc) != kStatusOk) {
        m_page->SetZoom(previous, &dc);
        return false;
    }
    return true;
}

void zweFormWnd::ComputeScrollSteps() {
    if (!m_page)
        return;
    CClientDC dc(this);
    m_page->GetFormExtent(&dc, m_formWidth, m_formHeight);
    m_page->GetUnitSize(&dc, m_lineStepX, m_lineStepY);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const auto pageStep = [](int extent, int line) {
        return line <= 0 ? 0 : std::max(line, (extent / line - 1) * line);
    };
    m_pageStepX = pageStep(client.right, m_lineStepX);
    m_pageStepY = pageStep(client.bottom, m_lineStepY);
}

void zweFormWnd::RecalcLayout() {
    if (m_layoutBusy || !m_hWnd)
        return;
    if (!m_horizontalBar && !m_verticalBar) {
        ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
        return;
    }
    m_layoutBusy = 1;
    const int oldX = m_horizontalBar ? ::GetScrollPos(m_hWnd, SB_HORZ) : 0;
    const int oldY = m_verticalBar ? ::GetScrollPos(m_hWnd, SB_VERT) : 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    ::GetScrollRange(m_hWnd, SB_HORZ, &minX, &maxX);
    ::GetScrollRange(m_hWnd, SB_VERT, &minY, &maxY);
    const int oldWidth = m_formWidth;
    const int oldHeight = m_formHeight;
    ComputeScrollSteps();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const bool needX = m_horizontalBar && client.right < m_formWidth;
    const bool needY = m_verticalBar && client.bottom < m_formHeight;
    ::SetScrollPos(m_hWnd, SB_HORZ, 0, FALSE);
    ::SetScrollPos(m_hWnd, SB_VERT, 0, FALSE);
    ::ShowScrollBar(m_hWnd, SB_HORZ, needX);
    ::ShowScrollBar(m_hWnd, SB_VERT, needY);
    const int rangeX = std::max(0, m_formWidth - m_pageStepX);
    const int rangeY = std::max(0, m_formHeight - m_pageStepY);
    if (needX)
        ::SetScrollRange(m_hWnd, SB_HORZ, 0, rangeX, FALSE);
    if (needY)
        ::SetScrollRange(m_hWnd, SB_VERT, 0, rangeY, FALSE);
    const auto keep = [](bool needed, int old, int oldExtent, int range, int oldMin, int oldMax) {
        if (!needed || old <= 0 || oldExtent <= 0 || oldMax <= oldMin)
            return 0;
        return static_cast<int>(static_cast<double>(range) * old / (oldMax - oldMin));
    };
    const int newX = keep(needX, oldX, oldWidth, rangeX, minX, maxX);
    const int newY = keep(needY, oldY, oldHeight, rangeY, minY, maxY);
    ::SetScrollPos(m_hWnd, SB_HORZ, newX, FALSE);
    ::SetScrollPos(m_hWnd, SB_VERT, newY, FALSE);
    if (m_page) {
        CClientDC dc(this);
        int x = 0, y = 0;
        m_page->GetOrigin(x, y);
        m_page->SetOrigin(x + (newX - oldX), y + (newY - oldY), &dc);
    }
    m_layoutBusy = 0;
}

void zweFormWnd::Redraw() {
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void zweFormWnd::OnPaint() {
    CPaintDC dc(this);
    const RECT& rect = dc.m_ps.rcPaint;
    if (rect.right > rect.left && rect.bottom > rect.top)
        PaintRect(rect, &dc, false);
}

void zweFormWnd::PaintRect(const RECT& rect, CDC* dc, bool changedOnly) {
    // The page draws a section's shades whole but its texts only where they meet the rectangle: on a client DC, whose
    // clipping is the whole window, a shade would cover the texts around the rectangle.
    const HDC handle = dc->GetSafeHdc();
    const int saved = ::SaveDC(handle);
    ::IntersectClipRect(handle, rect.left, rect.top, rect.right, rect.bottom);
    if (!changedOnly)
        ::PatBlt(handle, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, WHITENESS);
    if (m_page) {
        if (changedOnly)
            m_page->PaintChanged(rect, dc);
        else
            m_page->Paint(rect, dc);
    }
    ::RestoreDC(handle, saved);
}

void zweFormWnd::PaintAll(CDC* dc) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (client.right > 0 && client.bottom > 0)
        PaintRect(client, dc, true);
}

zccStatus zweFormWnd::PaintField(uint16_t field, uint16_t row, CDC* dc) {
    RECT rect{};
    if (const zccStatus status = GetFieldClientRect(field, row, rect))
        return status;
    PaintRect(rect, dc, true);
    return kStatusOk;
}

void zweFormWnd::OnSize(UINT kind, int width, int height) {
    zweFormTargetWnd::OnSize(kind, width, height);
    CWnd* main = AfxGetMainWnd();
    CWnd* frame = GetHost();
    if ((main && main->IsIconic()) || (frame && frame->IsIconic()) || width <= 0 || height <= 0 || !m_page)
        return;
    if (m_fitOnResize) {
        ComputeZoom();
    } else {
        const SIZE view = GetViewSize();
        if (view.cx > 0)
            m_widthPercent = static_cast<int16_t>(static_cast<double>(m_formWidth) / view.cx * 100.0);
    }
    RecalcLayout();
}

void zweFormWnd::OnHScroll(UINT code, int position, CWnd*) {
    if (GetStyle() & WS_HSCROLL)
        Scroll(SB_HORZ, code, position);
}

void zweFormWnd::OnVScroll(UINT code, int position, CWnd*) {
    if (GetStyle() & WS_VSCROLL)
        Scroll(SB_VERT, code, position);
}

void zweFormWnd::Scroll(int bar, UINT code, int position) {
    int low = 0, high = 0;
    ::GetScrollRange(m_hWnd, bar, &low, &high);
    const int current = ::GetScrollPos(m_hWnd, bar);
    const int line = bar == SB_HORZ ? m_lineStepX : m_lineStepY;
    const int page = bar == SB_HORZ ? m_pageStepX : m_pageStepY;
    int target = current;
    switch (code) {
    case SB_LINEUP:
        target -= line;
        break;
    case SB_LINEDOWN:
        target += line;
        break;
    case SB_PAGEUP:
        target -= page;
        break;
    case SB_PAGEDOWN:
        target += page;
        break;
    case SB_THUMBTRACK:
        target = position;
        break;
    case SB_TOP:
        target = low;
        break;
    case SB_BOTTOM:
        target = high;
        break;
    default:
        return;
    }
    target = std::clamp(target, low, std::max(low, high));
    if (target == current)
        return;
    if (bar == SB_HORZ)
        ScrollTo(0, target, kBarHorizontal);
    else
        ScrollTo(target, 0, kBarVertical);
    UpdateWindow();
}

POINT zweFormWnd::GetScrollOffset() const {
    return {m_horizontalBar ? ::GetScrollPos(m_hWnd, SB_HORZ) : 0, m_verticalBar ? ::GetScrollPos(m_hWnd, SB_VERT) : 0};
}

void zweFormWnd::ScrollTo(int vertical, int horizontal, int bars) {
    const POINT old = GetScrollOffset();
    if (m_horizontalBar && bars != kBarVertical)
        ::SetScrollPos(m_hWnd, SB_HORZ, horizontal, TRUE);
    if (m_verticalBar && bars != kBarHorizontal)
        ::SetScrollPos(m_hWnd, SB_VERT, vertical, TRUE);
    const POINT now = GetScrollOffset();
    if (now.x == old.x && now.y == old.y)
        return;
    if (m_page) {
        CClientDC dc(this);
        int x = 0, y = 0;
        m_page->GetOrigin(x, y);
        m_page->SetOrigin(x + (now.x - old.x), y + (now.y - old.y), &dc);
    }
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // The editor windows are laid over their fields again by the caller; they do not move with the pixels.
    ScrollWindow(old.x - now.x, old.y - now.y, &client, &client);
}

BOOL zweFormWnd::HandleScrollKey(UINT key) {
    switch (key) {
    case VK_PRIOR:
        Scroll(SB_VERT, SB_PAGEUP, 0);
        return TRUE;
    case VK_NEXT:
        Scroll(SB_VERT, SB_PAGEDOWN, 0);
        return TRUE;
    case VK_HOME:
        Scroll(SB_VERT, SB_TOP, 0);
        return TRUE;
    case VK_END:
        Scroll(SB_VERT, SB_BOTTOM, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT zweFormWnd::OnFormChanged(WPARAM, LPARAM form) {
    if (form && reinterpret_cast<zfsForm*>(form) != m_form)
        return 0;
    Refresh();
    return 1;
}

zccStatus zweFormWnd::GetFieldClientRect(uint16_t field, uint16_t row, RECT& rect) {
    if (!m_page)
        return kStatusDeviceFailed;
    CClientDC dc(this);
    int x = 0, y = 0, w = 0, h = 0;
    if (const zccStatus status = m_page->GetFieldRect(field, row, &dc, x, y, w, h))
        return status;
    rect = {x, y, x + w, y + h};
    return kStatusOk;
}

zccStatus zweFormWnd::GetFormSize(int& width, int& height) {
    if (!m_page)
        return kStatusDeviceFailed;
    CClientDC dc(this);
    return m_page->GetFormExtent(&dc, width, height);
}

zccStatus zweFormWnd::HitTest(POINT point, uint16_t& field, uint16_t& row) {
    if (!m_page)
        return kStatusDeviceFailed;
    CClientDC dc(this);
    return m_page->HitTest(point.x, point.y, &dc, field, row);
}

namespace {

zccStatus MoveOn(zweFormWnd& window, zweMoveKind kind, uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow,
                 bool backwards, int step = 0) {
    zweFieldNavigator* navigator = window.GetNavigator();
    if (!navigator)
        return kStatusDeviceFailed;
    CClientDC dc(&window);
    zweOutputDevice& device = *window.GetPage()->GetDevice();
    CDC* previous = device.GetDC();
    device.Attach(&dc);
    zweFieldPosition to;
    const zccStatus status = navigator->Move(kind, {field, row}, to, backwards, step);
    device.Attach(previous);
    if (status != kStatusOk)
        return status;
    if (to.field == 0 || (to.field == field && to.row == row))
        return kStatusNoFurtherField;
    toField = to.field;
    toRow = to.row;
    return kStatusOk;
}

} // namespace

zccStatus zweFormWnd::FirstField(uint16_t& field, uint16_t& row, bool backwards) {
    uint16_t first = 0;
    uint16_t firstRow = 0;
    if (const zccStatus status = NextField(0, 0, first, firstRow, false))
        return status;
    if (!backwards) {
        field = first;
        row = firstRow;
        return kStatusOk;
    }
    // The last field is the one that stands last on the form.
    return MoveOn(*this, zweMoveKind::End, first, firstRow, field, row, false);
}

zccStatus zweFormWnd::NextField(uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow, bool backwards) {
    return MoveOn(*this, zweMoveKind::Tab, field, row, toField, toRow, backwards);
}

zccStatus zweFormWnd::EnterMove(uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow, bool backwards) {
    return NextField(field, row, toField, toRow, backwards);
}

zccStatus zweFormWnd::HorizontalMove(uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow, bool backwards) {
    return MoveOn(*this, zweMoveKind::Reading, field, row, toField, toRow, backwards);
}

zccStatus zweFormWnd::VerticalMove(uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow, bool backwards) {
    return MoveOn(*this, zweMoveKind::Vertical, field, row, toField, toRow, backwards);
}

zccStatus zweFormWnd::PageMove(uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow, bool backwards) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    return MoveOn(*this, zweMoveKind::Page, field, row, toField, toRow, backwards, client.bottom);
}

bool zweFormWnd::IsFieldVisible(uint16_t field, uint16_t row) {
    RECT rect{};
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    RECT common{};
    return GetFieldClientRect(field, row, rect) == kStatusOk && IntersectRect(&common, &rect, &client);
}

zccStatus zweFormWnd::ScrollFieldIntoView(uint16_t field, uint16_t row, const RECT& band, bool center) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (client.right <= 0 || client.bottom <= 0)
        return kStatusNullArgument;
    RECT rect{};
    if (const zccStatus status = GetFieldClientRect(field, row, rect))
        return status;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    RECT inner{client.right * band.left / 100, client.bottom * band.top / 100,
               client.right - client.right * band.right / 100, client.bottom - client.bottom * band.bottom / 100};
    if (center)
        inner = {client.right / 2 - w / 2, client.bottom / 2 - h / 2, client.right / 2 + w, client.bottom / 2 + h};
    if (rect.left >= inner.left && rect.top >= inner.top && rect.right < inner.right && rect.bottom < inner.bottom)
        return kStatusOk;
    const POINT position = GetScrollOffset();
    int newX = position.x;
    int newY = position.y;
    int low = 0, high = 0;
    bool moveX = false;
    bool moveY = false;
    if (client.right < m_formWidth && (rect.left < inner.left || rect.right >= inner.right)) {
        ::GetScrollRange(m_hWnd, SB_HORZ, &low, &high);
        newX = rect.left < inner.left ? std::max(low, rect.left + position.x - m_lineStepX - inner.left)
                                      : std::min(high, m_lineStepX + w + rect.left + position.x - inner.right);
        moveX = true;
    }
    if (client.bottom < m_formHeight && (rect.top < inner.top || rect.bottom >= inner.bottom)) {
        ::GetScrollRange(m_hWnd, SB_VERT, &low, &high);
        newY = rect.top < inner.top ? std::max(low, rect.top + position.y - m_lineStepY - inner.top)
                                    : std::min(high, m_lineStepY + h + rect.top + position.y - inner.bottom);
        moveY = true;
    }
    if (!moveX && !moveY)
        return kStatusOk;
    ScrollTo(newY, newX, moveX && moveY ? kBarBoth : moveX ? kBarHorizontal : kBarVertical);
    UpdateWindow();
    return kStatusOk;
}
