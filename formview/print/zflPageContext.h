#pragma once

// What the print-run dialog prints with: the page context over the printer device, the print of a whole list of forms
// and the print of one official page alone. The context remembers which official pages were printed one by one, so
// that the print of the rest leaves out those pages and no others.

#include "formview/print/zflPagePrinter.h"

class zflPrinterDevice;

class zflPageContext {
public:
    explicit zflPageContext(zflPrinterDevice& renderer) : m_renderer(renderer) {}

    zflPrinterDevice& Renderer() { return m_renderer; }
    const zflPagesAlone& PagesPrintedAlone() const { return m_printedAlone; }
    void NoteOfficialPage(const zfsForm* form, uint16_t page) { m_printedAlone.insert({form, page}); }

private:
    zflPrinterDevice& m_renderer;
    zflPagesAlone m_printedAlone;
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
