#pragma once

// What the print-run dialog prints with: the page context over the printer device, the print of a whole list of forms
// and the print of one official page alone. The context remembers the official pages already printed one by one, so
// that the print of the rest leaves the pages for pre-printed paper out.

#include "formview/print/zflPagePrinter.h"

class zflPrinterDevice;

class zflPageContext {
public:
    explicit zflPageContext(zflPrinterDevice& renderer) : m_renderer(renderer) {}

    zflPrinterDevice& Renderer() { return m_renderer; }
    uint16_t OfficialPagesPrinted() const { return m_officialPages; }
    void NoteOfficialPage() { ++m_officialPages; }

private:
    zflPrinterDevice& m_renderer;
    uint16_t m_officialPages = 0;
};

// Prints the forms in order; kStatusPrintCancelled when the user cancelled.
zccStatus zflPrintFormList(zflPrinterDevice& renderer, const std::vector<zfsForm*>& forms, bool printForms,
                           bool printWorksheets, bool frontToBack, uint16_t copies, const char* title, int16_t optionA,
                           int16_t optionB, zflPageContext& context);

// Page n of the form alone, only its values, with the device origin moved by (-originX, -originY) device units, which
// moves the page right and down by them, and scaled by the change in percent points; outside becomes true when a value
// lay outside the printable area. kStatusNullArgument for a page beyond the form's count or of another kind than
// kPageKindOfficial.
void zflPrintOfficialPage(zccStatus& status, bool& outside, zflPrinterDevice& renderer, zfsForm* form, uint16_t page,
                          int16_t originX, int16_t originY, int16_t scaleChange, const char* title,
                          zflPageContext& context);
