#pragma once

// Makes one print document modal and cancellable: the main window is disabled, the abort procedure is installed on the
// printer's context and the progress dialog shows; the destructor undoes all of it.

#include "foundation/status.h"

#include <memory>

class zflPrintFactory;
class zflPrintProgressDlg;
class zweOutputDevice;

class zflPrintAbortGuard {
public:
    explicit zflPrintAbortGuard(zflPrintFactory& factory) : m_factory(factory) {}
    virtual ~zflPrintAbortGuard();

    zccStatus Begin(zweOutputDevice* device);

    // The progress dialog of the document being printed, or none.
    static zflPrintProgressDlg* GetProgressDialog();

private:
    zflPrintFactory& m_factory;
    bool m_mainWindowWasEnabled = false;
};
