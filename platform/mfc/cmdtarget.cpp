#include "platform/mfc/cmdtarget.h"

#include "platform/mfc/winapp.h"

#include <utility>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

void DoWaitCursor(int change) {
    if (CWinApp* application = AfxGetApp())
        application->DoWaitCursor(change);
}

} // namespace

const MessageMapEntry* MessageMap::Find(UINT message, int code, UINT id) const {
    for (const MessageMapEntry& entry : entries) {
        if (entry.message == message && entry.code == code && id >= entry.firstId && id <= entry.lastId)
            return &entry;
    }
    return base ? base->Find(message, code, id) : nullptr;
}

const MessageMap& CCmdTarget::ThisMessageMap() {
    static const MessageMap& map = *new MessageMap{nullptr, {}};
    return map;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    const MessageMapEntry* entry = GetMessageMap().Find(WM_COMMAND, code, id);
    if (!entry)
        return FALSE;
    if (info) {
        info->pTarget = this;
        return TRUE;
    }
    const bool taken = entry->handler(*this, id, reinterpret_cast<LPARAM>(extra));
    return code == CN_UPDATE_COMMAND_UI ? !std::exchange(static_cast<CCmdUI*>(extra)->m_bContinueRouting, FALSE)
                                        : taken;
}

void CCmdTarget::BeginWaitCursor() {
    DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor() {
    DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor() {
    DoWaitCursor(0);
}

void CCmdUI::Enable(BOOL on) {
    m_bEnableChanged = TRUE;
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
    } else if (m_pOther) {
        // The keyboard would be dead with the focus on a disabled control.
        if (!on && ::GetFocus() == m_pOther->m_hWnd)
            ::SetFocus(::GetNextDlgTabItem(::GetParent(m_pOther->m_hWnd), m_pOther->m_hWnd, FALSE));
        m_pOther->EnableWindow(on);
    }
}

void CCmdUI::SetCheck(int check) {
    if (m_pMenu && !m_pSubMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    else if (!m_pMenu && m_pOther && (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON))
        m_pOther->SendMessage(BM_SETCHECK, check);
}

void CCmdUI::SetText(LPCSTR text) {
    if (m_pMenu && !m_pSubMenu)
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION), m_nID, text);
    else if (!m_pMenu && m_pOther && m_pOther->GetWindowText() != text)
        m_pOther->SetWindowText(text);
}

void CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableWithoutHandler) {
    if (m_nID == ID_SEPARATOR || LOWORD(m_nID) == 0xFFFF)
        return;
    m_bEnableChanged = FALSE;
    target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (disableWithoutHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
}

void AfxUpdateMenu(CMenu& menu, CCmdTarget* target, BOOL disableWithoutHandler) {
    CCmdUI item;
    item.m_pMenu = &menu;
    for (; static_cast<int>(item.m_nIndex) < menu.GetMenuItemCount(); ++item.m_nIndex) {
        item.m_nIndexMax = menu.GetMenuItemCount();
        item.m_pSubMenu = menu.GetSubMenu(item.m_nIndex);
        item.m_nID = item.m_pSubMenu ? item.m_pSubMenu->GetMenuItemID(0) : menu.GetMenuItemID(item.m_nIndex);
        item.DoUpdate(target, disableWithoutHandler && !item.m_pSubMenu && item.m_nID < AFX_IDM_FIRST_SYSTEM);
    }
}
