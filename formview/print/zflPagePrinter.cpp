#include "formview/print/zflPagePrinter.h"

#include "formview/print/printconstants.h"
#include "formview/print/zflFormPageSource.h"

#include <algorithm>

std::unique_ptr<zflPrintLayout> OpenFormPageLayout(zccStatus& status, zfsForm* form) {
    if (status != kStatusOk)
        return nullptr;
    if (!form) {
        status = kStatusNullArgument;
        return nullptr;
    }
    auto layout = std::make_unique<zflPrintLayout>(status);
    if (status == kStatusOk)
        status = layout->AttachForm(form);
    if (status != kStatusOk)
        return nullptr;
    return layout;
}

namespace {

// The page table of the form's print layout, read once for one question.
template <typename Answer>
void AskPageTable(zccStatus& status, zfsForm* form, Answer answer) {
    const std::unique_ptr<zflPrintLayout> layout = OpenFormPageLayout(status, form);
    if (!layout)
        return;
    const zflFormPageSource source(status, *layout);
    if (status == kStatusOk)
        answer(source);
}

} // namespace

void GetFormPageCount(zccStatus& status, uint16_t& count, zfsForm* form) {
    count = 0;
    AskPageTable(status, form, [&](const zflFormPageSource& source) { count = source.GetPageCount(); });
}

void GetFormPageKind(zccStatus& status, uint16_t& kind, zfsForm* form, uint16_t page) {
    kind = 0;
    AskPageTable(status, form, [&](const zflFormPageSource& source) {
        if (source.GetPageKind(page, kind) != kStatusOk)
            status = kStatusNullArgument;
    });
}

bool IsOfficialPage(zfsForm* form, uint16_t page) {
    zccStatus status = kStatusOk;
    uint16_t kind = 0;
    GetFormPageKind(status, kind, form, page);
    return status == kStatusOk && kind == kPageKindOfficial;
}

void zflPagePrinter::Print(zccStatus& status, int16_t& offPage, zweOutputDevice* device,
                           const zflPageRunOptions& options, const zflPrintSettings& placement) {
    zflPrintSettings settings = placement;
    if (!(m_flags & kPagePrinterSinglePage)) {
        settings.singlePage = 0;
        settings.pagesPrintedAlone = options.pagesPrintedAlone;
    }
    zflFormPrintRun(status, offPage, m_forms, device, options.printForms, options.printWorksheets, options.forward,
                    options.copies, options.documentName, options.documentWord1, options.documentWord2, false, false,
                    settings);
}

void zflPagePrinter::PrintSpecialPage(zccStatus& status, int16_t& offPage, zweOutputDevice* device,
                                      const char* documentName, zfsForm* form, uint16_t page, int16_t x, int16_t y,
                                      int16_t zoomDelta) {
    offPage = 0;
    if (status != kStatusOk)
        return;
    if (std::ranges::find(m_forms, form) == m_forms.end()) {
        status = kStatusNullArgument;
        return;
    }
    uint16_t count = 0;
    GetFormPageCount(status, count, form);
    uint16_t kind = 0;
    if (status == kStatusOk && page >= 1 && page <= count)
        GetFormPageKind(status, kind, form, page);
    if (status != kStatusOk)
        return;
    if (page < 1 || page > count || kind != kPageKindOfficial) {
        status = kStatusNullArgument;
        return;
    }
    zflPagePrinter alone({form});
    alone.SetFlags(static_cast<uint16_t>(m_flags | kPagePrinterSinglePage));
    zflPageRunOptions options;
    options.documentName = documentName;
    alone.Print(status, offPage, device, options, {x, y, zoomDelta, page, 0});
}
