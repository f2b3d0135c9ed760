#pragma once

// A drop-down list of the choices under an optional label. A choice "OTHER" lets the user type a value of his own
// into an edit window beside the list, which shares the list's dialog id.

#include "navigator/dialog/zgdDialogControl.h"
#include "platform/mfc/controls.h"

class zweFieldEdit;

class zgdComboBoxControl : public zgdDialogControl {
public:
    zgdComboBoxControl(zccStatus& status, zgdDialogControls& owner, uint16_t n, UINT& idCounter);
    ~zgdComboBoxControl() override;

    CWnd* FindWindowById(UINT id) const override;
    CWnd* OwnsWindow(const CWnd* window) const override;
    zccStatus Place(const CRect& area, CRect& previous, int xCursor, int yCursor) override;
    CWnd* GetTabStopWindow() const override;
    void Show() override;
    zccStatus LoadValue() override;
    zccStatus StoreValue() override;
    bool OnCommand(zccStatus& status, UINT id, UINT code, CWnd* window) override;
    uint16_t ChosenOffset(CWnd* window) const override;
    CWnd* GetAlignedValueWindow() const override;

    CComboBox* GetComboBox() const { return m_combo.get(); }
    zweFieldEdit* GetOtherEdit() const { return m_other.get(); }
    uint16_t GetOtherPosition() const { return m_otherPosition; }

private:
    // The user chose "OTHER": the edit shows, takes the focus and its text becomes the value.
    zccStatus TakeOther();
    void RefreshOther();

    std::unique_ptr<CComboBox> m_combo;
    std::unique_ptr<zweFieldEdit> m_other;
    uint16_t m_otherPosition = 0;
};
