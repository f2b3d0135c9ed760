// The interview's commands as a return document registers them: while the interview navigator runs on the return,
// "Formularfehler", the switch "Fehlermeldungen" and "Meine Steuerdaten" are disabled, and once it stops they are the
// targets they derive from again.

#include "formview/zfmDocumentFormHost.h"
#include "formview/ztfReturnDocument.h"
#include "interview/znvFormSetRecords.h"
#include "interview/znvNavAwareTargets.h"
#include "interview/znvProgramErrorSummary.h"
#include "returndata/zfsFormSet.h"
#include "shell/documentids.h"
#include "shell/zafNavigatorState.h"
#include "tests/shell/support/navigatorapp.h"

namespace {

// BUND offers the navigator.
constexpr char kDefinitions[] = R"(set BUND { title "Bund"; display_name "Federal"; flags 1 }
form MAIN main in BUND { title "Mantelbogen"; field NAME text })";

// The parts are built by a static function because they go to the base constructor, before this
// object exists.
class InterviewNavAware : public NavigatorApp {
protected:
    InterviewNavAware() : NavigatorApp(kDefinitions, Parts()) {}
    static zafAppParts Parts() {
        // RegisterFormCommands runs first, as its result is an argument of RegisterErrorTargets.
        zafAppParts parts = ReturnDocumentParts(
            [](ztfReturnDocument& made) { RegisterErrorTargets(made, RegisterFormCommands(made)); });
        parts.makeAlertingErrorList = [] { return MakeProgramMessageList(); };
        parts.makeFormSetRecords = []() -> std::unique_ptr<zfdFormSetRecords> {
            return std::make_unique<znvFormSetRecords>();
        };
        return parts;
    }
};

TEST_F(InterviewNavAware, TheErrorCommandsWaitForTheNavigatorToStop) {
    zafTargetList& targets = document->GetTargetList();
    // The lookups use the names of the plain targets, yet the objects found must be the NavAware
    // types: these stand in under the same names.
    EXPECT_NE(dynamic_cast<znvErrorSummaryNavAware*>(targets.Find(znvErrorSummary::kName)), nullptr);
    EXPECT_NE(dynamic_cast<znvErrorAlertNavAware*>(targets.Find(znvErrorAlert::kName)), nullptr);
    EXPECT_NE(dynamic_cast<znvEntryNavAware*>(targets.Find(znvEntry::kName)), nullptr);
    zfsFormSet& formSet = *document->GetReturnData();
    const UINT commands[] = {kCmdFormErrors, kCmdErrorAlerts, kCmdMyTaxData};

    // The state is set for this document's own return, the one its targets look at.
    SetNavigatorActive(TRUE, &formSet);
    for (const UINT command : commands)
        EXPECT_FALSE(IsCommandEnabled(command)) << command << " while the navigator runs";
    auto* summary = targets.Find<znvErrorSummary>(znvErrorSummary::kName);
    // Disabling covers only the command's state, so the command is also run directly to see that
    // the target itself holds back.
    Run(kCmdFormErrors);
    EXPECT_FALSE(summary->IsWindowOpen()) << "a command that still arrives opens nothing";

    // The same targets stay registered; only the navigator state changes.
    SetNavigatorActive(FALSE, &formSet);
    for (const UINT command : commands)
        EXPECT_TRUE(IsCommandEnabled(command)) << command << " once it stops";
    // The same command now opens the window, which shows that it was the running navigator that
    // held it back before.
    Run(kCmdFormErrors);
    EXPECT_TRUE(summary->IsWindowOpen());
}

} // namespace
