#include "uikit/zafColumnListBox.h"

#include "platform/kernel/module.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafDrawingResources.h"

namespace {

constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

void Line(HDC dc, std::initializer_list<POINT> points) {
    const std::vector<POINT> all(points);
    ::Polyline(dc, all.data(), static_cast<int>(all.size()));
}

} // namespace

int zafColumnListBox::AddItem(zafListItem* item) {
    const int index = Ask(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    if (index == LB_ERR) {
        delete item;
        return LB_ERR;
    }
    if (GetStyle() & LBS_HASSTRINGS)
        SetItemData(index, reinterpret_cast<LPARAM>(item));
    return index;
}

zafListItem* zafColumnListBox::ItemAt(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    const LPARAM data = GetItemData(index);
    return data == LB_ERR ? nullptr : reinterpret_cast<zafListItem*>(data);
}

void zafColumnListBox::SelectAll(BOOL select) {
    const int count = GetCount();
    if (count == 0 || (select && GetSelCount() == count))
        return;
    SelItemRange(select, 0, count - 1);
    HWND parent = ::GetParent(m_hWnd);
    ::SendMessage(parent, kMsgSelectionChanged, 0, reinterpret_cast<LPARAM>(this));
    if (GetCaretIndex() != 0) {
        SetTopIndex(0);
        SetCaretIndex(0, TRUE);
        ::SendMessage(parent, kMsgCaretMoved, 0, reinterpret_cast<LPARAM>(this));
    }
}

int zafColumnListBox::CountFullyVisible() const {
    CRect client;
    GetClientRect(&client);
    int visible = 0;
    for (int i = GetTopIndex(); i < GetCount(); ++i) {
        CRect rect;
        if (GetItemRect(i, &rect) == LB_ERR || rect.bottom > client.bottom || rect.top < client.top)
            break;
        ++visible;
    }
    return visible;
}

void zafColumnListBox::RedrawFrom(int index) {
    const int top = GetTopIndex();
    if (index < top || index >= top + CountFullyVisible())
        return;
    CRect rect, client;
    GetItemRect(index, &rect);
    GetClientRect(&client);
    client.top = rect.top;
    ::InvalidateRect(m_hWnd, &client, TRUE);
}

void zafColumnListBox::DrawItem(DRAWITEMSTRUCT* item) {
    if (static_cast<int>(item->itemID) < 0)
        return;
    auto* entry = reinterpret_cast<zafListItem*>(item->itemData);
    if (!entry)
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    const CRect rect(item->rcItem);
    const bool selected = item->itemState & ODS_SELECTED, focused = item->itemState & ODS_FOCUS;
    if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        dc->SetBkColor(zafDrawingResources::Color(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        dc->SetTextColor(zafDrawingResources::Color(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        entry->DrawText(dc, rect, selected, focused);
    }
    if (item->itemAction & ODA_FOCUS)
        entry->DrawFocus(dc, rect, selected, focused);
}

void zafColumnListBox::MeasureItem(MEASUREITEMSTRUCT* item) {
    auto* entry = reinterpret_cast<zafListItem*>(item->itemData);
    item->itemHeight = static_cast<UINT>(entry ? entry->GetData() : kDefaultHeight);
}

void zafColumnListBox::DeleteItem(DELETEITEMSTRUCT* item) {
    delete reinterpret_cast<zafListItem*>(item->itemData);
}

int zafBitmapColumnListBox::AddBitmap(UINT bitmapId) {
    zccStatus status = kStatusOk;
    auto bitmap = std::make_unique<zafBitmap>(status, bitmapId, AfxGetResourceHandle());
    if (status != kStatusOk)
        return -1;
    m_bitmaps.push_back(std::move(bitmap));
    return BitmapCount();
}

zafBitmap* zafBitmapColumnListBox::GetBitmap(int n) const {
    return n >= 0 && n < BitmapCount() ? m_bitmaps[static_cast<size_t>(n)].get() : nullptr;
}

BEGIN_MESSAGE_MAP(zafColumnHeadings, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

zafColumnHeadings::zafColumnHeadings()
    : m_resizeCursor(::LoadCursor(GetProgramInstance(), MAKEINTRESOURCE(kIdcColumnResize))),
      m_face(zafDrawingResources::Color(COLOR_BTNFACE)) {}

zafColumnHeadings::~zafColumnHeadings() {
    if (m_resizeCursor)
        ::DestroyCursor(m_resizeCursor);
}

BOOL zafColumnHeadings::Attach(CWnd* dialog, UINT controlId) {
    HWND control = dialog ? ::GetDlgItem(dialog->m_hWnd, static_cast<int>(controlId)) : nullptr;
    if (!control)
        return FALSE;
    CRect rect;
    ::GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return Create(nullptr, "zafColumnHeadings", WS_CHILD | WS_VISIBLE, rect, dialog, controlId);
}

void zafColumnHeadings::SetColumns(int count, zccPtrArray<int16_t>* positions, const UINT* captionIds, CWnd* list,
                                   bool fit, CFont* font) {
    m_count = count;
    m_positions = positions;
    m_list = list;
    if (fit && list && list->m_hWnd) {
        CRect own, below;
        GetWindowRect(&own);
        list->GetWindowRect(&below);
        HWND parent = ::GetParent(m_hWnd);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&own), 2);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&below), 2);
        MoveWindow(below.left - 1, own.top, below.Width() + 2, below.top - own.top, TRUE);
    }
    GetClientRect(&m_client);
    if (font)
        SetFont(font, TRUE);
    m_captions.clear();
    for (int c = 0; c < count; ++c)
        m_captions.push_back(
            std::make_unique<CString>(captionIds ? LoadString(AfxGetResourceHandle(), captionIds[c]) : std::string()));
}

int zafColumnHeadings::Position(int n) const {
    const int16_t* position = m_positions ? m_positions->At(static_cast<size_t>(n)) : nullptr;
    return position ? *position : 0;
}

int zafColumnHeadings::BorderAt(int x) const {
    for (int i = 1; i < m_count; ++i) {
        // Unsigned, as the bar always compared them: a border near 0 reaches no further left.
        const auto from = static_cast<uint16_t>(Position(i) - 12), to = static_cast<uint16_t>(Position(i) + 2);
        const auto at = static_cast<uint16_t>(x);
        if (from < at && at < to)
            return i;
    }
    return 0;
}

void zafColumnHeadings::OnPaint() {
    CPaintDC paint(this);
    const HDC dc = paint.GetSafeHdc();
    CRect client;
    GetClientRect(&client);
    const int W = client.right, H = client.bottom, top = client.top, left = client.left;
    const int p0 = Position(0), p1 = m_count > 1 ? Position(1) : W;
    ::SetBkColor(dc, m_face);
    ::ExtTextOut(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
    const HGDIOBJ font = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    if (m_captions.size() > 0) {
        const CRect clip0(p0, top, p1 - 4, H);
        ::ExtTextOut(dc, p0 + 8, top + 4, ETO_CLIPPED, &clip0, m_captions[0]->operator LPCSTR(), -1, nullptr);
    }
    if (m_captions.size() > 1) {
        const CRect clip1(p1, top, W, H);
        ::ExtTextOut(dc, p1 + 4, top + 4, ETO_CLIPPED, &clip1, m_captions[1]->operator LPCSTR(), -1, nullptr);
    }
    if (font)
        ::SelectObject(dc, font);
    const HGDIOBJ pen = ::SelectObject(dc, GetStockObject(WHITE_PEN));
    Line(dc, {{W - 1, 0}, {W - 1, H}});
    Line(dc, {{2, H - 2}, {2, 2}, {p1 - 1, 2}});
    Line(dc, {{p1 - 4, H}, {p1 - 4, 2}, {W - 2, 2}});
    ::SelectObject(dc, GetStockObject(BLACK_PEN));
    Line(dc, {{W - 2, H}, {W - 2, 1}, {1, 1}, {1, H}});
    Line(dc, {{p1 - 5, 2}, {p1 - 5, H}});
    const HPEN grey = ::CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    ::SelectObject(dc, grey);
    Line(dc, {{0, H}, {0, 0}, {W, 0}});
    Line(dc, {{left + 2, H - 1}, {p1 - 6, H - 1}, {p1 - 6, 2}});
    Line(dc, {{p1 - 3, H - 1}, {W - 3, H - 1}, {W - 3, 2}});
    ::SelectObject(dc, pen);
    ::DeleteObject(grey);
}

void zafColumnHeadings::OnMouseMove(UINT, CPoint point) {
    if (m_dragging) {
        const bool inside = point.y >= m_client.top && point.y <= m_client.bottom && point.x >= m_client.left + 4 &&
                            point.x <= m_client.right - 4;
        if (!inside) {
            m_dragging = false;
            m_overBorder = false;
            ::ReleaseCapture();
            return;
        }
        if (int16_t* position = m_positions ? m_positions->At(static_cast<size_t>(m_border)) : nullptr)
            *position = static_cast<int16_t>(m_dragStartPosition + point.x - m_dragStartX);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, kRedrawNow);
        if (m_list && m_list->m_hWnd)
            ::RedrawWindow(m_list->m_hWnd, nullptr, nullptr, kRedrawNow);
        return;
    }
    const int border = BorderAt(point.x);
    m_overBorder = border != 0;
    if (border)
        m_border = border;
}

void zafColumnHeadings::OnLButtonDown(UINT, CPoint point) {
    if (!m_overBorder)
        return;
    m_dragging = true;
    m_dragStartX = point.x;
    m_dragStartPosition = Position(m_border);
    SetCapture();
}

void zafColumnHeadings::OnLButtonUp(UINT, CPoint) {
    if (!m_dragging)
        return;
    m_dragging = false;
    ::ReleaseCapture();
}

BOOL zafColumnHeadings::OnSetCursor(CWnd*, UINT, UINT) {
    if (m_overBorder && m_resizeCursor) {
        ::SetCursor(m_resizeCursor);
        return TRUE;
    }
    return Default() != 0;
}
