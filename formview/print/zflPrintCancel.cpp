#include "formview/print/zflPrintCancel.h"

#include "platform/mfc/winapp.h"
#include "platform/win/message.h"

namespace {

uint16_t s_printCancel = 0;

} // namespace

uint16_t GetPrintCancelFlag() {
    return s_printCancel;
}

void SetPrintCancelFlag(uint16_t value) {
    s_printCancel = value;
}

BOOL zflPrintAbortProc(HDC, int) {
    CWinApp* const app = AfxGetApp();
    MSG message;
    while (s_printCancel == 0 && app && PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!app->PumpMessage())
            return FALSE;
    }
    return s_printCancel == 0;
}
