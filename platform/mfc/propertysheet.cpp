#include "platform/mfc/propertysheet.h"

#include "platform/kernel/codepage.h"
#include "platform/mfc/winapp.h"
#include "platform/win/ctl3d.h"
#include "platform/win/dialogcontrols.h"
#include "platform/win/look.h"

#include <utility>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CTabControl, CWnd)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CTabControl, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_CLOSE()
    ON_WM_ACTIVATE()
    ON_WM_SETFOCUS()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_COMMAND(ID_APPLY_NOW, OnApply)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

constexpr UINT kOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
constexpr int kPageFrame = 2;
constexpr int kTabRaise = 2; // of the selected tab over the others
constexpr SIZE kTabPadding = {10, 4};

LPCSTR FaceClass() {
    return AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                               SysColorBackground(COLOR_BTNFACE));
}

void DrawRaisedFrame(HDC dc, CRect rect) {
    DrawBevel(dc, rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_WINDOWFRAME));
    rect.InflateRect(-1, -1);
    DrawBevel(dc, rect, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW));
}

// Widens the tabs of each row until it is full, so that no tab of a row behind hangs in the air.
void FillRows(std::vector<CRect>& tabs, int right) {
    for (auto first = tabs.begin(); first != tabs.end();) {
        const auto end = std::find_if(first, tabs.end(), [&](const CRect& tab) { return tab.top != first->top; });
        const int spare = std::max(right - end[-1].right, 0);
        const int count = static_cast<int>(end - first);
        for (int i = 0; i < count; ++i, ++first) {
            first->left += spare * i / count;
            first->right += spare * (i + 1) / count;
        }
    }
}

} // namespace

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId), m_captionId(captionId) {}

DialogTemplate CPropertyPage::Layout() const {
    auto layout = LoadTemplate(m_templateId);
    if (!layout)
        throw CResourceException();
    layout->style = (layout->style & (DS_SETFONT | WS_CLIPCHILDREN)) | WS_CHILD;
    if (CString caption; m_captionId != 0 && caption.LoadString(m_captionId))
        layout->caption = caption.Text();
    if (!m_captionText.IsEmpty())
        layout->caption = m_captionText.Text();
    return *layout;
}

void CPropertyPage::SetModified(BOOL modified) {
    m_modified = modified;
    if (const auto* sheet = dynamic_cast<CPropertySheet*>(GetParent()))
        sheet->UpdateApplyButton();
}

HFONT CTabControl::Font() const {
    return SafeHandle(GetParent()->GetFont());
}

// The row that holds the selected tab is turned to lie next to the page.
std::vector<CRect> CTabControl::LayOut(int width) const {
    const CClientDC dc(nullptr);
    const ScopedSelection font(dc.GetSafeHdc(), Font());
    const int rowHeight = dc.GetTextExtent("M").cy + 2 * kTabPadding.cy;
    std::vector<CRect> tabs;
    CPoint at(kTabRaise, 0);
    for (const CString& text : m_texts) {
        const CSize size(dc.GetTextExtent(text).cx + 2 * kTabPadding.cx, rowHeight);
        if (at.x > kTabRaise && at.x + size.cx + kTabRaise > width)
            at = {kTabRaise, at.y + rowHeight};
        tabs.emplace_back(at, size);
        at.x += size.cx;
    }
    if (at.y > 0)
        FillRows(tabs, width - kTabRaise);
    const int height = at.y + rowHeight;
    const int turn = m_selected < 0 ? 0 : at.y - tabs[m_selected].top;
    for (CRect& tab : tabs)
        tab.OffsetRect(0, (tab.top + turn) % height - tab.top + kTabRaise);
    return tabs;
}

int CTabControl::HeightFor(int width) const {
    int height = 0;
    for (const CRect& tab : LayOut(width))
        height = std::max(height, tab.bottom + 1);
    return height;
}

void CTabControl::OnWindowPosChanging(WINDOWPOS* position) {
    if (!(position->flags & SWP_NOSIZE))
        position->cy = HeightFor(position->cx);
    CWnd::OnWindowPosChanging(position);
}

BOOL CTabControl::SetCurSel(int index) {
    return static_cast<CPropertySheet*>(GetParent())->SwitchTo(index);
}

void CTabControl::OnPaint() {
    const CPaintDC dc(this);
    const HDC hdc = dc.GetSafeHdc();
    const ScopedSelection font(hdc, Font());
    dc.SetBkMode(TRANSPARENT);
    const CRect all = GetClientRect();
    const std::vector<CRect> tabs = LayOut(all.Width());
    const auto draw = [&](int index) {
        CRect face = tabs[index];
        CRect label = face;
        if (index == m_selected) {
            face.InflateRect(kTabRaise, kTabRaise);
            label.OffsetRect(0, -1);
        }
        // The lower edge falls outside, so that the tab is open towards the page.
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(face.left, face.top, face.right, face.bottom);
        face.bottom += kPageFrame;
        FillSysColor(hdc, face, COLOR_BTNFACE);
        DrawRaisedFrame(hdc, face);
        dc.RestoreDC(saved);
        dc.DrawText(m_texts[index], -1, &label, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        label.InflateRect(-kTabPadding.cy, -kTabRaise);
        if (index == m_selected && ::GetFocus() == m_hWnd)
            dc.DrawFocusRect(&label);
    };
    FillSysColor(hdc, {0, all.bottom - 1, all.right, all.bottom}, COLOR_BTNHIGHLIGHT);
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        if (i != m_selected)
            draw(i);
    }
    if (m_selected >= 0)
        draw(m_selected);
}

void CTabControl::OnLButtonDown(UINT, CPoint point) {
    for (int i = 0; i < static_cast<int>(m_texts.size()); ++i) {
        if (GetItemRect(i).PtInRect(point)) {
            SetCurSel(i);
            return;
        }
    }
}

void CTabControl::OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_LEFT || key == VK_RIGHT)
        SetCurSel(m_selected + (key == VK_LEFT ? -1 : 1));
}

CPropertySheet::CPropertySheet(UINT captionId, const CWnd* parent, int firstPage)
    : CPropertySheet("", parent, firstPage) {
    m_caption.LoadString(captionId);
}

CPropertySheet::CPropertySheet(LPCSTR caption, const CWnd* parent, int firstPage)
    : m_caption(caption), m_parent(parent), m_firstPage(firstPage) {}

// The window goes while the tabs and the font it uses are still there.
CPropertySheet::~CPropertySheet() {
    if (m_hWnd)
        ModalWnd::DestroyWindow();
}

int CPropertySheet::DoModal() {
    m_noStandardButtons = false;
    return RunModal(m_parent, [this](const CWnd* owner) {
        return CreateSheet(owner, WS_POPUP | WS_SYSMENU | WS_CAPTION, WS_EX_DLGMODALFRAME);
    });
}

BOOL CPropertySheet::Create(const CWnd* parent, DWORD style, DWORD exStyle) {
    m_noStandardButtons = true;
    return CreateSheet(parent ? parent : AfxGetMainWnd(), style, exStyle);
}

BOOL CPropertySheet::CreateSheet(const CWnd* parent, DWORD style, DWORD exStyle) {
    return CreateEx(exStyle, FaceClass(), m_caption, style, 0, 0, 0, 0, SafeHandle(parent), nullptr);
}

void CPropertySheet::EndDialog(int result) {
    if (IsModal())
        EndModalLoop(result);
    else
        DestroyWindow();
}

LRESULT CPropertySheet::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool drawsFrame = message == WM_NCPAINT || message == WM_NCACTIVATE || message == WM_SETTEXT;
    return drawsFrame ? Ctl3dDlgFramePaint(m_hWnd, message, wParam, lParam)
                      : CWnd::DefWindowProc(message, wParam, lParam);
}

int CPropertySheet::OnCreate(CREATESTRUCT* creation) {
    if (CWnd::OnCreate(creation) == -1 || m_firstPage < 0 || m_firstPage >= GetPageCount())
        return -1;
    if (const CMenu* menu = GetSystemMenu(FALSE)) {
        for (int i = menu->GetMenuItemCount(); i-- > 0;) {
            if (menu->GetMenuItemID(i) != SC_MOVE && menu->GetMenuItemID(i) != SC_CLOSE)
                menu->DeleteMenu(i, MF_BYPOSITION);
        }
    }
    m_tabs.m_texts.clear();
    m_tabs.m_selected = -1;
    for (const CPropertyPage* page : m_pages)
        m_tabs.AddTab(page->Layout().caption);

    CPropertyPage& first = *GetPage(m_firstPage);
    if (!CreatePage(first))
        return -1;
    LOGFONT font;
    GetObject(first.GetFont() ? first.GetFont()->GetSafeHandle() : GetStockFont(SYSTEM_FONT), sizeof font, &font);
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&font);
    if (!m_tabs.Create(FaceClass(), "", WS_VISIBLE | WS_TABSTOP | WS_GROUP, {}, this, AFX_IDC_TAB_CONTROL))
        return -1;
    LayOut(first);
    m_tabs.SetWindowPos(HWND_BOTTOM, 0, 0, 0, 0, kOrderOnly);
    CenterWindow();
    return SwitchTo(m_firstPage) ? 0 : -1;
}

BOOL CPropertySheet::CreatePage(CPropertyPage& page) {
    if (!page.m_hWnd && !page.CreateIndirect(page.Layout(), this))
        return FALSE;
    // The Tab key goes through the page's controls, then the buttons, then the tabs.
    SetWindowLong(page.m_hWnd, GWL_EXSTYLE, WS_EX_CONTROLPARENT);
    page.SetWindowPos(HWND_TOP, 0, 0, 0, 0, kOrderOnly);
    return TRUE;
}

// Every page gets the size of the largest.
void CPropertySheet::LayOut(const CPropertyPage& firstPage) {
    CRect content;
    for (const CPropertyPage* page : m_pages) {
        const DialogTemplate layout = page->Layout();
        content = {0, 0, std::max<int>(content.right, layout.cx), std::max<int>(content.bottom, layout.cy)};
    }
    CRect units(4, 4, 50, 14); // the gap, and the size of a button
    firstPage.MapDialogRect(&content);
    firstPage.MapDialogRect(&units);
    m_buttonGap = units.left;
    const CSize button(units.right, units.bottom);

    const std::pair<UINT, const char*> buttons[] = {
        {IDOK, "OK"}, {IDCANCEL, "Abbrechen"}, {ID_APPLY_NOW, "Ü&bernehmen"_ansi}, {ID_HELP, "&Hilfe"}};
    const int rowWidth =
        m_noStandardButtons ? 0 : static_cast<int>(std::size(buttons)) * (button.cx + m_buttonGap) - m_buttonGap;
    const int width = std::max(content.right + 2 * kPageFrame, rowWidth);
    m_tabs.MoveWindow(m_buttonGap, units.top, width, 0);
    const CRect page(CPoint(m_buttonGap + kPageFrame, units.top + m_tabs.HeightFor(width)),
                     CSize(width - 2 * kPageFrame, content.bottom));
    firstPage.MoveWindow(&page);

    CRect frame(0, 0, width + 2 * m_buttonGap, page.bottom + kPageFrame + units.top);
    if (!m_noStandardButtons) {
        int x = m_buttonGap + width - rowWidth;
        for (const auto& [id, text] : buttons) {
            const DWORD style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | (id == IDOK ? BS_DEFPUSHBUTTON : 0);
            const HWND made = CreateWindow("BUTTON", text, style, x, frame.bottom, button.cx, button.cy, m_hWnd,
                                           ChildId(id), nullptr, nullptr);
            FromHandle(made)->SetFont(&m_font);
            x += button.cx + m_buttonGap;
        }
        frame.bottom += button.cy + units.top;
        UpdateApplyButton();
    }
    CalcWindowRect(&frame);
    SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CPropertySheet::SwitchTo(int index) {
    if (index < 0 || index >= GetPageCount())
        return FALSE;
    CPropertyPage* before = GetActivePage();
    CPropertyPage& page = *GetPage(index);
    if (&page == before)
        return TRUE;
    const bool tabsHadFocus = ::GetFocus() == m_tabs.m_hWnd;
    // The pages' handlers may close a sheet that then deletes itself.
    const HWND window = m_hWnd;
    if ((before && !before->OnKillActive()) || !IsWindow(window) || !CreatePage(page))
        return FALSE;
    if (before) {
        CRect place = before->GetWindowRect();
        ScreenToClient(&place);
        page.MoveWindow(&place);
    }
    const int previous = std::exchange(m_tabs.m_selected, index);
    const BOOL accepted = page.OnSetActive();
    if (!IsWindow(window))
        return FALSE;
    // A page that has nothing to ask has passed on to another.
    if (m_tabs.m_selected != index) {
        if (before && before != GetActivePage())
            before->ShowWindow(SW_HIDE);
        return TRUE;
    }
    if (!accepted) {
        m_tabs.m_selected = previous;
        if (before)
            before->OnSetActive();
        return FALSE;
    }
    page.ShowWindow(SW_SHOWNA);
    if (before)
        before->ShowWindow(SW_HIDE);
    m_tabs.Invalidate();
    if (tabsHadFocus)
        m_tabs.SetFocus();
    else if (!page.IsChild(GetFocus()))
        FocusFirstControl();
    return TRUE;
}

void CPropertySheet::OnPaint() {
    const CPaintDC dc(this);
    if (!GetActivePage() || !m_tabs.IsWindowVisible())
        return;
    CRect frame = GetActivePage()->GetWindowRect();
    ScreenToClient(&frame);
    frame.InflateRect(kPageFrame, kPageFrame);
    dc.IntersectClipRect(frame.left, frame.top + kPageFrame, frame.right, frame.bottom);
    DrawRaisedFrame(dc.GetSafeHdc(), frame);
}

HBRUSH CPropertySheet::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    if (kind != CTLCOLOR_BTN && kind != CTLCOLOR_STATIC)
        return CWnd::OnCtlColor(dc, control, kind);
    dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

void CPropertySheet::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    if (::IsChild(m_hWnd, ::GetFocus()))
        m_lastFocus = ::GetFocus();
    CWnd::OnActivate(state, other, minimized);
}

void CPropertySheet::OnSetFocus(CWnd*) {
    if (::IsWindowVisible(m_lastFocus) && ::IsWindowEnabled(m_lastFocus))
        ::SetFocus(m_lastFocus);
    else
        FocusFirstControl();
}

LRESULT CPropertySheet::OnCommandHelp(WPARAM wParam, LPARAM context) {
    return GetActivePage() && GetActivePage()->SendMessage(WM_COMMANDHELP, wParam, context);
}

void CPropertySheet::UpdateApplyButton() const {
    const auto modified = [](const CPropertyPage* page) { return page->m_modified; };
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), std::any_of(m_pages.begin(), m_pages.end(), modified));
}

BOOL CPropertySheet::Apply() {
    if (!GetActivePage()->OnKillActive())
        return FALSE;
    for (CPropertyPage* page : m_pages) {
        if (page->m_hWnd)
            page->OnOK();
        page->m_modified = false;
    }
    if (::GetFocus() == ::GetDlgItem(m_hWnd, ID_APPLY_NOW))
        FocusFirstControl();
    UpdateApplyButton();
    return TRUE;
}

void CPropertySheet::OnOK() {
    if (Apply())
        EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
    for (CPropertyPage* page : m_pages) {
        if (page->m_hWnd)
            page->OnCancel();
    }
    EndDialog(IDCANCEL);
}

void CPropertySheet::FocusFirstControl() const {
    FocusControl(m_hWnd, ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE));
}

BOOL CPropertySheet::PreTranslateMessage(MSG* message) {
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST || !::IsChild(m_hWnd, message->hwnd))
        return FALSE;
    const WPARAM key = message->message == WM_KEYDOWN ? message->wParam : 0;
    if (key == VK_TAB && GetKeyState(VK_CONTROL) < 0)
        SwitchTo((GetActiveIndex() + (GetKeyState(VK_SHIFT) < 0 ? GetPageCount() - 1 : 1)) % GetPageCount());
    else if (key == VK_F1)
        OnHelp();
    else
        return IsDialogMessage(message);
    return TRUE;
}
