#include "app/ztfMessage.h"

#include "foundation/zccResString.h"
#include "platform/mfc/winapp.h"
#include "platform/win/dialog.h"

int ztfMessage(const zccString& text, UINT style, int captionId, const zccString& caption) {
    zccString shown = caption;
    if (captionId >= 0)
        shown = zccResString(static_cast<uint16_t>(captionId));
    if (shown.Length() == 0 && AfxGetApp())
        shown = zccString(AfxGetApp()->m_pszAppName.Text());
    CWinApp* app = AfxGetApp();
    const HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
    return MessageBox(owner, text.CStr(), shown.CStr(), style);
}
