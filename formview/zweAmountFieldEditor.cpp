#include "formview/zweAmountFieldEditor.h"

#include "formdefs/zfdFormDef.h"
#include "formdefs/zfsLayoutRecords.h"
#include "formview/formcommandids.h"
#include "formview/formviewconstants.h"
#include "formview/zweEditorButtonFace.h"
#include "formview/zweEditorSideButton.h"
#include "formview/zweFieldEdit.h"
#include "formview/zweFormEditor.h"
#include "formview/zweFormHolder.h"
#include "platform/kernel/module.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsForm.h"

#include <tuple>

// clang-format off
BEGIN_MESSAGE_MAP(zweAmountFace, zwePopupWindow)
    ON_WM_CHAR()
END_MESSAGE_MAP()
// clang-format on

void zweAmountFace::OnChar(UINT character, UINT, UINT) {
    // Letters, digits, punctuation and the blank count; none of them is shown.
    if (character >= 0x20 && character != 0x7F && character <= 0xFF)
        static_cast<zweAmountFieldEditor&>(m_editor).OnKeyTyped();
}

zccStatus zweAmountFace::Reposition() {
    CRect rect;
    m_editor.GetFieldRect(rect);
    rect.InflateRect(m_margin, m_margin);
    static_cast<zweAmountFieldEditor&>(m_editor).LeaveRoomForButton(rect);
    MoveOver(rect);
    return kStatusOk;
}

zweAmountFieldEditor::zweAmountFieldEditor(zweFormEditor& formEditor) : zwePopupFieldEditor(formEditor) {}

void zweAmountFieldEditor::LeaveRoomForButton(CRect& face) {
    m_buttonAtLeft = false;
    if (ChooseSideButton() == SideButton::kNone)
        return;
    // The button is as wide as the face is high plus 2 and overlaps the face's edge by a pixel.
    const int room = face.Height() + 2 - 1;
    m_buttonAtLeft = GetTypeClass() == static_cast<uint16_t>(zfsTextAlignment::Right);
    if (m_buttonAtLeft)
        face.left += room;
    else
        face.right -= room;
}

zweAmountFieldEditor::~zweAmountFieldEditor() {
    DestroyWindows({m_source.get(), m_itemize.get(), m_override.get()});
}

std::unique_ptr<zwePopupWindow> zweAmountFieldEditor::MakeWindow() {
    return std::make_unique<zweAmountFace>(*this);
}

UINT zweAmountFieldEditor::ControlId() const {
    return kIdAmountFace;
}

zccStatus zweAmountFieldEditor::CreateWindows(CWnd& parent) {
    if (m_window || m_source || m_itemize || m_override)
        return kStatusNotSupported;
    if (const zccStatus status = zwePopupFieldEditor::CreateWindows(parent))
        return status;
    for (const auto& [button, bitmap, command] :
         {std::tuple(&m_source, zweEditorSideButton::kBitmapTracera, kCmdTracera),
          std::tuple(&m_itemize, zweEditorSideButton::kBitmapItemize, kCmdItemize)})
        if (const zccStatus status =
                zweEditorSideButton::Make(*button, bitmap, parent, command, m_window->GetSafeHwnd()))
            return status;
    m_override = std::make_unique<zweEditorButtonFace>();
    if (!m_override->Create(LoadString(nullptr, kStrOverrideButton).c_str(), WS_CHILD | BS_OWNERDRAW, CRect(), &parent,
                            kCmdOverride)) {
        m_override.reset();
        return kStatusNotSupported;
    }
    return kStatusOk;
}

zccStatus zweAmountFieldEditor::Load(uint16_t field, uint16_t row) {
    if (!m_window)
        return kStatusNotSupported;
    m_field = field;
    m_row = row;
    zccString text;
    if (const zccStatus status = m_cell.Load(text, m_formEditor->GetFormHolder(), field, row))
        return status;
    if (const zccStatus status = TakeFieldState(false))
        return status;
    m_window->SetWindowText(text.CStr());
    return kStatusOk;
}

zweAmountFieldEditor::SideButton zweAmountFieldEditor::ChooseSideButton() const {
    if (m_field == 0)
        return SideButton::kNone;
    if (m_cell.HasSourceLink())
        return SideButton::kSource;
    zfsForm* form = m_formEditor->GetFormHolder().GetOwnerForm();
    if (form && form->GetKind() == zfdFormKind::kItemization)
        return SideButton::kNone;
    if (m_cell.IsItemized())
        return SideButton::kItemize;
    return CanOverride() ? SideButton::kOverride : SideButton::kNone;
}

CButton* zweAmountFieldEditor::GetButton(SideButton which) const {
    switch (which) {
    case SideButton::kSource:
        return m_source.get();
    case SideButton::kItemize:
        return m_itemize.get();
    case SideButton::kOverride:
        return m_override.get();
    default:
        return nullptr;
    }
}

void zweAmountFieldEditor::PlaceButton(CButton& button) {
    const RECT rect = ComputeSideButtonRect(m_window->GetSafeHwnd(), m_buttonAtLeft);
    button.SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                        SWP_NOZORDER | SWP_NOACTIVATE);
}

void zweAmountFieldEditor::Show(bool on) {
    if (!m_window)
        return;
    const SideButton chosen = on ? ChooseSideButton() : SideButton::kNone;
    for (SideButton which : {SideButton::kSource, SideButton::kItemize, SideButton::kOverride})
        if (CButton* button = GetButton(which); button && which != chosen)
            button->ShowWindow(SW_HIDE);
    m_window->ShowWindow(on ? SW_SHOW : SW_HIDE);
    if (CButton* button = GetButton(chosen)) {
        PlaceButton(*button);
        button->ShowWindow(SW_SHOW);
    }
}

zccStatus zweAmountFieldEditor::Activate(bool on) {
    const zccStatus status = zwePopupFieldEditor::Activate(on);
    if (status == kStatusOk && on)
        if (CButton* button = GetButton(ChooseSideButton()); button && button->IsWindowVisible()) {
            PlaceButton(*button);
            button->Invalidate();
        }
    return status;
}

int zweAmountFieldEditor::Commit(zccStatus& status) {
    status = kStatusOk;
    // Nothing is typed into the face; what changes is the override mark, stored with the value shown.
    if (!m_window || m_cell.GetDirty() == 0)
        return 1;
    CString text;
    m_window->GetWindowText(text);
    uint16_t code = kCodeAccepted;
    status = m_cell.StoreValue(static_cast<LPCSTR>(text), code);
    if (code == kCodeIncomplete)
        code = kCodeAccepted;
    return status == kStatusOk && code == kCodeAccepted ? 1 : 0;
}

zccStatus zweAmountFieldEditor::Refresh() {
    if (!m_window)
        return kStatusNotSupported;
    bool stateChanged = false;
    bool textChanged = false;
    if (const zccStatus status = CompareWithField(stateChanged, textChanged))
        return status;
    if (stateChanged) {
        // Overridden, itemized or opened to input: the field is loaded again with its new marks.
        const bool visible = IsVisible();
        if (const zccStatus status = Load(m_field, m_row))
            return status;
        Activate(true);
        Show(visible);
    } else if (textChanged) {
        zccString text;
        if (const zccStatus status = m_cell.Load(text, m_formEditor->GetFormHolder(), m_field, m_row))
            return status;
        m_window->SetWindowText(text.CStr());
    }
    if (stateChanged || textChanged)
        m_window->RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
    return kStatusOk;
}

RECT zweAmountFieldEditor::GetClientRect() const {
    if (!IsVisible())
        return RECT{};
    CButton* button = GetButton(ChooseSideButton());
    return ClientRectOf(m_window->GetSafeHwnd(), button ? button->GetSafeHwnd() : nullptr);
}

void zweAmountFieldEditor::OnKeyTyped() {
    CWnd* main = AfxGetMainWnd();
    if (!main || m_field == 0)
        return;
    if (m_cell.IsItemized()) {
        main->PostMessage(WM_COMMAND, kCmdEditItemization);
        return;
    }
    if (!zweFieldEdit::IsCommandEnabled(kCmdOverride))
        return;
    if (zweFieldEdit::AskOverride(m_window->GetSafeHwnd()))
        main->PostMessage(WM_COMMAND, kCmdOverride);
}
