#pragma once

// An answer button: clicking it answers the question with its prompt and goes on, as Next does.

#include "navigator/dialog/zgdChoiceButton.h"
#include "navigator/dialog/zgdDialogControl.h"

class zgdButtonControl : public zgdDialogControl {
public:
    zgdButtonControl(zccStatus& status, zgdDialogControls& owner, uint16_t n, UINT& idCounter);

    CWnd* FindWindowById(UINT id) const override;
    CWnd* OwnsWindow(const CWnd* window) const override;
    zccStatus Place(const CRect& area, CRect& previous, int xCursor, int yCursor) override;
    CWnd* GetTabStopWindow() const override;
    void Show() override;
    zccStatus LoadValue() override;
    zccStatus StoreValue() override { return kStatusOk; }
    bool OnCommand(zccStatus& status, UINT id, UINT code, CWnd* window) override;

    zgdPictureButton* GetButton() const { return static_cast<zgdPictureButton*>(m_firstWindow.get()); }
};
