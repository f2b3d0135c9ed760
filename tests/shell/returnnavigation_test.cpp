// Moving between the form sets of a return, removing a secondary one, and the commands that stay unavailable while
// the interview navigator runs, through the program's own command routing on the headless display.

#include "formdefs/zfdFormSetDef.h"
#include "foundation/zccResString.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsNamedList.h"
#include "shell/documentids.h"
#include "shell/shellconstants.h"
#include "shell/zafApp.h"
#include "shell/zafAppBase.h"
#include "shell/zafNavigatorState.h"
#include "shell/zafPriorYearTransfer.h"
#include "shell/ztfFileIO.h"
#include "shell/ztfTaxDocument.h"
#include "tests/formdefs/support/testproduct.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/shell/support/documentapp.h"
#include "tests/shell/support/documentparts.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <map>

namespace fs = std::filesystem;

namespace {

// BUND is the main kind of return and offers the navigator; LAND is a secondary one.
constexpr char kDefinitions[] = R"(set BUND { title "Bund"; display_name "Federal"; flags 1 }
set LAND { title "Land"; display_name "State" }
form MAIN main in BUND { field NAME text }
form LMAIN main in LAND { field TOWN text })";

class ReturnNavigation : public DocumentApp {
protected:
    ReturnNavigation() : DocumentApp(kDefinitions, DocumentParts()) {}
    ~ReturnNavigation() override {
        if (Document() && Document()->GetReturnData())
            SetNavigatorActive(FALSE, Document()->GetReturnData());
    }

    ztfDocument* Document() const { return dynamic_cast<ztfDocument*>(app.GetActiveDocument()); }
    std::string Current() const { return Document()->GetReturnData()->GetDefinition()->GetNameString().ToStdString(); }
    // A return that holds both form sets, saved and open on BUND.
    fs::path SavedReturnWithBothSets() {
        const fs::path path = returns.Path() / "beide.ste";
        Enter(AddForm(*Document()->GetReturnData(), "MAIN"), "NAME", "Jörg");
        // The first save offers a password: none, and the notice that the return is not protected.
        user.Then([&] { user.Press(VK_RETURN); }).Then([&] { user.Press(VK_RETURN); });
        EXPECT_EQ(Document()->SaveTo(zccString(path.c_str()), zccStreamMode::Binary), kStatusOk);
        EXPECT_EQ(Document()->SwitchFormSet("LAND"), kStatusOk);
        Enter(AddForm(*Document()->GetReturnData(), "LMAIN"), "TOWN", "Kiel");
        EXPECT_EQ(Document()->SaveTo(zccString(path.c_str()), zccStreamMode::Binary), kStatusOk);
        EXPECT_EQ(Document()->SwitchFormSet("BUND"), kStatusOk);
        return path;
    }

    TempDirectory returns;
};

TEST_F(ReturnNavigation, TheToggleGoesToTheOnlySecondarySetAndBackKeepingTheValuesOfBoth) {
    SavedReturnWithBothSets();
    ASSERT_EQ(Current(), "BUND");
    EXPECT_FALSE(IsCommandEnabled(kCmdGoToMain)) << "already on the main set";
    EXPECT_TRUE(IsCommandEnabled(kCmdToggleGoTo));

    Run(kCmdToggleGoTo);
    ASSERT_EQ(Current(), "LAND");
    EXPECT_FALSE(Document()->QueryStore()) << "nothing was changed since the save";
    EXPECT_EQ(Describe(*Document()->GetReturnData()), "LMAIN\nLMAIN.TOWN = Kiel\n");
    EXPECT_TRUE(IsCommandEnabled(kCmdGoToMain));

    Run(kCmdToggleGoTo);
    ASSERT_EQ(Current(), "BUND");
    EXPECT_EQ(Describe(*Document()->GetReturnData()), "MAIN\nMAIN.NAME = Jörg\n");
}

TEST_F(ReturnNavigation, SwitchingWithUnsavedEditsAsksAndCancelKeepsThem) {
    SavedReturnWithBothSets();
    Enter(*Document()->GetReturnData()->FindForm("MAIN"), "NAME", "Jörg Müller");
    ASSERT_TRUE(Document()->QueryStore()) << "an edited value, not a password change";
    std::string question;
    user.Then([&] {
        for (HWND child = GetWindow(GetActiveWindow(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            question += GetWindowText(child) + "|";
        user.Press(VK_ESCAPE);
    });
    Run(kCmdToggleGoTo);
    EXPECT_THAT(question, testing::HasSubstr("Änderungen speichern|"_ansi)) << "the switch asked first";
    EXPECT_EQ(Current(), "BUND");
    EXPECT_EQ(Describe(*Document()->GetReturnData()), "MAIN\nMAIN.NAME = Jörg Müller\n");
    EXPECT_TRUE(Document()->QueryStore());

    // Yes saves the edit, then switches; the saved file has it.
    user.Then([&] { user.Press(VK_RETURN); });
    Run(kCmdToggleGoTo);
    EXPECT_EQ(Current(), "LAND");
    Run(kCmdGoToMain);
    EXPECT_EQ(Describe(*Document()->GetReturnData()), "MAIN\nMAIN.NAME = Jörg Müller\n");
}

TEST_F(ReturnNavigation, RemovingTheCurrentSecondarySetGoesToTheMainOneAndSavesWithoutIt) {
    SavedReturnWithBothSets();
    Run(kCmdToggleGoTo);
    ASSERT_EQ(Current(), "LAND");
    user.Then([&] { user.Press(VK_RETURN); }); // OK to "Alle Daten dieser Steuererklärung werden gelöscht."
    Run(kCmdToggleRemove);
    EXPECT_EQ(Current(), "BUND");
    zfsNamedList stored;
    ASSERT_EQ(Document()->GetFile().ListStoredFormSets(stored), kStatusOk);
    EXPECT_EQ(stored.Count(), 1u);
    EXPECT_NE(stored.FindByName("BUND"), nullptr);
    EXPECT_FALSE(IsCommandEnabled(kCmdToggleRemove)) << "no secondary set is left to remove";
}

// The commands are answered from what was read of the form sets until the document's form sets change, however
// they change: by a save, or by a switch that did not go through the commands.
TEST_F(ReturnNavigation, TheCommandsFollowTheFormSetsOfTheDocument) {
    EXPECT_FALSE(IsCommandEnabled(kCmdToggleRemove)) << "a new return stores no secondary set";
    EXPECT_FALSE(IsCommandEnabled(kCmdGoToMain));
    SavedReturnWithBothSets();
    EXPECT_TRUE(IsCommandEnabled(kCmdToggleRemove)) << "the save stored LAND";
    EXPECT_FALSE(IsCommandEnabled(kCmdGoToMain));
    ASSERT_EQ(Document()->SwitchFormSet("LAND"), kStatusOk);
    EXPECT_TRUE(IsCommandEnabled(kCmdGoToMain));
    EXPECT_TRUE(IsCommandEnabled(kCmdToggleRemove)) << "the current secondary set can be removed";
}

// Two kinds of secondary return: going to one asks which.
class ReturnNavigationWithTwoStates : public ReturnNavigation {
protected:
    void SetUp() override {
        program.Install(std::string(kDefinitions) + R"(
set HAFEN { title "Hamburg"; display_name "State" }
form HMAIN main in HAFEN { field PORT text })");
        ReturnNavigation::SetUp();
    }
    std::string ListedTitles() const {
        std::string titles;
        const HWND list = GetDlgItem(GetActiveWindow(), 1000);
        for (int i = 0; i < static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
            char text[80] = {};
            SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            titles += std::string(text) + "|";
        }
        return titles;
    }
};

TEST_F(ReturnNavigationWithTwoStates, GoingToASecondarySetAsksWhichAndAChosenNewOneStartsEmpty) {
    SavedReturnWithBothSets();
    std::string listed;
    user.Then([&] {
        listed = ListedTitles();
        KeepScreenshot("navigation-choose-return");
        user.Press(VK_ESCAPE);
    });
    Run(kCmdToggleGoTo);
    EXPECT_EQ(listed, "Land|Hamburg|") << "the stored one first, then the kind the return does not hold yet";
    EXPECT_EQ(Current(), "BUND") << "cancelled";

    user.Then([&] {
        user.Press(VK_DOWN);
        user.Press(VK_RETURN);
    });
    Run(kCmdToggleGoTo);
    ASSERT_EQ(Current(), "HAFEN");
    EXPECT_EQ(Describe(*Document()->GetReturnData()), "");

    // Back to the main set; the new one is unsaved, and its changes are discarded. Removing another one asks
    // which, then whether.
    user.Then([&] {
        user.Press(VK_TAB);
        user.Press(VK_RETURN);
    });
    Run(kCmdGoToMain);
    ASSERT_EQ(Current(), "BUND");
    user.Then([&] {
        listed = ListedTitles();
        user.Press(VK_RETURN);
    });
    user.Then([&] { user.Press(VK_ESCAPE); }); // Cancel is the default of "Sind Sie sicher?"
    Run(kCmdToggleRemove);
    EXPECT_EQ(listed, "Land|");
    zfsNamedList stored;
    ASSERT_EQ(Document()->GetFile().ListStoredFormSets(stored), kStatusOk);
    EXPECT_NE(stored.FindByName("LAND"), nullptr) << "not removed";

    user.Then([&] { user.Press(VK_RETURN); });
    user.Then([&] {
        user.Press(VK_LEFT);
        user.Press(VK_RETURN);
    });
    Run(kCmdToggleRemove);
    ASSERT_EQ(Document()->GetFile().ListStoredFormSets(stored), kStatusOk);
    EXPECT_EQ(stored.FindByName("LAND"), nullptr);
    EXPECT_EQ(Current(), "BUND");
}

// Stands for the import layer's transfer of last year's return, and notes how it was started.
class TransferTarget : public zafCmdTarget, public zafPriorYearTransfer {
public:
    TransferTarget() : zafCmdTarget(zafPriorYearTransfer::kName) {}
    zccStatus RunFromMenu(bool update) override {
        runs.push_back(update);
        return kStatusNothingTransferred;
    }
    void RunAfterSwitch() override { ++afterSwitch; }
    std::vector<bool> runs;
    int afterSwitch = 0;
};

TEST_F(ReturnNavigation, ThePriorYearImportRunsTheDocumentsTransferOfTheMainFormSet) {
    EXPECT_FALSE(IsCommandEnabled(kCmdPriorYearImport)) << "nothing to run it";
    auto* transfer = new TransferTarget;
    Document()->GetTargetList().Add(transfer);
    EXPECT_TRUE(IsCommandEnabled(kCmdPriorYearImport));
    Run(kCmdPriorYearImport);
    EXPECT_EQ(transfer->runs, std::vector<bool>{false});
}

TEST_F(ReturnNavigation, ASwitchOfFormSetsRunsTheTransferItOffersAndTheImportUpdatesASecondarySet) {
    SavedReturnWithBothSets();
    auto* transfer = new TransferTarget;
    Document()->GetTargetList().Add(transfer);
    Run(kCmdToggleGoTo);
    ASSERT_EQ(Current(), "LAND");
    EXPECT_EQ(transfer->afterSwitch, 1);
    Run(kCmdPriorYearImport);
    EXPECT_EQ(transfer->runs, std::vector<bool>{true}) << "on a secondary set: the update";
    Run(kCmdToggleGoTo);
    EXPECT_EQ(transfer->afterSwitch, 2);
}

// Stands for the targets that will carry the gated commands: it enables them and counts what runs.
class CarryingTarget : public zafCmdTarget {
public:
    CarryingTarget() : zafCmdTarget("carrying") {}
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO*) override {
        if (id != kCmdShowAllForms && id != kCmdMyTaxData)
            return FALSE;
        if (code == CN_UPDATE_COMMAND_UI)
            static_cast<CCmdUI*>(extra)->Enable(TRUE);
        else
            ++runs[id];
        return TRUE;
    }
    std::map<UINT, int> runs;
};

TEST_F(ReturnNavigation, WhileTheNavigatorRunsTheGatedCommandsAreDisabledAndDoNotRun) {
    auto* carrying = new CarryingTarget;
    Document()->GetTargetList().Add(carrying);
    const zfsFormSet* formSet = Document()->GetReturnData();
    ASSERT_TRUE(CatalogHasNavigator(formSet->GetDefinition()));
    EXPECT_TRUE(IsCommandEnabled(kCmdShowAllForms));
    EXPECT_TRUE(IsCommandEnabled(kCmdMyTaxData));
    Run(kCmdShowAllForms);
    EXPECT_EQ(carrying->runs[kCmdShowAllForms], 1);

    SetNavigatorActive(TRUE, formSet);
    EXPECT_TRUE(IsNavigatorActive(nullptr)) << "the current return";
    for (UINT command :
         {kCmdMyTaxData, kCmdErrorAlerts, kCmdRemoveImported, kCmdImportPennlow, kCmdFormErrors, kCmdWhatIfWorksheet,
          kCmdYearComparison, kCmdShowAllForms, kCmdShowReturnForms, kCmdPriorYearImport})
        EXPECT_FALSE(IsCommandEnabled(command)) << command;
    Run(kCmdShowAllForms); // a key that still sends it
    EXPECT_EQ(carrying->runs[kCmdShowAllForms], 1);
    EXPECT_TRUE(IsCommandEnabled(kCmdChangePassword)) << "not a gated command";

    // As soon as it stops, the commands are back.
    SetNavigatorActive(FALSE, formSet);
    EXPECT_TRUE(IsCommandEnabled(kCmdShowAllForms));
    Run(kCmdShowAllForms);
    EXPECT_EQ(carrying->runs[kCmdShowAllForms], 2);
}

TEST_F(ReturnNavigation, MyTaxDataNeedsAKindOfReturnThatOffersTheNavigatorAndARunningOneElsewhereDoesNotCount) {
    auto* carrying = new CarryingTarget;
    Document()->GetTargetList().Add(carrying);
    const fs::path path = SavedReturnWithBothSets();
    const zfsFormSet* federal = Document()->GetReturnData();
    SetNavigatorActive(TRUE, federal);
    // The running flag is kept in the return: saved, so that switching has nothing to ask.
    ASSERT_EQ(Document()->SaveTo(zccString(path.c_str()), zccStreamMode::Binary), kStatusOk);
    ASSERT_EQ(Document()->SwitchFormSet("LAND"), kStatusOk);
    // LAND does not offer the navigator: no "Meine Steuerdaten", and a flag left for another set blocks nothing.
    EXPECT_FALSE(CatalogHasNavigator(nullptr));
    EXPECT_FALSE(IsCommandEnabled(kCmdMyTaxData));
    EXPECT_TRUE(IsCommandEnabled(kCmdShowAllForms));
    // The federal form set went with the switch, and its flag with it.
}

} // namespace
