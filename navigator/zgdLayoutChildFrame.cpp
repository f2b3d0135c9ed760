/*
 * Registers the child with the main frame as its fixed window when it is created and withdraws it
 * when it is destroyed.
 */
#include "navigator/zgdLayoutChildFrame.h"

#include "platform/mfc/winapp.h"
#include "shell/zafMainFrame.h"

BEGIN_MESSAGE_MAP(zgdLayoutChildFrame, zafFixedMDIChildFrame)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

int zgdLayoutChildFrame::OnCreate(CREATESTRUCT* creation) {
    // The base goes first, so a child whose creation fails is not registered.
    if (zafFixedMDIChildFrame::OnCreate(creation) < 0)
        return -1;
    if (auto* main = dynamic_cast<zafAppMainFrame*>(AfxGetMainWnd()))
        main->SetFixedWindow(this);
    return 0;
}

void zgdLayoutChildFrame::OnDestroy() {
    if (auto* main = dynamic_cast<zafAppMainFrame*>(AfxGetMainWnd()))
        main->ClearFixedWindow();
    zafFixedMDIChildFrame::OnDestroy();
}
