#include "formview/zwePopupFieldEditor.h"

#include "formdefs/zccLayoutRecords.h"
#include "formview/formviewconstants.h"
#include "formview/zweEditorSideButton.h"
#include "formview/zweFieldEdit.h"
#include "formview/zweFormEditor.h"
#include "formview/zweFormHolder.h"
#include "formview/zweFormLayout.h"
#include "formview/zweOutputDevice.h"
#include "platform/kernel/module.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"

// clang-format off
BEGIN_MESSAGE_MAP(zwePopupWindow, CWnd)
    ON_WM_SETFOCUS()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(zweButtonWindow, zwePopupWindow)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(zweCheckBoxWindow, zwePopupWindow)
    ON_WM_CHAR()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()
// clang-format on

namespace {

// The low style word of the popup windows.
constexpr DWORD kPopupLowStyle = 7;
constexpr uint16_t kPopupFont = 101;

} // namespace

zwePopupWindow::zwePopupWindow(zwePopupFieldEditor& editor) : m_editor(editor) {
    m_border = std::max(GetSystemMetrics(SM_CXBORDER), 1);
    m_margin = 3 * m_border;
}

zccStatus zwePopupWindow::Reposition() {
    CRect rect;
    m_editor.GetFieldRect(rect);
    rect.InflateRect(m_margin, m_margin);
    MoveOver(rect);
    return kStatusOk;
}

void zwePopupWindow::MoveOver(const CRect& rect) {
    CRect old;
    GetWindowRect(&old);
    CWnd* parent = GetParent();
    if (parent)
        parent->ScreenToClient(&old);
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    if (old == rect || !IsWindowVisible())
        return;
    if (parent)
        parent->InvalidateRect(&old, TRUE);
    Invalidate(FALSE);
}

void zwePopupWindow::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (zweOutputDevice* device = m_editor.GetOwner().GetOutputDevice()) {
        const int saved = dc.SaveDC();
        CDC* previous = device->GetDC();
        device->Attach(&dc);
        CRect inner(client.left + m_margin, client.top + m_margin, client.right - m_margin, client.bottom - m_margin);
        FillSolidRect(dc.GetSafeHdc(), inner, RGB(255, 255, 255));
        CString text;
        GetWindowText(text);
        device->DrawBox(inner.left, inner.top, inner.Width(), inner.Height(), false, kPopupFont, 0,
                        m_editor.GetCellFlags(), m_editor.GetValueFlags(),
                        static_cast<zfsTextAlignment>(m_editor.GetTypeClass()),
                        std::string_view(static_cast<LPCSTR>(text)), true);
        device->Attach(previous);
        dc.RestoreDC(saved);
    }
    CPen pen(PS_INSIDEFRAME, m_border, GetSysColor(COLOR_WINDOWFRAME));
    CPen* oldPen = dc.SelectObject(&pen);
    const HGDIOBJ oldBrush = ::SelectObject(dc.GetSafeHdc(), GetStockObject(NULL_BRUSH));
    dc.Rectangle(client.left, client.top, client.right, client.bottom);
    dc.SelectObject(oldPen);
    ::SelectObject(dc.GetSafeHdc(), oldBrush);
}

void zwePopupWindow::SendKeyToParent(UINT key, UINT repeat, UINT flags) {
    CWnd* parent = GetParent();
    if (!parent || parent->SendMessage(kMsgPopupEditorKey, key, MAKELPARAM(repeat, flags)) == 0)
        Default();
}

void zwePopupWindow::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    SendKeyToParent(key, repeat, flags);
}

void zwePopupWindow::OnSetFocus(CWnd*) {
    Default();
    m_editor.GetOwner().FocusReached(m_editor);
}

void zwePopupWindow::OnLButtonDown(UINT, CPoint) {
    SetCapture();
}

void zwePopupWindow::OnLButtonUp(UINT, CPoint) {
    if (GetCapture() == this)
        ReleaseCapture();
}

void zwePopupWindow::OnLButtonDblClk(UINT, CPoint) {
    if (GetCapture() == this)
        ReleaseCapture();
    m_editor.RunDefaultAction();
}

void zwePopupWindow::OnRButtonDown(UINT, CPoint point) {
    ClientToScreen(&point);
    m_editor.ShowContextMenu(point);
}

UINT zwePopupWindow::OnGetDlgCode() {
    return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS;
}

zwePopupFieldEditor::~zwePopupFieldEditor() {
    DestroyWindows({});
}

void zwePopupFieldEditor::DestroyWindows(std::initializer_list<CWnd*> buttons) {
    if (m_window && m_window->GetSafeHwnd())
        m_window->DestroyWindow();
    m_window.reset();
    for (CWnd* button : buttons)
        if (button && button->GetSafeHwnd())
            button->DestroyWindow();
}

zccStatus zwePopupFieldEditor::CreateWindows(CWnd& parent) {
    if (m_window)
        return kStatusNotSupported;
    m_window = MakeWindow();
    if (!m_window)
        return kStatusOutOfMemory;
    if (!m_window->Create(AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW)), "",
                          WS_CHILD | WS_BORDER | kPopupLowStyle, CRect(), &parent, ControlId())) {
        m_window.reset();
        return kStatusNotSupported;
    }
    return kStatusOk;
}

void zwePopupFieldEditor::Show(bool on) {
    if (m_window)
        m_window->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

zccStatus zwePopupFieldEditor::Activate(bool on) {
    if (!on)
        return kStatusOk;
    return m_window ? m_window->Reposition() : kStatusNotSupported;
}

void zwePopupFieldEditor::GetFieldRect(CRect& rect) {
    zweDeviceRect field;
    if (m_formEditor->GetFieldRect(m_field, m_row, field) != kStatusOk) {
        rect.SetRectEmpty();
        return;
    }
    rect.SetRect(field.left, field.top, field.right, field.bottom);
}

zccStatus zwePopupFieldEditor::Attach(zweFormHolder& holder, uint16_t field, uint16_t row, const RECT&) {
    if (&holder != &m_formEditor->GetFormHolder())
        return kStatusNotSupported;
    if (const zccStatus status = Load(field, row); status != kStatusOk)
        return status;
    return Activate(true);
}

bool zwePopupFieldEditor::IsVisible() const {
    return m_window && m_window->GetSafeHwnd() && m_window->IsWindowVisible();
}

HWND zwePopupFieldEditor::GetFocusWindow() const {
    return m_window ? m_window->GetSafeHwnd() : nullptr;
}

void zwePopupFieldEditor::RunDefaultAction() {
    m_formEditor->RunFieldAction(*this);
}

void zwePopupFieldEditor::ShowContextMenu(POINT screenPoint) {
    if (m_window)
        m_formEditor->ShowContextMenu(*this, *m_window, screenPoint);
}

void zwePopupFieldEditor::SetFocus() {
    if (m_window && m_window->GetSafeHwnd())
        m_window->SetFocus();
}

RECT zwePopupFieldEditor::GetClientRect() const {
    if (!IsVisible())
        return RECT{};
    return ClientRectOf(m_window->GetSafeHwnd());
}

int zwePopupFieldEditor::Commit(zccStatus& status) {
    status = kStatusOk;
    return 1;
}

zccStatus zwePopupFieldEditor::ReadFieldState(uint16_t& cellFlags, uint8_t& valueFlags, uint16_t& typeClass,
                                              std::string& text) const {
    cellFlags = 0;
    valueFlags = 0;
    typeClass = 1;
    text.clear();
    zfsForm* form = m_formEditor->GetFormHolder().GetOwnerForm();
    if (!form)
        return kStatusNullArgument;
    zccStatus status = kStatusOk;
    typeClass = FieldTypeClass(form->GetFieldType(status, m_field));
    if (const zfsFieldCell* cell = form->FindCell(m_field, m_row, true)) {
        cellFlags = cell->GetFlags();
        valueFlags = cell->GetValue().GetFlags();
        if (cell->HasValue()) {
            zccString shown;
            if (status == kStatusOk)
                status = FormatFieldValue(shown, kFormatDisplay, *cell, *form);
            text = shown.ToStdString();
        }
    }
    return status;
}

zccStatus zwePopupFieldEditor::TakeFieldState(bool setText) {
    std::string text;
    const zccStatus status = ReadFieldState(m_cellFlags, m_valueFlags, m_typeClass, text);
    if (setText && m_window)
        m_window->SetWindowText(text.c_str());
    return status;
}

zccStatus zwePopupFieldEditor::CompareWithField(bool& stateChanged, bool& textChanged) {
    uint16_t cellFlags = 0;
    uint8_t valueFlags = 0;
    uint16_t typeClass = 0;
    std::string text;
    const zccStatus status = ReadFieldState(cellFlags, valueFlags, typeClass, text);
    stateChanged = cellFlags != m_cellFlags || valueFlags != m_valueFlags;
    CString shown;
    if (m_window)
        m_window->GetWindowText(shown);
    textChanged = text != static_cast<LPCSTR>(shown);
    return status;
}

zccStatus zwePopupFieldEditor::Refresh() {
    if (!m_window)
        return kStatusNotSupported;
    bool stateChanged = false;
    bool textChanged = false;
    const zccStatus status = CompareWithField(stateChanged, textChanged);
    if (status != kStatusOk)
        return status;
    if (stateChanged)
        TakeFieldState(false);
    if (textChanged) {
        std::string text;
        uint16_t cellFlags = 0;
        uint8_t valueFlags = 0;
        uint16_t typeClass = 0;
        ReadFieldState(cellFlags, valueFlags, typeClass, text);
        m_window->SetWindowText(text.c_str());
    }
    if (stateChanged || textChanged)
        m_window->RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
    return kStatusOk;
}

zccStatus zweDisplayFieldEditor::Load(uint16_t field, uint16_t row) {
    if (!m_window)
        return kStatusNotSupported;
    m_field = field;
    m_row = row;
    return TakeFieldState(true);
}

UINT zweDisplayFieldEditor::ControlId() const {
    return kIdDisplayEditor;
}

zccStatus zweButtonFieldEditor::Load(uint16_t field, uint16_t row) {
    if (!m_window)
        return kStatusNotSupported;
    m_field = field;
    m_row = row;
    return TakeFieldState(true);
}

std::unique_ptr<zwePopupWindow> zweButtonFieldEditor::MakeWindow() {
    return std::make_unique<zweButtonWindow>(*this);
}

UINT zweButtonFieldEditor::ControlId() const {
    return kIdButtonEditor;
}

void zweButtonFieldEditor::Show(bool on) {
    if (auto* window = static_cast<zweButtonWindow*>(m_window.get())) {
        CPoint cursor;
        GetCursorPos(&cursor);
        CRect rect;
        window->GetWindowRect(&rect);
        const bool pressed = on && (GetKeyState(VK_LBUTTON) & 0x8000) && rect.PtInRect(cursor);
        window->SetState(pressed ? zweButtonWindow::kPressed : zweButtonWindow::kRaised, true);
    }
    zwePopupFieldEditor::Show(on);
}

void zweButtonFieldEditor::Press() {
    if (auto* window = static_cast<zweButtonWindow*>(m_window.get()))
        window->SetState(zweButtonWindow::kRaised, true);
    RunDefaultAction();
}

zccStatus zweButtonWindow::Reposition() {
    zweOutputDevice* device = m_editor.GetOwner().GetOutputDevice();
    if (!device)
        return kStatusDeviceFailed;
    const int line = device->GetLineWidth(3, false);
    CRect rect;
    m_editor.GetFieldRect(rect);
    rect.InflateRect(line, line);
    MoveOver(rect);
    return kStatusOk;
}

void zweButtonWindow::SetState(uint16_t state, bool redraw) {
    if (state == m_state)
        return;
    m_state = state;
    if (redraw && m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void zweButtonWindow::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    zweOutputDevice* device = m_editor.GetOwner().GetOutputDevice();
    if (!device)
        return;
    CDC* previous = device->GetDC();
    device->Attach(&dc);
    device->Draw3DFrame(client.left, client.top, client.Width(), client.Height(), m_state);
    device->Attach(previous);
}

void zweButtonWindow::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_SPACE)
        PostMessage(WM_LBUTTONDOWN);
    else
        SendKeyToParent(key, repeat, flags);
}

void zweButtonWindow::OnKeyUp(UINT key, UINT, UINT) {
    if (key == VK_SPACE)
        PostMessage(WM_LBUTTONUP);
    else
        Default();
}

void zweButtonWindow::OnLButtonDown(UINT, CPoint) {
    SetCapture();
    SetState(kPressed, true);
}

void zweButtonWindow::OnMouseMove(UINT, CPoint point) {
    if (GetCapture() != this || (GetKeyState(VK_SPACE) & 0x8000))
        return;
    CRect client;
    GetClientRect(&client);
    SetState(client.PtInRect(point) ? kPressed : kRaised, true);
}

void zweButtonWindow::OnLButtonUp(UINT, CPoint point) {
    if (GetCapture() == this)
        ReleaseCapture();
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) {
        SetState(kRaised, true);
        return;
    }
    SetState(kRaised, true);
    m_editor.RunDefaultAction();
}

zweCheckBoxFieldEditor::~zweCheckBoxFieldEditor() {
    DestroyWindows({m_button.get()});
}

std::unique_ptr<zwePopupWindow> zweCheckBoxFieldEditor::MakeWindow() {
    return std::make_unique<zweCheckBoxWindow>(*this);
}

UINT zweCheckBoxFieldEditor::ControlId() const {
    return kIdCheckBoxEditor;
}

zccStatus zweCheckBoxFieldEditor::CreateWindows(CWnd& parent) {
    if (const zccStatus status = zwePopupFieldEditor::CreateWindows(parent); status != kStatusOk)
        return status;
    std::unique_ptr<zweEditorSideButton> button;
    const zccStatus made = zweEditorSideButton::Make(button, zweEditorSideButton::kBitmapTracera, parent, kCmdTracera,
                                                     m_window->GetSafeHwnd());
    m_button = std::move(button);
    return made;
}

void zweCheckBoxFieldEditor::ShowChecked(bool checked) {
    m_checked = checked;
    if (m_window)
        m_window->SetWindowText(checked ? "X" : " ");
}

zccStatus zweCheckBoxFieldEditor::Load(uint16_t field, uint16_t row) {
    if (!m_window)
        return kStatusNotSupported;
    m_field = field;
    m_row = row;
    bool hadValue = false;
    zccStatus status = m_cell.Load(m_formEditor->GetViewCell(), field, row, hadValue);
    if (status == kStatusOk)
        status = TakeFieldState(false);
    m_window->Reposition();
    ShowChecked(hadValue);
    return status;
}

void zweCheckBoxFieldEditor::Show(bool on) {
    if (!m_window)
        return;
    if (!on) {
        m_window->ShowWindow(SW_HIDE);
        if (m_button)
            m_button->ShowWindow(SW_HIDE);
        return;
    }
    m_window->ShowWindow(SW_SHOW);
    if (m_button && s_fieldButtons && m_cell.HasSourceLink()) {
        Activate(true);
        m_button->ShowWindow(SW_SHOW);
    }
}

zccStatus zweCheckBoxFieldEditor::Activate(bool on) {
    const zccStatus status = zwePopupFieldEditor::Activate(on);
    if (status != kStatusOk || !on || !m_button)
        return status;
    // Beside the window: against its right edge, or its left one where the parent's client area ends.
    CRect window;
    m_window->GetWindowRect(&window);
    CWnd* parent = m_window->GetParent();
    parent->ScreenToClient(&window);
    CRect client;
    parent->GetClientRect(&client);
    const int width = window.Height() + 2;
    int left = window.right;
    if (left + width > client.right)
        left = window.left - width;
    m_button->SetWindowPos(nullptr, left, window.top, width, window.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return kStatusOk;
}

int zweCheckBoxFieldEditor::Commit(zccStatus& status) {
    status = kStatusOk;
    if (!m_window || m_cell.GetAttributes().GetDirty() == 0)
        return 1;
    status = m_cell.StoreChecked(m_checked);
    return status == kStatusOk ? 1 : 0;
}

void zweCheckBoxFieldEditor::Toggle() {
    if (!m_window)
        return;
    if (!m_cell.IsEditable()) {
        if (!zweFieldEdit::IsCommandEnabled(kCmdOverride))
            return;
        if (zweFieldEdit::AskOverride(m_window->m_hWnd))
            AfxGetMainWnd()->PostMessage(WM_COMMAND, kCmdOverride);
        return;
    }
    ShowChecked(!m_checked);
    if (m_cell.StoreChecked(m_checked) != kStatusOk)
        return;
    m_window->RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
    CWnd* parent = m_window->GetParent();
    if (!parent)
        return;
    CClientDC dc(parent);
    CRect rect;
    m_window->GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    dc.ExcludeClipRect(rect.left, rect.top, rect.right, rect.bottom);
    m_formEditor->PaintField(m_field, m_row, dc);
}

void zweCheckBoxFieldEditor::SetOverridden(bool on) {
    m_cell.SetOverridden(on);
    if (!on) {
        ShowChecked(false);
        m_cell.StoreChecked(false);
    }
}

void zweCheckBoxWindow::OnChar(UINT character, UINT, UINT) {
    if (character == ' ' || character == 'x' || character == 'X')
        static_cast<zweCheckBoxFieldEditor&>(m_editor).Toggle();
}

void zweCheckBoxWindow::OnLButtonUp(UINT, CPoint point) {
    if (GetCapture() == this) {
        CRect client;
        GetClientRect(&client);
        if (client.PtInRect(point))
            static_cast<zweCheckBoxFieldEditor&>(m_editor).Toggle();
        ReleaseCapture();
    }
}
