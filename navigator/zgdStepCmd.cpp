/*
 * Turns the navigator's menu and tab commands into calls of GoToScreen and LeaveNavigator. Where a
 * command returns to an earlier place, the target comes from the status record kept with the
 * current form set; the step commands otherwise go to the fixed first screen of their step. The
 * update handlers derive the state of the menu items from IsOffered, IsRunning and the frame's
 * current screen, so they hold no state of their own.
 */
#include "navigator/zgdStepCmd.h"

#include "navigator/navigatorconstants.h"
#include "navigator/zgdNavigatorFrame.h"
#include "navigator/zgdSteps.h"
#include "platform/mfc/cmdtarget.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsFormSet.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"
#include "shell/zafNavigatorState.h"
#include "shell/zgdPersistentStatus.h"

namespace {

// A form set without a navigator record yields kScreenNone, the same value that OnStepStart
// passes.
uint16_t StoredScreen(const zafDocTarget& document) {
    const zgdPersistentStatus* record = GetNavigatorStatus(document.GetCurrentFormSet());
    return record ? record->GetScreen() : kScreenNone;
}

} // namespace

BEGIN_MESSAGE_MAP(zgdStepCmd, zgdCmdBase)
    ON_COMMAND(kCmdGoToNavigator, OnGoToNavigator)
    ON_COMMAND(kCmdGoToForms, OnGoToForms)
    ON_COMMAND(kCmdLeaveNavigator, OnLeave)
    ON_COMMAND(kCmdResumeNavigator, OnResume)
    ON_COMMAND(kCmdClickOption, OnClickOption)
    ON_COMMAND(kCmdStepStart, OnStepStart)
    ON_COMMAND(kCmdStepImport, OnStepImport)
    ON_COMMAND(kCmdStepInterview, OnStepInterview)
    ON_COMMAND(kCmdStepAuditor, OnStepAuditor)
    ON_COMMAND(kCmdStepPrint, OnStepPrint)
    ON_COMMAND(kCmdStepGoal, OnStepGoal)
    ON_UPDATE_COMMAND_UI(kCmdGoToNavigator, OnUpdateGoToNavigator)
    ON_UPDATE_COMMAND_UI(kCmdGoToForms, OnUpdateGoToForms)
    ON_UPDATE_COMMAND_UI(kCmdClickOption, OnUpdateClickOption)
    ON_UPDATE_COMMAND_UI(kCmdStepStart, OnUpdateStep)
    ON_UPDATE_COMMAND_UI(kCmdStepImport, OnUpdateStep)
    ON_UPDATE_COMMAND_UI(kCmdStepInterview, OnUpdateStep)
    ON_UPDATE_COMMAND_UI(kCmdStepAuditor, OnUpdateStep)
    ON_UPDATE_COMMAND_UI(kCmdStepPrint, OnUpdateStep)
    ON_UPDATE_COMMAND_UI(kCmdStepGoal, OnUpdateStep)
END_MESSAGE_MAP()

void zgdStepCmd::OnGoToNavigator() {
    // Whether the user would rather start the interview at the current field is asked only for fields that belong
    // to an interview group; this build has no such link yet, so the navigator opens where it was.
    ShowWaitWindow();
    GoToScreen(StoredScreen(m_document), TRUE);
    HideWaitWindow();
}

void zgdStepCmd::OnGoToForms() {
    // Leaving takes a detour through the message queue: the posted command arrives later in
    // OnLeave, after this handler has returned.
    PostCommandToMainWindow(kCmdLeaveNavigator);
}

void zgdStepCmd::OnLeave() {
    LeaveNavigator(TRUE);
}

void zgdStepCmd::OnResume() {
    GoToScreen(StoredScreen(m_document), TRUE);
}

void zgdStepCmd::OnClickOption() {
    // The new value goes to the profile at once, as "1" or "0", so it does not depend on an
    // orderly end of the program.
    m_click = !m_click;
    if (const CWinApp* app = AfxGetApp())
        app->WriteProfileString("Fiscalon", "CLICK", m_click ? "1" : "0");
}

void zgdStepCmd::OnStepStart() {
    GoToScreen(kScreenNone, TRUE);
}

void zgdStepCmd::OnStepImport() {
    GoToScreen(kScreenImportStart, TRUE);
}

void zgdStepCmd::OnStepInterview() {
    // Read once before GoToScreen, which can itself start the navigator. A second query afterwards
    // could differ, and the wait window shown here would then not be hidden.
    const bool running = IsRunning();
    if (!running)
        ShowWaitWindow();
    uint16_t target = kScreenInterviewStart;
    // The interview is resumed only when the record stands on kScreenInterview; any other stored
    // screen, or no record, leads to the step's start screen.
    if (StoredScreen(m_document) == kScreenInterview) {
        // The interview is shown already.
        if (running && m_frame && m_frame->GetCurrentScreen() == kScreenInterview) {
            HideWaitWindow();
            return;
        }
        target = kScreenInterview;
    }
    GoToScreen(target, TRUE);
    if (!running)
        HideWaitWindow();
}

void zgdStepCmd::OnStepAuditor() {
    const bool running = IsRunning();
    if (!running)
        ShowWaitWindow();
    GoToScreen(kScreenAuditStart, TRUE);
    if (!running)
        HideWaitWindow();
}

void zgdStepCmd::OnStepPrint() {
    GoToScreen(kScreenPrintStart, TRUE);
}

void zgdStepCmd::OnStepGoal() {
    GoToScreen(kScreenGoalStart, TRUE);
}

void zgdStepCmd::OnUpdateGoToNavigator(CCmdUI* item) {
    // This item and the one back to the forms exclude each other: while the navigator is offered,
    // exactly one of them is enabled, depending on whether it runs.
    item->Enable(IsOffered() && !IsRunning());
}

void zgdStepCmd::OnUpdateGoToForms(CCmdUI* item) {
    item->Enable(IsOffered() && IsRunning());
}

void zgdStepCmd::OnUpdateClickOption(CCmdUI* item) {
    item->Enable(TRUE);
    item->SetCheck(m_click ? 1 : 0);
}

void zgdStepCmd::OnUpdateStep(CCmdUI* item) {
    const BOOL offered = IsOffered();
    item->Enable(offered);
    int step = 0;
    // Finds the step by its command id, since one handler serves six items. For kCmdStepImport the
    // loop gives step 2, and with screen 205 showing, MapScreenToStep also gives 2, so that item
    // is checked.
    for (int n = 1; n <= kStepCount; ++n)
        if (StepCommandId(n) == static_cast<int>(item->m_nID))
            step = n;
    item->SetCheck(offered && IsRunning() && m_frame && MapScreenToStep(m_frame->GetCurrentScreen()) == step ? 1 : 0);
}
