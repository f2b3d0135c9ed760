#pragma once

// The help menu of a return document: the help centre, the field's tax help and the form's reference, the program
// help, the search, the video library, the tour and the two tax books.

#include "helptools/help/zmvHelpCentreHelp.h"
#include "uikit/zafCmdTarget.h"

class CCmdUI;

class zmvMPCIntl : public zafCmdTarget {
public:
    static constexpr char kName[] = "zmvMPCIntl";

    explicit zmvMPCIntl(ztfDocument* document);

    zmvHelpCentreHelp& GetEngine() { return m_engine; }

    void OnHelpCentre();
    void OnTaxHelp();
    void OnUpdateTaxHelp(CCmdUI* item);
    void OnFormHelp();
    void OnUpdateFormHelp(CCmdUI* item);
    void OnProgramHelp();
    void OnSearchHelp();
    void OnVideoLibrary();
    void OnTour();
    void OnTaxSavingBook();
    void OnTaxStrategyBook();

protected:
    DECLARE_MESSAGE_MAP()

private:
    zmvHelpCentreHelp m_engine;
};
