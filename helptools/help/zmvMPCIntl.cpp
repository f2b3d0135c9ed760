#include "helptools/help/zmvMPCIntl.h"

#include "helptools/help/helpconstants.h"
#include "platform/mfc/cmdtarget.h"

BEGIN_MESSAGE_MAP(zmvMPCIntl, zafCmdTarget)
    ON_COMMAND(kCmdHelpCentre, OnHelpCentre)
    ON_COMMAND(kCmdTaxHelp, OnTaxHelp)
    ON_UPDATE_COMMAND_UI(kCmdTaxHelp, OnUpdateTaxHelp)
    ON_COMMAND(kCmdFormHelp, OnFormHelp)
    ON_UPDATE_COMMAND_UI(kCmdFormHelp, OnUpdateFormHelp)
    ON_COMMAND(kCmdProgramHelp, OnProgramHelp)
    ON_COMMAND(kCmdSearchHelp, OnSearchHelp)
    ON_COMMAND(kCmdVideoLibrary, OnVideoLibrary)
    ON_COMMAND(kCmdTour, OnTour)
    ON_COMMAND(kCmdTaxSavingBook, OnTaxSavingBook)
    ON_COMMAND(kCmdTaxStrategyBook, OnTaxStrategyBook)
END_MESSAGE_MAP()

zmvMPCIntl::zmvMPCIntl(ztfDocument* document) : zafCmdTarget(kName), m_engine(document) {}

void zmvMPCIntl::OnHelpCentre() {
    m_engine.ShowHelpCentre();
}

void zmvMPCIntl::OnTaxHelp() {
    m_engine.ShowFieldHelp(0, nullptr, nullptr);
}

void zmvMPCIntl::OnUpdateTaxHelp(CCmdUI* item) {
    item->Enable(m_engine.HasFieldHelp(0, nullptr));
}

void zmvMPCIntl::OnFormHelp() {
    m_engine.ShowFormHelp(0, nullptr, nullptr);
}

void zmvMPCIntl::OnUpdateFormHelp(CCmdUI* item) {
    item->Enable(m_engine.HasFormHelp(0, nullptr));
}

void zmvMPCIntl::OnProgramHelp() {
    m_engine.ShowContext(0, nullptr);
}

void zmvMPCIntl::OnSearchHelp() {
    m_engine.SearchHelp();
}

void zmvMPCIntl::OnVideoLibrary() {
    ShowVideoLibrary(m_engine);
}

void zmvMPCIntl::OnTour() {
    ShowTour();
}

void zmvMPCIntl::OnTaxSavingBook() {
    ShowTaxSavingBook(m_engine);
}

void zmvMPCIntl::OnTaxStrategyBook() {
    ShowTaxStrategyBook(m_engine);
}
