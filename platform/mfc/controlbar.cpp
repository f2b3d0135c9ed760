#include "platform/mfc/controlbar.h"

#include "platform/mfc/framewnd.h"
#include "platform/win/look.h"

#include <utility>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
END_MESSAGE_MAP()

namespace {

constexpr int kGap = 6; // before the first element, and for a separator
constexpr int kMargin = 3;
constexpr int kPanePadding = 3;
constexpr COLORREF kImageFace = RGB(192, 192, 192);
constexpr DWORD kBrushWhereSourceIsBlack = 0x00B8074A;

template <typename Element>
int IndexOfId(const std::vector<Element>& elements, UINT id) {
    const auto found =
        std::find_if(elements.begin(), elements.end(), [id](const Element& each) { return each.id == id; });
    return found == elements.end() ? -1 : static_cast<int>(found - elements.begin());
}

UINT WithBit(UINT style, UINT bit, bool on) {
    return on ? style | bit : style & ~bit;
}

class ButtonUI : public CCmdUI {
public:
    explicit ButtonUI(UINT before) : style(before) {}

    void Enable(BOOL on) override {
        m_bEnableChanged = TRUE;
        style = WithBit(style, TBBS_DISABLED, !on);
    }
    void SetCheck(int check) override { style = WithBit(style, TBBS_CHECKED, check); }
    void SetText(LPCSTR) override {}

    UINT style;
};

} // namespace

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& creation) {
    const LPCSTR barClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                                                SysColorBackground(COLOR_BTNFACE), nullptr, "AfxControlBar");
    if (!creation.lpszClass)
        creation.lpszClass = barClass;
    creation.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool aboutControl = message == WM_COMMAND || message == WM_DRAWITEM || message == WM_MEASUREITEM ||
                              message == WM_DELETEITEM || message == WM_COMPAREITEM || message == WM_VKEYTOITEM;
    return aboutControl ? ::SendMessage(::GetParent(m_hWnd), message, wParam, lParam)
                        : CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM parameters) {
    auto& layout = *reinterpret_cast<AFX_SIZEPARENTPARAMS*>(parameters);
    const DWORD style = GetStyle();
    if (!(style & WS_VISIBLE))
        return 0;
    RECT strip = layout.rect;
    RECT& rest = layout.rect;
    const int width = std::min(m_sizeFixedLayout.cx, RectWidth(rest));
    const int height = std::min(m_sizeFixedLayout.cy, RectHeight(rest));
    if (style & CBRS_ALIGN_TOP)
        strip.bottom = rest.top += height;
    else if (style & CBRS_ALIGN_BOTTOM)
        strip.top = rest.bottom -= height;
    else if (style & CBRS_ALIGN_LEFT)
        strip.right = rest.left += width;
    else if (style & CBRS_ALIGN_RIGHT)
        strip.left = rest.right -= width;
    else
        return 0;
    if (!layout.query)
        MoveWindow(&strip);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM disableWithoutHandler, LPARAM) {
    if (CFrameWnd* frame = GetParentFrame(); frame && (GetStyle() & WS_VISIBLE))
        OnUpdateCmdUI(frame, disableWithoutHandler != 0);
    return 0;
}

void CControlBar::OnPaint() {
    CPaintDC dc(this);
    DoPaint(&dc);
}

void CControlBar::DoPaint(CDC* dc) {
    const CRect all = GetClientRect();
    const std::pair<DWORD, RECT> borders[] = {{CBRS_BORDER_LEFT, {0, 0, 1, all.bottom}},
                                              {CBRS_BORDER_TOP, {0, 0, all.right, 1}},
                                              {CBRS_BORDER_RIGHT, {all.right - 1, 0, all.right, all.bottom}},
                                              {CBRS_BORDER_BOTTOM, {0, all.bottom - 1, all.right, all.bottom}}};
    for (const auto& [bit, line] : borders) {
        if (GetStyle() & bit)
            FillSysColor(dc->GetSafeHdc(), line, COLOR_WINDOWFRAME);
    }
}

BOOL CToolBar::Create(const CWnd* frame, DWORD style, UINT id) {
    SetSizes(m_buttonSize, m_imageSize);
    return CWnd::Create(nullptr, "", style, {}, frame, id);
}

void CToolBar::SetSizes(SIZE button, SIZE image) {
    m_buttonSize = button;
    m_imageSize = image;
    m_sizeFixedLayout.cy = button.cy + 2 * kMargin;
}

BOOL CToolBar::LoadBitmap(UINT id) {
    m_images.DeleteObject();
    return m_images.LoadBitmap(id);
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
    m_buttons.clear();
    m_held = -1;
    for (int i = 0, image = 0; i < count; ++i)
        m_buttons.push_back(ids[i] == ID_SEPARATOR ? Button{ID_SEPARATOR, TBBS_SEPARATOR, -1}
                                                   : Button{ids[i], TBBS_BUTTON, image++});
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

int CToolBar::CommandToIndex(UINT id) const {
    return IndexOfId(m_buttons, id);
}

void CToolBar::GetItemRect(int index, RECT* rect) const {
    const auto width = [this](int i) { return GetButtonStyle(i) & TBBS_SEPARATOR ? kGap : m_buttonSize.cx; };
    int x = kGap;
    // Neighbours share their outline.
    for (int i = 0; i < index; ++i)
        x += width(i) - 1;
    *rect = CRect(CPoint(x, kMargin - 1), CSize(width(index), m_buttonSize.cy));
}

void CToolBar::SetButtonStyle(int index, UINT style) {
    if (std::exchange(m_buttons.at(index).style, style) == style)
        return;
    RECT rect;
    GetItemRect(index, &rect);
    InvalidateRect(&rect, FALSE);
}

int CToolBar::HitTest(CPoint point) const {
    for (int i = 0; i < GetCount(); ++i) {
        CRect rect;
        GetItemRect(i, &rect);
        if (!(GetButtonStyle(i) & TBBS_SEPARATOR) && rect.PtInRect(point))
            return i;
    }
    return -1;
}

void CToolBar::UpdateButton(int index, CCmdTarget* target, BOOL disableWithoutHandler) {
    ButtonUI button(GetButtonStyle(index));
    button.m_nID = GetItemID(index);
    button.m_nIndex = index;
    button.m_nIndexMax = GetCount();
    button.m_pOther = this;
    button.DoUpdate(target, disableWithoutHandler);
    SetButtonStyle(index, button.style);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* frame, BOOL disableWithoutHandler) {
    for (int i = 0; i < GetCount(); ++i)
        UpdateButton(i, frame, disableWithoutHandler);
    UpdateDialogControls(frame, disableWithoutHandler);
}

void CToolBar::ShowPressed(bool pressed) {
    SetButtonStyle(m_held, WithBit(GetButtonStyle(m_held), TBBS_PRESSED, pressed));
}

void CToolBar::OnLButtonDown(UINT, CPoint point) {
    const int index = HitTest(point);
    CFrameWnd* frame = GetParentFrame();
    if (index < 0 || !frame)
        return;
    // The last idle update may be long ago when the program has been busy.
    UpdateButton(index, frame, TRUE);
    if (GetButtonStyle(index) & TBBS_DISABLED)
        return;
    m_held = index;
    ShowPressed(true);
    SetCapture();
    frame->SetMessageText(GetItemID(index));
}

void CToolBar::OnMouseMove(UINT, CPoint point) {
    if (m_held >= 0)
        ShowPressed(HitTest(point) == m_held);
}

void CToolBar::OnLButtonUp(UINT, CPoint point) {
    const bool clicked = m_held >= 0 && HitTest(point) == m_held;
    const UINT command = clicked ? GetItemID(m_held) : 0;
    OnCancelMode();
    if (clicked)
        ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, command);
}

void CToolBar::OnCancelMode() {
    if (m_held < 0)
        return;
    ShowPressed(false);
    m_held = -1;
    ReleaseCapture();
    ::SendMessage(::GetParent(m_hWnd), WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

LRESULT CToolBar::OnHelpHitTest(WPARAM, LPARAM point) {
    const int index = HitTest(PointFromLParam(point));
    return index < 0 ? 0 : HID_BASE_COMMAND + GetItemID(index);
}

void CToolBar::DoPaint(CDC* dc) {
    CControlBar::DoPaint(dc);
    CDC images;
    images.CreateCompatibleDC(dc);
    images.SelectObject(&m_images);
    for (int i = 0; i < GetCount(); ++i) {
        CRect rect;
        GetItemRect(i, &rect);
        if (!(GetButtonStyle(i) & TBBS_SEPARATOR) && dc->RectVisible(&rect))
            DrawButton(*dc, images, m_buttons[i], rect);
    }
}

void CToolBar::DrawButton(CDC& dc, const CDC& images, const Button& button, CRect rect) const {
    const bool down = button.style & (TBBS_PRESSED | TBBS_CHECKED);
    CPoint at = rect.TopLeft();
    at.Offset((m_buttonSize.cx - m_imageSize.cx - 1) / 2 + down, (m_buttonSize.cy - m_imageSize.cy - 1) / 2 + down);
    FrameSysColor(dc.GetSafeHdc(), rect, COLOR_WINDOWFRAME);
    rect.InflateRect(-1, -1);
    DrawButtonFace(dc.GetSafeHdc(), rect, down);
    if (button.style & TBBS_DISABLED)
        DrawDisabledImage(dc, images, button.image, at);
    else
        dc.BitBlt(at.x, at.y, m_imageSize.cx, m_imageSize.cy, &images, button.image * m_imageSize.cx, 0, SRCCOPY);
}

// What is neither face nor white is engraved: once in the highlight colour, and over that in the shadow colour.
void CToolBar::DrawDisabledImage(CDC& dc, const CDC& images, int image, CPoint at) const {
    const auto [width, height] = static_cast<SIZE>(m_imageSize);
    CBitmap maskBits;
    maskBits.CreateBitmap(width, height, 1, 1, nullptr);
    CDC mask;
    mask.CreateCompatibleDC(&dc);
    mask.SelectObject(&maskBits);
    for (const auto& [background, rop] : {std::pair(kImageFace, SRCCOPY), std::pair(RGB(255, 255, 255), SRCPAINT)}) {
        images.SetBkColor(background);
        mask.BitBlt(0, 0, width, height, &images, image * width, 0, rop);
    }
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(RGB(255, 255, 255));
    for (const auto& [color, shift] : {std::pair(COLOR_BTNHIGHLIGHT, 1), std::pair(COLOR_BTNSHADOW, 0)}) {
        const ScopedSelection brush(dc.GetSafeHdc(), GetSysColorBrush(color));
        dc.BitBlt(at.x + shift, at.y + shift, width, height, &mask, 0, 0, kBrushWhereSourceIsBlack);
    }
}

class CStatusBar::PaneUI : public CCmdUI {
public:
    void Enable(BOOL on) override {
        m_bEnableChanged = TRUE;
        SetBit(SBPS_DISABLED, !on);
    }
    void SetCheck(int check) override { SetBit(SBPS_POPOUT, check); }
    void SetText(LPCSTR text) override { Bar().SetPaneText(static_cast<int>(m_nIndex), text); }

private:
    CStatusBar& Bar() const { return static_cast<CStatusBar&>(*m_pOther); }
    void SetBit(UINT bit, bool on) const {
        const Pane& pane = Bar().m_panes.at(m_nIndex);
        Bar().SetPaneInfo(static_cast<int>(m_nIndex), pane.id, WithBit(pane.style, bit, on), pane.width);
    }
};

BOOL CStatusBar::Create(const CWnd* frame, DWORD style, UINT id) {
    if (!CWnd::Create(nullptr, "", style, {}, frame, id))
        return FALSE;
    OnSetFont(HandleNumber(GetStockFont(ANSI_VAR_FONT)), 0);
    return TRUE;
}

CSize CStatusBar::Measure(LPCSTR text) const {
    const CClientDC dc(nullptr);
    const ScopedSelection font(dc.GetSafeHdc(), m_font);
    return dc.GetTextExtent(text);
}

LRESULT CStatusBar::OnSetFont(WPARAM font, LPARAM) {
    m_font = HandleFromNumber<HFONT>(font);
    m_sizeFixedLayout.cy = Measure("M").cy + 2 * (kMargin + 2);
    return 0;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    m_panes.assign(std::max(count, 0), {});
    for (int i = 0; ids && i < count; ++i) {
        Pane& pane = m_panes[i];
        pane.id = ids[i];
        if (pane.id != ID_SEPARATOR && !pane.text.LoadString(pane.id))
            return FALSE;
        pane.width = Measure(pane.text).cx;
    }
    if (count > 0 && m_panes[0].id == ID_SEPARATOR)
        m_panes[0].style = SBPS_STRETCH | SBPS_NOBORDERS;
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const {
    return IndexOfId(m_panes, id);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
    const Pane& pane = m_panes.at(index);
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    Pane& pane = m_panes.at(index);
    if (pane.style != style || pane.width != width)
        Invalidate();
    pane = {id, style, width, pane.text};
}

BOOL CStatusBar::SetPaneText(int index, LPCSTR text, BOOL update) {
    if (index < 0 || index >= static_cast<int>(m_panes.size()))
        return FALSE;
    const CString wanted = text;
    if (std::exchange(m_panes[index].text, wanted) != wanted && update) {
        RECT rect;
        GetItemRect(index, &rect);
        InvalidateRect(&rect);
    }
    return TRUE;
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM text) {
    return SetPaneText(CommandToIndex(ID_SEPARATOR), reinterpret_cast<LPCSTR>(text)) ? 0 : -1;
}

void CStatusBar::GetItemRect(int index, RECT* rect) const {
    const CRect all = GetClientRect();
    int spare = all.Width() - 2 * kGap + kMargin;
    for (const Pane& pane : m_panes)
        spare -= pane.width + 2 * kPanePadding + kMargin;
    *rect = {0, kMargin, kGap - kMargin, all.bottom - kMargin + 1};
    for (int i = 0; i <= index; ++i) {
        const Pane& pane = m_panes.at(i);
        const int stretch = pane.style & SBPS_STRETCH ? std::max(std::exchange(spare, 0), 0) : 0;
        rect->left = rect->right + kMargin;
        rect->right = rect->left + pane.width + 2 * kPanePadding + stretch;
    }
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* frame, BOOL disableWithoutHandler) {
    PaneUI pane;
    pane.m_pOther = this;
    for (pane.m_nIndexMax = m_panes.size(); pane.m_nIndex < m_panes.size(); ++pane.m_nIndex) {
        pane.m_nID = m_panes[pane.m_nIndex].id;
        pane.DoUpdate(frame, disableWithoutHandler);
    }
}

void CStatusBar::DoPaint(CDC* dc) {
    CControlBar::DoPaint(dc);
    const ScopedSelection font(dc->GetSafeHdc(), m_font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < static_cast<int>(m_panes.size()); ++i) {
        const Pane& pane = m_panes[i];
        CRect rect;
        GetItemRect(i, &rect);
        COLORREF above = GetSysColor(COLOR_BTNSHADOW);
        COLORREF below = GetSysColor(COLOR_BTNHIGHLIGHT);
        if (pane.style & SBPS_POPOUT)
            std::swap(above, below);
        if (!(pane.style & SBPS_NOBORDERS))
            DrawBevel(dc->GetSafeHdc(), rect, above, below);
        rect.InflateRect(-kPanePadding, -1);
        if (!(pane.style & SBPS_DISABLED))
            dc->DrawText(pane.text, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}
