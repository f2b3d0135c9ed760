#pragma once

// The dialog "Steuerprüfer-Optionen": a box for each check, ticked while it is selected, and "&Prüfen", which is
// enabled while a box is ticked. "&Prüfen" sets the bits of the checks that have a box and leaves those of the
// checks beyond the boxes as they were, so that no check is deselected for good by a template with too few boxes.

#include "uikit/zafDialog.h"

class zrvFindingCursor;

class zrvOptionsDlg : public zafDialog {
public:
    explicit zrvOptionsDlg(zrvFindingCursor& cursor, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // How many boxes show a check.
    int GetBoxCount() const { return m_boxes; }

protected:
    void OnOK() override;
    void OnBoxClicked(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    // Whether one of the shown boxes is ticked.
    bool AnyTicked() const;

    zrvFindingCursor& m_cursor;
    int m_boxes = 0;
};
