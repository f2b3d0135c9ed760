/*
 * Edits one form field inside the dialog, with an Itemize button beside it when the cell allows
 * one. Create loads the text through m_cell; typed text goes back by Commit, either from
 * OnKillFocus when a sibling takes the focus or from CommitEntry while the window still has it. A
 * refusal in OnKillFocus disables the page and posts kMsgStoreFailed, and OnStoreFailed enables
 * the page again after the message.
 */
#include "navigator/dialog/zgdFieldEditWnd.h"

#include "formview/formcommandids.h"
#include "formview/formviewconstants.h"
#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdDialogControl.h"
#include "navigator/dialog/zgdDialogHost.h"
#include "navigator/dialog/zgdItemizeButton.h"
#include "navigator/dialog/zgdItemizeTarget.h"
#include "uikit/zafResourceModuleSwitch.h"

BEGIN_MESSAGE_MAP(zgdFieldEditWnd, zweAmountEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(kMsgStoreFailed, OnStoreFailed)
END_MESSAGE_MAP()

zgdFieldEditWnd::zgdFieldEditWnd() = default;
// Defined here and not in the header, where zgdItemizeButton is an incomplete type that its
// unique_ptr could not delete.
zgdFieldEditWnd::~zgdFieldEditWnd() = default;

zccStatus zgdFieldEditWnd::Create(zgdDialogHost& host, CWnd* parent, const CRect& rect, zfsForm& form, uint16_t field,
                                  uint16_t row, UINT id) {
    m_host = &host;
    m_form = &form;
    m_field = field;
    m_row = row;
    if (!CEdit::Create(kEditStyle, rect, parent, id))
        return kStatusOutOfMemory;
    // The cell loads through the holder, so the form must be set first.
    m_holder.SetOwnerForm(&form);
    zccString text;
    zccStatus status = m_cell.Load(text, m_holder, field, row);
    if (status != kStatusOk)
        return status;
    SetText(text.CStr(), 0, 0);
    // A field that can be neither itemized nor overridden ends here with kStatusOk and no button;
    // m_itemizeButton stays null, and ShowItemizeButton then does nothing.
    if ((status = m_targets.Add(new zgdItemizeTarget(*this))) != kStatusOk || !m_cell.CanItemizeOrOverride())
        return status;
    // Lives to the end of the function and so covers both the button's constructor and its Create.
    const zafResourceModuleSwitch library(host.GetImageModule());
    auto button = std::make_unique<zgdItemizeButton>(status, *this);
    if (status != kStatusOk)
        return status;
    if (!button->Create("", WS_CHILD | BS_OWNERDRAW, CRect(), parent, kCmdItemize))
        return kStatusNotSupported;
    m_itemizeButton = std::move(button);
    return kStatusOk;
}

void zgdFieldEditWnd::ShowItemizeButton(bool show, bool redraw) {
    if (!m_itemizeButton)
        return;
    const bool visible = m_itemizeButton->IsWindowVisible();
    if (show && !visible) {
        // The position is taken anew at each showing, as the edit may have moved since: an edit
        // that ends at 200 has its button at 201.
        const CRect edit = zgdDialogControl::WindowRect(*this);
        m_itemizeButton->MoveWindow(edit.right + 1, edit.top, m_itemizeButton->Face().Width(),
                                    m_itemizeButton->Face().Height(), redraw);
        m_itemizeButton->ShowWindow(SW_SHOW);
    } else if (!show && visible) {
        m_itemizeButton->ShowWindow(SW_HIDE);
        if (redraw)
            ::UpdateWindow(::GetParent(m_hWnd));
    }
}

BOOL zgdFieldEditWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    return m_targets.RouteCmdMsg(id, code, extra, info) || zweAmountEdit::OnCmdMsg(id, code, extra, info);
}

zccStatus zgdFieldEditWnd::RefreshFromField() {
    if (GetModify() || m_cell.GetDirty() != 0)
        return kStatusOk;
    zccString text;
    const zccStatus status = m_cell.Load(text, m_holder, m_field, m_row);
    if (status != kStatusOk)
        return status;
    // Equal text is not set again, which leaves the caret and the selection alone.
    if (std::string_view(static_cast<LPCSTR>(GetWindowText())) != text.View())
        SetText(text.CStr(), 0, 0);
    m_cell.SetDirty(0);
    SetModify(FALSE);
    return kStatusOk;
}

// Callers must check both results: when the status is an error, no message is shown here and the
// code alone does not tell of it.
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
    ShowItemizeButton(true, true);
    Default();
}

void zgdFieldEditWnd::OnKillFocus(CWnd* next) {
    // Only a move to another control of the dialog stores: the frame's buttons commit the entry themselves first.
    const bool toSibling = next && ::GetParent(next->m_hWnd) == ::GetParent(m_hWnd);
    // The Itemize button has the same parent as the edit, so pressing it counts as a move to a
    // sibling and Commit runs before the click arrives.
    if (toSibling && m_focusedOnce) {
        zccStatus status = kStatusOk;
        const uint16_t code = Commit(status);
        if (status != kStatusOk || code != kCodeAccepted) {
            m_host->SetPageEnabled(false);
            PostMessage(kMsgStoreFailed, code);
        }
    }
    Default();
    // A press on the button itself keeps it: its click is on the way.
    if (!m_itemizeButton || next != m_itemizeButton.get())
        ShowItemizeButton(false, true);
}

LRESULT zgdFieldEditWnd::OnStoreFailed(WPARAM code, LPARAM) {
    // m_focusedOnce is set by now, so OnSetFocus does not select the whole text again.
    SetFocus();
    ShowInputError(static_cast<uint16_t>(code));
    SetFocus();
    m_host->SetPageEnabled(true);
    return 0;
}
