#pragma once

#include "platform/kernel/resourcelibrary.h"
#include "platform/mfc/cstring.h"
#include "platform/mfc/handlemap.h"
#include "platform/win/menu.h"

class CWnd;

// A menu; it destroys the menu it still holds.
class CMenu : public HandleWrapper<HMENU, CMenu> {
public:
    ~CMenu() override { DestroyMenu(); }

    BOOL CreateMenu() { return !m_handle && Attach(::CreateMenu()); }
    BOOL CreatePopupMenu() { return !m_handle && Attach(::CreatePopupMenu()); }
    BOOL LoadMenu(UINT id) {
        return !m_handle && Attach(::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(LOWORD(id))));
    }
    BOOL DestroyMenu() { return m_handle && ::DestroyMenu(Detach()); }

    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_handle, position)); }
    BOOL TrackPopupMenu(UINT flags, int x, int y, const CWnd* owner, const RECT* noDismiss = nullptr) const;

    AFX_FORWARD(m_handle, AppendMenu)
    AFX_FORWARD(m_handle, InsertMenu)
    AFX_FORWARD(m_handle, ModifyMenu)
    AFX_FORWARD(m_handle, RemoveMenu)
    AFX_FORWARD(m_handle, DeleteMenu)
    AFX_FORWARD(m_handle, EnableMenuItem)
    AFX_FORWARD(m_handle, CheckMenuItem)
    AFX_FORWARD(m_handle, GetMenuItemCount)
    AFX_FORWARD(m_handle, GetMenuItemID)
    AFX_FORWARD(m_handle, GetMenuState)
    AFX_FORWARD(m_handle, GetMenuString)
};
