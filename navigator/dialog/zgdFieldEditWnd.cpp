#include "navigator/dialog/zgdFieldEditWnd.h"

#include "formview/formviewconstants.h"
#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdDialogHost.h"

BEGIN_MESSAGE_MAP(zgdFieldEditWnd, zweAmountEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(kMsgStoreFailed, OnStoreFailed)
END_MESSAGE_MAP()

zccStatus zgdFieldEditWnd::Create(zgdDialogHost& host, CWnd* parent, const CRect& rect, zfsForm& form, uint16_t field,
                                  uint16_t row, UINT id) {
    m_host = &host;
    m_form = &form;
    m_field = field;
    m_row = row;
    if (!CEdit::Create(kEditStyle, rect, parent, id))
        return kStatusOutOfMemory;
    m_holder.SetOwnerForm(&form);
    zccString text;
    const zccStatus status = m_cell.Load(text, m_holder, field, row);
    if (status != kStatusOk)
        return status;
    SetText(text.CStr(), 0, 0);
    return kStatusOk;
}

zccStatus zgdFieldEditWnd::RefreshFromField() {
    if (GetModify() || m_cell.GetDirty() != 0)
        return kStatusOk;
    zccString text;
    const zccStatus status = m_cell.Load(text, m_holder, m_field, m_row);
    if (status != kStatusOk)
        return status;
    if (std::string_view(static_cast<LPCSTR>(GetWindowText())) != text.View())
        SetText(text.CStr(), 0, 0);
    m_cell.SetDirty(0);
    SetModify(FALSE);
    return kStatusOk;
}

uint16_t zgdFieldEditWnd::CommitEntry(zccStatus& status) {
    status = kStatusOk;
    if (::GetFocus() != m_hWnd || !m_focusedOnce)
        return kCodeAccepted;
    const uint16_t code = Commit(status);
    if (status == kStatusOk && code != kCodeAccepted) {
        ShowInputError(code);
        // The message's box gives the focus back to its owner, the frame; the entry is to be mended here.
        SetFocus();
    }
    return code;
}

void zgdFieldEditWnd::OnSetFocus(CWnd*) {
    if (!m_focusedOnce) {
        m_focusedOnce = 1;
        SetSel(0, -1);
    }
    Default();
}

void zgdFieldEditWnd::OnKillFocus(CWnd* next) {
    // Only a move to another control of the dialog stores: the frame's buttons commit the entry themselves first.
    const bool toSibling = next && ::GetParent(next->m_hWnd) == ::GetParent(m_hWnd);
    if (toSibling && m_focusedOnce) {
        zccStatus status = kStatusOk;
        const uint16_t code = Commit(status);
        if (status != kStatusOk || code != kCodeAccepted) {
            m_host->SetPageEnabled(false);
            PostMessage(kMsgStoreFailed, code);
        }
    }
    Default();
}

LRESULT zgdFieldEditWnd::OnStoreFailed(WPARAM code, LPARAM) {
    SetFocus();
    ShowInputError(static_cast<uint16_t>(code));
    SetFocus();
    m_host->SetPageEnabled(true);
    return 0;
}
