// The program's own help window as WinHelp's requests open it: the field's tax help at its anchor, links and
// "&Back", printing, the search, and the pages of the contexts.

#include "helptools/help/helpconstants.h"
#include "helptools/helpwindow/helpwindowconstants.h"
#include "helptools/helpwindow/zhpHelpWindow.h"
#include "helptools/helpwindow/zhpMenu.h"
#include "helptools/helpwindow/zhpWinHelpViewer.h"
#include "helptools/zhpHotSpot.h"
#include "platform/mfc/menu.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "shell/shellconstants.h"
#include "shell/ztfDocument.h"
#include "tests/formview/print/printedpdf.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/shell/support/documentapp.h"
#include "tests/shell/support/documentparts.h"
#include "tools/formc/compiler.h"
#include "tools/helpc/helpsource.h"

#include <gmock/gmock.h>

#include <cstring>

namespace fs = std::filesystem;

namespace {

constexpr char kDefinitions[] = R"(
set S { title "Steuer"; display_name "Federal"; lead_form HAUPT }
form HAUPT main in S {
    title "Hauptbogen"
    field VNAME text "Vorname"
    field BETRAG amount "Betrag"
    field DOPPELT amount "Doppelt" = BETRAG * 2
    help_flags 1 VNAME BETRAG
    help_flags 2 DOPPELT
    help_flags 0 others
}
)";

std::string LongText(const char* word, int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += std::string(word) + " Zeile " + std::to_string(i) + "\n\n";
    return text;
}

// Our help for the test's set: a tax page whose second anchor stands far down, a link to a long page.
std::string HelpSource() {
    return "@page 8600 \"Programmhilfe\"\nDer Inhalt.\n@page 999 \"S\"\nKeine.\n@page 12999 \"A\"\n@page 13999 \"R\"\n"
           "@page 8690 \"Fehlerliste\"\n@context 0x20000+8690\nDie Fehler der Erklärung.\n"
           "@page 1031 \"Vorsorgepauschale\"\n@keyword \"Vorsorgepauschale\"\nDie Pauschale der Vorsorge.\n"
           "@page 1032 \"Versorgung\"\n@keyword \"Versorgung\"\n@keyword \"Vorname\" \"Ehemann\"\n"
           "@keyword \"Vorname\" \"Ehefrau\"\nVersorgung.\n"
           "@form HAUPT 1000 \"Hauptformular\"\nOben.\n" +
           LongText("Einleitung", 30) + "@field VNAME\nDer Vorname steht hier. Siehe [Vorsorgepauschale^1031].\n" +
           LongText("Mehr", 30) + "@field BETRAG\nDer Betrag.\n@reference HAUPT 3000 \"Referenz\"\n";
}

class HelpWindow : public DocumentApp {
protected:
    HelpWindow() : DocumentApp(kDefinitions, DocumentParts()) {
        const formc::Source forms[] = {{"forms", kDefinitions}};
        const helpc::Output help = helpc::CompileHelp(formc::Summarize(forms), "S", {{"help", HelpSource()}});
        WriteWholeFile(program.Path() / "TALDOR97.HLP", AsText(help.helpFile));
        WriteWholeFile(program.Path() / "S.INX", AsText(help.indexFile));
        WriteWholeFile(program.Path() / "TALDOR97.MAP", help.contextMap);
    }
    ~HelpWindow() override {
        zhpHelpWindow::Close();
        user.Settle();
    }
    void SetUp() override {
        DocumentApp::SetUp();
        // Only the program's help file: a name of another case is the same file.
        app.m_pszHelpFilePath = (program.Path() / "taldor97.hlp").string();
        zhpWinHelpViewer::Install();
        auto* document = dynamic_cast<ztfDocument*>(app.GetActiveDocument());
        ASSERT_NE(document, nullptr);
        formSet = document->GetReturnData();
        main = formSet->FindForm("HAUPT") ? formSet->FindForm("HAUPT") : &AddForm(*formSet, "HAUPT");
        formSet->SetCurrentForm(main);
    }
    void Ask(uintptr_t data, UINT command) {
        app.WinHelp(data, command);
        user.Settle();
    }
    void AskFieldHelp(const char* key, char list = 'T') {
        std::vector<uint8_t> block(4 + std::strlen(key));
        block[0] = static_cast<uint8_t>(block.size());
        block[2] = static_cast<uint8_t>(list);
        std::memcpy(block.data() + 3, key, std::strlen(key));
        Ask(reinterpret_cast<uintptr_t>(block.data()), HELP_MULTIKEY);
    }
    static zhpHelpWindow& Window() { return *zhpHelpWindow::GetOpenWindow(); }
    static zhpHelpPage& Active() { return *Window().PageOfKind(kHelpKindActive); }
    static std::string Shown() {
        const zhpTextBuffer* text = Active().GetView()->GetTextBuffer();
        return text ? std::string(text->Text()) : "";
    }
    // The top line of the view: the text of the segment at its vertical offset.
    static std::string TopLine() {
        const zhpHelpPageView& view = *Active().GetView();
        const zhpTextLayout& layout = view.GetLayout();
        for (size_t i = 0; i < layout.GetSegmentCount(); ++i) {
            const zhpTextSegment& segment = layout.SegmentAt(i);
            if (segment.y + segment.height > view.GetVerticalOffset())
                return std::string(segment.Text());
        }
        return "";
    }

    zfsFormSet* formSet = nullptr;
    zfsForm* main = nullptr;
};

TEST_F(HelpWindow, FieldHelpOpensTheTaxPageWithTheFieldsAnchorOnTop) {
    AskFieldHelp("HAUPT_VNAME");
    ASSERT_NE(zhpHelpWindow::GetOpenWindow(), nullptr);
    EXPECT_EQ(Active().GetKind(), kHelpKindTax);
    EXPECT_EQ(Active().GetTopic(), 1000);
    EXPECT_EQ(TopLine(), "Der Vorname steht hier. Siehe ");
    EXPECT_EQ(Window().GetPageCount(), 4);
    KeepScreenshot("helpwindow-taxhelp", Window().m_hWnd);
}

TEST_F(HelpWindow, ALinkThenBackRestoresTheScrollPosition) {
    AskFieldHelp("HAUPT_VNAME");
    ASSERT_NE(zhpHelpWindow::GetOpenWindow(), nullptr);
    const int position = Active().GetView()->GetScrollPos(SB_VERT);
    EXPECT_GT(position, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Window().m_hWnd, kIdcHelpBack)));
    Active().GetView()->OnPageLink(1031);
    user.Settle();
    EXPECT_THAT(Shown(), testing::HasSubstr("Die Pauschale der Vorsorge."));
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(Window().m_hWnd, kIdcHelpBack)));
    user.Click(GetDlgItem(Window().m_hWnd, kIdcHelpBack));
    EXPECT_EQ(Active().GetTopic(), 1000);
    EXPECT_EQ(Active().GetView()->GetScrollPos(SB_VERT), position);
    // One entry, restored: nothing is left to go back to.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Window().m_hWnd, kIdcHelpBack)));
}

TEST_F(HelpWindow, ContextsShowTheirPagesInTheOneWindow) {
    Ask(0x20000 + 8690, HELP_CONTEXT);
    ASSERT_NE(zhpHelpWindow::GetOpenWindow(), nullptr);
    zhpHelpWindow* first = zhpHelpWindow::GetOpenWindow();
    EXPECT_EQ(Active().GetKind(), kHelpKindProgram);
    EXPECT_THAT(Shown(), testing::HasSubstr("Die Fehler der Erkl\xE4rung."));
    // "Inhal&t" of the program help, and a context without a page of its own: the contents, in the same window.
    user.Click(GetDlgItem(Active().m_hWnd, kIdcHelpContents));
    EXPECT_THAT(Shown(), testing::HasSubstr("Der Inhalt."));
    Ask(0x20000 + 8690, HELP_CONTEXT);
    Ask(0x20000 + 4711, HELP_CONTEXT);
    EXPECT_EQ(zhpHelpWindow::GetOpenWindow(), first);
    EXPECT_THAT(Shown(), testing::HasSubstr("Der Inhalt."));
    // Another help file is not ours.
    EXPECT_FALSE(WinHelp(nullptr, (program.Path() / "ANDERE.HLP").c_str(), HELP_CONTENTS, 0));
    Ask(0, HELP_QUIT);
    EXPECT_EQ(zhpHelpWindow::GetOpenWindow(), nullptr);
}

TEST_F(HelpWindow, TheReferencePageShowsTheFieldsTheFormulaReadsWithTheirValues) {
    Enter(*main, "BETRAG", "21");
    main->SetCursor(FieldOf(*main, "DOPPELT"), 0);
    AskFieldHelp("HAUPT_DOPPELT", 'C');
    ASSERT_NE(zhpHelpWindow::GetOpenWindow(), nullptr);
    EXPECT_EQ(Active().GetKind(), kHelpKindReference);
    EXPECT_THAT(Shown(), testing::HasSubstr("Betrag<21>>"));
    EXPECT_EQ(GetWindowText(GetDlgItem(Active().m_hWnd, kIdcReferenceField)), "Doppelt");
    // After a recalculation the page shows the values anew.
    Enter(*main, "BETRAG", "30");
    app.BroadcastToNotifyWindows(kMsgFormChanged, 0, 0, FALSE);
    EXPECT_THAT(Shown(), testing::HasSubstr("Betrag<30>>"));
}

TEST_F(HelpWindow, SearchFindsAKeywordByItsFirstLettersAndShowsIt) {
    Ask(reinterpret_cast<uintptr_t>("Search()"), HELP_COMMAND);
    HWND topics = GetActiveWindow();
    ASSERT_NE(topics, nullptr);
    EXPECT_THAT(ListBoxLines(topics, kIdcTopicsList), testing::Contains("Vorsorgepauschale"));
    user.Type("Vor");
    EXPECT_EQ(ListBoxLines(
                  topics,
                  kIdcTopicsList)[static_cast<size_t>(SendDlgItemMessage(topics, kIdcTopicsList, LB_GETCURSEL, 0, 0))],
              "Vorname");
    user.Type("s");
    const auto selected = SendDlgItemMessage(topics, kIdcTopicsList, LB_GETCURSEL, 0, 0);
    EXPECT_EQ(ListBoxLines(topics, kIdcTopicsList)[static_cast<size_t>(selected)], "Vorsorgepauschale");
    KeepScreenshot("helptopics", topics);
    user.Click(GetDlgItem(topics, kIdcTopicsShow));
    ASSERT_NE(zhpHelpWindow::GetOpenWindow(), nullptr);
    EXPECT_THAT(Shown(), testing::HasSubstr("Die Pauschale der Vorsorge."));
    EXPECT_FALSE(IsWindow(topics));
}

TEST_F(HelpWindow, AKeywordWithSubEntriesAsksWhichAndACancelShowsNothing) {
    Ask(reinterpret_cast<uintptr_t>("Search()"), HELP_COMMAND);
    HWND topics = GetActiveWindow();
    user.Type("Vorn");
    std::vector<std::string> offered;
    user.Then([&] {
        offered = ListBoxLines(GetActiveWindow(), kIdcFoundList);
        user.Press(VK_ESCAPE);
    });
    user.Click(GetDlgItem(topics, kIdcTopicsShow));
    EXPECT_THAT(offered, testing::ElementsAre("Ehefrau", "Ehemann"));
    EXPECT_EQ(zhpHelpWindow::GetOpenWindow(), nullptr);
    EXPECT_TRUE(IsWindow(topics));
    // With "O&ffen lassen" the window stays after the topic shows.
    SendDlgItemMessage(topics, kIdcTopicsKeepOpen, BM_SETCHECK, 1, 0);
    user.Then([&] { user.Press(VK_RETURN); });
    user.Click(GetDlgItem(topics, kIdcTopicsShow));
    ASSERT_NE(zhpHelpWindow::GetOpenWindow(), nullptr);
    EXPECT_THAT(Shown(), testing::HasSubstr("Versorgung."));
    EXPECT_TRUE(IsWindow(topics));
    DestroyWindow(topics);
    user.Settle();
}

TEST_F(HelpWindow, PrintGivesThePagesText) {
    TempDirectory out;
    const std::string pdf = out.File("hilfe.pdf");
    setenv("TALDOR_PDF_FILE", pdf.c_str(), 1);
    Ask(0x20000 + 8690, HELP_CONTEXT);
    ASSERT_NE(zhpHelpWindow::GetOpenWindow(), nullptr);
    user.Click(GetDlgItem(Window().m_hWnd, kIdcHelpPrint));
    unsetenv("TALDOR_PDF_FILE");
    const std::vector<PrintedPage> pages = ReadPrintedPdf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].Has("Fehlerliste")) << pages[0].Text();
    EXPECT_TRUE(pages[0].Has("Die Fehler der Erkl\xC3\xA4rung.")) << pages[0].Text();
}

TEST_F(HelpWindow, TheHelpMenuTakesAtMostFiveEntriesOfTheIndex) {
    // Seven entries besides the program help, which helpc would refuse, in an index written by hand.
    helpc::Index index{"S", 1, "TALDOR97.HLP", {{"&Programmhilfe", helpc::RecordType::MenuEntry, 8600, {}}}, {}};
    for (uint16_t n = 1; n <= 7; ++n)
        index.records.push_back({"Eintrag " + std::to_string(n),
                                 helpc::RecordType::MenuEntry,
                                 static_cast<uint16_t>(n == 5 ? 1031 : 8690),
                                 {}});
    WriteWholeFile(program.Path() / "S.INX", AsText(helpc::WriteIndexFile(index)));
    zhpMenu menu(nullptr, true);
    ASSERT_EQ(menu.Initialize(), kStatusOk);
    ASSERT_EQ(menu.SwitchHelpContext(formSet), kStatusOk);
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, kCmdFirstHelpEntry, "Neue Steuergesetze 1996");
    popup.AppendMenu(MF_STRING, 11220, "&Suche nach Hilfe zu...");
    CCmdUI item;
    item.m_nID = kCmdFirstHelpEntry;
    item.m_pMenu = &popup;
    item.m_nIndex = 0;
    item.DoUpdate(&menu, FALSE);
    std::vector<UINT> commands;
    for (int i = 0; i < popup.GetMenuItemCount(); ++i)
        commands.push_back(popup.GetMenuItemID(i));
    EXPECT_THAT(commands, testing::ElementsAre(11207, 11208, 11209, 11210, 11211, 11220));
    EXPECT_TRUE(menu.OnCmdMsg(11211, CN_COMMAND, nullptr, nullptr));
    user.Settle();
    ASSERT_NE(zhpHelpWindow::GetOpenWindow(), nullptr);
    EXPECT_THAT(Shown(), testing::HasSubstr("Die Pauschale der Vorsorge."));
    EXPECT_FALSE(menu.OnCmdMsg(11212, CN_COMMAND, nullptr, nullptr));
    popup.DestroyMenu();
}

TEST_F(HelpWindow, TheMenuTargetKnowsWhichHelpTheCurrentFieldHas) {
    zhpMenu menu(dynamic_cast<ztfDocument*>(app.GetActiveDocument()));
    ASSERT_EQ(menu.Initialize(), kStatusOk);
    ASSERT_EQ(menu.SwitchHelpContext(formSet), kStatusOk);
    struct Case {
        const char* field;
        bool kinds[4];
        int bestKind;
    };
    const Case cases[] = {
        {"VNAME", {true, false, false, true}, kHelpKindTax},
        {"DOPPELT", {false, false, true, true}, kHelpKindReference},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.field);
        main->SetCursor(FieldOf(*main, entry.field), 0);
        for (int kind = 1; kind <= 4; ++kind)
            EXPECT_EQ(menu.HasHelpOfKind(kind), entry.kinds[kind - 1]) << kind;
        EXPECT_TRUE(menu.OnCmdMsg(11219, CN_COMMAND, nullptr, nullptr));
        user.Settle();
        ASSERT_NE(zhpHelpWindow::GetOpenWindow(), nullptr);
        EXPECT_EQ(Active().GetKind(), entry.bestKind);
        zhpHelpWindow::Close();
        user.Settle();
    }
    // One record for the one form asked about.
    EXPECT_EQ(menu.CachedForms(), 1u);
    struct Item : CCmdUI {
        void SetText(LPCSTR shown) override { text = shown; }
        std::string text;
    } about;
    about.m_nID = 11205;
    about.DoUpdate(&menu, FALSE);
    EXPECT_EQ(about.text,
              "\xDC"
              "ber Hauptbogen");
}

TEST_F(HelpWindow, TheNextWindowOpensWhereTheLastOneWas) {
    Ask(0, HELP_CONTENTS);
    ASSERT_NE(zhpHelpWindow::GetOpenWindow(), nullptr);
    Window().MoveWindow(150, 120, 500, 380, TRUE);
    Ask(0, HELP_QUIT);
    Ask(0, HELP_CONTENTS);
    ASSERT_NE(zhpHelpWindow::GetOpenWindow(), nullptr);
    CRect placed;
    Window().GetWindowRect(&placed);
    EXPECT_EQ(placed, CRect(150, 120, 650, 500));
}

} // namespace
