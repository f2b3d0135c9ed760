#pragma once

// A check box: on a check-mark field ("X" when set) or on an answer of the script (its number).

#include "navigator/dialog/zgdChoiceButton.h"
#include "navigator/dialog/zgdDialogControl.h"

class zgdCheckBoxControl : public zgdDialogControl {
public:
    zgdCheckBoxControl(zccStatus& status, zgdDialogControls& owner, uint16_t n, UINT& idCounter);

    CWnd* FindWindowById(UINT id) const override;
    CWnd* OwnsWindow(const CWnd* window) const override;
    zccStatus Place(const CRect& area, CRect& previous, int xCursor, int yCursor) override;
    CWnd* GetTabStopWindow() const override;
    void Show() override;
    zccStatus LoadValue() override;
    zccStatus StoreValue() override;
    bool OnCommand(zccStatus& status, UINT id, UINT code, CWnd* window) override;

    zgdChoiceButton* GetButton() const { return static_cast<zgdChoiceButton*>(m_firstWindow.get()); }
};
