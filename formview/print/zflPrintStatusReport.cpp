/*
 * Maps a print status to a string id and shows that string in a modal box, with id 0 from
 * PrintStatusMessage telling ReportPrintStatus to show nothing.
 */
#include "formview/print/zflPrintStatusReport.h"

#include "formview/print/printconstants.h"
#include "platform/kernel/module.h"
#include "platform/win/constants.h"
#include "uikit/zafMessageBox.h"

namespace {

constexpr unsigned kStrPrintFailed = 12104;
constexpr unsigned kStrNothingSelected = 12105;
constexpr unsigned kStrPrintDataFailed = 12107;
constexpr unsigned kStrCheckPrinter = 12114;

} // namespace

unsigned PrintStatusMessage(zccStatus status) {
    switch (status) {
    case kStatusOk:
    case kStatusPrintCancelled:
    case kStatusPrintRefused:
        return 0;
    case kStatusDeviceFailed:
        return kStrPrintFailed;
    case kStatusNothingSelected:
        return kStrNothingSelected;
    case kStatusOutOfPaper:
        return kStrCheckPrinter;
    // A new status lands here and is reported as a general printing error; one that should stay
    // silent needs its own case returning 0 above.
    default:
        return kStrPrintDataFailed;
    }
}

void ReportPrintStatus(zccStatus status, CWnd* parent) {
    if (const unsigned message = PrintStatusMessage(status)) {
        zafMessageBox box(zccString(LoadString(nullptr, message).c_str()), MB_OK | MB_ICONEXCLAMATION);
        box.DoModal(parent);
    }
}
