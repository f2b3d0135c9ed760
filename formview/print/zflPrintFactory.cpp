#include "formview/print/zflPrintFactory.h"

#include "formview/print/zflPrintAbortGuard.h"
#include "formview/print/zflPrintProgressDlg.h"
#include "formview/print/zflPrintRunDialog.h"
#include "formview/print/zflPrinterDevice.h"

namespace {

constexpr uint16_t kDlgFormsPrintProgress = 10005;

} // namespace

std::unique_ptr<zflPrinterDevice> zflPrintFactory::CreatePageRenderer(zccStatus&) {
    return std::make_unique<zflPrinterDevice>(*this);
}

std::unique_ptr<zflPrintRunDialog> zflPrintFactory::CreateRunDialog(zccStatus&, unsigned, zflPrinterDevice&,
                                                                    zflPrintSettingsRecord&) {
    return nullptr;
}

std::unique_ptr<zflPrintRunDialog> zflWindowPrintFactory::CreateRunDialog(zccStatus&, unsigned dialogId,
                                                                          zflPrinterDevice& renderer,
                                                                          zflPrintSettingsRecord& settings) {
    return std::make_unique<zflPrintRunDialog>(dialogId, settings, renderer);
}

std::unique_ptr<zflPrintAbortGuard> zflPrintFactory::CreateAbortGuard(zccStatus&) {
    return std::make_unique<zflPrintAbortGuard>(*this);
}

std::unique_ptr<zflPrintProgressDlg> zflPrintFactory::CreateProgressDialog(zccStatus&) {
    return nullptr;
}

std::unique_ptr<zflPrintProgressDlg> zflWindowPrintFactory::CreateProgressDialog(zccStatus&) {
    return std::make_unique<zflPrintProgressDlg>(kDlgFormsPrintProgress, 0, 0, nullptr);
}
