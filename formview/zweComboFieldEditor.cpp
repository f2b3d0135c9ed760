#include "formview/zweComboFieldEditor.h"

#include "formview/formviewconstants.h"
#include "formview/zweFieldEdit.h"
#include "formview/zweFormEditor.h"
#include "formview/zweFormEditorWnd.h"
#include "formview/zweOutputDevice.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/winapp.h"

#include <algorithm>
#include <cstdio>

namespace {

bool IsPrintable(UINT character) {
    return character >= 0x20 && character != 0x7F && character <= 0xFF;
}

void ReportRefusal(CWnd& owner, zccStatus status, uint16_t code) {
    zweFieldEdit::ReportStoreFailure(owner.GetSafeHwnd(), static_cast<unsigned>(status != kStatusOk ? status : code));
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(zweFieldComboBox, CComboBox)
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(zweComboContainer, CWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_CBN_DROPDOWN(kIdComboList, OnDropDown)
    ON_CBN_CLOSEUP(kIdComboList, OnCloseUp)
    ON_CBN_SELENDOK(kIdComboList, OnSelEndOk)
END_MESSAGE_MAP()
// clang-format on

// The list box

zccStatus zweFieldComboBox::SetFieldFont() {
    return ::SetFieldFont(m_editor.GetFormEditor(), *this, m_font, m_textMetrics, true);
}

zccStatus zweFieldComboBox::Position(zweComboContainer& container) {
    if (!m_editor.GetFormEditor()->GetOutputDevice())
        return kStatusNotSupported;
    const RECT& field = m_editor.GetFieldRect();
    const int itemHeight = GetItemHeightOfFont();
    const int border = GetSystemMetrics(SM_CXBORDER);
    const int borderY = GetSystemMetrics(SM_CYBORDER);
    // The list stands on the field's box: its drop-down arrow not over the box beside it, its top not over the label.
    const CRect place(field.left, field.top, field.right + border, field.top + itemHeight + borderY + 2);
    SetItemHeight(-1, place.Height());
    SetItemHeight(0, std::max(itemHeight, 1));
    container.SetRedraw(FALSE);
    container.MoveWindow(place.left, place.top, place.Width(), place.Height(), FALSE);
    MoveWindow(0, 0, place.Width(), place.Height(), FALSE);
    container.SetRedraw(TRUE);
    container.Invalidate();
    Invalidate();
    m_container = &container;
    return kStatusOk;
}

zccStatus zweFieldComboBox::Fill(const std::string& value) {
    ResetContent();
    m_values.clear();
    zweFieldChoiceList& choices = m_editor.GetCell().GetChoiceList();
    if (const zccStatus status = choices.Load())
        return status;
    bool hasEmpty = false;
    std::string selected;
    bool matched = false;
    for (size_t index = 0; index < choices.Count(); ++index) {
        zccString stored;
        zccString shown;
        choices.GetEntry(index, stored, shown);
        const std::string storedText = stored.ToStdString();
        if (storedText.empty())
            hasEmpty = true;
        if (!matched && storedText == value) {
            selected = shown.ToStdString();
            matched = true;
        }
        m_values.push_back(storedText);
        const int added = AddString(shown.CStr());
        if (added == CB_ERRSPACE)
            return kStatusOutOfMemory;
        if (added < 0)
            return kStatusNotSupported;
    }
    if (!(value.empty() && hasEmpty)) {
        // Nothing matched: nothing is selected, and the closed box shows the field's value.
        SetCurSel(-1);
        if (matched) {
            for (int index = 0; index < GetCount(); ++index) {
                CString text;
                GetLBText(index, text);
                if (std::string(static_cast<LPCSTR>(text)) == selected) {
                    SetCurSel(index);
                    break;
                }
            }
        }
    }
    m_prefix.clear();
    return kStatusOk;
}

bool zweFieldComboBox::AgreeToOverride() {
    if (m_editor.GetCell().IsEditable())
        return true;
    if (!zweFieldEdit::AskOverride(GetSafeHwnd()))
        return false;
    m_editor.GetCell().SetOverridden(true);
    return true;
}

bool zweFieldComboBox::Commit(zccStatus& status, bool ask) {
    status = kStatusOk;
    const int selection = GetCurSel();
    if (selection < 0 || selection >= static_cast<int>(m_values.size()))
        return true;
    if (ask && !AgreeToOverride()) {
        // The calculated value stays: nothing is left to store when the field is left.
        m_editor.SetChanged(false);
        return false;
    }
    uint16_t code = kCodeAccepted;
    status = m_editor.GetCell().StoreValue(GetStoredValue(selection), code);
    if (status == kStatusOk && code == kCodeAccepted) {
        m_editor.SetChanged(false);
        return true;
    }
    // A value that was not stored keeps the editor on its field and says why.
    if (m_editor.ReportsInputErrors())
        ReportRefusal(*this, status, code);
    return false;
}

void zweFieldComboBox::ClearField() {
    if (!m_editor.GetCell().IsEditable() && !AgreeToOverride())
        return;
    uint16_t code = kCodeAccepted;
    const zccStatus status = m_editor.GetCell().StoreValue("", code);
    if (status != kStatusOk || code != kCodeAccepted) {
        if (m_editor.ReportsInputErrors())
            ReportRefusal(*this, status, code);
        return;
    }
    m_editor.SetChanged(false);
    const bool dropped = GetDroppedState();
    Fill("");
    Invalidate();
    if (dropped) {
        TakeChoice();
        ShowDropDown(FALSE);
    }
}

BOOL zweFieldComboBox::OfferKey(UINT key, UINT repeat, UINT flags) {
    CWnd& window = m_editor.GetFormEditor()->GetFormWindow();
    return window.SendMessage(kMsgPopupEditorKey, key, MAKELPARAM(repeat, flags)) != 0;
}

void zweFieldComboBox::TakeChoice() {
    if (m_container)
        m_container->SendMessage(WM_COMMAND, kIdComboList, MAKELPARAM(HandleNumber(GetSafeHwnd()), CBN_SELENDOK));
}

void zweFieldComboBox::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_DELETE) {
        ClearField();
        return;
    }
    if (!GetDroppedState()) {
        if (OfferKey(key, repeat, flags))
            return;
    } else if (key == VK_TAB || key == VK_LEFT || key == VK_RIGHT) {
        if (OfferKey(key, repeat, flags))
            return;
    } else if (key == VK_RETURN) {
        TakeChoice();
        ShowDropDown(FALSE);
        OfferKey(key, repeat, flags);
        return;
    } else if (key == VK_ESCAPE) {
        ShowDropDown(FALSE);
        return;
    }
    Default();
}

void zweFieldComboBox::OnChar(UINT character, UINT, UINT) {
    const bool dropped = GetDroppedState();
    if (!dropped && character >= '!' && character <= '(')
        return;
    if (!IsPrintable(character)) {
        Default();
        return;
    }
    const DWORD now = GetTickCount();
    if (now - m_lastTyped >= m_prefixTimeout)
        m_prefix.clear();
    m_lastTyped = now;
    m_prefix += static_cast<char>(character);
    // Opened first, so that Esc gives back the entry the field held.
    if (!dropped)
        ShowDropDown(TRUE);
    SelectString(GetCurSel(), m_prefix.c_str());
    m_editor.SetChanged(true);
}

void zweFieldComboBox::OnSetFocus(CWnd*) {
    Default();
    m_editor.GetFormEditor()->FocusReached(m_editor);
}

void zweFieldComboBox::OnLButtonDblClk(UINT, CPoint) {
    if (GetCapture() == this)
        ReleaseCapture();
    if (auto* formEditor = m_editor.GetFormEditor())
        formEditor->RunFieldAction(m_editor);
}

void zweFieldComboBox::OnRButtonDown(UINT, CPoint point) {
    ClientToScreen(&point);
    if (auto* formEditor = m_editor.GetFormEditor())
        formEditor->ShowContextMenu(m_editor, *this, point);
}

UINT zweFieldComboBox::OnGetDlgCode() {
    return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS;
}

void zweFieldComboBox::DrawItem(DRAWITEMSTRUCT* item) {
    const HDC dc = item->hDC;
    const RECT& rect = item->rcItem;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const HGDIOBJ oldFont = m_font ? ::SelectObject(dc, m_font->GetSafeHandle()) : nullptr;
    ::SetTextColor(dc, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    ::SetBkColor(dc, selected ? RGB(0, 0, 255) : RGB(255, 255, 255));
    const int index = static_cast<int>(item->itemID);
    const bool hasEntry = index >= 0 && index < static_cast<int>(m_values.size());
    std::string text;
    int left = rect.left;
    if (rect.left != 0) {
        // The closed box: the stored value, or the field's value when no entry is chosen.
        text = hasEntry ? m_values[static_cast<size_t>(index)] : m_editor.GetValueText();
    } else {
        if (hasEntry) {
            CString shown;
            GetLBText(index, shown);
            text = static_cast<LPCSTR>(shown);
        }
        left += 2;
    }
    const int top = rect.top + std::max(0, (rect.bottom - rect.top - GetItemHeightOfFont()) / 2);
    ::ExtTextOut(dc, left, top, ETO_CLIPPED | ETO_OPAQUE, &rect, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    if (selected && (item->itemState & ODS_FOCUS))
        ::DrawFocusRect(dc, &rect);
    if (oldFont)
        ::SelectObject(dc, oldFont);
}

// The container

int zweComboContainer::OnCreate(CREATESTRUCT*) {
    m_list = std::make_unique<zweFieldComboBox>(m_editor);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST |
                        CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    if (!m_list->Create(style, CRect(), this, kIdComboList)) {
        m_list.reset();
        return -1;
    }
    return 0;
}

void zweComboContainer::OnSetFocus(CWnd*) {
    if (m_list)
        m_list->SetFocus();
}

void zweComboContainer::OnDropDown() {
    if (!m_list)
        return;
    m_openSelection = m_list->GetCurSel();
    m_restoreOnClose = true;
    // As wide as the widest entry, and as high as the screen lets it be.
    CClientDC dc(m_list.get());
    const HGDIOBJ old = m_list->m_font ? ::SelectObject(dc.GetSafeHdc(), m_list->m_font->GetSafeHandle()) : nullptr;
    int width = 0;
    for (int index = 0; index < m_list->GetCount(); ++index) {
        CString text;
        m_list->GetLBText(index, text);
        SIZE extent{};
        ::GetTextExtentPoint(dc.GetSafeHdc(), text, text.GetLength(), &extent);
        width = std::max<int>(width, extent.cx);
    }
    if (old)
        ::SelectObject(dc.GetSafeHdc(), old);
    width += 2 + 2 * GetSystemMetrics(SM_CXBORDER) + 3;
    CRect rect;
    GetWindowRect(&rect);
    const int itemHeight = std::max(m_list->GetItemHeightOfFont(), 1);
    int height = rect.Height() + itemHeight * m_list->GetCount() + GetSystemMetrics(SM_CYBORDER);
    const int room = std::max<int>(GetSystemMetrics(SM_CYSCREEN) - rect.top, rect.top);
    bool scrolls = false;
    while (height > room && height > rect.Height() + itemHeight) {
        height -= itemHeight;
        scrolls = true;
    }
    if (scrolls)
        width += GetSystemMetrics(SM_CXVSCROLL);
    CWnd* parent = GetParent();
    parent->ScreenToClient(&rect);
    m_beforeOpening = rect;
    CRect wide = rect;
    if (wide.Width() < width) {
        wide.right = wide.left + width;
        CRect client;
        parent->GetClientRect(&client);
        if (wide.right > client.right)
            wide.OffsetRect(-std::min<int>(wide.right - client.right, wide.left), 0);
    }
    // The container keeps the height of the closed box; the list box takes the height of the open list and its
    // frame.
    MoveWindow(wide.left, wide.top, wide.Width(), rect.Height(), FALSE);
    m_list->MoveWindow(0, 0, wide.Width(), height + 2 * GetSystemMetrics(SM_CYBORDER), FALSE);
    ValidateRect(nullptr);
}

void zweComboContainer::OnCloseUp() {
    if (!m_list)
        return;
    if (m_restoreOnClose)
        m_list->SetCurSel(m_openSelection);
    m_restoreOnClose = true;
    if (!m_beforeOpening.IsRectEmpty()) {
        // The form shows again where the widened box stood.
        CRect wide;
        GetWindowRect(&wide);
        GetParent()->ScreenToClient(&wide);
        GetParent()->InvalidateRect(&wide, FALSE);
        MoveWindow(m_beforeOpening.left, m_beforeOpening.top, m_beforeOpening.Width(), m_beforeOpening.Height(), FALSE);
        m_beforeOpening.SetRectEmpty();
    }
    CRect client;
    GetClientRect(&client);
    m_list->MoveWindow(0, 0, client.Width(), client.Height(), FALSE);
    Invalidate();
    m_list->Invalidate();
}

void zweComboContainer::OnSelEndOk() {
    zccStatus status = kStatusOk;
    if (m_list && m_list->Commit(status, true))
        m_restoreOnClose = false;
}

// The editor

zweComboFieldEditor::zweComboFieldEditor(zweFormEditor& formEditor) : zweFieldEditor(&formEditor) {}

zweComboFieldEditor::~zweComboFieldEditor() {
    if (m_container && m_container->GetSafeHwnd())
        m_container->DestroyWindow();
}

zccStatus zweComboFieldEditor::Create(CWnd& parent) {
    if (m_container)
        return kStatusNotSupported;
    m_container = std::make_unique<zweComboContainer>(*this);
    if (!m_container->Create(nullptr, "", WS_CHILD | WS_CLIPCHILDREN, CRect(), &parent, kIdComboContainer)) {
        m_container.reset();
        return kStatusNotSupported;
    }
    return kStatusOk;
}

zccStatus zweComboFieldEditor::Load() {
    zccString text;
    if (const zccStatus status = m_cell.Load(text, *m_holder, m_field, m_row))
        return status;
    m_valueText = text.ToStdString();
    return kStatusOk;
}

zccStatus zweComboFieldEditor::Attach(zweFormHolder& holder, uint16_t field, uint16_t row, const RECT& rect) {
    m_holder = &holder;
    m_field = field;
    m_row = row;
    m_rect = rect;
    m_changed = false;
    if (const zccStatus status = Load())
        return status;
    zweFieldComboBox* list = GetListBox();
    if (!m_cell.HasChoices() || !list)
        return kStatusNotSupported;
    if (m_layoutPending) {
        if (const zccStatus status = Relayout(true))
            return status;
    } else if (const zccStatus status = list->Position(*m_container)) {
        return status;
    }
    return list->Fill(m_valueText);
}

zccStatus zweComboFieldEditor::Relayout(bool now) {
    if (!now) {
        m_layoutPending = true;
        return kStatusOk;
    }
    zweFieldComboBox* list = GetListBox();
    if (!list)
        return kStatusNotSupported;
    if (const zccStatus status = list->SetFieldFont())
        return status;
    if (const zccStatus status = list->Position(*m_container))
        return status;
    m_layoutPending = false;
    return kStatusOk;
}

void zweComboFieldEditor::Show(bool on) {
    zweFieldComboBox* list = GetListBox();
    if (!list)
        return;
    if (on) {
        m_container->ShowWindow(SW_SHOW);
        list->ShowWindow(SW_SHOW);
    } else {
        list->ShowWindow(SW_HIDE);
        m_container->ShowWindow(SW_HIDE);
    }
}

bool zweComboFieldEditor::IsVisible() const {
    return m_container && m_container->GetSafeHwnd() && m_container->IsWindowVisible();
}

void zweComboFieldEditor::SetFocus() {
    if (zweFieldComboBox* list = GetListBox(); list && ::GetFocus() != list->GetSafeHwnd())
        list->SetFocus();
}

HWND zweComboFieldEditor::GetFocusWindow() const {
    zweFieldComboBox* list = GetListBox();
    return list ? list->GetSafeHwnd() : nullptr;
}

bool zweComboFieldEditor::CommitText(zccStatus& status) {
    status = kStatusOk;
    zweFieldComboBox* list = GetListBox();
    if (!list || !m_changed || m_field == 0)
        return true;
    // A calculated value is replaced only when the user agrees, also when the choice is left with a key; a quiet
    // commit keeps it.
    if (!m_cell.IsEditable() && (!m_reportInputErrors || !list->AgreeToOverride())) {
        m_changed = false;
        list->Fill(m_valueText);
        return true;
    }
    return list->Commit(status, false);
}

zccStatus zweComboFieldEditor::RefreshValue() {
    zweFieldComboBox* list = GetListBox();
    if (!list || !m_holder || m_field == 0)
        return kStatusOk;
    const bool changed = m_changed;
    const std::string shown = m_valueText;
    if (const zccStatus status = Load())
        return status;
    m_changed = changed;
    // The list is filled anew only for another value: it stays as the user left it while the value is the same.
    if (m_cell.IsCalculated() && !m_cell.IsOverridden() && m_valueText != shown) {
        list->Fill(m_valueText);
        list->Invalidate();
    }
    return kStatusOk;
}

void zweComboFieldEditor::SetOverridden(bool on) {
    m_cell.SetOverridden(on);
    zweFieldComboBox* list = GetListBox();
    if (on || !list)
        return;
    list->Fill("");
    uint16_t code = kCodeAccepted;
    if (m_cell.StoreValue("", code) == kStatusOk && code == kCodeAccepted)
        m_changed = false;
}

RECT zweComboFieldEditor::GetClientRect() const {
    if (!IsVisible())
        return RECT{};
    return ClientRectOf(m_container->GetSafeHwnd());
}
