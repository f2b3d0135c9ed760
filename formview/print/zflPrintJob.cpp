#include "formview/print/zflPrintJob.h"

#include "formview/print/printconstants.h"
#include "formview/print/zflPrintCancel.h"
#include "platform/gdi/printer.h"
#include "platform/mfc/winapp.h"

#include <algorithm>

namespace {

constexpr UINT kUnknownLastPage = 0xFFFF;

// The window that a run disables: the main window without a parent, the parent when it lies outside the main window,
// none when the parent is inside it.
CWnd* WindowToDisable(CWnd* parent) {
    CWinApp* const app = AfxGetApp();
    CWnd* const main = app ? app->m_pMainWnd : nullptr;
    if (!parent)
        return main;
    CWnd* top = parent;
    while (CWnd* above = top->GetParent())
        top = above;
    return top != main ? parent : nullptr;
}

class WaitCursor {
public:
    WaitCursor() {
        if (CWinApp* app = AfxGetApp())
            app->BeginWaitCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() {
        if (CWinApp* app = AfxGetApp())
            app->EndWaitCursor();
    }
};

} // namespace

zflPrintJob::zflPrintJob(uint16_t progressTemplate, uint16_t animationBitmap, uint16_t animationFrames)
    : m_progressTemplate(progressTemplate), m_animationBitmap(animationBitmap), m_animationFrames(animationFrames) {}

zccStatus zflPrintJob::PrinterSetup() {
    CPrintDialog dialog(TRUE);
    dialog.DoModal();
    return kStatusOk;
}

std::unique_ptr<zflPrintProgressDlg> zflPrintJob::CreateProgressDialog(CWnd* parent) {
    if (m_progressTemplate == kNoProgressDialog)
        return nullptr;
    return std::make_unique<zflPrintProgressDlg>(m_progressTemplate, m_animationBitmap, m_animationFrames, parent);
}

zccStatus zflPrintJob::GetPrinter(CPrintInfo& info) {
    if (CDC* dc = GetJobDC()) {
        info.m_dialog.m_pd.hDC = dc->GetSafeHdc();
    } else {
        CPrintDialog& dialog = info.m_dialog;
        if (!dialog.GetDefaults() && dialog.DoModal() != IDOK)
            return kStatusDeviceFailed;
        if (!dialog.m_pd.hDC) {
            const std::optional<PrinterInfo> printer = ReadDevNames(dialog.m_pd.hDevNames);
            const std::optional<DEVMODE> mode = ReadDevMode(dialog.m_pd.hDevMode);
            if (!printer)
                return kStatusDeviceFailed;
            dialog.m_pd.hDC = CreateDC(printer->driver.c_str(), printer->device.c_str(), printer->port.c_str(),
                                       mode ? &*mode : nullptr);
            if (!dialog.m_pd.hDC)
                return kStatusDeviceFailed;
        }
    }
    info.m_dialog.m_pd.nFromPage = static_cast<WORD>(info.GetMinPage());
    info.m_dialog.m_pd.nToPage = static_cast<WORD>(info.GetMaxPage());
    return kStatusOk;
}

zccStatus zflPrintJob::BeforePage(CDC&, CPrintInfo& info) {
    info.m_bContinuePrinting = info.GetMaxPage() != kUnknownLastPage || info.m_nCurPage == 1;
    return kStatusOk;
}

zccStatus zflPrintJob::Run(const char* documentName, CWnd* parent) {
    CPrintInfo info;
    const WaitCursor waiting;
    if (const zccStatus status = GetPrinter(info))
        return status;
    const bool ownsContext = GetJobDC() == nullptr;
    CDC dc;
    dc.Attach(info.m_dialog.m_pd.hDC);
    const auto release = [&] {
        HDC handle = dc.Detach();
        if (ownsContext && handle)
            DeleteDC(handle);
        info.m_dialog.m_pd.hDC = nullptr;
    };
    if (const zccStatus status = BeginPrinting(dc, info)) {
        release();
        return status;
    }
    CWnd* const disabled = WindowToDisable(parent);
    const bool wasEnabled = disabled && disabled->GetSafeHwnd() && disabled->IsWindowEnabled();
    if (wasEnabled)
        disabled->EnableWindow(FALSE);
    SetAbortProc(dc.GetSafeHdc(), zflPrintAbortProc);
    SetPrintCancelFlag(0);
    const auto finish = [&](zccStatus result) {
        if (wasEnabled)
            disabled->EnableWindow(TRUE);
        EndPrinting(dc, info);
        release();
        return result;
    };
    DOCINFO document;
    document.cbSize = 10;
    document.lpszDocName = documentName;
    if (StartDoc(dc.GetSafeHdc(), &document) <= 0)
        return finish(kStatusDeviceFailed);

    const UINT end = std::clamp(info.GetToPage(), info.GetMinPage(), std::max(info.GetMinPage(), info.GetMaxPage()));
    const UINT start = std::min(std::max(info.GetFromPage(), info.GetMinPage()), end);
    const UINT stop = end == kUnknownLastPage ? kUnknownLastPage : end + 1;
    std::unique_ptr<zflPrintProgressDlg> progress = CreateProgressDialog(parent);
    if (progress && !progress->CreateModeless())
        progress.reset();
    if (progress)
        progress->SetPageText(static_cast<int>(info.m_nCurPage), static_cast<int>(info.GetMaxPage()), kStrPrintingPage,
                              kIdProgressPageText);
    zccStatus result = kStatusOk;
    for (info.m_nCurPage = start; info.m_nCurPage != stop; ++info.m_nCurPage) {
        if ((result = BeforePage(dc, info)) != kStatusOk)
            break;
        if (!info.m_bContinuePrinting)
            break;
        if (StartPage(dc.GetSafeHdc()) <= 0) {
            result = kStatusDeviceFailed;
            break;
        }
        if (progress)
            progress->SetPageText(static_cast<int>(info.m_nCurPage), static_cast<int>(info.GetMaxPage()),
                                  kStrPrintingPage, kIdProgressPageText);
        if ((result = PrintPage(dc, info)) != kStatusOk)
            break;
        if (EndPage(dc.GetSafeHdc()) <= 0) {
            result = kStatusDeviceFailed;
            break;
        }
    }
    // A failed or cancelled document is dropped: nothing of it reaches the file or the queue.
    if (result == kStatusOk) {
        if (EndDoc(dc.GetSafeHdc()) <= 0)
            result = kStatusDeviceFailed;
    } else {
        AbortDoc(dc.GetSafeHdc());
    }
    if (progress && progress->GetSafeHwnd())
        progress->DestroyWindow();
    return finish(result);
}
