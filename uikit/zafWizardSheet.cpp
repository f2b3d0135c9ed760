/*
 * Runs property sheets with buttons of their own. OnCreate lets the framework build its buttons,
 * hides them, then calls the virtual PrepareLayout and CreateButtons in that order, since the own
 * buttons take their places from the hidden ones. The measures it stores last are the base for
 * Resize, which stays idle until then. zafStepSheet overrides both hooks to drop the tab row, and
 * its Back and Next buttons go through GoToPage, which keeps caption and buttons in step with the
 * page.
 */
#include "uikit/zafWizardSheet.h"

#include "platform/kernel/module.h"
#include "platform/mfc/winapp.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafAppPalette.h"
#include "uikit/zafListKeys.h"
#include "uikit/zafMainWindowLock.h"

namespace {

// The hidden framework button gives up IDOK for this number, so that the own OK or Next button can
// carry IDOK.
constexpr UINT kFrameworkOk = 1000;
// IDCANCEL stays with the hidden framework button; this number leads to OnOwnCancel instead.
constexpr UINT kOwnCancel = 1001;
constexpr UINT kBack = 1002;

CString Text(UINT id) {
    return CString(LoadString(AfxGetResourceHandle(), id));
}

} // namespace

BEGIN_MESSAGE_MAP(zafPropertyPage, CPropertyPage)
    ON_WM_VKEYTOITEM()
    ON_MESSAGE(kMsgDialogIdle, OnDialogIdleMessage)
END_MESSAGE_MAP()

int zafPropertyPage::OnVKeyToItem(UINT, CWnd* list, UINT) {
    if (const std::optional<int> answer = zafListAnswerToKey(list, *GetCurrentMessage()))
        return *answer;
    return static_cast<int>(Default());
}

LRESULT zafPropertyPage::OnDialogIdleMessage(WPARAM, LPARAM) {
    OnDialogIdle();
    return 0;
}

BEGIN_MESSAGE_MAP(zafWizardSheet, CPropertySheet)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_COMMAND(kOwnCancel, OnOwnCancel)
    ON_MESSAGE(kMsgDialogIdle, OnDialogIdleMessage)
END_MESSAGE_MAP()

zafWizardSheet::zafWizardSheet(UINT captionId, int firstPage) : CPropertySheet(captionId, nullptr, firstPage) {}

zafWizardSheet::zafWizardSheet(LPCSTR caption, int firstPage) : CPropertySheet(caption, nullptr, firstPage) {}

zafWizardSheet::~zafWizardSheet() {
    // The buttons are owned and go here, while the page pointers are only forgotten: no page is
    // deleted.
    m_buttons.clear();
    m_addedPages.clear();
}

BOOL zafWizardSheet::AddPage(zafPropertyPage* page) {
    if (!page)
        return FALSE;
    m_addedPages.push_back(page);
    CPropertySheet::AddPage(page);
    return TRUE;
}

int zafWizardSheet::DoModal() {
    m_modeless = false;
    const zafMainWindowLock lock(nullptr);
    return CPropertySheet::DoModal();
}

BOOL zafWizardSheet::CreateModeless(CWnd* parent, DWORD style, DWORD exStyle) {
    // Set before the window exists, since PostNcDestroy reads it to decide whether to delete the
    // sheet. A modeless sheet must therefore come from new, and nobody may use it once its window
    // is destroyed.
    m_modeless = true;
    return CPropertySheet::Create(parent ? parent : zafMainWindowLock::MainWindow(), style, exStyle);
}

BOOL zafWizardSheet::PreCreateWindow(CREATESTRUCT& creation) {
    if (m_resizable)
        creation.style |= WS_THICKFRAME;
    return CPropertySheet::PreCreateWindow(creation);
}

int zafWizardSheet::OnCreate(CREATESTRUCT* creation) {
    // A modeless sheet is made with the standard buttons too: the own ones take their places.
    const bool noButtons = m_noStandardButtons;
    m_noStandardButtons = false;
    const int made = CPropertySheet::OnCreate(creation);
    m_noStandardButtons = noButtons;
    if (made == -1)
        return -1;
    if (m_resizable) {
        if (CMenu* menu = GetSystemMenu(FALSE)) {
            for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
                if (menu->GetMenuItemID(i) == SC_MOVE) {
                    menu->InsertMenu(i + 1, MF_BYPOSITION | MF_STRING, SC_SIZE, Text(kIdsSize));
                    break;
                }
            }
        }
    }
    // Hidden rather than destroyed, because the layout still reads their rectangles: CreateButton
    // takes that of the OK button, zafStepSheet::CreateButtons those of Apply and Help.
    // BS_PUSHBUTTON takes the default mark away from them.
    for (const UINT id : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), ID_APPLY_NOW, ID_HELP}) {
        if (HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(id))) {
            ::ShowWindow(button, SW_HIDE);
            ::EnableWindow(button, FALSE);
            ::SendMessage(button, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
        }
    }
    if (HWND ok = ::GetDlgItem(m_hWnd, IDOK))
        ::SetWindowWord(ok, GWW_ID, static_cast<WORD>(kFrameworkOk));
    // The hidden buttons must be in their final places before CreateButtons copies them.
    if (const int answer = PrepareLayout())
        return answer;
    if (const int answer = CreateButtons())
        return answer;
    FocusFirstControl();
    if (!m_tabs.m_hWnd || !GetActivePage())
        return -1;
    // Measured after the layout is done: Resize keeps the margins found here and takes these edges
    // as its minimum. The flag is set last, so size messages sent during creation change nothing
    // there.
    m_initialTabs = GetItemRect(AFX_IDC_TAB_CONTROL);
    m_initialPage = PageRect();
    CRect client;
    GetClientRect(&client);
    m_initialClient = m_lastClient = client.Size();
    m_initialised = true;
    return 0;
}

CRect zafWizardSheet::PageRect() const {
    CRect rect;
    if (CPropertyPage* page = GetActivePage()) {
        page->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

BOOL zafWizardSheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount() || !m_tabs.SetCurSel(index))
        return FALSE;
    FocusFirstControl();
    return TRUE;
}

int zafWizardSheet::CreateButtons() {
    // With empty rectangles OK lands on the framework's OK and Cancel to the right of it;
    // PositionButtons then shifts the pair to the right edge of the page.
    if (!CreateButton(WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, {}, IDOK, Text(kIdsSheetOk)) ||
        !CreateButton(WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, {}, kOwnCancel, Text(kIdsSheetCancel)))
        return -1;
    PositionButtons(2);
    return 0;
}

BOOL zafWizardSheet::CreateButton(DWORD style, CRect rect, UINT id, const char* text) {
    if (rect.IsRectEmpty()) {
        if (m_buttons.empty()) {
            rect = GetItemRect(kFrameworkOk);
        } else {
            // Example: a last button from 100 to 175 and a gap of 6 give an offset of 75 + 6 = 81,
            // so the new one runs from 181 to 256.
            CRect last;
            m_buttons.back()->GetWindowRect(&last);
            ScreenToClient(&last);
            rect = last;
            rect.OffsetRect(last.Width() + m_buttonGap, 0);
        }
    }
    auto button = std::make_unique<CButton>();
    if (!button->Create(text, style, rect, this, id))
        return FALSE;
    button->SetFont(&m_font);
    m_buttons.push_back(std::move(button));
    return TRUE;
}

// Shifts all own buttons by one distance, which keeps their gaps. The first button must be the
// leftmost and the last the rightmost, so the order of the CreateButton calls matters. Example: an
// area from 10 to 310 and buttons from 150 to 300 give -140 for 0, 10 + (300 - 150) / 2 - 150 =
// -65 for 1 and 310 - 300 = 10 for 2.
void zafWizardSheet::PositionButtons(int alignment) {
    if (m_buttons.empty() || alignment < 0 || alignment > 2)
        return;
    CRect area = PageRect();
    area.InflateRect(GetSystemMetrics(SM_CXBORDER) + 1, GetSystemMetrics(SM_CYBORDER) + 1);
    CRect first, last;
    m_buttons.front()->GetWindowRect(&first);
    m_buttons.back()->GetWindowRect(&last);
    ScreenToClient(&first);
    ScreenToClient(&last);
    int dx = 0;
    if (alignment == 0)
        dx = area.left - first.left;
    else if (alignment == 1)
        dx = area.left + (area.Width() - (last.right - first.left)) / 2 - first.left;
    else
        dx = area.right - last.right;
    for (const auto& button : m_buttons)
        MoveItem(button->GetDlgCtrlID(), dx, 0);
}

void zafWizardSheet::FocusFirstControl() {
    CPropertyPage* page = GetActivePage();
    if (!page)
        return;
    // The first control a user can tab to: a visible label before it would take the focus from the user.
    for (HWND child = ::GetWindow(page->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowStyle(child) & (WS_VISIBLE | WS_TABSTOP)) == (WS_VISIBLE | WS_TABSTOP)) {
            ::SetFocus(child);
            return;
        }
    }
}

// A modal sheet has to leave its loop through EndDialog; a modeless one is deleted by
// PostNcDestroy during DestroyWindow, so callers must not touch the sheet afterwards.
void zafWizardSheet::EndDialogOrDestroy() {
    if (m_modeless)
        DestroyWindow();
    else
        EndDialog(IDCANCEL);
}

void zafWizardSheet::OnDialogIdle() {
    if (CPropertyPage* page = GetActivePage())
        page->SendMessage(kMsgDialogIdle);
}

LRESULT zafWizardSheet::OnDialogIdleMessage(WPARAM, LPARAM) {
    OnDialogIdle();
    return 0;
}

void zafWizardSheet::ShowItem(int id, BOOL show) const {
    if (HWND item = ::GetDlgItem(m_hWnd, id))
        ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

void zafWizardSheet::EnableItem(int id, BOOL enable) const {
    if (HWND item = ::GetDlgItem(m_hWnd, id))
        ::EnableWindow(item, enable);
}

void zafWizardSheet::MoveItem(int id, int dx, int dy) const {
    const CRect rect = GetItemRect(id);
    if (HWND item = ::GetDlgItem(m_hWnd, id))
        ::MoveWindow(item, rect.left + dx, rect.top + dy, rect.Width(), rect.Height(), TRUE);
}

CRect zafWizardSheet::GetItemRect(int id) const {
    CRect rect;
    if (HWND item = ::GetDlgItem(m_hWnd, id)) {
        ::GetWindowRect(item, &rect);
        ScreenToClient(&rect);
    }
    return rect;
}

void zafWizardSheet::SetButtonStyle(int id, UINT style, BOOL redraw) const {
    if (HWND item = ::GetDlgItem(m_hWnd, id))
        if (dynamic_cast<CButton*>(CWnd::FromHandlePermanent(item)) || GetWindowStyle(item))
            ::SendMessage(item, BM_SETSTYLE, style, redraw);
}

BOOL zafWizardSheet::PreTranslateMessage(MSG* message) {
    // Keys arrive for the control with the focus, so the children count as well as the sheet.
    // After the call the object may be gone, and TRUE is returned without reading a member.
    if (message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE &&
        (message->hwnd == m_hWnd || ::IsChild(m_hWnd, message->hwnd))) {
        EndDialogOrDestroy();
        return TRUE;
    }
    return CPropertySheet::PreTranslateMessage(message);
}

BOOL zafWizardSheet::DestroyWindow() {
    HWND parent = ::GetWindow(m_hWnd, GW_OWNER);
    // The owner is enabled before the sheet disappears: Windows does not activate a disabled
    // window, and another program's window could come to the front instead.
    if (parent && !::IsWindowEnabled(parent) && IsModal())
        ::EnableWindow(parent, TRUE);
    if (::GetActiveWindow() == m_hWnd && ::IsChild(m_hWnd, ::GetFocus()))
        ::SetFocus(m_hWnd);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (parent)
        ::SetActiveWindow(parent);
    return CPropertySheet::DestroyWindow();
}

void zafWizardSheet::PostNcDestroy() {
    if (m_modeless)
        delete this;
}

void zafWizardSheet::OnSize(UINT, int cx, int cy) {
    Default();
    Resize(cx, cy);
}

// Keeps the margins right of and below the page as they were at creation, with the first edges as
// the minimum. Example: with an initial client width of 400 and the page edge at 390, a width of
// 500 gives max(500 - 10, 390) = 490, and a width of 300 gives 390.
int zafWizardSheet::Resize(int cx, int cy) {
    CPropertyPage* page = GetActivePage();
    if (!m_initialised || !page || !m_tabs.m_hWnd || CSize(cx, cy) == m_lastClient)
        return 0;
    CRect pageRect = PageRect();
    const CRect before = pageRect;
    if (cx != m_lastClient.cx) {
        if (m_tabs.IsWindowVisible()) {
            CRect tabs = GetItemRect(AFX_IDC_TAB_CONTROL);
            tabs.right = std::max(cx - (m_initialClient.cx - m_initialTabs.right), m_initialTabs.right);
            m_tabs.MoveWindow(&tabs);
            const CRect moved = GetItemRect(AFX_IDC_TAB_CONTROL);
            // The tab control may end up with another height, as when its rows wrap differently;
            // the page then follows its lower edge and keeps at least its first height.
            if (moved.bottom != tabs.bottom) {
                const int height = std::max(pageRect.Height(), m_initialPage.Height());
                pageRect.top += moved.bottom - tabs.bottom;
                pageRect.bottom = pageRect.top + height;
            }
        }
        pageRect.right = std::max(cx - (m_initialClient.cx - m_initialPage.right), m_initialPage.right);
    }
    if (cy != m_lastClient.cy) {
        pageRect.bottom = std::max(cy - (m_initialClient.cy - m_initialPage.bottom), m_initialPage.bottom);
        const int dy = pageRect.bottom - before.bottom;
        if (dy) {
            // The own buttons and the hidden framework ones alike move with the page's lower edge;
            // page and tabs are placed separately.
            for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                if (child == page->m_hWnd || child == m_tabs.m_hWnd || ::GetParent(child) != m_hWnd)
                    continue;
                CRect rect;
                ::GetWindowRect(child, &rect);
                ScreenToClient(&rect);
                ::MoveWindow(child, rect.left, rect.top + dy, rect.Width(), rect.Height(), TRUE);
            }
        }
    }
    page->MoveWindow(&pageRect);
    m_lastClient = CSize(cx, cy);
    Invalidate();
    return pageRect.right - before.right;
}

BOOL zafWizardSheet::OnQueryNewPalette() {
    return zafRealizeAppPalette(this, TRUE);
}

void zafWizardSheet::OnPaletteChanged(CWnd* changer) {
    zafMainWindowLock::OnPaletteChanged(this, changer);
}

BEGIN_MESSAGE_MAP(zafStepSheet, zafWizardSheet)
    ON_COMMAND(kBack, OnBack)
    ON_COMMAND(IDOK, OnNext)
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

void zafStepSheet::SetNextTexts(UINT nextId, UINT finishId) {
    m_nextId = nextId;
    m_finishId = finishId;
}

void zafStepSheet::SetNextIsFinish(bool finish) {
    m_nextIsFinish = finish;
    if (HWND next = ::GetDlgItem(m_hWnd, IDOK))
        ::SetWindowText(next, Text(finish ? m_finishId : m_nextId));
}

void zafStepSheet::SetCaptionFromPage() {
    if (CPropertyPage* page = GetActivePage())
        SetWindowText(page->GetWindowText());
}

// Takes the height of the tab row out of the sheet. Example: a row 24 high moves the page and the
// framework's buttons up by 24 and makes the window 24 lower. OnCreate has already renumbered the
// framework's OK, hence kFrameworkOk. Centring comes last because it depends on the new size.
int zafStepSheet::PrepareLayout() {
    const CRect tabs = GetItemRect(AFX_IDC_TAB_CONTROL);
    const int height = tabs.Height();
    m_tabs.ShowWindow(SW_HIDE);
    if (CPropertyPage* page = GetActivePage()) {
        CRect rect = PageRect();
        rect.OffsetRect(0, -height);
        page->MoveWindow(&rect);
    }
    for (const UINT id : {kFrameworkOk, static_cast<UINT>(IDCANCEL), ID_APPLY_NOW, ID_HELP})
        MoveItem(static_cast<int>(id), 0, -height);
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - height, SWP_NOMOVE | SWP_NOZORDER);
    SetCaptionFromPage();
    CenterWindow();
    return 0;
}

int zafStepSheet::CreateButtons() {
    // Next sits on Apply, Cancel on Help, and Back directly left of Apply: an Apply from 200 to
    // 275 puts Back at 125 to 200.
    CRect apply = GetItemRect(ID_APPLY_NOW);
    CRect back = apply;
    back.OffsetRect(-apply.Width(), 0);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
    if (!CreateButton(style, back, kBack, Text(kIdsBack)) ||
        !CreateButton(style | BS_DEFPUSHBUTTON, apply, IDOK, Text(m_nextId)) ||
        !CreateButton(style, GetItemRect(ID_HELP), kOwnCancel, Text(kIdsSheetCancel)))
        return -1;
    EnableItem(kBack, FALSE);
    // With a single page there is none to go to, so the finish state is set here and not left to
    // GoToPage.
    if (GetPageCount() == 1)
        SetNextIsFinish(true);
    PositionButtons(2);
    return 0;
}

BOOL zafStepSheet::GoToPage(int index) {
    // Read before the switch, because Back needs enabling just when the first page is left. A page
    // that refuses leaves caption and buttons as they were.
    const int before = GetActiveIndex();
    if (!SetActivePage(index))
        return FALSE;
    SetCaptionFromPage();
    if (index == 0)
        EnableItem(kBack, FALSE);
    else if (before == 0)
        EnableItem(kBack, TRUE);
    const bool last = index == GetPageCount() - 1;
    if (last != m_nextIsFinish)
        SetNextIsFinish(last);
    FocusFirstControl();
    return TRUE;
}

void zafStepSheet::OnNext() {
    if (m_nextIsFinish) {
        CPropertySheet::OnOK();
        return;
    }
    if (GetActiveIndex() < GetPageCount() - 1)
        GoToPage(GetActiveIndex() + 1);
}

void zafStepSheet::OnBack() {
    if (GetActiveIndex() > 0)
        GoToPage(GetActiveIndex() - 1);
}

BOOL zafStepSheet::PreTranslateMessage(MSG* message) {
    // Ctrl+Tab would let the framework change the page past GoToPage, leaving caption and buttons
    // behind. The high bit 0x8000 means that the key is down.
    if (message->message == WM_KEYDOWN && message->wParam == VK_TAB &&
        ((::GetAsyncKeyState(VK_CONTROL) | ::GetKeyState(VK_CONTROL)) & 0x8000))
        return TRUE;
    return zafWizardSheet::PreTranslateMessage(message);
}

void zafStepSheet::OnPaint() {
    // Made before the early return, since it is CPaintDC that validates the window; without it
    // WM_PAINT would come again and again.
    CPaintDC dc(this);
    CRect page = PageRect();
    if (page.IsRectEmpty())
        return;
    page.InflateRect(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
    FillSolidRect(dc.GetSafeHdc(), CRect(page.left, page.bottom, page.right, page.bottom + 1),
                  GetSysColor(COLOR_BTNSHADOW));
    FillSolidRect(dc.GetSafeHdc(), CRect(page.left, page.bottom + 1, page.right, page.bottom + 2),
                  GetSysColor(COLOR_BTNHIGHLIGHT));
}

void zafStepSheet::OnSize(UINT, int cx, int cy) {
    Default();
    // Resize has moved the buttons up or down already, but not sideways; they follow the page's
    // right edge here.
    const int dx = Resize(cx, cy);
    if (dx)
        for (const UINT id : {kBack, static_cast<UINT>(IDOK), kOwnCancel})
            MoveItem(static_cast<int>(id), dx, 0);
}
