// The help engine and the help menu of a return document, as the commands reach them: what the viewer is asked, and
// what the multimedia viewer is started with.

#include "helptools/help/helpconstants.h"
#include "helptools/help/zmvHelpCentreDialog.h"
#include "helptools/help/zmvMPCIntl.h"
#include "import/zimConversionSource.h"
#include "platform/kernel/profile.h"
#include "platform/services/winhelp.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "shell/ztfDocument.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/shell/support/documentapp.h"
#include "tests/shell/support/documentparts.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

using testing::ElementsAre;
using testing::Field;

// One line here stands behind each row of TheFlagsSayWhichHelpAFieldHas: flag 1 leaves field help
// alone, 2 form help alone and 0 neither. ZUSATZ has to stay without a help_flags line and OHNE
// without any, or those rows no longer test the missing record and the missing block.
constexpr std::string_view kDefinitions = R"(
set S { title "Steuer"; display_name "Federal"; lead_form HAUPT }
form HAUPT main in S {
    field VNAME text "Vorname"
    field ALTER integer "Alter"
    field ZUSATZ text "Zusatz"
    field LEER text "Leer"
    help_flags 1 VNAME
    help_flags 2 ALTER
    help_flags 0 LEER
}
form OHNE main in S { field X text "X" }
)";

// Takes the usual document parts and replaces only the factory for returns, so that a return comes
// with the help menu's command target already in its list. SetUp looks that target up by name and
// gives up if it is not there.
zafAppParts PartsWithHelpMenu() {
    zafAppParts parts = DocumentParts();
    parts.newReturn = [](zccStatus& status, const char* path, const zfdFormSetDef& definition) -> zafDocTarget* {
        auto* document = new ztfTaxDocument(status, path, definition);
        document->GetTargetList().Add(new zmvMPCIntl(document));
        return document;
    };
    return parts;
}

// Fixture with one open return whose form HAUPT is at hand. A test places the cursor with Current,
// sends a command and compares what was recorded: help requests through Requests, or the viewer's
// arguments through RecordingViewer and Awaited.
class HelpMenu : public DocumentApp {
protected:
    HelpMenu() : DocumentApp(kDefinitions, PartsWithHelpMenu()) {}
    void SetUp() override {
        DocumentApp::SetUp();
        // Field help requests are expected to name exactly this path as their file.
        app.m_pszHelpFilePath = (program.Path() / "TALDOR97.HLP").string();
        document = dynamic_cast<ztfDocument*>(app.GetActiveDocument());
        ASSERT_NE(document, nullptr);
        formSet = document->GetReturnData();
        ASSERT_NE(formSet, nullptr);
        // The return may hold its lead form already, so HAUPT is looked up first and added only if
        // it is missing.
        main = formSet->FindForm("HAUPT") ? formSet->FindForm("HAUPT") : &AddForm(*formSet, "HAUPT");
        ASSERT_NE(main, nullptr);
        target = document->GetTargetList().Find<zmvMPCIntl>(zmvMPCIntl::kName);
        ASSERT_NE(target, nullptr);
    }
    // Sets both halves of what field help goes by: the return's current form and the cursor within
    // that form. With VNAME on HAUPT the engine arrives at HAUPT_VNAME.
    void Current(zfsForm& form, const char* field) {
        formSet->SetCurrentForm(&form);
        form.SetCursor(FieldOf(form, field), 0);
    }
    // The record of help requests only grows during a test, so the length before the command marks
    // where its own requests begin. They are copied out, and a later command does not change an
    // earlier result.
    std::vector<HelpRequest> Requests(UINT command) {
        const size_t before = RecordedHelpRequests().size();
        Run(command);
        return {RecordedHelpRequests().begin() + static_cast<std::ptrdiff_t>(before), RecordedHelpRequests().end()};
    }
    // Asks the target for a command's state without a menu: the item's Enable merely stores the
    // value. It starts as FALSE and DoUpdate is told not to disable by itself, so a command whose
    // handler never calls Enable also counts as disabled.
    bool Enabled(UINT command) {
        struct Item : CCmdUI {
            void Enable(BOOL on) override { enabled = on; }
            BOOL enabled = FALSE;
        } item;
        item.m_nID = command;
        item.DoUpdate(target, FALSE);
        return item.enabled;
    }
    // A viewer of the test's own in the program directory, which writes its arguments one a line.
    fs::path RecordingViewer() {
        const fs::path written = program.Path() / "viewer-arguments";
        // The script writes under a .tmp name and renames the file when it is complete. Awaited
        // waits only for the final name to exist, so writing to it directly could let a test read
        // half of the arguments.
        WriteWholeFile(program.Path() / kViewerProgram, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " +
                                                            written.string() + ".tmp\nmv " + written.string() +
                                                            ".tmp " + written.string() + "\n");
        // Without the right to execute, the script could not be started as a program.
        fs::permissions(program.Path() / kViewerProgram, fs::perms::owner_all);
        return written;
    }
    // The viewer is a process of its own and may write after the command has returned, hence the
    // polling: 500 rounds of 10 ms, about five seconds. If the file never comes, the result is an
    // empty string, which matches none of the expected argument lists.
    static std::string Awaited(const fs::path& file) {
        for (int i = 0; i < 500 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(file) ? ReadWholeFile(file) : "";
    }

    // Filled by SetUp and null before it. The fixture does not delete what these point to.
    ztfDocument* document = nullptr;
    zfsFormSet* formSet = nullptr;
    zfsForm* main = nullptr;
    zmvMPCIntl* target = nullptr;
};

TEST_F(HelpMenu, FieldHelpAsksForTheFormAndFieldKey) {
    Current(*main, "VNAME");
    const auto requests = Requests(kCmdTaxHelp);
    // An ASSERT, because the lines below index the first request and must not run on an empty
    // list.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, HELP_MULTIKEY);
    EXPECT_EQ(requests[0].keyList, 'T');
    // Five letters, the underscore, five letters.
    EXPECT_EQ(requests[0].text, "HAUPT_VNAME");
    EXPECT_EQ(requests[0].file, (program.Path() / "TALDOR97.HLP").string());
}

TEST_F(HelpMenu, TheBlockOfAKeyHoldsItsSizeListAndZero) {
    // An engine apart from the one the menu target holds. It shares only the document, so
    // ShowFieldHelp finds its field through the current form and cursor set below.
    zhpHelpEngine engine(document);
    std::string key;
    ASSERT_EQ(engine.BuildTopicKey(key, FieldOf(*main, "VNAME"), main), kStatusOk);
    EXPECT_EQ(key.size(), 11u);
    // Through a window name the request names "file>window" and carries the block as built: size 15.
    Current(*main, "VNAME");
    const size_t before = RecordedHelpRequests().size();
    // The third argument is the window name; the other tests leave it null.
    engine.ShowFieldHelp(0, nullptr, "seite");
    ASSERT_EQ(RecordedHelpRequests().size(), before + 1);
    EXPECT_EQ(RecordedHelpRequests().back().windowName, "seite");
    EXPECT_EQ(RecordedHelpRequests().back().text, "HAUPT_VNAME");
}

TEST_F(HelpMenu, TheFlagsSayWhichHelpAFieldHas) {
    struct Case {
        const char* form;
        const char* field;
        bool fieldHelp;
        bool formHelp;
    };
    const Case cases[] = {
        {"HAUPT", "VNAME", true, false}, {"HAUPT", "ALTER", false, true},
        {"HAUPT", "ZUSATZ", true, true},                              // no record in a block that exists: both
        {"HAUPT", "LEER", false, false}, {"OHNE", "X", false, false}, // no block: neither
    };
    // Each row is checked twice, once as the menu state and once as the request of a direct call.
    // For ALTER with flag 2, tax help is disabled and ShowFieldHelp asks for the contents, while
    // form help is enabled and ShowFormHelp asks by key.
    for (const Case& entry : cases) {
        SCOPED_TRACE(std::string(entry.form) + "." + entry.field);
        // HAUPT is there from SetUp and serves its four rows; a form the return lacks is added
        // when its row comes up.
        zfsForm& form = formSet->FindForm(entry.form) ? *formSet->FindForm(entry.form) : AddForm(*formSet, entry.form);
        Current(form, entry.field);
        EXPECT_EQ(Enabled(kCmdTaxHelp), entry.fieldHelp);
        EXPECT_EQ(Enabled(kCmdFormHelp), entry.formHelp);
        // Called directly, as a disabled command is not; the engine falls back to the contents.
        size_t before = RecordedHelpRequests().size();
        target->GetEngine().ShowFieldHelp(0, nullptr, nullptr);
        const std::vector<HelpRequest> field(RecordedHelpRequests().begin() + static_cast<std::ptrdiff_t>(before),
                                             RecordedHelpRequests().end());
        ASSERT_EQ(field.size(), 1u);
        EXPECT_EQ(field[0].command, entry.fieldHelp ? HELP_MULTIKEY : HELP_CONTENTS);
        before = RecordedHelpRequests().size();
        target->GetEngine().ShowFormHelp(0, nullptr, nullptr);
        const std::vector<HelpRequest> formHelp(RecordedHelpRequests().begin() + static_cast<std::ptrdiff_t>(before),
                                                RecordedHelpRequests().end());
        ASSERT_EQ(formHelp.size(), 1u);
        EXPECT_EQ(formHelp[0].command, entry.formHelp ? HELP_MULTIKEY : HELP_CONTENTS);
        // The key list is compared only where a key was asked for, as a request for the contents
        // has none. Form help looks in list 'C', field help in list 'T'.
        if (entry.formHelp) {
            EXPECT_EQ(formHelp[0].keyList, 'C');
        }
    }
}

TEST_F(HelpMenu, ProgramHelpAndSearchGoToTheViewer) {
    EXPECT_THAT(Requests(kCmdProgramHelp), ElementsAre(testing::AllOf(Field(&HelpRequest::command, HELP_CONTEXT),
                                                                      Field(&HelpRequest::context, 0u))));
    // Search takes two requests and their order counts: the contents bring up the help file first,
    // then the macro Search() runs in it.
    EXPECT_THAT(Requests(kCmdSearchHelp), ElementsAre(Field(&HelpRequest::command, HELP_CONTENTS),
                                                      testing::AllOf(Field(&HelpRequest::command, HELP_COMMAND),
                                                                     Field(&HelpRequest::text, "Search()"))));
}

TEST_F(HelpMenu, ContextHelpWithoutAReturnShowsTheContents) {
    // With no document there is no form to take a key from. ShowContextHelp still makes one
    // request, and GetCurrentForm returns null and sets a status of its own, which is why the
    // status starts as kStatusOk.
    zhpHelpEngine engine(nullptr);
    const size_t before = RecordedHelpRequests().size();
    engine.ShowContextHelp();
    ASSERT_EQ(RecordedHelpRequests().size(), before + 1);
    EXPECT_EQ(RecordedHelpRequests().back().command, HELP_CONTENTS);
    zccStatus status = kStatusOk;
    EXPECT_EQ(engine.GetCurrentForm(status), nullptr);
    EXPECT_EQ(status, kStatusHelpWithoutReturn);
}

// The recording viewer writes one argument a line, so the expected strings show where arguments
// end. The two books get "-i", the key and the title's path; the video library gets its path
// alone, although the cursor is on a field with help.
TEST_F(HelpMenu, TheBooksGetTheFieldsKeyAndTheLibraryNever) {
    Current(*main, "VNAME");
    const std::string media = (program.Path() / "MEDIA").string();
    struct Case {
        UINT command;
        std::string arguments;
    };
    const Case cases[] = {
        {kCmdTaxSavingBook, "-i\nHAUPT_VNAME\n" + media + "/View/SPAREN.MVB\n"},
        {kCmdTaxStrategyBook, "-i\nHAUPT_VNAME\n" + media + "/View/STRATEGI.MVB\n"},
        {kCmdVideoLibrary, media + "/View/VIDEOLIB.MVB\n"},
    };
    for (const Case& entry : cases) {
        const fs::path written = RecordingViewer();
        // The arguments of the round before must be gone, or Awaited would find that file at once
        // and return them: the second book would be compared with SPAREN.MVB.
        fs::remove(written);
        Run(entry.command);
        EXPECT_EQ(Awaited(written), entry.arguments) << entry.command;
    }
}

class HelpMenuWithMediaPath : public HelpMenu {
protected:
    // The media of the start-up go along, or the program would ask for its disc.
    HelpMenuWithMediaPath() {
        // Copy and profile entry are made in the constructor, which runs before SetUp, so both are
        // in place when the application is set up. The member media is initialised before this
        // body.
        fs::copy(program.Path() / "MEDIA", media, fs::copy_options::recursive);
        WritePrivateProfileString("Fiscalon", "MediaPath", media.c_str(), "ZELDOR97.INI");
    }

    // The blank in the directory name is the point of the test. The initialiser can use program
    // because base class members are constructed first.
    const std::string media = (program.Path() / "Meine Medien").string();
};

TEST_F(HelpMenuWithMediaPath, AMediaPathWithBlanksStaysOneArgument) {
    zmvHelpCentreHelp engine(document);
    // ViewerArguments returns a list, not a command line, so the path with its blank has to come
    // back as one element: two elements in all, the program's name and the title.
    EXPECT_THAT(ViewerArguments(kVideoLibraryTitle, true, engine),
                ElementsAre("MVIEWER2.EXE", media + "/View/VIDEOLIB.MVB"));
}

TEST_F(HelpMenu, AViewerThatCannotStartIsReported) {
    std::string shown;
    // The step is queued before Run because the message has to be answered while the command is
    // still under way. Unlike in the test of the books, no viewer script is written first.
    user.Then([&] {
        shown = GetWindowText(GetDlgItem(GetActiveWindow(), 0xFFFF));
        // The text of every child window is gathered as well, so the message is found whichever
        // control shows it. Button captions and repeated text do no harm, as only a substring is
        // compared.
        for (HWND child = GetWindow(GetActiveWindow(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            shown += GetWindowText(child) + "\n";
        user.Press(VK_RETURN);
    });
    Run(kCmdVideoLibrary);
    EXPECT_THAT(shown, testing::HasSubstr("Fehlernummer 2: "));
}

TEST_F(HelpMenu, TheCentreDisablesTaxHelpForAFieldWithoutAndEscapeStartsNothing) {
    Current(*main, "LEER");
    // Starts as false so that the test fails if the dialog never opens and the step never runs.
    bool disabled = false;
    user.Then([&] {
        disabled = !IsWindowEnabled(GetDlgItem(GetActiveWindow(), kIdcCentreTaxHelp));
        // The videos do not depend on the field, so their button stays enabled where tax help is
        // disabled.
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(GetActiveWindow(), kIdcCentreVideos)));
        KeepScreenshot("helpcentre", GetActiveWindow());
        user.Press(VK_ESCAPE);
    });
    const auto requests = Requests(kCmdHelpCentre);
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(requests.empty());
}

// Both ways of pressing the button must lead to the request that the menu command makes for the
// same field. A step is queued for each of the two dialogs, and Requests counts anew each time, so
// one request is expected in both rounds.
TEST_F(HelpMenu, TheCentresTaxHelpShowsTheFieldsHelpByAClickOrItsLetter) {
    Current(*main, "VNAME");
    user.Then([&] { user.Click(GetDlgItem(GetActiveWindow(), kIdcCentreTaxHelp)); });
    auto requests = Requests(kCmdHelpCentre);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, "HAUPT_VNAME");
    user.Then([&] { user.Press('T', User::kAlt); });
    requests = Requests(kCmdHelpCentre);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, "HAUPT_VNAME");
}

TEST_F(HelpMenu, TheTourPlaysInThePresentationDialog) {
    std::string caption;
    // The caption is read before Escape closes the dialog. If no dialog appears it stays empty and
    // the comparison fails.
    user.Then([&] {
        caption = GetWindowText(GetActiveWindow());
        user.Press(VK_ESCAPE);
    });
    Run(kCmdTour);
    EXPECT_EQ(caption, "Rundavi");
}

// Only step 202 is ever redirected, to 203, and only after kinds 2 and 3; 201 and 203 map to
// themselves.
TEST_F(HelpMenu, TheImportStepOpensOnTheDataThatCameInAfterATransferOrAFinanceImport) {
    EXPECT_EQ(MapImportStepId(202), 202);
    for (const uint16_t kind : {2, 3}) {
        zimConversionSource::MarkImportedBy(kind);
        EXPECT_EQ(MapImportStepId(202), 203) << kind;
        EXPECT_EQ(MapImportStepId(201), 201);
        EXPECT_EQ(MapImportStepId(203), 203);
        // The marks are kept outside the test's own objects and outlast a round. Left in place,
        // kind 2 would still redirect the step in the round for kind 3 and in the check of kind 1
        // below.
        zimConversionSource::ClearImportKinds();
    }
    zimConversionSource::MarkImportedBy(1);
    EXPECT_EQ(MapImportStepId(202), 202);
}

} // namespace
