#include "formview/print/zflPageContext.h"

#include "formview/print/printconstants.h"
#include "formview/print/zflPrinterDevice.h"

zccStatus zflPrintFormList(zflPrinterDevice& renderer, const std::vector<zfsForm*>& forms, bool printForms,
                           bool printWorksheets, bool frontToBack, uint16_t copies, const char* title, int16_t optionA,
                           int16_t optionB, zflPageContext& context) {
    zflPagePrinter printer(forms);
    zflPageRunOptions options;
    options.printForms = printForms;
    options.printWorksheets = printWorksheets;
    options.forward = frontToBack;
    options.copies = copies;
    options.documentName = title;
    options.documentWord1 = optionA;
    options.documentWord2 = optionB;
    options.pagesPrintedAlone = &context.PagesPrintedAlone();
    zccStatus status = kStatusOk;
    int16_t offPage = 0;
    printer.Print(status, offPage, &renderer, options);
    if (status != kStatusOk && renderer.IsCancelled())
        status = kStatusPrintCancelled;
    return status;
}

void zflPrintOfficialPage(zccStatus& status, bool& outside, zflPrinterDevice& renderer, zfsForm* form, uint16_t page,
                          int16_t originX, int16_t originY, int16_t scaleChange, const char* title,
                          zflPageContext& context) {
    outside = false;
    zflPagePrinter printer({form});
    int16_t offPage = 0;
    printer.PrintSpecialPage(status, offPage, &renderer, title, form, page, static_cast<int16_t>(-originX),
                             static_cast<int16_t>(-originY), scaleChange);
    if (status != kStatusOk && renderer.IsCancelled())
        status = kStatusPrintCancelled;
    outside = offPage != 0;
    if (status == kStatusOk)
        context.NoteOfficialPage(form, page);
}
