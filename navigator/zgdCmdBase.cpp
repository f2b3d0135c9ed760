/*
 * Starts and stops the navigator for one document. GoToScreen makes the frame through
 * EnterNavigator when there is none, marks the return as running and passes the screen on;
 * LeaveNavigator undoes this. Both switch off the main window's redrawing meanwhile, so that
 * closing and opening windows shows as one change. m_frame is filled and cleared by the frame
 * itself through the address it is given, and m_toolbarState remembers what has to be restored.
 */
#include "navigator/zgdCmdBase.h"

#include "formview/ztfReturnDocument.h"
#include "navigator/navigatorconstants.h"
#include "navigator/zgdNavigatorFactory.h"
#include "navigator/zgdNavigatorFrame.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/winapp.h"
#include "platform/win/message.h"
#include "returndata/zfsFormSet.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"
#include "shell/zafNavigatorState.h"
#include "shell/zgdPersistentStatus.h"

#include <new>

namespace {

constexpr char kClickSection[] = "Fiscalon";
constexpr char kClickKey[] = "CLICK";

} // namespace

zgdCmdBase::zgdCmdBase(zccStatus& status, zafDocTarget& document, zgdNavigatorFactory& factory)
    : zafCmdTarget(kName), m_document(document), m_factory(factory) {
    if (status != kStatusOk)
        return;
    zgdPersistentStatus::FindOrCreate(status, m_document.GetCurrentFormSet());
    if (status != kStatusOk)
        return;
    const CWinApp* app = AfxGetApp();
    // A missing entry reads as "1", so the option is on by default; a value other than "1" turns
    // it off.
    const CString click = app ? app->GetProfileString(kClickSection, kClickKey, "1") : CString("1");
    m_click = click.CompareNoCase("1") == 0;
}

zgdCmdBase::~zgdCmdBase() {
    // The frame goes with the document's windows; it must not call back into a target that is gone.
    if (zgdNavigatorFrame* frame = m_frame) {
        m_frame = nullptr;
        frame->ForgetNavigatorTarget();
    }
    RestoreToolbar();
}

BOOL zgdCmdBase::IsOffered() const {
    const zfsFormSet* formSet = m_document.GetCurrentFormSet();
    return formSet && CatalogHasNavigator(formSet->GetDefinition());
}

BOOL zgdCmdBase::IsRunning() const {
    return IsNavigatorActive(m_document.GetCurrentFormSet());
}

void zgdCmdBase::ShowWaitWindow() {
    // Only the outermost call touches the cursor: with two shows and two hides, the first show
    // sets it and the second hide takes it back.
    if (m_waitDepth++ == 0)
        if (CWinApp* app = AfxGetApp())
            app->DoWaitCursor(1);
}

void zgdCmdBase::HideWaitWindow() {
    if (m_waitDepth > 0 && --m_waitDepth == 0)
        if (CWinApp* app = AfxGetApp())
            app->DoWaitCursor(-1);
}

zccStatus zgdCmdBase::GoToScreen(uint16_t screen, BOOL flag, zfsForm* form, uint16_t field, uint16_t row) {
    CWinApp* app = AfxGetApp();
    if (app)
        app->DoWaitCursor(1);
    CWnd* main = AfxGetMainWnd();
    const bool redrawOff = main && main->GetSafeHwnd() && main->IsWindowVisible();
    // Remembered, because redrawing is switched on again only if it was switched off here;
    // WM_SETREDRAW with TRUE would make a hidden window visible.
    if (redrawOff)
        main->SetRedraw(FALSE);
    if (screen == kScreenNone)
        screen = kScreenWelcome;
    zccStatus status = m_frame ? kStatusOk : EnterNavigator();
    if (status != kStatusOk)
        ShowFormsInstead();
    if (status == kStatusOk) {
        // Set before the screen is made, since the frame's OnCommand moves on from a finished
        // screen only while the return counts as running.
        SetNavigatorActive(TRUE, m_document.GetCurrentFormSet());
        status = m_frame->GoToScreen(screen, flag, form, field, row);
    }
    if (redrawOff) {
        main->SetRedraw(TRUE);
        main->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
    }
    if (app)
        app->DoWaitCursor(-1);
    // Out of memory is left out here because the frame answers it with its own low-memory command,
    // which also ends in leaving. The command is posted, so the frame is not destroyed while its
    // caller is still at work.
    if (status != kStatusOk && status != kStatusOutOfMemory && IsRunning())
        PostCommandToMainWindow(kCmdLeaveNavigator);
    return status;
}

zccStatus zgdCmdBase::EnterNavigator() {
    m_document.DestroyAllWindows();
    auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    zafAppBase* app = GetAppBase();
    if (main)
        main->RecalcLayout();
    // The toolbar's state is taken once per run. Taken a second time it would read as hidden, and
    // RestoreToolbar would not show it again.
    if (m_toolbarState == kToolbarUntouched) {
        CToolBar* bar = app ? app->GetToolBar() : nullptr;
        const bool visible = bar && bar->GetSafeHwnd() && (bar->GetStyle() & WS_VISIBLE);
        if (visible) {
            bar->ShowWindow(SW_HIDE);
            if (main)
                main->RecalcLayout();
        }
        m_toolbarState = visible ? kToolbarWasVisible : kToolbarWasHidden;
    }
    // The frame's constructor writes itself into m_frame through this address, so no assignment
    // follows on success.
    zgdNavigatorFrame* frame = m_factory.CreateNavigatorFrame(&m_frame, &m_document);
    zccStatus status = frame ? m_document.AttachWindowFrame(frame, kHostMdiChild, nullptr) : kStatusOutOfMemory;
    if (status == kStatusOk)
        return kStatusOk;
    // A frame whose window could not be made went with its child frame. The toolbar comes back, so that the
    // program stays usable without the navigator.
    m_frame = nullptr;
    RestoreToolbar();
    return frame ? kStatusNoNavigatorWindow : status;
}

void zgdCmdBase::ShowFormsInstead() {
    // The return's current form, else its start form.
    auto* document = dynamic_cast<ztfReturnDocument*>(&m_document);
    if (zfsForm* start = document ? document->GetStartForm() : nullptr)
        document->OpenForm(*start);
}

void zgdCmdBase::RestoreToolbar() {
    if (m_toolbarState == kToolbarUntouched)
        return;
    zafAppBase* shell = GetAppBase();
    CToolBar* bar = shell ? shell->GetToolBar() : nullptr;
    if (m_toolbarState == kToolbarWasVisible && bar && bar->GetSafeHwnd())
        bar->ShowWindow(SW_SHOWNORMAL);
    m_toolbarState = kToolbarUntouched;
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        frame->RecalcLayout();
}

zccStatus zgdCmdBase::LeaveNavigator(BOOL show) {
    // A document that goes takes its return first; the toolbar the navigator hid comes back all the same.
    if (!IsRunning()) {
        RestoreToolbar();
        return kStatusNavigatorNotRunning;
    }
    CWinApp* app = AfxGetApp();
    if (app)
        app->DoWaitCursor(1);
    CWnd* main = AfxGetMainWnd();
    if (main && main->GetSafeHwnd())
        main->SetRedraw(FALSE);
    RestoreToolbar();
    if (zgdNavigatorFrame* frame = m_frame) {
        // Cleared before the window goes: destroying it runs the frame's OnDestroy, which calls
        // LeaveNavigator(FALSE) again, and that inner call must find no frame to destroy.
        m_frame = nullptr;
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
    }
    // Without show the running flag stays set in the return.
    if (show) {
        zfsFormSet* formSet = m_document.GetCurrentFormSet();
        SetNavigatorActive(FALSE, formSet);
        ShowFormsInstead();
    }
    if (main && main->GetSafeHwnd()) {
        main->SetRedraw(TRUE);
        main->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
    }
    if (app)
        app->DoWaitCursor(-1);
    return kStatusOk;
}
