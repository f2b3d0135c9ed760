#include "formview/zweEditFieldEditor.h"

#include "formview/formviewconstants.h"
#include "formview/zweFormEditor.h"
#include "formview/zweFormHolder.h"
#include "platform/kernel/module.h"
#include "platform/win/system.h"

#include <cassert>
#include <cstdio>

namespace {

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

// A store that failed without a check code.
void ReportStoreFailure(CWnd& control, zccStatus status) {
    char text[256];
    std::snprintf(text, sizeof text, LoadString(nullptr, kStrStoreFailed).c_str(), static_cast<unsigned>(status));
    const std::string caption = LoadString(nullptr, kStrEditErrorCaption);
    ::MessageBox(control.GetSafeHwnd(), text, caption.c_str(), MB_OK | MB_ICONSTOP);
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
        zweFieldEdit::OnKeyDown(key, repeat, flags);
    }
    void OnSetFocus(CWnd*) {
        Default();
        if (zweFormEditor* formEditor = m_editor.GetFormEditor())
            formEditor->FocusReached(m_editor);
    }
    // In a dialog the form window's keys come here too, not to the dialog's own navigation.
    UINT OnGetDlgCode() { return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS; }
    void OnChar(UINT code, UINT repeat, UINT flags) {
        // Tab, Enter and Esc were keys for the form window, not text.
        if (code == '\t' || code == '\r' || code == '\n' || code == 0x1B)
            return;
        zweFieldEdit::OnChar(code, repeat, flags);
    }
    DECLARE_MESSAGE_MAP()

private:
    zweEditFieldEditor& m_editor;
};

BEGIN_MESSAGE_MAP(zweEditFieldEditor::Control, zweAmountEdit)
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

zweEditFieldEditor::zweEditFieldEditor(zweFormEditor* formEditor) : zweFieldEditor(formEditor) {}

HWND zweEditFieldEditor::GetFocusWindow() const {
    return m_control ? m_control->GetSafeHwnd() : nullptr;
}

zweEditFieldEditor::~zweEditFieldEditor() {
    if (m_control && m_control->GetSafeHwnd())
        m_control->DestroyWindow();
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
    if (m_control)
        return kStatusEditorRefused;
    m_control = std::make_unique<Control>(*this);
    if (!m_control->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 10, 10), &parent, kEditFieldEditorId)) {
        m_control.reset();
        return kStatusEditorRefused;
    }
    return kStatusOk;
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
    m_control->SetText(text.CStr(), 0, -1);
    m_control->MoveWindow(rect.left - 1, rect.top - 1, rect.right - rect.left + 2, rect.bottom - rect.top + 2, TRUE);
    m_control->SendMessage(EM_SETREADONLY, !m_cell.IsEditable());
    return kStatusOk;
}

void zweEditFieldEditor::Show(bool on) {
    if (m_control)
        m_control->ShowWindow(on ? SW_SHOW : SW_HIDE);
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
            ReportStoreFailure(*m_control, status);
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

bool zweEditFieldEditor::CanOverride() const {
    // No conversion, override or itemization mark, no itemization attached, and calculated or closed to input.
    return m_field != 0 && m_cell.IsCalculatedOnly();
}

RECT zweEditFieldEditor::GetClientRect() const {
    if (!IsVisible())
        return RECT{};
    return ClientRectOf(m_control->GetSafeHwnd());
}
