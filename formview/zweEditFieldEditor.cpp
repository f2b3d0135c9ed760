#include "formview/zweEditFieldEditor.h"

#include "formdefs/zccLayoutRecords.h"
#include "formdefs/zfdFormDef.h"
#include "formdefs/zfdTables.h"
#include "formdefs/zfsLayoutRecords.h"
#include "formview/formcommandids.h"
#include "formview/formviewconstants.h"
#include "formview/ztfImportedAmounts.h"
#include "formview/zweEditorSideButton.h"
#include "formview/zweFormEditor.h"
#include "formview/zweFormHolder.h"
#include "formview/zweOutputDevice.h"
#include "foundation/chartable.h"
#include "platform/kernel/module.h"
#include "platform/mfc/gdiobjects.h"
#include "platform/win/system.h"
#include "returndata/zfsForm.h"

#include <cassert>
#include <cstdio>

namespace {

// Letters of the code page, digits, punctuation and the blank: what an edit of the text would take.
bool IsTextCharacter(UINT code) {
    return code <= 0xFF &&
           CharIs(static_cast<char>(code), kCharUpper | kCharLower | kCharDigit | kCharPunctuation | kCharBlank);
}

// Keys that the form window may use to move the cursor.
bool IsMoveKey(UINT key) {
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
        return true;
    default:
        return false;
    }
}

} // namespace

class zweEditFieldEditor::Control : public zweAmountEdit {
public:
    explicit Control(zweEditFieldEditor& editor) : m_editor(editor) {}
    zweFieldViewCell* GetEditorCell() override { return &m_editor.m_cell; }

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) {
        if (IsMoveKey(key) && GetParent() && GetParent()->SendMessage(kMsgPopupEditorKey, key, 0) != 0)
            return;
        if (key == VK_DELETE && IsImported()) {
            GuardImported();
            return;
        }
        zweFieldEdit::OnKeyDown(key, repeat, flags);
    }
    void OnSetFocus(CWnd*) {
        Default();
        if (zweFormEditor* formEditor = m_editor.GetFormEditor())
            formEditor->FocusReached(m_editor);
    }
    // In a dialog the form window's keys come here too, not to the dialog's own navigation.
    UINT OnGetDlgCode() { return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS; }
    void OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params) {
        Default();
        if (calcValid && params)
            m_frame.Shrink(params->rgrc[0]);
    }
    // The shadow at the right is the side button's when it stands right of the control.
    void OnNcPaint() {
        Default();
        const zweEditorSideButton* button = m_editor.VisibleButton();
        const bool left = button && button->LiesLeftOf(m_hWnd);
        m_frame.PaintStrips(m_hWnd, !button || left, left ? 0 : m_frame.height);
    }
    void OnLButtonDblClk(UINT, CPoint) {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        m_editor.OnDoubleClick();
    }
    void OnRButtonDown(UINT, CPoint point) {
        ClientToScreen(&point);
        m_editor.ShowContextMenu(point);
    }
    void OnChar(UINT code, UINT repeat, UINT flags) {
        // Tab, Enter and Esc were keys for the form window, not text.
        if (code == '\t' || code == '\r' || code == '\n' || code == 0x1B)
            return;
        if (IsImported()) {
            if (code == VK_BACK || IsTextCharacter(code))
                GuardImported();
            return;
        }
        zweFieldEdit::OnChar(code, repeat, flags);
    }
    // Cutting or pasting would change an imported amount past its guard.
    void OnUpdateEditCut(CCmdUI* item) {
        if (IsImported())
            item->Enable(FALSE);
        else
            OnUpdateNeedsSelection(item);
    }
    void OnUpdateEditPaste(CCmdUI* item) {
        if (IsImported())
            item->Enable(FALSE);
        else
            zweFieldEdit::OnUpdateEditPaste(item);
    }

    bool IsImported() const { return m_editor.m_field != 0 && m_editor.m_cell.IsFinanceImported(); }
    // The key that reached an imported amount is used up: after a Yes the user types again into the unlinked field,
    // which shows its value anew, selected.
    void GuardImported() {
        zfsForm* form = m_editor.m_holder ? m_editor.m_holder->GetOwnerForm() : nullptr;
        if (!form || !ztfImportedAmounts::GuardEdit(ztfImportedAmounts::MessageBoxAsk(this), *form, m_editor.m_field))
            return;
        if (CWnd* window = GetParent())
            window->Invalidate(FALSE);
        zccString text;
        if (m_editor.m_cell.Load(text, *m_editor.m_holder, m_editor.m_field, m_editor.m_row) == kStatusOk)
            SetText(text.CStr(), 0, -1);
    }
    DECLARE_MESSAGE_MAP()

private:
    zweEditFieldEditor& m_editor;

public:
    const zweEditorFrame m_frame = zweEditorFrame::FromSystem();
    std::unique_ptr<CFont> m_font;
    TEXTMETRIC m_textMetrics{};
};

BEGIN_MESSAGE_MAP(zweEditFieldEditor::Control, zweAmountEdit)
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
END_MESSAGE_MAP()

zweEditFieldEditor::zweEditFieldEditor(zweFormEditor* formEditor) : zweFieldEditor(formEditor) {}

HWND zweEditFieldEditor::GetFocusWindow() const {
    return m_control ? m_control->GetSafeHwnd() : nullptr;
}

zweEditFieldEditor::~zweEditFieldEditor() {
    for (CWnd* window : {static_cast<CWnd*>(m_control.get()), static_cast<CWnd*>(m_itemize.get()),
                         static_cast<CWnd*>(m_tracera.get())})
        if (window && window->GetSafeHwnd())
            window->DestroyWindow();
}

CCmdTarget* zweEditFieldEditor::GetCommandTarget() {
    return m_control && m_control->GetSafeHwnd() ? m_control.get() : nullptr;
}

CEdit& zweEditFieldEditor::GetControl() {
    assert(m_control);
    return *m_control;
}

std::string zweEditFieldEditor::GetText() const {
    return m_control && m_control->GetSafeHwnd() ? GetWindowText(m_control->GetSafeHwnd()) : std::string();
}

zccStatus zweEditFieldEditor::Create(CWnd& parent) {
    if (m_control || m_itemize || m_tracera)
        return kStatusEditorRefused;
    m_control = std::make_unique<Control>(*this);
    if (!m_control->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 10, 10), &parent, kEditFieldEditorId)) {
        m_control.reset();
        return kStatusEditorRefused;
    }
    if (const zccStatus status = zweEditorSideButton::Make(m_itemize, zweEditorSideButton::kBitmapItemize, parent,
                                                           kCmdItemize, m_control->GetSafeHwnd()))
        return status;
    return zweEditorSideButton::Make(m_tracera, zweEditorSideButton::kBitmapTracera, parent, kCmdTracera,
                                     m_control->GetSafeHwnd());
}

zweEditorSideButton* zweEditFieldEditor::GetButton(SideButton which) const {
    switch (which) {
    case SideButton::kTracera:
        return m_tracera.get();
    case SideButton::kItemize:
        return m_itemize.get();
    default:
        return nullptr;
    }
}

zweEditorSideButton* zweEditFieldEditor::VisibleButton() const {
    for (zweEditorSideButton* button : {m_tracera.get(), m_itemize.get()})
        if (button && button->GetSafeHwnd() && button->IsWindowVisible())
            return button;
    return nullptr;
}

zweEditFieldEditor::SideButton zweEditFieldEditor::ChooseSideButton() const {
    if (m_field == 0 || !m_holder)
        return SideButton::kNone;
    if (m_cell.HasSourceLink())
        return SideButton::kTracera;
    const zfsForm* form = m_holder->GetOwnerForm();
    if (m_cell.CanItemizeOrOverride() && !(form && form->GetKind() == zfdFormKind::kItemization))
        return SideButton::kItemize;
    return SideButton::kNone;
}

void zweEditFieldEditor::PlaceButton(zweEditorSideButton& button, bool repaint) {
    const RECT rect = ComputeSideButtonRect(m_control->GetSafeHwnd(), m_buttonAtLeft);
    button.MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

void zweEditFieldEditor::Position(const RECT& field) {
    zweOutputDevice* device = m_formEditor ? m_formEditor->GetOutputDevice() : nullptr;
    if (!m_control || !device)
        return;
    // The editor covers the field's box and no more, so that the labels and boxes around it stay in sight: its border
    // lies on the box's frame, and the shadow frame comes on top at the right and bottom. Only a font taller than
    // the box makes it higher, evenly above and below.
    const zweEditorFrame& frame = m_control->m_frame;
    const int border = ::GetSystemMetrics(SM_CYBORDER);
    CRect place(field.left, field.top, field.right + border + frame.width, field.bottom + border + frame.height);
    const TEXTMETRIC& metrics = m_control->m_textMetrics;
    if (const int excess = metrics.tmHeight - (field.bottom - field.top - border); excess > 0) {
        place.top -= (excess + 1) / 2;
        place.bottom += (excess + 1) / 2;
    }
    // A side button stands inside the box rather than over the next column: at the box's left end where the typed
    // text stands at the right, as an amount does, so that it ends where the amounts shown around it end; else at the
    // right end, over the edit's shadow.
    const bool right = (::GetWindowLong(m_control->GetSafeHwnd(), GWL_STYLE) & ES_RIGHT) != 0;
    m_buttonAtLeft = right && ChooseSideButton() != SideButton::kNone;
    if (m_buttonAtLeft)
        place.left += place.Height() + 2 - 1 - frame.width - border;
    else if (ChooseSideButton() != SideButton::kNone)
        place.right -= place.Height() + 2 - frame.width - 1;
    m_control->MoveWindow(place.left, place.top, place.Width(), place.Height(), TRUE);
    if (zweEditorSideButton* button = VisibleButton())
        PlaceButton(*button, true);
}

zccStatus zweEditFieldEditor::Relayout(bool now) {
    if (!now) {
        m_layoutPending = true;
        return kStatusOk;
    }
    if (!m_control)
        return kStatusNotSupported;
    if (const zccStatus status =
            SetFieldFont(m_formEditor, *m_control, m_control->m_font, m_control->m_textMetrics, false))
        return status;
    Position(m_rect);
    if (zweEditorSideButton* button = VisibleButton()) {
        PlaceButton(*button, false);
        button->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    m_layoutPending = false;
    return kStatusOk;
}

void zweEditFieldEditor::ShowContextMenu(POINT screenPoint) {
    if (m_control && m_formEditor)
        m_formEditor->ShowContextMenu(*this, *m_control, screenPoint);
}

void zweEditFieldEditor::OnDoubleClick() {
    if (m_formEditor)
        m_formEditor->RunFieldAction(*this);
}

zccStatus zweEditFieldEditor::Attach(zweFormHolder& holder, uint16_t field, uint16_t row, const RECT& rect) {
    if (!m_control)
        return kStatusEditorRefused;
    zccString text;
    if (const zccStatus status = m_cell.Load(text, holder, field, row))
        return status;
    m_holder = &holder;
    m_field = field;
    m_row = row;
    m_control->SendMessage(EM_LIMITTEXT, m_cell.HasMaxLength() ? m_cell.GetMaxLength() : 0);
    m_rect = rect;
    AlignAsField();
    if (m_layoutPending) {
        Relayout(true);
    } else {
        if (!m_control->m_font)
            if (const zccStatus status =
                    SetFieldFont(m_formEditor, *m_control, m_control->m_font, m_control->m_textMetrics, false))
                return status;
        Position(rect);
    }
    m_control->SetText(text.CStr(), 0, -1);
    m_control->SendMessage(EM_SETREADONLY, !m_cell.IsEditable());
    return kStatusOk;
}

// Typed text stands where the form shows the field's value: amounts at the right.
void zweEditFieldEditor::AlignAsField() {
    const zfsForm* form = m_holder->GetOwnerForm();
    zccStatus status = kStatusOk;
    const bool right =
        form && FieldTypeClass(form->GetFieldType(status, m_field)) == static_cast<uint16_t>(zfsTextAlignment::Right);
    const HWND control = m_control->GetSafeHwnd();
    const auto style = static_cast<DWORD>(::GetWindowLong(control, GWL_STYLE));
    const DWORD aligned = right ? style | ES_RIGHT : style & ~ES_RIGHT;
    if (aligned != style)
        ::SetWindowLong(control, GWL_STYLE, static_cast<LPARAM>(aligned));
}

void zweEditFieldEditor::Show(bool on) {
    if (!m_control)
        return;
    const SideButton chosen = on ? ChooseSideButton() : SideButton::kNone;
    for (SideButton which : {SideButton::kTracera, SideButton::kItemize})
        if (zweEditorSideButton* button = GetButton(which); button && which != chosen)
            button->ShowWindow(SW_HIDE);
    m_control->ShowWindow(on ? SW_SHOW : SW_HIDE);
    if (zweEditorSideButton* button = GetButton(chosen)) {
        PlaceButton(*button, false);
        button->ShowWindow(SW_SHOW);
    }
    // The control's shadow depends on where the button stands.
    if (on)
        m_control->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

bool zweEditFieldEditor::IsVisible() const {
    return m_control && m_control->GetSafeHwnd() && m_control->IsWindowVisible();
}

void zweEditFieldEditor::SetFocus() {
    if (m_control)
        m_control->SetFocus();
}

bool zweEditFieldEditor::IsModified() const {
    return m_control && m_control->GetSafeHwnd() && (m_control->GetModify() || m_cell.GetDirty() != 0);
}

bool zweEditFieldEditor::CommitText(zccStatus& status) {
    status = kStatusOk;
    if (!m_control || m_field == 0)
        return true;
    const uint16_t code = m_control->Commit(status);
    if (status == kStatusOk && code == kCodeAccepted)
        return true;
    // Nothing was stored: the typed text stays and the user learns why.
    if (m_reportInputErrors) {
        if (code != kCodeAccepted)
            m_control->ShowInputError(code);
        else
            zweFieldEdit::ReportStoreFailure(m_control->GetSafeHwnd(), static_cast<unsigned>(status));
    }
    return false;
}

zccStatus zweEditFieldEditor::RefreshValue() {
    if (!m_control || !m_holder || m_field == 0 || IsModified())
        return kStatusOk;
    zccString text;
    if (const zccStatus status = m_cell.Load(text, *m_holder, m_field, m_row))
        return status;
    if (GetText() != text.CStr())
        m_control->SetText(text.CStr(), 0, -1);
    m_control->SendMessage(EM_SETREADONLY, !m_cell.IsEditable());
    return kStatusOk;
}

bool zweEditFieldEditor::RevertText() {
    if (!m_control || !m_holder || m_field == 0 || !IsModified())
        return false;
    zccString text;
    if (m_cell.Load(text, *m_holder, m_field, m_row) != kStatusOk)
        return false;
    m_control->SetText(text.CStr(), 0, -1);
    return true;
}

bool zweEditFieldEditor::CanOverride() const {
    // No conversion, override or itemization mark, no itemization attached, and calculated or closed to input.
    return m_field != 0 && m_cell.IsCalculatedOnly();
}

RECT zweEditFieldEditor::GetClientRect() const {
    if (!IsVisible())
        return RECT{};
    const zweEditorSideButton* button = VisibleButton();
    return ClientRectOf(m_control->GetSafeHwnd(), button ? button->GetSafeHwnd() : nullptr);
}

bool zweEditFieldEditor::AcceptsValue(uint16_t kind) const {
    const uint8_t type = m_cell.GetAttributes().GetType();
    return kind == kOutsideNumber && m_control && m_field != 0 && m_cell.IsEditable() &&
           type >= zfdFieldType::kInteger && type <= zfdFieldType::kDecimal8;
}

void zweEditFieldEditor::PutValueText(uint16_t kind, const zccString& text) {
    if (!AcceptsValue(kind))
        return;
    CEdit& control = GetControl();
    control.SetWindowText(text.CStr());
    control.SendMessage(EM_SETSEL, 0, -1);
    control.SendMessage(EM_SETMODIFY, TRUE, 0);
    if (zweFormEditor* editor = GetFormEditor())
        editor->ShowEditor(true);
}
