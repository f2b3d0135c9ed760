#pragma once

// The screen device of the interview's form view pane: while the highlight is on, every field value is drawn in the
// highlight colour. Only this device highlights, so nothing of it reaches printed forms.

#include "formview/zweFormPage.h"
#include "navigator/dialog/dialogconstants.h"

class zgdHighlightDevice : public zweScreenDevice {
public:
    COLORREF GetFieldColor(uint16_t cellFlags, uint8_t valueFlags) const override {
        return m_highlight ? m_highlightColor : zweScreenDevice::GetFieldColor(cellFlags, valueFlags);
    }

    void SetHighlight(bool on) { m_highlight = on ? 1 : 0; }
    bool IsHighlight() const { return m_highlight != 0; }
    void SetHighlightColor(COLORREF color) { m_highlightColor = color; }

private:
    uint16_t m_highlight = 0;
    COLORREF m_highlightColor = kHighlightValueColor;
};
