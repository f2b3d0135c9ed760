#include "formview/print/zflPrintAbortGuard.h"

#include "formview/print/printconstants.h"
#include "formview/print/zflPrintCancel.h"
#include "formview/print/zflPrintFactory.h"
#include "formview/print/zflPrintProgressDlg.h"
#include "formview/zweOutputDevice.h"
#include "platform/mfc/winapp.h"

namespace {

// One document prints at a time, so one progress dialog exists at most.
std::unique_ptr<zflPrintProgressDlg> s_progressDialog;

CWnd* MainWindow() {
    CWinApp* const app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

} // namespace

zflPrintProgressDlg* zflPrintAbortGuard::GetProgressDialog() {
    return s_progressDialog.get();
}

zccStatus zflPrintAbortGuard::Begin(zweOutputDevice* device) {
    if (CWnd* main = MainWindow(); main && main->GetSafeHwnd()) {
        m_mainWindowWasEnabled = main->IsWindowEnabled();
        if (m_mainWindowWasEnabled)
            main->EnableWindow(FALSE);
    }
    SetPrintCancelFlag(0);
    if (device && device->GetDC())
        SetAbortProc(device->GetDC()->GetSafeHdc(), zflPrintAbortProc);
    zccStatus status = kStatusOk;
    std::unique_ptr<zflPrintProgressDlg> dialog = m_factory.CreateProgressDialog(status);
    if (!dialog)
        return status;
    s_progressDialog = std::move(dialog);
    return s_progressDialog->CreateModeless() ? kStatusOk : kStatusProgressWindowFailed;
}

zflPrintAbortGuard::~zflPrintAbortGuard() {
    if (m_mainWindowWasEnabled) {
        if (CWnd* main = MainWindow(); main && main->GetSafeHwnd())
            main->EnableWindow(TRUE);
    }
    if (s_progressDialog) {
        if (s_progressDialog->GetSafeHwnd())
            s_progressDialog->DestroyWindow();
        s_progressDialog.reset();
    }
}
