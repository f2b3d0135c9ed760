#pragma once

// Where a forms print run gets its working objects. Each operation takes a status by address and answers a new object
// that the caller owns, or none with the status set. A factory that has no progress dialog to give (printing without a
// window, as tests and the benchmark do) answers none and leaves the status at 0; without a print-run dialog the job
// prints the whole selection at once.

#include "foundation/status.h"

#include <memory>

class CWnd;
class zflPrinterDevice;
class zflPrintAbortGuard;
class zflPrintProgressDlg;
class zflPrintRunDialog;
struct zflPrintSettingsRecord;

class zflPrintFactory {
public:
    virtual ~zflPrintFactory() = default;

    virtual std::unique_ptr<zflPrinterDevice> CreatePageRenderer(zccStatus& status);
    virtual std::unique_ptr<zflPrintRunDialog> CreateRunDialog(zccStatus& status, unsigned dialogId,
                                                               zflPrinterDevice& renderer,
                                                               zflPrintSettingsRecord& settings);
    virtual std::unique_ptr<zflPrintAbortGuard> CreateAbortGuard(zccStatus& status);
    virtual std::unique_ptr<zflPrintProgressDlg> CreateProgressDialog(zccStatus& status);
};

// The factory of the program: its progress dialog is dialog 10005 "Druck von Formularen", and the user chooses in the
// print-run dialog what to print.
class zflWindowPrintFactory : public zflPrintFactory {
public:
    std::unique_ptr<zflPrintRunDialog> CreateRunDialog(zccStatus& status, unsigned dialogId, zflPrinterDevice& renderer,
                                                       zflPrintSettingsRecord& settings) override;
    std::unique_ptr<zflPrintProgressDlg> CreateProgressDialog(zccStatus& status) override;
};
