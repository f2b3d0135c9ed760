/*
 * Shows a question's choices as list rows in choice order, so row 0 is choice 1 and the code
 * converts by one in each direction. LoadValue selects the row of the stored choice; StoreValue
 * takes the selection back, which happens when the list loses the focus. A constructor that fails
 * may leave no list, and the methods allow for that.
 */
#include "navigator/dialog/zgdListBoxControl.h"

#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdDialogControls.h"

#include <algorithm>

zgdListBoxControl::zgdListBoxControl(zccStatus& status, zgdDialogControls& owner, uint16_t n, UINT& idCounter)
    : zgdDialogControl(status, owner, n, idCounter) {
    if (status != kStatusOk || (status = CreateLabel(idCounter)) != kStatusOk)
        return;
    auto list = std::make_unique<CListBox>();
    if (!list->Create(IsAfterRadio() ? kListGroupStyle : kListStyle, CRect(), owner.GetController(), idCounter)) {
        status = kStatusNotSupported;
        return;
    }
    SetDialogFont(*list);
    // Taken over only once the window exists, so a list in m_list is one that was created.
    m_list = std::move(list);
    for (size_t i = 0; i < GetChoiceCount(); ++i) {
        zccString choice;
        GetChoice(i, choice);
        if (m_list->AddString(choice.CStr()) == LB_ERR) {
            status = kStatusNotSupported;
            return;
        }
    }
    m_list->SetRedraw(FALSE);
    m_list->SetCurSel(0);
    m_list->SetRedraw(TRUE);
}

CWnd* zgdListBoxControl::FindWindowById(UINT id) const {
    if (m_firstWindow && static_cast<UINT>(m_firstWindow->GetDlgCtrlID()) == id)
        return m_firstWindow.get();
    return m_list && static_cast<UINT>(m_list->GetDlgCtrlID()) == id ? m_list.get() : nullptr;
}

CWnd* zgdListBoxControl::OwnsWindow(const CWnd* window) const {
    if (!window)
        return nullptr;
    if (window == m_firstWindow.get())
        return m_firstWindow.get();
    return window == m_list.get() ? m_list.get() : nullptr;
}

zccStatus zgdListBoxControl::Place(const CRect& area, CRect& previous, int xCursor, int yCursor) {
    // Starts as an empty rectangle at the previous control's corner and is what Place hands on
    // when there is no list.
    CRect label(previous.left, previous.top, previous.left, previous.top);
    zccStatus status = kStatusOk;
    if (m_firstWindow) {
        CSize size;
        if ((status = TextSize(m_firstWindow.get(), GetPrompt(), size)) != kStatusOk)
            return status;
        size.cx += kRadioLabelExtra;
        PlaceWindow(*m_firstWindow, size, GetOwnLayoutCode(), area, previous, xCursor, yCursor, label);
    }
    if (!m_list) {
        previous = label;
        return kStatusOk;
    }
    // No more rows than there are choices: a list style of 8 with 3 choices gives a list 3 rows
    // high.
    const int rows = std::min<int>(GetListStyle(), static_cast<int>(GetChoiceCount()));
    CSize size;
    if ((status = ChoicesSize(m_list.get(), rows, kListMaxChars, size)) != kStatusOk)
        return status;
    size.cx += kMarginList.width;
    size.cy += kMarginList.height;
    CRect list;
    // The label, where there is one, has already used up the control's layout code, so the list
    // simply goes below it. The union that follows lets the next control stand clear of both.
    status = m_firstWindow ? PlaceWindow(*m_list, size, zgdLayoutCode::kBelow, area, label, xCursor, yCursor, list)
                           : PlaceWindow(*m_list, size, GetOwnLayoutCode(), area, previous, xCursor, yCursor, list);
    if (m_firstWindow)
        list.UnionRect(&list, &label);
    previous = list;
    return status;
}

CWnd* zgdListBoxControl::GetTabStopWindow() const {
    // Read from the live window style, so a list that has lost WS_TABSTOP gives null.
    return m_list && (m_list->GetStyle() & WS_TABSTOP) ? m_list.get() : nullptr;
}

void zgdListBoxControl::Show() {
    if (m_firstWindow)
        m_firstWindow->ShowWindow(SW_SHOW);
    if (m_list)
        m_list->ShowWindow(SW_SHOW);
}

zccStatus zgdListBoxControl::LoadValue() {
    if (!m_list)
        return kStatusOk;
    uint16_t position = 0;
    zccStatus status = GetChoicePosition(position);
    // Position 0 means nothing is chosen yet. The list then selects its first row, so choice 1 is
    // stored to keep the value in step with what is seen.
    if (status == kStatusOk && position == 0) {
        status = StoreChoice(1, false);
        position = 1;
    }
    if (status != kStatusOk)
        return status;
    m_list->SetRedraw(FALSE);
    m_list->SetCurSel(position - 1);
    m_list->SetRedraw(TRUE);
    return kStatusOk;
}

zccStatus zgdListBoxControl::StoreValue() {
    if (!m_list)
        return kStatusOk;
    const int selection = m_list->GetCurSel();
    // No selection leaves the stored value alone and counts as success.
    return selection == LB_ERR ? kStatusOk : StoreChoice(static_cast<uint16_t>(selection + 1), true);
}

bool zgdListBoxControl::OnCommand(zccStatus& status, UINT id, UINT code, CWnd*) {
    if (!m_list || static_cast<UINT>(m_list->GetDlgCtrlID()) != id)
        return false;
    switch (code) {
    case LBN_DBLCLK:
        // Posted, not sent, so that it passes through the message loop like a typed Enter and
        // zgdQAHandler::PreTranslateKey can act on it.
        m_list->PostMessage(WM_KEYDOWN, VK_RETURN);
        return true;
    case LBN_SETFOCUS:
        status = ShowFieldInForm(m_list.get());
        return true;
    case LBN_KILLFOCUS:
        status = StoreValue();
        // A refusal is reported at once, and the command still counts as handled; the caller
        // learns of it through status.
        if (status != kStatusOk)
            Host().ReportRefusedChoice(status);
        return true;
    default:
        return false;
    }
}

uint16_t zgdListBoxControl::ChosenOffset(CWnd*) const {
    // LB_ERR is -1, so a list without a selection gives 0, the same as no list.
    return m_list ? static_cast<uint16_t>(m_list->GetCurSel() + 1) : 0;
}
