#include "platform/services/commdlg.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/module.h"
#include "tests/platform/win/support/user.h"
#include "tests/support/files.h"
#include "tools/resc/compiler.h"

#include <gmock/gmock.h>

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace {

HWND Control(int id) {
    return GetDlgItem(GetActiveWindow(), id);
}

std::vector<std::string> Entries(int list) {
    std::vector<std::string> entries;
    char text[300];
    while (SendMessage(Control(list), LB_GETTEXT, entries.size(), reinterpret_cast<LPARAM>(text)) != LB_ERR)
        entries.emplace_back(text);
    return entries;
}

POINT EntryPoint(int list, int index) {
    RECT rect;
    SendMessage(Control(list), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    ClientToScreen(Control(list), &rect);
    return CenterOf(rect);
}

class CommonDialogs : public testing::Test {
protected:
    CommonDialogs() {
        for (const char* name : {"b.STE", "a.ste", "c.www", ".hidden.ste", "Jahr 96/Müller.ste"})
            WriteWholeFile(m_root.File(name), "");
        fs::current_path(m_root.Path());
    }
    ~CommonDialogs() override { fs::current_path(m_before); }

    void ThenEnter(const char* text) {
        m_user.Then([this, text] {
            m_user.Type(text);
            m_user.Press(VK_RETURN);
        });
    }
    void ThenAnswerMessage() {
        m_user.Then([this] {
            EXPECT_FALSE(Control(kFileNameEdit)) << "no message is showing";
            m_user.Press(VK_RETURN);
        });
    }

    const fs::path m_before = fs::current_path();
    TempDirectory m_root;
    User m_user;
    char m_path[300] = {};
    OPENFILENAME m_request{.lpstrFilter = "Erklaerungen\0*.ste\0Alle\0*.www;*.ste\0",
                           .lpstrFile = m_path,
                           .nMaxFile = sizeof m_path,
                           .lpstrDefExt = "ste"};
};

TEST_F(CommonDialogs, WithoutACurrentDirectoryTheRootIsShown) {
    fs::current_path("Jahr 96");
    fs::remove_all(m_root.File("Jahr 96"));
    m_user.Then([&] {
        EXPECT_EQ(GetWindowText(Control(kFileDirectoryText)), "/");
        m_user.Press(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileName(&m_request));
}

TEST_F(CommonDialogs, OpenBrowsesByTypeAndDirectory) {
    m_user.Then([&] {
        KeepScreenshot("open", GetActiveWindow());
        EXPECT_THAT(Entries(kFileList), ElementsAre("a.ste", "b.STE"));
        EXPECT_THAT(Entries(kFileDirectoryList), ElementsAre("..", "Jahr 96"));
        m_user.Press('T', User::kAlt);
        m_user.Press(VK_DOWN);
    });
    m_user.Then([&] {
        EXPECT_THAT(Entries(kFileList), ElementsAre("a.ste", "b.STE", "c.www"));
        m_user.DoubleClick(EntryPoint(kFileDirectoryList, 1));
    });
    m_user.Then([&] { m_user.DoubleClick(EntryPoint(kFileList, 0)); });
    ASSERT_TRUE(GetOpenFileName(&m_request));
    EXPECT_EQ(m_path, m_root.File("Jahr 96/Müller.ste"_ansi));
    EXPECT_STREQ(m_path + m_request.nFileOffset, "Müller.ste"_ansi);
    EXPECT_STREQ(m_path + m_request.nFileExtension, "ste");
    EXPECT_EQ(m_request.nFilterIndex, 2u);
    EXPECT_EQ(fs::current_path(), m_root.File("Jahr 96"));
}

TEST_F(CommonDialogs, OpenRefusesAMissingFileAndOneThatDoesNotFit) {
    m_request.Flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
    m_request.nMaxFile = m_root.File("b.STE").size() + 1;
    ThenEnter("fehlt");
    ThenAnswerMessage();
    ThenEnter("jahr 96");
    ThenEnter("müller"_ansi);
    ThenAnswerMessage();
    ThenEnter("..\\B");
    ASSERT_TRUE(GetOpenFileName(&m_request));
    EXPECT_EQ(m_path, m_root.File("b.STE"));
    EXPECT_EQ(fs::current_path(), m_root.Path());
}

TEST_F(CommonDialogs, SaveAsksBeforeItReplaces) {
    m_request.Flags = OFN_OVERWRITEPROMPT;
    ThenEnter("a");
    ThenAnswerMessage();
    m_user.Then([&] { m_user.Press(VK_ESCAPE); });
    EXPECT_FALSE(GetSaveFileName(&m_request));
    EXPECT_STREQ(m_path, "");
}

TEST_F(CommonDialogs, ATemplateAndAHookServeSeveralFiles) {
    SetProgramResources(resc::Compile(R"(8006 DIALOG 0, 0, 200, 120 FONT 8, "MS Sans Serif" BEGIN
        EDITTEXT 1152, 6, 6, 90, 12  LISTBOX 1120, 6, 20, 90, 60  LTEXT "", 1000, 6, 90, 150, 9  END)"));
    m_request.Flags = OFN_ALLOWMULTISELECT | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
    m_request.lpTemplateName = MAKEINTRESOURCE(8006);
    m_request.lpfnHook = [](HWND dialog, UINT message, WPARAM list, LPARAM selection) -> LRESULT {
        if (message == RegisterWindowMessage(LBSELCHSTRING) && list == kFileList)
            SetWindowText(GetDlgItem(dialog, 1000), Entries(kFileList).at(LOWORD(selection)).c_str());
        return message == WM_INITDIALOG;
    };
    m_user.Then([&] {
        m_user.Click(EntryPoint(kFileList, 0));
        m_user.Click(EntryPoint(kFileList, 1), User::kCtrl);
    });
    m_user.Then([&] {
        EXPECT_EQ(GetWindowText(Control(1000)), "b.STE");
        m_user.Press(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileName(&m_request));
    EXPECT_EQ(m_path, m_root.Path().string() + " a.ste b.STE");
}

TEST_F(CommonDialogs, SetupChangesThePaperAndThePdfPrinterAsksForItsFile) {
    PRINTDLG request{.Flags = PD_RETURNDEFAULT};
    ASSERT_TRUE(PrintDlg(&request));
    EXPECT_EQ(ReadDevMode(request.hDevMode)->dmPaperSize, DMPAPER_A4);

    request.Flags = PD_PRINTSETUP | PD_RETURNDC;
    m_user.Then([&] {
        KeepScreenshot("printsetup", GetActiveWindow());
        m_user.Press(VK_HOME);
        m_user.Press('P', User::kAlt);
        m_user.Press(VK_DOWN);
        m_user.Press(VK_RETURN);
    });
    ASSERT_TRUE(PrintDlg(&request));
    EXPECT_EQ(ReadDevNames(request.hDevNames)->device, "PDF-Datei");
    EXPECT_NE(ReadDevMode(request.hDevMode)->dmPaperSize, DMPAPER_A4);

    ThenEnter("");
    const DOCINFO document{.lpszDocName = "Anlage N/1"};
    ASSERT_GT(StartDoc(request.hDC, &document), 0);
    StartPage(request.hDC);
    EndPage(request.hDC);
    EXPECT_GT(EndDoc(request.hDC), 0);
    EXPECT_TRUE(ReadWholeFile(m_root.File("Anlage N-1.pdf")).starts_with("%PDF"));
    DeleteDC(request.hDC);
    GlobalFree(request.hDevMode);
    GlobalFree(request.hDevNames);
}

} // namespace
