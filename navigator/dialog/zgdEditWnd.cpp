/*
 * Shows an interview answer as text and writes the edited text back. Create formats the answer
 * through m_cell; Commit parses the text with the same cell and hands the value to the interview.
 * Losing the focus to a sibling window triggers Commit, and a refusal is dealt with later, through
 * a posted kMsgStoreFailed.
 */
#include "navigator/dialog/zgdEditWnd.h"

#include "calc/zCalcValue.h"
#include "formview/formviewconstants.h"
#include "interview/zinInterview.h"
#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdDialogControls.h"
#include "returndata/zfsFieldType.h"

BEGIN_MESSAGE_MAP(zgdEditWnd, zweFieldEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(kMsgStoreFailed, OnStoreFailed)
END_MESSAGE_MAP()

zccStatus zgdEditWnd::Create(CWnd* parent, const CRect& rect, UINT id) {
    if (!CEdit::Create(kEditStyle, rect, parent, id))
        return kStatusOutOfMemory;
    zCalcValue answer;
    zinInterview* interview = m_control->GetOwner().GetInterview();
    if (interview)
        interview->Answer(static_cast<uint8_t>(m_control->GetVariableKey()), answer);
    // Without a cell there is no type to go by, so the answer is formatted as text.
    const zfsValueCell* value = answer.GetCell();
    zccString text;
    const zccStatus status =
        m_cell.Format(value, text, value ? value->GetType() : static_cast<uint8_t>(kTypeText), 0, 0, 0);
    if (status != kStatusOk)
        return status;
    SetText(text.CStr(), 0, 0);
    return kStatusOk;
}

uint16_t zgdEditWnd::Commit(zccStatus& status) {
    status = kStatusOk;
    if (!GetModify() && m_cell.GetDirty() == 0)
        return kCodeAccepted;
    uint16_t code = kCodeAccepted;
    zfsValuePtr value;
    status = m_cell.ParseText(GetText(), code, value);
    // An incomplete entry is stored like an accepted one. A refused one returns with its change
    // marks still set, so the next Commit tries again.
    if (code == kCodeIncomplete)
        code = kCodeAccepted;
    if (status != kStatusOk || code != kCodeAccepted)
        return code;
    if (zinInterview* interview = m_control->GetOwner().GetInterview())
        interview->AnswerAt(static_cast<uint8_t>(m_control->GetVariableKey()), zCalcValue(std::move(value)));
    m_cell.SetDirty(0);
    SetModify(FALSE);
    return code;
}

void zgdEditWnd::OnSetFocus(CWnd*) {
    if (!m_focusedOnce) {
        m_focusedOnce = 1;
        SetSel(0, -1);
    }
    Default();
}

void zgdEditWnd::OnKillFocus(CWnd* next) {
    // Nothing is stored when next is null, as when another program takes the focus, or when it has
    // another parent.
    if (next && ::GetParent(next->m_hWnd) == ::GetParent(m_hWnd) && m_focusedOnce) {
        zccStatus status = kStatusOk;
        const uint16_t code = Commit(status);
        if (status != kStatusOk || code != kCodeAccepted) {
            m_control->GetOwner().GetHandler().SetPageEnabled(false);
            // Posted because the focus is still changing hands; a message box or SetFocus at this
            // point would interfere with the change.
            PostMessage(kMsgStoreFailed, code);
        }
    }
    Default();
}

LRESULT zgdEditWnd::OnStoreFailed(WPARAM code, LPARAM) {
    SetFocus();
    ShowInputError(static_cast<uint16_t>(code));
    SetFocus();
    m_control->GetOwner().GetHandler().SetPageEnabled(true);
    return 0;
}
