/*
 * Declares a choice control that owns its list box and fills it in the constructor, while the
 * label window is kept by the base class.
 */
#pragma once

// A list of the choices under an optional label; a double click goes on like Enter.

#include "navigator/dialog/zgdDialogControl.h"
#include "platform/mfc/controls.h"

class zgdListBoxControl : public zgdDialogControl {
public:
    // Reports through status; after a failure the object exists but may have no list.
    zgdListBoxControl(zccStatus& status, zgdDialogControls& owner, uint16_t n, UINT& idCounter);

    CWnd* FindWindowById(UINT id) const override;
    CWnd* OwnsWindow(const CWnd* window) const override;
    zccStatus Place(const CRect& area, CRect& previous, int xCursor, int yCursor) override;
    CWnd* GetTabStopWindow() const override;
    void Show() override;
    zccStatus LoadValue() override;
    zccStatus StoreValue() override;
    bool OnCommand(zccStatus& status, UINT id, UINT code, CWnd* window) override;
    uint16_t ChosenOffset(CWnd* window) const override;

    CListBox* GetListBox() const { return m_list.get(); }

private:
    // Null if creation failed. GetListBox only lends it.
    std::unique_ptr<CListBox> m_list;
};
