// The window "Steuerprüfer" as the command opens it: its findings, banner, name, jumps, docking and printing.

#include "auditor/auditorconstants.h"
#include "auditor/zrvAuditorWnd.h"
#include "auditor/zrvCmd.h"
#include "auditor/zrvHelpTextView.h"
#include "interview/znvFormSetRecords.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/cmdtarget.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsFormSet.h"
#include "shell/shellconstants.h"
#include "shell/zafTargetWnd.h"
#include "tests/auditor/support/auditorsupport.h"
#include "tests/formview/print/printedpdf.h"
#include "tests/shell/support/shownmainframe.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

std::string TextOf(HWND window) {
    char text[1024] = {};
    GetWindowText(window, text, sizeof text);
    return AnsiToUtf8(text);
}

// Checks 1 and 3 ask for MAIN.BETRAG, check 2 (must be fixed) for ANLAGE[1].WERT, check 4 lists the overrides.
const std::string kWindowChecks = R"(
set AUDIT {
    flags auditor
    lead_form MAIN
    audit "P1" "Betrag fehlt" { call MAIN.LEER() }
    audit "P2" "Anlage prüfen" words 0 1 0 { call ANLAGE.WERT() }
    audit "P3" "Betrag noch einmal" { call MAIN.LEER() }
    audit "P4" "Überschriebene Beträge" { report_overrides }
    scripts MAIN {
        script LEER about MAIN.BETRAG says "Der <MAIN.BETRAG> fehlt." {
            if not present(MAIN.BETRAG) { report }
        }
    }
    scripts ANLAGE {
        script WERT about ANLAGE[1].WERT says "Bitte prüfen Sie <ANLAGE[1].WERT>." { report }
    }
}
form MAIN main in AUDIT {
    title "Hauptvordruck"
    field BETRAG money "Betrag"
    field ZINS money "Zinsen"
}
form ANLAGE attachment in AUDIT {
    title "Anlage"
    field WERT money "Wert"
}
)";

struct Opened {
    std::string form;
    uint16_t field;
    bool operator==(const Opened&) const = default;
};

struct OpeningHost : RecordingFormHost {
    using RecordingFormHost::RecordingFormHost;
    bool OpenForm(zfsForm& form, uint16_t field, uint16_t row) override {
        opened.push_back({PathOf(form), field});
        return RecordingFormHost::OpenForm(form, field, row);
    }
    std::vector<Opened> opened;
};

// The program's main frame over a return of those checks.
class AuditorWindow : public Test {
protected:
    AuditorWindow() {
        // The application's environment is the program's: it gets the program's message list, as main gives it.
        InstallMessageList(app.GetEnvironment());
        app.SetActiveDocument(&document);
        RegisterAuditorTargets(document, formHost);
        AddForm(formSet, "ANLAGE", 1);
    }
    ~AuditorWindow() override {
        document.DestroyAllWindows();
        app.SetActiveDocument(nullptr);
    }

    zrvCmd& Target() { return *document.GetTargetList().Find<zrvCmd>(zrvCmd::kName); }
    zrvChoice& Choice() {
        zccStatus status = kStatusOk;
        return *zrvChoice::FindOrCreate(status, &formSet);
    }
    // Runs the command and checks with every box as it is.
    zrvAuditorWnd& Open() {
        user.Then([&] {
            KeepScreenshot("auditor-window-options", GetActiveWindow());
            user.Press(VK_RETURN);
        });
        EXPECT_TRUE(document.OnCmdMsg(kCmdAuditor, CN_COMMAND, nullptr, nullptr));
        user.Settle();
        zrvAuditorWnd* window = Target().GetWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    std::string Shown(const zrvAuditorWnd& window) {
        const zhpTextBuffer* text = window.GetTextView()->GetTextBuffer();
        return text ? AnsiToUtf8(std::string(text->Text())) : std::string();
    }
    bool Enabled(const zrvAuditorWnd& window, int id) { return IsWindowEnabled(GetDlgItem(window.m_hWnd, id)); }
    void Press(zrvAuditorWnd& window, int id) {
        user.Click(GetDlgItem(window.m_hWnd, id));
        user.Settle();
    }

    MessageProduct product{kWindowChecks};
    zfsFormSet& formSet = product.NewReturn();
    zfsForm& main = AddForm(formSet, "MAIN");
    OpeningHost formHost{formSet};
    User user;
    TestApp app;
    AlertDocument document{&formSet};
    ShownMainFrame shown{app, user};
};

TEST_F(AuditorWindow, TheFirstFindingIsShownDockedWithItsBannerAndNameAndItsFormOpens) {
    zrvAuditorWnd& window = Open();
    EXPECT_TRUE(window.IsDocked());
    EXPECT_THAT(Shown(window), StartsWith("Der \n<<MAIN.BETRAG>"));
    EXPECT_EQ(window.GetBannerId(), kIdbBannerShouldFix);
    EXPECT_EQ(window.GetShownName(), "Betrag fehlt"_ansi);
    // Once as it is shown, and again once it is docked and the form windows have less room.
    EXPECT_THAT(formHost.opened, AllOf(SizeIs(2), Each(Opened{"MAIN", FieldOf(main, "BETRAG")})));
    EXPECT_TRUE(Enabled(window, kIdcGoToField));
    EXPECT_FALSE(Enabled(window, kIdcPrevious));
    KeepScreenshot("auditor-window-docked");

    // With the window open, the command only brings it to the front.
    EXPECT_TRUE(document.OnCmdMsg(kCmdAuditor, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(Target().GetWindow(), &window);
}

TEST_F(AuditorWindow, SteppingToTheEndShowsTheEndMessageAndBackTheLastFinding) {
    zrvAuditorWnd& window = Open();
    Press(window, kIdcNext);
    EXPECT_THAT(Shown(window), StartsWith("Bitte prüfen Sie \n<<ANLAGE[1].WERT>"));
    EXPECT_EQ(window.GetBannerId(), kIdbBannerMustFix);
    EXPECT_EQ(window.GetShownName(), "Anlage prüfen"_ansi);
    Press(window, kIdcNext);
    EXPECT_EQ(window.GetBannerId(), kIdbBannerShouldFix);
    const int loads = window.GetBannerLoads();
    // No override, so the last check has nothing: the end message.
    Press(window, kIdcNext);
    EXPECT_TRUE(window.IsFinished());
    EXPECT_THAT(Shown(window), HasSubstr("Hiermit ist der Steuerprüfer beendet."));
    EXPECT_EQ(window.GetBannerId(), kIdbBannerInformation);
    EXPECT_EQ(window.GetShownName(), "");
    EXPECT_FALSE(Enabled(window, kIdcNext));
    EXPECT_FALSE(Enabled(window, kIdcGoToField));
    EXPECT_TRUE(Enabled(window, kIdcPrevious));
    KeepScreenshot("auditor-window-end");

    Press(window, kIdcPrevious);
    EXPECT_FALSE(window.IsFinished());
    EXPECT_THAT(Shown(window), StartsWith("Der \n<<MAIN.BETRAG>"));
    EXPECT_EQ(window.GetBannerLoads(), loads + 2);
    Press(window, kIdcPrevious);
    EXPECT_THAT(Shown(window), StartsWith("Bitte prüfen"));

    // Checking again starts at the first check.
    Press(window, kIdcCheckAgain);
    EXPECT_THAT(Shown(window), StartsWith("Der \n<<MAIN.BETRAG>"));
    EXPECT_EQ(window.GetShownName(), "Betrag fehlt"_ansi);
}

TEST_F(AuditorWindow, TwoFindingsOfOneSeverityKeepTheBannerPicture) {
    Choice().DeselectCheck(1);
    zrvAuditorWnd& window = Open();
    const int loads = window.GetBannerLoads();
    Press(window, kIdcNext);
    EXPECT_EQ(window.GetShownName(), "Betrag noch einmal");
    EXPECT_EQ(window.GetBannerLoads(), loads);
}

TEST_F(AuditorWindow, FloatingTheCaptionNamesTheCheckAndDockedTheNameStandsBesideTheBanner) {
    zrvAuditorWnd& window = Open();
    Press(window, kIdcDock);
    ASSERT_FALSE(window.IsDocked());
    ASSERT_NE(window.GetHost(), nullptr);
    EXPECT_EQ(TextOf(window.GetHost()->GetSafeHwnd()), "Betrag fehlt - Steuerprüfer");
    EXPECT_EQ(window.GetShownName(), "");
    KeepScreenshot("auditor-window-floating");
    Press(window, kIdcDock);
    EXPECT_TRUE(window.IsDocked());
    EXPECT_EQ(window.GetShownName(), "Betrag fehlt"_ansi);
}

TEST_F(AuditorWindow, AFieldLinkOpensItsFormAndGoToOpensTheFindingsField) {
    zrvAuditorWnd& window = Open();
    Press(window, kIdcNext);
    formHost.opened.clear();
    Press(window, kIdcGoToField);
    zfsForm* anlage = formSet.FindForm("ANLAGE", 1);
    EXPECT_THAT(formHost.opened, ElementsAre(Opened{"ANLAGE[1]", FieldOf(*anlage, "WERT")}));
    formHost.opened.clear();
    EXPECT_EQ(window.GetTextView()->FollowFieldLink("MAIN.ZINS"), kStatusOk);
    EXPECT_THAT(formHost.opened, ElementsAre(Opened{"MAIN", FieldOf(main, "ZINS")}));
}

TEST_F(AuditorWindow, ARightClickOnAControlOpensTheContextMenu) {
    zrvAuditorWnd& window = Open();
    formHost.opened.clear();
    RECT button = {};
    GetWindowRect(GetDlgItem(window.m_hWnd, kIdcCheckAgain), &button);
    bool menuShown = false;
    // Messages go through the application's pre-translation, as in the program's loop.
    user.SetPreTranslate([&](MSG& message) { return app.PreTranslateMessage(&message) != FALSE; });
    user.Then([&] {
        menuShown = true;
        KeepScreenshot("auditor-window-context-menu");
        // "&Gehe zu Fehler".
        user.Press('G');
    });
    user.RightClick(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    user.Settle();
    user.SetPreTranslate({});
    EXPECT_TRUE(menuShown);
    EXPECT_THAT(formHost.opened, ElementsAre(Opened{"MAIN", FieldOf(main, "BETRAG")}));
}

TEST_F(AuditorWindow, PrintsTheHelpText) {
    TempDirectory output;
    const std::string file = output.File("pruefer.pdf");
    setenv("TALDOR_PDF_FILE", file.c_str(), 1);
    zrvAuditorWnd& window = Open();
    EXPECT_EQ(window.Print(), kStatusOk);
    unsetenv("TALDOR_PDF_FILE");
    const std::vector<PrintedPage> pages = ReadPrintedPdf(file);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].Has("Der")) << pages[0].Text();
    EXPECT_TRUE(pages[0].Has("fehlt.")) << pages[0].Text();
}

TEST_F(AuditorWindow, ResizingKeepsTheButtonsRightAndStretchesTheText) {
    zrvAuditorWnd& window = Open();
    Press(window, kIdcDock);
    CWnd* frame = window.GetHost();
    ASSERT_NE(frame, nullptr);
    // The distance of a button from the right edge and the text's size, in the window's client coordinates.
    const auto measure = [&](int& buttonGap, SIZE& text) {
        RECT client = {}, button = {}, view = {};
        GetClientRect(window.m_hWnd, &client);
        GetWindowRect(GetDlgItem(window.m_hWnd, kIdcNext), &button);
        GetWindowRect(GetDlgItem(window.m_hWnd, kIdcHelpText), &view);
        POINT corner{button.right, button.top};
        ScreenToClient(window.m_hWnd, &corner);
        buttonGap = client.right - corner.x;
        text = {view.right - view.left, view.bottom - view.top};
    };
    int gapBefore = 0, gapAfter = 0;
    SIZE textBefore{}, textAfter{};
    measure(gapBefore, textBefore);
    frame->SetWindowPos(nullptr, 0, 0, 1000, 420, SWP_NOMOVE | SWP_NOZORDER);
    user.Settle();
    measure(gapAfter, textAfter);
    EXPECT_EQ(gapAfter, gapBefore);
    EXPECT_GT(textAfter.cx, textBefore.cx);
    EXPECT_GT(textAfter.cy, textBefore.cy);
    KeepScreenshot("auditor-window-resized");
}

TEST(AuditorCommand, IsOfferedOnlyWhereTheDefinitionHasTheAuditorsFlag) {
    struct Probe : CCmdUI {
        bool enabled = false;
        void Enable(BOOL on) override { enabled = on != FALSE; }
    };
    for (const bool flagged : {true, false}) {
        AuditorDocument audit(flagged ? kWindowChecks
                                      : "set PLAIN { lead_form MAIN }\nform MAIN main in PLAIN { field BETRAG money }");
        RecordingFormHost formHost(audit.formSet);
        RegisterAuditorTargets(audit.document, formHost);
        Probe probe;
        probe.m_nID = kCmdAuditor;
        EXPECT_TRUE(audit.document.OnCmdMsg(kCmdAuditor, CN_UPDATE_COMMAND_UI, &probe, nullptr));
        EXPECT_EQ(probe.enabled, flagged);
    }
}

// Takes the commands that reach the main window.
class CommandSink : public CWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    std::vector<UINT> commands;
};

TEST(AuditorCommand, WhereTheNavigatorIsOfferedTheCommandGoesToItsAuditorStep) {
    AuditorDocument audit(
        "set NAV { flags navigator auditor; lead_form MAIN }\n"
        "form MAIN main in NAV { field BETRAG money }");
    RecordingFormHost formHost(audit.formSet);
    RegisterAuditorTargets(audit.document, formHost);
    CommandSink sink;
    ASSERT_TRUE(sink.CreateEx(0, nullptr, "Taldor97", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    audit.app.m_pMainWnd = &sink;
    struct Probe : CCmdUI {
        bool enabled = false;
        void Enable(BOOL on) override { enabled = on != FALSE; }
    } probe;
    EXPECT_TRUE(audit.document.OnCmdMsg(kCmdAuditor, CN_UPDATE_COMMAND_UI, &probe, nullptr));
    EXPECT_TRUE(probe.enabled);
    EXPECT_TRUE(audit.document.OnCmdMsg(kCmdAuditor, CN_COMMAND, nullptr, nullptr));
    EXPECT_THAT(sink.commands, ElementsAre(kCmdNavigatorAuditorStep));
    EXPECT_EQ(audit.document.GetTargetList().Find<zrvCmd>(zrvCmd::kName)->GetWindow(), nullptr);
    audit.app.m_pMainWnd = nullptr;
    sink.DestroyWindow();
}

} // namespace
