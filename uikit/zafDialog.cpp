#include "uikit/zafDialog.h"

#include "platform/kernel/reset.h"
#include "platform/mfc/winapp.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafAppPalette.h"
#include "uikit/zafDrawingResources.h"
#include "uikit/zafListKeys.h"
#include "uikit/zafMainWindowLock.h"

namespace {

zafDocumentBinding* s_documentBinding = nullptr;
const ResetHook s_resetBinding(ResetStage::Application, [] { s_documentBinding = nullptr; });

void NotifyActivation(BOOL active, zafDocTarget* document, CWnd* window) {
    CWnd* main = zafMainWindowLock::MainWindow();
    if (!main)
        return;
    zafActivationRecord record{document, window, 0};
    main->SendMessage(kMsgActivationNotice, active, reinterpret_cast<LPARAM>(&record));
}

} // namespace

void zafSetDocumentBinding(zafDocumentBinding* binding) {
    s_documentBinding = binding;
}

BEGIN_MESSAGE_MAP(zafDialog, CDialog)
    ON_WM_NCDESTROY()
    ON_WM_VKEYTOITEM()
    ON_WM_SYSCOMMAND()
    ON_WM_ACTIVATE()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_MESSAGE(kMsgDialogIdle, OnDialogIdleMessage)
END_MESSAGE_MAP()

zafDialog::zafDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent), m_id(templateId) {}

int zafDialog::DoModal() {
    if (m_instance)
        return IDCANCEL;
    const zafMainWindowLock lock(m_hWnd);
    return CDialog::DoModal();
}

BOOL zafDialog::CreateModeless(zafDialog** instance, CWnd* parent) {
    if (m_instance && *m_instance) {
        if (m_hWnd)
            BringWindowToTop();
        return TRUE;
    }
    m_instance = instance;
    if (instance)
        *instance = this;
    return CDialog::Create(m_id, parent);
}

BOOL zafDialog::OnInitDialog() {
    Place(0, 0);
    return TRUE;
}

BOOL zafDialog::DestroyWindow() {
    m_boundWindow = nullptr;
    return CDialog::DestroyWindow();
}

void zafDialog::Place(int mode, int reference) {
    if (mode < 0 || mode > 4 || !m_hWnd)
        return;
    CRect area;
    CWnd* main = zafMainWindowLock::MainWindow();
    if (!reference && main && main->m_hWnd != m_hWnd)
        main->GetWindowRect(&area);
    if (area.IsRectEmpty())
        area = CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    CRect window;
    GetWindowRect(&window);
    CPoint at = window.TopLeft();
    switch (mode) {
    case 0:
        at = {area.left + (area.Width() - window.Width()) / 2, area.top + (area.Height() - window.Height()) / 2};
        break;
    case 1:
        at = area.TopLeft();
        break;
    case 2:
        at = {area.right - window.Width(), area.top};
        break;
    case 3:
        at = {area.right - window.Width(), area.bottom - window.Height()};
        break;
    case 4:
        at = {area.left, area.bottom - window.Height()};
        break;
    }
    // A popup's place is on the screen; a child's is in its parent.
    if (GetStyle() & WS_CHILD) {
        if (HWND parent = ::GetParent(m_hWnd))
            ::ScreenToClient(parent, &at);
    }
    MoveWindow(at.x, at.y, window.Width(), window.Height(), TRUE);
}

void zafDialog::OnCancel() {
    if (m_instance)
        DestroyWindow();
    else
        EndDialog(IDCANCEL);
}

LRESULT zafDialog::QueryItem(int id) const {
    HWND item = ::GetDlgItem(m_hWnd, id);
    return item ? ::SendMessage(item, kMsgGetState, 0, 0) : 0;
}

void zafDialog::SetItemValue(int id, uint16_t value) const {
    if (HWND item = ::GetDlgItem(m_hWnd, id))
        ::SendMessage(item, kMsgSetState, value, 0);
}

void zafDialog::EnableItem(int id, BOOL enable) const {
    if (HWND item = ::GetDlgItem(m_hWnd, id))
        ::EnableWindow(item, enable);
}

zccStatus zafDialog::AttachToDocument(CWnd* window) {
    if (!s_documentBinding)
        return kStatusOk;
    if (m_boundWindow) {
        s_documentBinding->Leave(m_boundWindow);
        m_boundWindow = nullptr;
    }
    if (!window)
        return kStatusOk;
    const zccStatus status = s_documentBinding->Join(window);
    if (status == kStatusOk) {
        m_boundWindow = window;
        NotifyActivation(TRUE, s_documentBinding->DocumentOf(window), window);
    }
    s_documentBinding->SetHost(window, this);
    return status;
}

void zafDialog::OnNcDestroy() {
    zafDialog** instance = m_instance;
    CWnd::OnNcDestroy();
    if (instance && *instance) {
        *instance = nullptr;
        m_instance = nullptr;
        delete this;
    }
}

int zafDialog::OnVKeyToItem(UINT, CWnd* list, UINT) {
    if (const std::optional<int> answer = zafListAnswerToKey(list, *GetCurrentMessage()))
        return *answer;
    return static_cast<int>(Default());
}

void zafDialog::OnSysCommand(UINT command, LPARAM) {
    if ((command & 0xFFF0) == SC_CLOSE && m_instance) {
        DestroyWindow();
        return;
    }
    Default();
}

void zafDialog::OnActivate(UINT state, CWnd*, BOOL) {
    if (m_boundWindow) {
        const bool active = state != WA_INACTIVE;
        zafDocTarget* document = active && s_documentBinding ? s_documentBinding->DocumentOf(m_boundWindow) : nullptr;
        NotifyActivation(active, document, m_boundWindow);
    }
    Default();
}

BOOL zafDialog::OnQueryNewPalette() {
    return zafRealizeAppPalette(this, TRUE);
}

void zafDialog::OnPaletteChanged(CWnd* changer) {
    zafMainWindowLock::OnPaletteChanged(this, changer);
}

LRESULT zafDialog::OnDialogIdleMessage(WPARAM, LPARAM) {
    OnDialogIdle();
    return 0;
}

zafWindowAnchor::zafWindowAnchor(const CWnd* window, int parentWidth, int parentHeight) : m_window(window->m_hWnd) {
    CRect rect;
    window->GetWindowRect(&rect);
    if (HWND parent = ::GetParent(m_window))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    m_left = rect.left;
    m_top = rect.top;
    m_right = parentWidth - rect.right;
    m_bottom = parentHeight - rect.bottom;
}

CRect zafWindowAnchor::PlaceIn(int parentWidth, int parentHeight) const {
    return {m_left, m_top, parentWidth - m_right, parentHeight - m_bottom};
}
