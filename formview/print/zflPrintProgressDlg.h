#pragma once

// The progress dialog of a print run: the page being printed and a Cancel button, which sets the print-cancel flag.
// Shown modeless while the pages spool.

#include "platform/mfc/dialog.h"

#include <cstdint>

class zflPrintProgressDlg : public CDialog {
public:
    zflPrintProgressDlg(uint16_t templateId, uint16_t animationBitmap, uint16_t animationFrames, CWnd* parent);

    // Modeless over the parent given at construction.
    BOOL CreateModeless();
    // The string is a format with two numbers; the text goes to the control.
    void SetPageText(int first, int second, uint16_t stringId, uint16_t controlId);
    // The string is a format with one text; nothing happens without a text.
    void SetText(const char* text, uint16_t stringId, uint16_t controlId);

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    uint16_t m_templateId;
    CWnd* m_parent;
};
