/*
 * Declares a control that finds, places and shows one window and takes no part in the answer.
 */
#pragma once

// A text of the question, shown as it stands.

#include "navigator/dialog/zgdDialogControl.h"

class zgdStaticControl : public zgdDialogControl {
public:
    zgdStaticControl(zccStatus& status, zgdDialogControls& owner, uint16_t n, UINT& idCounter);

    CWnd* FindWindowById(UINT id) const override;
    CWnd* OwnsWindow(const CWnd* window) const override;
    zccStatus Place(const CRect& area, CRect& previous, int xCursor, int yCursor) override;
    void Show() override;
    // With no value behind the text, loading and storing both succeed without doing anything.
    zccStatus LoadValue() override { return kStatusOk; }
    zccStatus StoreValue() override { return kStatusOk; }
};
