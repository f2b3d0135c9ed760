/*
 * Makes and runs an entry, an optional label followed by an edit window. The constructor builds
 * the label first and the edit second and stops at the first error, so either pointer can be null
 * and the methods test for that. CreateValueEdit and PlaceValueEdit work on the base class and can
 * serve other kinds of control. Loading and storing the text is left to the edit window itself.
 */
#include "navigator/dialog/zgdEditControl.h"

#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdDialogControls.h"
#include "navigator/dialog/zgdEditWnd.h"
#include "navigator/dialog/zgdFieldEditWnd.h"

// A bound item gets a zgdFieldEditWnd on the resolved form, field and row; a script answer gets a
// zgdEditWnd, which reaches the interview through the control. The caller's pointer is filled only
// after Create has succeeded and keeps its old content on an error.
zccStatus CreateValueEdit(zgdDialogControl& control, UINT id, std::unique_ptr<zweFieldEdit>& window) {
    zgdDialogControls& owner = control.GetOwner();
    zccStatus status = kStatusOk;
    if (control.IsFieldBound()) {
        zfsForm* form = nullptr;
        uint16_t field = 0, row = 0;
        uint8_t type = 0;
        zccString text;
        if ((status = control.ResolveField(form, field, row, type, text)) != kStatusOk)
            return status;
        auto edit = std::make_unique<zgdFieldEditWnd>();
        if ((status = edit->Create(owner.GetHandler(), owner.GetController(), CRect(), *form, field, row, id)) !=
            kStatusOk)
            return status;
        window = std::move(edit);
    } else {
        auto edit = std::make_unique<zgdEditWnd>(control);
        if ((status = edit->Create(owner.GetController(), CRect(), id)) != kStatusOk)
            return status;
        window = std::move(edit);
    }
    window->SetFont(owner.GetHandler().GetControlFont(), TRUE);
    return kStatusOk;
}

zccStatus PlaceValueEdit(zgdDialogControl& control, CWnd& window, int characters, int16_t code, const CRect& area,
                         const CRect& previous, int xCursor, int yCursor, CRect& placed) {
    CSize size;
    zccStatus status = control.CharactersSize(&window, characters, size);
    if (status != kStatusOk)
        return status;
    CPoint at;
    // A layout code that yields no position is an error; the window is then not moved and the
    // output rectangle not written.
    if (!zgdDialogControl::PositionFor(code, area, previous, xCursor, yCursor, at))
        return kStatusNotSupported;
    placed = CRect(at, CSize(size.cx + kMarginText.width, size.cy + kMarginText.height));
    window.MoveWindow(&placed, TRUE);
    // The edit scrolls its text to the new width only when the text is set again.
    const CString text = window.GetWindowText();
    window.SetWindowText(text);
    return kStatusOk;
}

zgdEditControl::zgdEditControl(zccStatus& status, zgdDialogControls& owner, uint16_t n, UINT& idCounter)
    : zgdDialogControl(status, owner, n, idCounter) {
    if (status == kStatusOk)
        status = CreateLabel(idCounter);
    if (status == kStatusOk)
        status = CreateValueEdit(*this, idCounter, m_value);
}

CWnd* zgdEditControl::FindWindowById(UINT id) const {
    if (m_firstWindow && static_cast<UINT>(m_firstWindow->GetDlgCtrlID()) == id)
        return m_firstWindow.get();
    return m_value && static_cast<UINT>(m_value->GetDlgCtrlID()) == id ? m_value.get() : nullptr;
}

CWnd* zgdEditControl::OwnsWindow(const CWnd* window) const {
    if (!window)
        return nullptr;
    if (window == m_firstWindow.get())
        return m_firstWindow.get();
    return window == m_value.get() ? m_value.get() : nullptr;
}

zccStatus zgdEditControl::Place(const CRect& area, CRect& previous, int xCursor, int yCursor) {
    CRect label;
    zccStatus status = PlaceLabel(area, previous, xCursor, yCursor, std::max<int>(GetAlignmentIndent(), 0), label);
    if (status != kStatusOk || !m_value)
        return status;
    CRect value;
    // With a label, the edit goes to the right of that label; without one, the item's own code
    // places it after the previous control.
    if (m_firstWindow)
        status = PlaceValueEdit(*this, *m_value, GetEntryFormat(), zgdLayoutCode::kRight, area, label, xCursor, yCursor,
                                value);
    else
        status = PlaceValueEdit(*this, *m_value, GetEntryFormat(), GetOwnLayoutCode(), area, previous, xCursor, yCursor,
                                value);
    if (status != kStatusOk)
        return status;
    // The next control has to follow the whole entry: a label from 10,20 to 60,35 and an edit from
    // 65,18 to 165,38 give a previous rectangle from 10,18 to 165,38.
    if (m_firstWindow)
        value.UnionRect(&value, &label);
    previous = value;
    return kStatusOk;
}

CWnd* zgdEditControl::GetTabStopWindow() const {
    return m_value && (m_value->GetStyle() & WS_TABSTOP) ? m_value.get() : nullptr;
}

void zgdEditControl::Show() {
    if (m_firstWindow)
        m_firstWindow->ShowWindow(SW_SHOW);
    if (m_value)
        m_value->ShowWindow(SW_SHOW);
}

bool zgdEditControl::OnCommand(zccStatus& status, UINT id, UINT code, CWnd*) {
    if (!m_value || static_cast<UINT>(m_value->GetDlgCtrlID()) != id)
        return false;
    if (code == EN_SETFOCUS) {
        status = ShowFieldInForm(m_value.get());
        return true;
    }
    // The edit windows do their storing before they pass WM_KILLFOCUS on to Windows, which then
    // sends this code, so the redraw comes after a new value has been stored.
    if (code == EN_KILLFOCUS) {
        Host().RedrawFormView(kRedrawField);
        return true;
    }
    return false;
}

// A script answer has no field to read again: the cast gives null, and that counts as success.
zccStatus zgdEditControl::Refresh() {
    auto* field = dynamic_cast<zgdFieldEditWnd*>(m_value.get());
    return field ? field->RefreshFromField() : kStatusOk;
}

// Null without a label, which keeps AlignColumns from measuring a first window that does not
// exist.
CWnd* zgdEditControl::GetAlignedValueWindow() const {
    return m_firstWindow ? m_value.get() : nullptr;
}
