#pragma once

// The layout that form printing paints with: it answers that it prints (carry labels and zeros of printed forms), and
// attaches a form with the print variant preferred, or with the screen variant only (continuation pages and worksheet
// parts, whose records are those of the screen).

#include "formview/zweFormLayout.h"

class zflPrintLayout : public zweFormLayout {
public:
    // 103 without a device.
    zflPrintLayout(zccStatus& status, zweOutputDevice* device);
    // Without a device: for the questions about a form's pages, which paint nothing.
    explicit zflPrintLayout(zccStatus& status) : zweFormLayout(status) {}

    bool IsPrinting() const override { return true; }

    zccStatus AttachForm(zfsForm* form);
    zccStatus AttachScreenForm(zfsForm* form);

    // The grid resolution of the attached layout, for placing its pages.
    int16_t GetUnitsX() const { return m_unitsX; }
    int16_t GetUnitsY() const { return m_unitsY; }
    int GetPageWidth() const { return m_pageWidth; }

    using zweFormLayout::DrawField;
    using zweFormLayout::FieldText;
};
