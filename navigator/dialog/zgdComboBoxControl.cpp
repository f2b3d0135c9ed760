/*
 * Shows a question's choices in a drop-down list and keeps the selection and the stored value in
 * step, with an extra edit window when one choice stands for free text. The constructor fills the
 * list and notes the 1-based position of that choice, which later methods compare with the 0-based
 * selection. LoadValue turns the stored value into a selection, and OnCommand sends the selection
 * back through StoreValue or, for free text, through TakeOther. List and edit answer to the same
 * dialog id, so notifications are told apart by window.
 */
#include "navigator/dialog/zgdComboBoxControl.h"

#include "formview/zweFieldEdit.h"
#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdDialogControls.h"
#include "navigator/dialog/zgdEditControl.h"
#include "navigator/dialog/zgdFieldEditWnd.h"

zgdComboBoxControl::zgdComboBoxControl(zccStatus& status, zgdDialogControls& owner, uint16_t n, UINT& idCounter)
    : zgdDialogControl(status, owner, n, idCounter) {
    // CreateLabel uses up an id and advances the counter when there is a label, so the list below
    // takes the counter as it then stands.
    if (status != kStatusOk || (status = CreateLabel(idCounter)) != kStatusOk)
        return;
    auto combo = std::make_unique<CComboBox>();
    const CRect nowhere;
    if (!combo->CreateEx(kClientEdge, "COMBOBOX", "", IsAfterRadio() ? kComboGroupStyle : kComboStyle, 0, 0, 0, 0,
                         owner.GetController()->m_hWnd, reinterpret_cast<HMENU>(static_cast<uintptr_t>(idCounter)))) {
        status = kStatusNotSupported;
        return;
    }
    SetDialogFont(*combo);
    m_combo = std::move(combo);
    for (size_t i = 0; i < GetChoiceCount(); ++i) {
        zccString choice;
        GetChoice(i, choice);
        if (m_combo->AddString(choice.CStr()) == CB_ERR) {
            status = kStatusNotSupported;
            return;
        }
        zccString normalised = choice;
        if ((status = normalised.TrimLeft()) != kStatusOk || (status = normalised.TrimRight()) != kStatusOk ||
            (status = normalised.MakeUpper()) != kStatusOk)
            return;
        // The position is 1-based and 0 means that there is no such choice: a match at i = 2 gives
        // 3. Should two choices match, the last one counts.
        if (normalised.EqualsText(kOtherChoice))
            m_otherPosition = static_cast<uint16_t>(i + 1);
    }
    m_combo->SetCurSel(0);
    if (m_combo->SetExtendedUI(TRUE) == CB_ERR) {
        status = kStatusNotSupported;
        return;
    }
    if (m_otherPosition != 0 && (status = CreateValueEdit(*this, idCounter, m_other)) == kStatusOk)
        m_other->ShowWindow(SW_HIDE);
}

zgdComboBoxControl::~zgdComboBoxControl() = default;

CWnd* zgdComboBoxControl::FindWindowById(UINT id) const {
    // The edit is not looked up here: it shares the list's id, and that id yields the list.
    if (m_firstWindow && static_cast<UINT>(m_firstWindow->GetDlgCtrlID()) == id)
        return m_firstWindow.get();
    return m_combo && static_cast<UINT>(m_combo->GetDlgCtrlID()) == id ? m_combo.get() : nullptr;
}

CWnd* zgdComboBoxControl::OwnsWindow(const CWnd* window) const {
    if (!window)
        return nullptr;
    if (window == m_firstWindow.get())
        return m_firstWindow.get();
    if (window == m_combo.get())
        return m_combo.get();
    return window == m_other.get() ? m_other.get() : nullptr;
}

zccStatus zgdComboBoxControl::Place(const CRect& area, CRect& previous, int xCursor, int yCursor) {
    CRect label;
    // The indent widens the label and so pushes the list to the right; a negative indent counts as
    // 0.
    zccStatus status = PlaceLabel(area, previous, xCursor, yCursor, std::max<int>(GetAlignmentIndent(), 0), label);
    if (status != kStatusOk || !m_combo)
        return status;
    CSize choices;
    int characterHeight = 0;
    if ((status = ChoicesSize(m_combo.get(), kComboRows, 0, choices)) != kStatusOk ||
        (status = CharacterHeight(m_combo.get(), characterHeight)) != kStatusOk)
        return status;
    // The height given to a drop-down combo box includes its opened list, hence the room for the
    // choice rows on top of the closed line.
    const CSize size(choices.cx + kMarginCombo.width,
                     choices.cy + kMarginCombo.height + characterHeight + kComboDropExtra);
    CRect combo;
    // With a label, the label has already used the control's layout code and the list goes to its
    // right; without one, the list takes the code itself.
    if (m_firstWindow)
        status = PlaceWindow(*m_combo, size, zgdLayoutCode::kRight, area, label, xCursor, yCursor, combo);
    else
        status = PlaceWindow(*m_combo, size, GetOwnLayoutCode(), area, previous, xCursor, yCursor, combo);
    if (status != kStatusOk)
        return status;
    CRect whole = combo;
    if (m_firstWindow)
        whole.UnionRect(&whole, &label);
    if (m_other) {
        CSize line;
        if ((status = CharactersSize(m_other.get(), 1, line)) != kStatusOk)
            return status;
        // The combo rectangle reaches down over the opened list, so the closed part is reckoned
        // from one line of text, and the edit is lined up with that.
        const CRect visible(combo.left, combo.top, combo.right, combo.top + line.cy + kMarginText.height);
        CRect other(CPoint(visible.right + kGapRight, visible.top), CSize(choices.cx, line.cy + kMarginText.height));
        m_other->MoveWindow(&other, TRUE);
        whole.UnionRect(&whole, &other);
    }
    // The next control is placed after the label, the list with its drop-down room, and the edit,
    // even while the edit is hidden.
    previous = whole;
    return kStatusOk;
}

CWnd* zgdComboBoxControl::GetTabStopWindow() const {
    if (!m_combo || !(m_combo->GetStyle() & WS_TABSTOP))
        return nullptr;
    // The position is 1-based and the selection 0-based, so position 3 matches selection 2. The
    // tab key then goes to the edit instead of the list.
    if (m_other && m_otherPosition != 0 && m_combo->GetCurSel() == m_otherPosition - 1)
        return m_other.get();
    return m_combo.get();
}

void zgdComboBoxControl::Show() {
    if (m_firstWindow)
        m_firstWindow->ShowWindow(SW_SHOW);
    if (m_combo)
        m_combo->ShowWindow(SW_SHOW);
}

// Callers make sure that m_other exists; it is used here without a test.
void zgdComboBoxControl::RefreshOther() {
    if (auto* field = dynamic_cast<zgdFieldEditWnd*>(m_other.get()))
        field->RefreshFromField();
    const CString text = m_other->GetWindowText();
    m_other->SetWindowText(text);
    // Selecting the whole text lets the user's first keystroke replace it.
    m_other->SetSel(0, -1);
}

zccStatus zgdComboBoxControl::LoadValue() {
    if (!m_combo)
        return kStatusOk;
    uint16_t position = 0;
    zccStatus status = GetChoicePosition(position);
    if (status != kStatusOk)
        return status;
    // No choice matches the stored value. A bound field supplies its text, while for an answer of
    // the script the text comes from the edit window itself.
    if (position == 0) {
        zccString text;
        if (IsFieldBound()) {
            zfsForm* form = nullptr;
            uint16_t field = 0, row = 0;
            uint8_t type = 0;
            if ((status = ResolveField(form, field, row, type, text)) != kStatusOk)
                return status;
        } else if (m_other) {
            text = zccString(std::string_view(static_cast<LPCSTR>(m_other->GetWindowText())));
        }
        if ((status = text.TrimRight()) != kStatusOk)
            return status;
        // Text that matches no choice counts as free text: the list moves to that choice and the
        // edit appears with the text.
        if (m_otherPosition != 0 && m_other && !text.IsEmpty()) {
            position = m_otherPosition;
            RefreshOther();
            m_other->ShowWindow(SW_SHOW);
        } else {
            // With no text, or no free-text choice to hold it, the first choice becomes the value.
            // It is stored without notification, so loading does not redraw the form view.
            if ((status = StoreChoice(1, false)) != kStatusOk)
                return status;
            position = 1;
        }
    }
    m_combo->SetCurSel(position - 1);
    // An ordinary choice is selected, so text left in the edit is cleared; otherwise a later load
    // could take it for the user's own value.
    if (m_other && m_otherPosition != 0 && position != m_otherPosition) {
        m_other->SetWindowText("");
        m_other->SetSel(0, -1);
    }
    return kStatusOk;
}

zccStatus zgdComboBoxControl::StoreValue() {
    if (!m_combo)
        return kStatusOk;
    const int selection = m_combo->GetCurSel();
    // Nothing is stored without a selection, nor for the free-text choice, whose value is the
    // edit's text and goes through TakeOther.
    if (selection == CB_ERR || (m_otherPosition != 0 && selection == m_otherPosition - 1))
        return kStatusOk;
    return StoreChoice(static_cast<uint16_t>(selection + 1), true);
}

zccStatus zgdComboBoxControl::TakeOther() {
    m_other->ShowWindow(SW_SHOW);
    // Refreshing comes before the text is read below, so that what gets stored is the refreshed
    // text.
    RefreshOther();
    m_other->SetFocus();
    m_other->SetModify(TRUE);
    const zccString text(std::string_view(static_cast<LPCSTR>(m_other->GetWindowText())));
    return StoreChoice(m_otherPosition, true, &text);
}

bool zgdComboBoxControl::OnCommand(zccStatus& status, UINT id, UINT code, CWnd* window) {
    if (!m_combo || static_cast<UINT>(m_combo->GetDlgCtrlID()) != id)
        return false;
    // The id test above lets the edit's notifications through as well, because the id is shared;
    // the window pointer decides whose they are.
    if (m_other && window == m_other.get()) {
        if (code == EN_SETFOCUS) {
            status = ShowFieldInForm(m_other.get());
            return true;
        }
        if (code == EN_KILLFOCUS) {
            Host().RedrawFormView(kRedrawField);
            return true;
        }
        return false;
    }
    switch (code) {
    case CBN_SETFOCUS:
        status = ShowFieldInForm(m_combo.get());
        return true;
    case CBN_KILLFOCUS:
    case CBN_SELENDOK:
        if (m_other && m_otherPosition != 0 && m_combo->GetCurSel() == m_otherPosition - 1)
            status = TakeOther();
        else
            status = StoreValue();
        // A refused value is reported to the user here, and the notification still counts as
        // handled.
        if (status != kStatusOk)
            Host().ReportRefusedChoice(status);
        return true;
    case CBN_DROPDOWN:
        // The edit is hidden while the list is open; TakeOther shows it again if the free-text
        // choice is taken.
        if (m_other && m_otherPosition != 0 && m_other->IsWindowVisible())
            m_other->ShowWindow(SW_HIDE);
        return true;
    default:
        return false;
    }
}

uint16_t zgdComboBoxControl::ChosenOffset(CWnd*) const {
    // CB_ERR is -1, so a list without a selection gives 0, while selection 2 gives choice 3.
    return m_combo ? static_cast<uint16_t>(m_combo->GetCurSel() + 1) : 0;
}

CWnd* zgdComboBoxControl::GetAlignedValueWindow() const {
    // Without a label there is no label width to adjust, so the list takes no part in the column
    // alignment.
    return m_firstWindow ? m_combo.get() : nullptr;
}
