#pragma once

// The frame of every print run but form printing: it gets the printer, starts the document, runs a page loop whose
// hooks a derived job fills in, shows the progress dialog with its Cancel button, lets the program go on handling its
// messages while the pages spool, and ends the document. A run that fails or is cancelled aborts its document, so no
// partial file or job is left.
//
// A job that does not know its page count (the maximum page stays 0xFFFF) prints one page unless it sets continue
// printing itself.

#include "formview/print/zflPrintProgressDlg.h"
#include "foundation/status.h"
#include "platform/mfc/commondialogs.h"
#include "platform/mfc/dc.h"

#include <memory>

class zflPrintJob {
public:
    zflPrintJob(uint16_t progressTemplate, uint16_t animationBitmap, uint16_t animationFrames);
    virtual ~zflPrintJob() = default;

    virtual zccStatus PrinterSetup();
    // 0, a hook's status, or 10250 (no printer, or a document or page the printer refused or the user cancelled).
    virtual zccStatus Run(const char* documentName, CWnd* parent);
    virtual std::unique_ptr<zflPrintProgressDlg> CreateProgressDialog(CWnd* parent);
    // A context to print on in place of the printer of the settings; it stays the job's.
    virtual CDC* GetJobDC() { return nullptr; }
    virtual zccStatus GetPrinter(CPrintInfo& info);
    virtual zccStatus BeginPrinting(CDC&, CPrintInfo&) { return kStatusOk; }
    virtual zccStatus BeforePage(CDC& dc, CPrintInfo& info);
    virtual zccStatus PrintPage(CDC& dc, CPrintInfo& info) = 0;
    virtual zccStatus EndPrinting(CDC&, CPrintInfo&) { return kStatusOk; }

protected:
    uint16_t m_progressTemplate;
    uint16_t m_animationBitmap;
    uint16_t m_animationFrames;
};
