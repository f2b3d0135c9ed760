// The form commands as the program registers them in a return document: while the interview navigator runs on the
// return they are disabled and do not run, and once it stops they are the targets they derive from again.

#include "formview/zfmDocumentFormHost.h"
#include "formview/zfmNavAwareTargets.h"
#include "formview/ztfReturnDocument.h"
#include "platform/kernel/module.h"
#include "returndata/zfsFormSet.h"
#include "shell/zafApp.h"
#include "shell/zafAppBase.h"
#include "shell/zafNavigatorState.h"
#include "tests/formdefs/support/testproduct.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/shell/support/navigatorapp.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace fs = std::filesystem;

namespace {

// BUND offers the navigator.
constexpr char kDefinitions[] = R"(set BUND { title "Bund"; display_name "Federal"; flags 1 }
form MAIN main in BUND { title "Mantelbogen"; field NAME text }
form EXTRA main in BUND { title "Anlage"; field NOTE text })";

class NavAwareCommands : public NavigatorApp {
protected:
    NavAwareCommands()
        : NavigatorApp(kDefinitions, ReturnDocumentParts([](ztfReturnDocument& made) { RegisterFormCommands(made); })) {
    }
};

TEST_F(NavAwareCommands, RemovingAFormAndTheWorkListOptionWaitForTheNavigatorToStop) {
    zafTargetList& targets = document->GetTargetList();
    EXPECT_NE(dynamic_cast<zfmRemoveFormNavAware*>(targets.Find(zfmRemoveForm::kName)), nullptr);
    EXPECT_NE(dynamic_cast<zfmSmartWorksheetsNavAware*>(targets.Find(zfmSmartWorksheets::kName)), nullptr);
    zfsFormSet& formSet = *document->GetReturnData();
    AddForm(formSet, "MAIN");
    zfsForm& extra = AddForm(formSet, "EXTRA");
    ASSERT_EQ(document->OpenForm(extra), kStatusOk);
    user.Settle();
    const bool workLists = formSet.GetShowCollapsibleWorksheets();

    SetNavigatorActive(TRUE, &formSet);
    EXPECT_FALSE(IsCommandEnabled(kCmdRemoveForm));
    EXPECT_FALSE(IsCommandEnabled(kCmdWorkLists));
    // Keys or windows that still send them change nothing.
    Run(kCmdRemoveForm);
    Run(kCmdWorkLists);
    EXPECT_EQ(formSet.FindForm("EXTRA"), &extra);
    EXPECT_EQ(formSet.GetShowCollapsibleWorksheets(), workLists);

    // Once it stops they are the base targets: the option toggles, and removing asks first.
    SetNavigatorActive(FALSE, &formSet);
    EXPECT_TRUE(IsCommandEnabled(kCmdRemoveForm)) << "the window's form may be removed";
    EXPECT_TRUE(IsCommandEnabled(kCmdWorkLists));
    Run(kCmdWorkLists);
    EXPECT_NE(formSet.GetShowCollapsibleWorksheets(), workLists);
    std::string question;
    user.Then([&] {
        question = GetWindowText(GetActiveWindow());
        user.Press(VK_RETURN);
    });
    Run(kCmdRemoveForm);
    EXPECT_FALSE(question.empty()) << "the removal asked";
    EXPECT_EQ(formSet.FindForm("EXTRA"), nullptr);
}

} // namespace
