/*
 * Prints the return from the buttons of a print screen. The constructor looks up the document's
 * print job, OnPrint runs it and ends the screen through Finish, and GetNextScreen then uses the
 * command that ended it to pick the following screen.
 */
#include "navigator/zgdPrintScreen.h"

#include "formview/print/zflFormsPrintJob.h"
#include "navigator/navigatorconstants.h"
#include "navigator/zgdNavigatorFrame.h"
#include "shell/zafDocTarget.h"

BEGIN_MESSAGE_MAP(zgdPrintScreen, zgdStepComponent)
    ON_COMMAND_RANGE(kCmdPrintStandardAll, kCmdPrintAlternate, OnPrint)
END_MESSAGE_MAP()

zgdPrintScreen::zgdPrintScreen(uint16_t screen, zgdAreaComponent& page) : zgdStepComponent(screen, page) {
    // Without a document or a registered job m_job stays null and the print buttons do nothing.
    if (zafDocTarget* document = GetFrame().GetDocument())
        m_job = document->GetTargetList().Find<zflFormsPrintJob>(zflFormsPrintJob::kName);
}

void zgdPrintScreen::OnPrint(UINT command) {
    if (!m_job)
        return;
    zccStatus status = kStatusOk;
    bool printed = false;
    const bool all = command == kCmdPrintStandardAll || command == kCmdPrintAlternateAll;
    if (command == kCmdPrintStandardAll || command == kCmdPrintStandard)
        m_job->PrintStandard(status, printed, all);
    else
        m_job->PrintAlternate(status, printed, all);
    // A run that printed nothing leaves the user on this screen.
    if (printed)
        Finish(command);
}

uint16_t zgdPrintScreen::GetNextScreen() {
    if (m_done && m_exit == kCmdToAuditQuestions)
        return kScreenQuestions;
    return zgdStepComponent::GetNextScreen();
}
