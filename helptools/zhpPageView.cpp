/*
 * Shows a laid-out text in a child window, scrolled by an offset and set in by a margin.
 * ShowString turns markup into a buffer and passes it to ShowText, which hands it to the layout
 * and scrolls to the anchor. Painting and hit testing both convert between window and layout
 * coordinates with the same margin and offsets, so a change to one conversion must be made in the
 * other.
 */
#include "helptools/zhpPageView.h"

#include "helptools/helpids.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/wndmessages.h"
#include "platform/win/icon.h"

// A handler runs because it is listed here; other messages go on to CWnd.
BEGIN_MESSAGE_MAP(zhpPageView, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

zhpPageView::zhpPageView(COLORREF text, COLORREF background, COLORREF links, BOOL transparent, int margin)
    : m_text(text), m_background(background), m_links(links), m_transparent(transparent), m_margin(margin) {}

zhpPageView::zhpPageView(zfsFormSet* formSet, COLORREF text, COLORREF background, COLORREF links, BOOL transparent,
                         int margin)
    : zhpPageView(text, background, links, transparent, margin) {
    m_formSet = formSet;
}

zhpPageView::~zhpPageView() = default;

zccStatus zhpPageView::ShowText(std::unique_ptr<zhpTextBuffer> buffer, uint32_t anchor) {
    zccStatus status = kStatusOk;
    m_layout.SetTextBuffer(status, std::move(buffer));
    if (m_hWnd) {
        CRect client;
        GetClientRect(&client);
        if (client.Width() > 0)
            SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    }
    // The anchor is looked up after the size message, since a new width moves the segments and
    // with them their y. Without a matching segment the view starts at the top.
    const zhpTextSegment* at = m_layout.FindSegmentOfChar(anchor);
    m_offsetY = at ? at->y : 0;
    if (m_hWnd)
        Invalidate();
    return status;
}

zccStatus zhpPageView::LoadPage(int32_t) {
    return kStatusNoHelpFile;
}

zccStatus zhpPageView::ShowString(std::string_view text) {
    auto buffer = std::make_unique<zhpTextBuffer>(2000, 1000);
    // The form set must be in place before AppendRaw, which expands field references as it reads
    // them.
    buffer->SetFormSet(m_formSet);
    zccStatus status = kStatusOk;
    buffer->AppendRaw(status, text);
    if (status != kStatusOk)
        return status;
    return ShowText(std::move(buffer), 0);
}

void zhpPageView::ClearText() {
    zccStatus status = kStatusOk;
    m_layout.SetTextBuffer(status, nullptr);
}

// The two coordinates differ: x still includes the left margin, while y has the top margin already
// taken off.
BOOL zhpPageView::IsPointInText(int x, int y) const {
    return x >= m_margin && x < m_margin + m_layout.GetWidth() && y < m_layout.GetTextLength();
}

void zhpPageView::OnPageLink(uint16_t) {}

void zhpPageView::OnFieldLink(const std::string&) {}

void zhpPageView::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The fill uses client coordinates, so it has to come before the origin is moved.
    if (!m_transparent) {
        const HBRUSH brush = CreateSolidBrush(m_background);
        FillRect(dc.GetSafeHdc(), &client, brush);
        DeleteObject(brush);
    }
    const RECT& update = dc.m_ps.rcPaint;
    SetViewportOrgEx(dc.GetSafeHdc(), m_margin - m_offsetX, m_margin - m_offsetY, nullptr);
    const COLORREF oldText = SetTextColor(dc.GetSafeHdc(), m_text);
    const int oldMode = SetBkMode(dc.GetSafeHdc(), TRANSPARENT);
    // Undoes the origin shift for the update rectangle: with margin 10 and vertical offset 200,
    // window row 50 is layout row 240.
    m_layout.DrawRange(dc.GetSafeHdc(), update.top + m_offsetY - m_margin, update.bottom + m_offsetY - m_margin,
                       update.left + m_offsetX - m_margin, update.right + m_offsetX - m_margin, m_links);
    SetBkMode(dc.GetSafeHdc(), oldMode);
    SetTextColor(dc.GetSafeHdc(), oldText);
}

void zhpPageView::OnSize(UINT, int width, int) {
    const int layoutWidth = std::max(0, width - 2 * m_margin);
    // Line breaks depend on the width alone, so a change of height causes no new layout.
    if (layoutWidth != m_layout.GetWidth()) {
        zccStatus status = kStatusOk;
        m_layout.SetValueAndRelayout(status, layoutWidth);
    }
}

const zhpHotSpot* zhpPageView::HotSpotAtPoint(CPoint point) const {
    const int x = point.x + m_offsetX;
    const int y = point.y + m_offsetY - m_margin;
    if (!IsPointInText(x, y))
        return nullptr;
    return m_layout.HotSpotAt(x - m_margin, y);
}

void zhpPageView::OnLButtonDown(UINT, CPoint point) {
    const zhpHotSpot* hot = HotSpotAtPoint(point);
    if (!hot)
        return;
    // The type code decides the cast, so a hot spot class must answer with its own code.
    if (hot->TypeCode() == kTypeFieldHotSpot)
        OnFieldLink(static_cast<const zhpFieldHotSpot*>(hot)->GetPath());
    else if (hot->TypeCode() == kTypePageHotSpot)
        OnPageLink(static_cast<const zhpPageHotSpot*>(hot)->GetTarget());
}

BOOL zhpPageView::OnSetCursor(CWnd*, UINT hitTest, UINT) {
    if (hitTest != HTCLIENT)
        return FALSE;
    // The message carries no position, so the cursor's screen position is fetched and converted.
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    HCURSOR hand = HotSpotAtPoint(point) ? LoadCursor(AfxGetResourceHandle(), static_cast<int>(kIdcHotSpot)) : nullptr;
    SetCursor(hand ? hand : LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

void zhpPageView::OnClose() {
    DestroyWindow();
}
