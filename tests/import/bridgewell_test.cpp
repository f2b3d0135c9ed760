// The driver of the link feature in a document: which outside program may be linked, the question when both may,
// the messages of its results, and the unlinking of lines in the outside program when the user changes a linked
// amount, through the tests' stand-in of the link library.

#include "import/BridgewellTarget.h"
#include "import/importconstants.h"
#include "import/zbwPersistFileData.h"
#include "import/zimImportedDataJob.h"
#include "import/zimLinkEngine.h"
#include "import/zimLinkFileDialog.h"
#include "import/zimLinkInstructionsDialog.h"
#include "import/zimLinkSetupDialog.h"
#include "import/zimRemoveImportDialog.h"
#include "platform/kernel/module.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsFieldCell.h"
#include "shell/zafDocTarget.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/support/childprocess.h"
#include "tests/support/files.h"
#include "uikit/zafMessageBoxDialog.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDefinitions = R"(
    set DEMO {
        lead_form MAIN; display_name "Federal"; flags import finance_link accounting_link
        import_link 256 MAIN ZINSEN ""
    }
    form MAIN main { field ZINSEN money; field LOHN money }
)";

class LinkDocument : public zafDocTarget {
public:
    explicit LinkDocument(zfsFormSet& formSet) : zafDocTarget("Steuer", "steuer.t97"), m_formSet(formSet) {}
    zfsFormSet* GetCurrentFormSet() const override { return &m_formSet; }

private:
    zfsFormSet& m_formSet;
};

class Bridgewell : public testing::Test {
protected:
    Bridgewell() {
        for (const char* sub : {"program", "run", "config/taldor97", "pennlow", "kontorix"})
            fs::create_directories(dir.Path() / sub);
        SetProgramDirectory(dir.Path() / "program");
        setenv("XDG_RUNTIME_DIR", (dir.Path() / "run").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir.Path() / "config").c_str(), 1);
        fs::copy_file(BWTRANS_LIBRARY, dir.Path() / "program" / "BWTRANS.DLL");
        WriteWholeFile(dir.Path() / "program" / "tax.scd", ".form KSO\n20 S Anlage KSO\n256 L Zinsen\n");
        WriteWholeFile(dir.Path() / "program" / "tax.thp", "");
        WriteWholeFile(dataFile, "stamp 4\ncategory 7|4096|Zinsen\ntransaction 1|1|3/1/96|1000|0|7|0|1||Bank|0\n");
        document.GetTargetList().Add(target);
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
    }
    ~Bridgewell() override { unsetenv("XDG_CONFIG_HOME"); }

    // Installs the programs as their profiles name them; version texts as the programs write them.
    void Install(const char* financeVersion, const char* accountingVersion) {
        const fs::path config = dir.Path() / "config" / "taldor97";
        if (financeVersion) {
            WriteWholeFile(dir.Path() / "pennlow" / "pennlow.exe", "");
            WriteWholeFile(config / "PENNLOW.INI",
                           "[PENNLOW]\nExePath=" + (dir.Path() / "pennlow" / "pennlow.exe").string() +
                               "\nVersion=" + financeVersion + "\n");
        }
        if (accountingVersion) {
            WriteWholeFile(dir.Path() / "kontorix" / "kxw.exe", "");
            WriteWholeFile(config / "WIN.INI",
                           "[Morvell]\nKontorixW=" + (dir.Path() / "kontorix" / "kxw.exe").string() + "\n");
            WriteWholeFile(dir.Path() / "kontorix" / "kxw.ini",
                           std::string("[Kontorix]\nVersionNumber=") + accountingVersion + "\n");
        }
    }
    void LinkedBefore(uint8_t kind) {
        ASSERT_EQ(SetImportSourceKind(&formSet, kind), kStatusOk);
        ASSERT_EQ(SetLinkTime(&formSet, 400), kStatusOk);
        ASSERT_EQ(SetImportFileName(&formSet, dataFile), kStatusOk);
    }
    // The finance program runs with the data file open.
    void Running() {
        WriteWholeFile(dir.Path() / "run" / "pennlow.note", std::to_string(getpid()) + "\n" + dataFile + "\n");
    }

    TempDirectory dir;
    std::string dataFile = dir.File("haushalt.dat");
    TestEnvironment env{kDefinitions};
    zfsFormSet& formSet = env.NewReturn();
    zfsForm& mainForm = AddForm(formSet, "MAIN");
    LinkDocument document{formSet};
    BridgewellTarget* target = new BridgewellTarget(document);
    CWinApp m_app;
    User m_user;
};

TEST_F(Bridgewell, TheVersionsComeFromTheProgramsProfilesAndBothDetectionsRun) {
    struct Case {
        const char* finance;
        const char* accounting;
        uint16_t financeVersion;
        uint16_t accountingVersion;
    };
    const Case cases[] = {
        {"5.0", "Kontorix4 R6", 5, 4}, {"4", "Kontorix3", 4, 3}, {"3.1", "Kontorix2", 0, 0},
        {nullptr, nullptr, 0, 0},      {"", "short", 0, 0},
    };
    for (const Case& c : cases) {
        for (const char* name : {"config/taldor97/PENNLOW.INI", "config/taldor97/WIN.INI"})
            fs::remove(dir.Path() / name);
        Install(c.finance, c.accounting);
        target->Refresh();
        target->DetectFinanceProgram();
        target->DetectAccountingProgram();
        EXPECT_EQ(target->GetFinanceVersion(), c.financeVersion) << (c.finance ? c.finance : "-");
        EXPECT_EQ(target->GetAccountingVersion(), c.accountingVersion) << (c.accounting ? c.accounting : "-");
        EXPECT_EQ(target->CanImport(), c.financeVersion > 3 || c.accountingVersion > 2);
    }
    // An entry that names a program no longer there installs nothing.
    Install("5", "Kontorix4");
    fs::remove(dir.Path() / "pennlow" / "pennlow.exe");
    target->DetectFinanceProgram();
    EXPECT_EQ(target->GetFinanceVersion(), 0);
}

TEST_F(Bridgewell, BothProgramsAskWhichAndAReturnLinkedBeforeAsksNoMore) {
    Install("5", "Kontorix4");
    target->Refresh();
    target->DetectFinanceProgram();
    target->DetectAccountingProgram();
    std::string asked;
    m_user.Then([&] {
        HWND box = ::GetActiveWindow();
        asked = GetWindowText(::GetDlgItem(box, zafMessageBoxDialog::kTextId));
        for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (GetWindowText(child) == "Kontorix")
                m_user.Click(child);
    });
    target->ChooseProgram();
    m_user.Settle();
    EXPECT_THAT(asked, testing::StartsWith("Both Pennlow and Kontorix are installed on your computer."));
    EXPECT_EQ(target->GetChosenProgram(), zimLinkEngine::kAccountingProgram);
    EXPECT_EQ(GetImportSourceKind(&formSet), zimLinkKind::kAccounting);

    LinkedBefore(zimLinkKind::kAccounting);
    target->ChooseProgram(); // a question would find no step left to answer it
    EXPECT_EQ(target->GetChosenProgram(), zimLinkEngine::kAccountingProgram);

    // Neither usable: nothing is chosen.
    ASSERT_EQ(SetLinkTime(&formSet, 0), kStatusOk);
    for (const char* name : {"config/taldor97/PENNLOW.INI", "config/taldor97/WIN.INI"})
        fs::remove(dir.Path() / name);
    target->DetectFinanceProgram();
    target->DetectAccountingProgram();
    target->ChooseProgram();
    EXPECT_EQ(target->GetChosenProgram(), BridgewellTarget::kNoProgram);
    EXPECT_EQ(GetImportSourceKind(&formSet), 0);
}

TEST_F(Bridgewell, EachResultHasTheTextOfItsProgram) {
    struct Case {
        zccStatus status;
        uint16_t finance;
        uint16_t accounting;
    };
    const Case cases[] = {
        {kStatusOk, 0, 0},
        {kStatusLinkCancelled, 0, 0},
        {kStatusWrongDataFile, 0, 0},
        {kStatusNoLinkConnection, 24362, 24414},
        {kStatusNoLinkedItem, 24361, 24361},
        {kStatusNoFileName, 24364, 24364},
        {kStatusNoDataFileName, 24365, 24417},
        {kStatusConnectionLost, 24379, 24419},
        {kStatusOpenFailed, 24363, 24415},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BridgewellTarget::ResultText(c.status, zimLinkEngine::kFinanceProgram), c.finance) << c.status;
        EXPECT_EQ(BridgewellTarget::ResultText(c.status, zimLinkEngine::kAccountingProgram), c.accounting) << c.status;
    }
}

// The way of a changed linked amount: the return's mark goes, and the outside program forgets the line's link.
TEST_F(Bridgewell, UnlinkingAFieldUnlinksItsLineInTheOutsideProgramsDataFile) {
    LinkedBefore(zimLinkKind::kFinanceProgram);
    Running();
    Enter(mainForm, "ZINSEN", "10", 0, kCellFromFinanceProgram);
    EXPECT_TRUE(zimImportedDataJob::UnlinkField(formSet, mainForm, FieldOf(mainForm, "ZINSEN"), &document));
    EXPECT_FALSE(GetFieldCellFlags(*mainForm.FindCell(FieldOf(mainForm, "ZINSEN"))) & kCellFromFinanceProgram);
    EXPECT_THAT(ReadWholeFile(dataFile), testing::HasSubstr("category 7|0|Zinsen\n"));
    const std::string log = ReadWholeFile(dir.Path() / "run" / "bwtrans.log");
    EXPECT_THAT(log, testing::HasSubstr("SetSCDNumForCategory\n"));
    EXPECT_THAT(log, testing::EndsWith("CloseTaxSession\n")) << "the sessions close after it";
}

TEST_F(Bridgewell, AnotherFileOpenInTheProgramIsToldAndChangesNothing) {
    LinkedBefore(zimLinkKind::kFinanceProgram);
    const std::string other = dir.File("anders.dat");
    WriteWholeFile(other, "stamp 1\n");
    WriteWholeFile(dir.Path() / "run" / "pennlow.note", std::to_string(getpid()) + "\n" + other + "\n");
    std::string told;
    m_user.Then([&] {
        told = GetWindowText(::GetDlgItem(::GetActiveWindow(), zafMessageBoxDialog::kTextId));
        m_user.Press(VK_RETURN);
    });
    EXPECT_EQ(target->UnlinkLines({256}), kStatusWrongDataFile);
    m_user.Settle();
    // Both names as the program's file names were, without case.
    const auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    EXPECT_EQ(told, "Die Datei " + lower(other) + " ist in Pennlow offen. Sie haben die Datei " + lower(dataFile) +
                        " in Bridgewell gew\xE4hlt. Bitte schlie\xDF"
                        "en Sie Pennlow, damit Bridgewell Ihre "
                        "ausgew\xE4hlte Pennlowdatei verwenden kann.");
    EXPECT_THAT(ReadWholeFile(dataFile), testing::HasSubstr("category 7|4096|Zinsen\n"));
}

TEST_F(Bridgewell, AReturnNeverLinkedUnlinksNothingOutside) {
    Running();
    EXPECT_EQ(target->UnlinkLines({256}), kStatusLinkCancelled);
    EXPECT_FALSE(fs::exists(dir.Path() / "run" / "bwtrans.log")) << "the library was not called";
}

// The text of the message box or dialog that is up, and the button that answers it.
std::string AnswerBox(User& user, const char* button) {
    HWND box = ::GetActiveWindow();
    std::string text = GetWindowText(::GetDlgItem(box, zafMessageBoxDialog::kTextId));
    if (text.empty())
        text = GetWindowText(::GetDlgItem(box, zimRemoveImportDialog::kText));
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (GetWindowText(child) == button) {
            user.Click(child);
            return text;
        }
    ADD_FAILURE() << "no button " << button << " under " << text;
    user.Press(VK_ESCAPE);
    return text;
}

TEST_F(Bridgewell, TheLinkedAmountsAreImportedWithTheLinkMarkAndTheLinkTimeKept) {
    ASSERT_EQ(SetImportSourceKind(&formSet, zimLinkKind::kFinanceProgram), kStatusOk);
    target->Refresh();
    zimLinkEngine engine(5, "", zimLinkEngine::kFinanceProgram);
    ASSERT_EQ(engine.OpenApplicationSession(dataFile), kStatusOk);
    ASSERT_TRUE(engine.Load());
    std::string told;
    m_user.Then([&] { told = AnswerBox(m_user, "OK"); });
    EXPECT_EQ(target->Import(engine), kStatusOk);
    m_user.Settle();
    EXPECT_EQ(told, "Import erfolgreich abgeschlossen.  \n\n");
    EXPECT_EQ(Shown(mainForm, "ZINSEN"), "10,00");
    EXPECT_TRUE(GetFieldCellFlags(*mainForm.FindCell(FieldOf(mainForm, "ZINSEN"))) & kCellFromFinanceProgram);
    EXPECT_EQ(GetLinkTime(&formSet), 496u) << "the stand-in's stamp, in the tax year";
    engine.CloseSessions();

    // Removing asks first; No keeps everything.
    std::string asked;
    m_user.Then([&] {
        KeepScreenshot("bridgewell-remove-imported", ::GetActiveWindow());
        asked = AnswerBox(m_user, "&Nein");
    });
    target->RemoveImportedData();
    m_user.Settle();
    EXPECT_THAT(asked, testing::StartsWith("Alle von einem anderen Programm importierten Daten werden entfernt."));
    EXPECT_EQ(Shown(mainForm, "ZINSEN"), "10,00");
    m_user.Then([&] { AnswerBox(m_user, "&Ja"); });
    target->RemoveImportedData();
    m_user.Settle();
    EXPECT_EQ(Shown(mainForm, "ZINSEN"), "");
    EXPECT_EQ(GetLinkTime(&formSet), 0u);
}

TEST_F(Bridgewell, AFirstLinkWithNothingLinkedIsToldAndChangesNothing) {
    WriteWholeFile(dataFile, "category 7|0|Zinsen\ntransaction 1|1|3/1/96|1000|0|7|0|1||Bank|0\n");
    Enter(mainForm, "LOHN", "5");
    ASSERT_EQ(SetImportSourceKind(&formSet, zimLinkKind::kFinanceProgram), kStatusOk);
    target->Refresh();
    zimLinkEngine engine(5, "", zimLinkEngine::kFinanceProgram);
    ASSERT_EQ(engine.OpenApplicationSession(dataFile), kStatusOk);
    ASSERT_TRUE(engine.Load());
    std::string told;
    m_user.Then([&] { told = AnswerBox(m_user, "OK"); });
    EXPECT_EQ(target->Import(engine), kStatusNoLinkedItem);
    m_user.Settle();
    EXPECT_THAT(told, testing::StartsWith("Es wurden keine Daten in Fiscalon importiert."));
    EXPECT_EQ(Shown(mainForm, "LOHN"), "5,00");
    EXPECT_EQ(GetLinkTime(&formSet), 0u);
    engine.CloseSessions();
}

TEST_F(Bridgewell, TheInstructionsComeBeforeASessionUntilTheUserTurnsThemOff) {
    const std::string profile = dir.File("ZELDOR97.INI");
    m_app.m_pszProfileName = profile.c_str();
    LinkedBefore(zimLinkKind::kFinanceProgram);
    Running();
    target->Refresh();
    bool shown = false;
    m_user.Then([&] {
        shown = dynamic_cast<zimLinkInstructionsDialog*>(CWnd::FromHandlePermanent(::GetActiveWindow())) != nullptr;
        m_user.Click(::GetDlgItem(::GetActiveWindow(), zimLinkInstructionsDialog::kDontShowAgain));
    });
    m_user.Then([&] { m_user.Press(VK_RETURN); });
    std::string path = dataFile;
    {
        zimLinkEngine engine(5, "", zimLinkEngine::kFinanceProgram);
        EXPECT_EQ(target->OpenSession(engine, true, path), kStatusOk);
        m_user.Settle();
        EXPECT_TRUE(shown);
        EXPECT_EQ(engine.Roots().size(), 1u) << "and the session is loaded";
        engine.CloseSessions();
    }
    // The next run asks nothing: a dialog would find no step to answer it.
    zimLinkEngine engine(5, "", zimLinkEngine::kFinanceProgram);
    EXPECT_EQ(target->OpenSession(engine, true, path), kStatusOk);
    engine.CloseSessions();
    m_app.m_pszProfileName = nullptr;
}

TEST_F(Bridgewell, AFirstLinkToTheFinanceProgramAsksForItsDataFile) {
    const std::string profile = dir.File("ZELDOR97.INI");
    WriteWholeFile(profile, "[Bridgewell]\nNoInstructions=1\n");
    m_app.m_pszProfileName = profile.c_str();
    Running();
    target->Refresh();
    std::string shown;
    m_user.Then([&] {
        KeepScreenshot("bridgewell-data-file", ::GetActiveWindow());
        shown = GetWindowText(::GetDlgItem(::GetActiveWindow(), zimLinkFileDialog::kText));
        m_user.Press(VK_ESCAPE);
    });
    std::string path;
    {
        zimLinkEngine engine(5, "", zimLinkEngine::kFinanceProgram);
        EXPECT_EQ(target->OpenSession(engine, true, path), kStatusLinkCancelled) << "Cancel ends the run, untold";
        m_user.Settle();
    }
    EXPECT_EQ(shown, "Die aktuelle Pennlow-Datei hei\xDFt " + dataFile +
                         ".\n\nUm eine andere Datei zu importieren, klicken Sie auf Durchsuchen. Falls Sie diese Datei "
                         "verwenden wollen, klicken Sie auf Fortfahren.");
    m_user.Then([&] { m_user.Press(VK_RETURN); });
    path.clear();
    zimLinkEngine engine(5, "", zimLinkEngine::kFinanceProgram);
    EXPECT_EQ(target->OpenSession(engine, true, path), kStatusOk);
    m_user.Settle();
    EXPECT_EQ(path, dataFile);
    EXPECT_EQ(GetImportFileName(&formSet), dataFile);
    EXPECT_EQ(engine.Roots().size(), 1u);
    engine.CloseSessions();
    m_app.m_pszProfileName = nullptr;
}

TEST_F(Bridgewell, AFirstLinkToTheAccountingProgramSetsItUpAndMayTakeLastYearsLinksOver) {
    Install(nullptr, "Kontorix4");
    WriteWholeFile(dir.Path() / "program" / "bustax.scd", ".form\n5 S Gewinnermittlung\n40 L Umsatz\n");
    WriteWholeFile(dir.Path() / "program" / "bustax.thp", "");
    WriteWholeFile(dir.Path() / "program" / "bustax.rmp", "100=40\n");
    WriteWholeFile(dataFile,
                   "lastyear 1\ncash 1\ncategory 3|0|Erloese\n"
                   "transaction 1|1|1/5/96|90000|0|3|0|1||Umsatzerloese|100\n");
    WriteWholeFile(dir.Path() / "run" / "kontorix.note", std::to_string(getpid()) + "\n" + dataFile + "\n");
    target->Refresh();
    target->DetectAccountingProgram();
    std::vector<std::string> seen;
    m_user.Then([&] {
        seen.push_back(GetWindowText(::GetDlgItem(::GetActiveWindow(), zimLinkSetupDialog::kBegin)) + " - " +
                       GetWindowText(::GetDlgItem(::GetActiveWindow(), zimLinkSetupDialog::kEnd)));
        m_user.Press(VK_RETURN);
    });
    m_user.Then([&] { seen.push_back(AnswerBox(m_user, "&Ja")); });
    std::string path = dataFile;
    zimLinkEngine engine(4, "", zimLinkEngine::kAccountingProgram);
    EXPECT_EQ(target->OpenSession(engine, true, path), kStatusOk);
    m_user.Settle();
    EXPECT_THAT(seen, testing::ElementsAre("01.01.1996 - 31.12.1996",
                                           "We see you used Bridgewell last year. Do you want us to use the links you "
                                           "created last year?"));
    EXPECT_THAT(ReadWholeFile(dataFile), testing::HasSubstr("|Umsatzerloese|40\n")) << "last year's 100 is 40 now";
    EXPECT_THAT(ReadWholeFile(dataFile), testing::HasSubstr("lastyear 0\n"));
    ASSERT_EQ(engine.Roots().size(), 1u);
    EXPECT_TRUE(engine.Roots()[0]->linked);
    EXPECT_EQ(GetPeriodEnd(&formSet).Month(), 12);
    engine.CloseSessions();
}

TEST_F(Bridgewell, TheAccountingProgramThreeMustBeRunningWithItsWindow) {
    Install(nullptr, "Kontorix3");
    WriteWholeFile(dir.Path() / "program" / "bustax.scd", ".form\n5 S Gewinnermittlung\n40 L Umsatz\n");
    WriteWholeFile(dir.Path() / "program" / "bustax.thp", "");
    const std::string company = dir.File("firma.kxw");
    WriteWholeFile(company, "category 3|0|Erloese\ntransaction 1|1|1/5/96|90000|0|3|0|1||Umsatzerloese|40\n");
    target->Refresh();
    target->DetectAccountingProgram();
    ASSERT_EQ(target->GetAccountingVersion(), 3);
    std::string told;
    m_user.Then([&] { told = AnswerBox(m_user, "OK"); });
    std::string path = company;
    {
        zimLinkEngine engine(3, "", zimLinkEngine::kAccountingProgram);
        EXPECT_EQ(target->OpenSession(engine, true, path), kStatusNoLinkConnection);
        m_user.Settle();
    }
    EXPECT_EQ(told, "Please open Kontorix before trying to use Bridgewell.");
    EXPECT_EQ(ReadWholeFile(dir.Path() / "run" / "bwtrans.log"), "GetModificationTime\n")
        << "the engine asked the time stamp and opened no session";

    ChildProcess kontorix({KONTORIX_PROGRAM, company}, ChildProcess::Output::Captured);
    ASSERT_EQ(kontorix.ReadOutput(true), "ready\n");
    m_user.Then([&] { m_user.Press(VK_RETURN); }); // the setup of a first link, as it stands
    zimLinkEngine engine(3, "", zimLinkEngine::kAccountingProgram);
    EXPECT_EQ(target->OpenSession(engine, true, path), kStatusOk);
    m_user.Settle();
    ASSERT_EQ(engine.Roots().size(), 1u);
    EXPECT_TRUE(engine.Roots()[0]->linked);
    engine.CloseSessions();
}

} // namespace
