#pragma once

// An entry: a label and an edit window, on the field the item is bound to or on an answer of the script.

#include "navigator/dialog/zgdDialogControl.h"

class zweFieldEdit;

class zgdEditControl : public zgdDialogControl {
public:
    zgdEditControl(zccStatus& status, zgdDialogControls& owner, uint16_t n, UINT& idCounter);

    CWnd* FindWindowById(UINT id) const override;
    CWnd* OwnsWindow(const CWnd* window) const override;
    zccStatus Place(const CRect& area, CRect& previous, int xCursor, int yCursor) override;
    CWnd* GetTabStopWindow() const override;
    void Show() override;
    zccStatus LoadValue() override { return kStatusOk; }
    zccStatus StoreValue() override { return kStatusOk; }
    bool OnCommand(zccStatus& status, UINT id, UINT code, CWnd* window) override;
    zccStatus Refresh() override;
    CWnd* GetAlignedValueWindow() const override;

    zweFieldEdit* GetValueWindow() const { return m_value.get(); }

private:
    std::unique_ptr<zweFieldEdit> m_value;
};

// The edit window of a control: on the bound field, or on the answer of the script. Made hidden, without a size.
zccStatus CreateValueEdit(zgdDialogControl& control, UINT id, std::unique_ptr<zweFieldEdit>& window);
// Places an edit window of `characters` characters by the code after `previous`.
zccStatus PlaceValueEdit(zgdDialogControl& control, CWnd& window, int characters, int16_t code, const CRect& area,
                         const CRect& previous, int xCursor, int yCursor, CRect& placed);
