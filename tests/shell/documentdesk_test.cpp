// A return's way through the program's windows as a user takes it: a new return, values in two forms, Save As a
// name with blanks and umlauts, a new return in its place, and the first one again from the recent-file list, in
// both layouts of the file. The forms are filled through the document, since form windows do not exist yet; all
// else goes through keys typed into the program's own windows and dialogs, on the headless display.

#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/services/commdlg.h"
#include "returndata/zfsFormSet.h"
#include "shell/documentids.h"
#include "shell/shellconstants.h"
#include "shell/zafApp.h"
#include "shell/zafAppBase.h"
#include "shell/ztfFileIO.h"
#include "shell/ztfPassword.h"
#include "shell/ztfTaxDocument.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/shell/support/documentparts.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> DirectoryNames(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    return names;
}

class DocumentDesk : public testing::TestWithParam<zccStreamMode> {
protected:
    DocumentDesk() {
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        fs::copy(ShippedDirectory(), program.Path(), fs::copy_options::recursive);
        SetProgramDirectory(program.Path());
    }
    ~DocumentDesk() override {
        app.CloseAllDocuments();
        if (app.m_pMainWnd && IsWindow(app.m_pMainWnd->GetSafeHwnd()))
            app.m_pMainWnd->DestroyWindow();
        user.Settle();
        unsetenv("XDG_CONFIG_HOME");
    }

    ztfDocument* Document() const { return dynamic_cast<ztfDocument*>(app.GetActiveDocument()); }
    std::string Caption() const { return GetWindowText(app.m_pMainWnd->GetSafeHwnd()); }
    void Shot(const std::string& name) {
        user.Then([name] { KeepScreenshot(name + (GetParam() == zccStreamMode::Text ? "-text" : "")); });
    }

    TempDirectory config;
    TempDirectory program;
    TempDirectory returns;
    User user;
    zafApp app{DocumentParts()};
};

TEST_P(DocumentDesk, NewSaveAsCloseAndOpenFromTheRecentList) {
    ztfPassword::SetLimitsForNewPasswords(ztfPassword::DefaultLimits());
    ASSERT_TRUE(app.InitApplication() && app.InitInstance());
    // Accelerators and dialog keys, as the program's own message loop has them.
    user.SetPreTranslate([this](MSG& message) { return app.PreTranslateMessage(&message) != FALSE; });
    user.Settle();
    auto* fileIO = app.GetTargetList().Find<ztfFileIOBase>(ztfFileIO::kName);
    ASSERT_NE(fileIO, nullptr);
    fileIO->SetStreamMode(GetParam());

    ztfDocument* document = Document();
    ASSERT_NE(document, nullptr) << "the start makes a new return";
    zfsFormSet& formSet = *document->GetReturnData();
    zfsForm& main = AddForm(formSet, "EST1A");
    Enter(main, "NAME", "Müller");
    Enter(main, "VORNAME", "Jörg");
    Enter(AddForm(formSet, "N"), "NAME", "Jörg Müller");
    ASSERT_TRUE(document->QueryStore());

    // Ctrl+S on an untitled return asks for a name, then whether to protect it; no password here.
    const std::string path = FileNameToAnsi((returns.Path() / "Steuer 1996 Jörg Müller").string());
    user.Then([&] {
        EXPECT_EQ(GetWindowText(GetDlgItem(GetActiveWindow(), kFileNameEdit)), "KEINNAME.STE");
        user.Press('A', User::kCtrl);
        user.Type(path);
    });
    Shot("desk-save-as");
    user.Then([&] { user.Press(VK_RETURN); });
    Shot("desk-password-setup");
    user.Then([&] {
        EXPECT_EQ(GetWindowText(GetActiveWindow()), "Paßwort einrichten"_ansi);
        user.Press(VK_RETURN);
    });
    Shot("desk-not-protected");
    user.Then([&] { user.Press(VK_RETURN); });
    // The steps above run while the dialogs wait for the user.
    user.Press('S', User::kCtrl);
    user.Settle();
    const fs::path saved = returns.Path() / "Steuer 1996 Jörg Müller.ste";
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_FALSE(document->QueryStore());
    EXPECT_THAT(Caption(), testing::HasSubstr("Steuer 1996 Jörg Müller"_ansi));
    EXPECT_THAT(DirectoryNames(returns.Path()), testing::SizeIs(1));
    // What was saved, the values calculated before the save included.
    const std::string values = Describe(formSet);
    EXPECT_THAT(values, testing::HasSubstr("EST1A.VORNAME = Jörg\n"));
    EXPECT_THAT(values, testing::HasSubstr("N[1].NAME = Jörg Müller\n"));

    // A new return takes its place without a question, since nothing is unsaved.
    user.Press('N', User::kCtrl);
    user.Settle();
    ASSERT_NE(Document(), nullptr);
    EXPECT_NE(Document(), document);
    EXPECT_EQ(Document()->GetReturnData()->FormCount(), 0u);
    KeepScreenshot(std::string("desk-new-return") + (GetParam() == zccStreamMode::Text ? "-text" : ""));

    // The file menu lists the return; its first recent entry opens it.
    Shot("desk-recent-list");
    user.Then([&] { user.Press('1'); });
    user.Press('D', User::kAlt);
    user.Settle();
    ztfDocument* reopened = Document();
    ASSERT_NE(reopened, nullptr);
    // The text layout keeps what the user entered; what is calculated is calculated again after the load.
    const auto entered = [](const std::string& description) {
        if (GetParam() != zccStreamMode::Text)
            return description;
        std::string kept;
        std::istringstream lines(description);
        for (std::string line; std::getline(lines, line);)
            if (!line.ends_with(" calculated") && line.find(" = ") != std::string::npos)
                kept += line + "\n";
        return kept;
    };
    EXPECT_EQ(entered(Describe(*reopened->GetReturnData())), entered(values));
    EXPECT_FALSE(reopened->QueryStore());
    EXPECT_EQ(reopened->GetPathName().ToStdString(), FileNameToAnsi(saved.string()));
    KeepScreenshot(std::string("desk-reopened") + (GetParam() == zccStreamMode::Text ? "-text" : ""));
}

TEST_P(DocumentDesk, APasswordIsSetAtTheFirstSaveAskedForOnOpeningAndChanged) {
    ztfPassword::SetLimitsForNewPasswords(ztfPassword::DefaultLimits());
    ztfPassword::ForgetUnlocked();
    ASSERT_TRUE(app.InitApplication() && app.InitInstance());
    user.SetPreTranslate([this](MSG& message) { return app.PreTranslateMessage(&message) != FALSE; });
    user.Settle();
    app.GetTargetList().Find<ztfFileIOBase>(ztfFileIO::kName)->SetStreamMode(GetParam());
    Enter(AddForm(*Document()->GetReturnData(), "EST1A"), "NAME", "Geheim");
    const std::string path = FileNameToAnsi((returns.Path() / "geschützt").string());
    std::string message;
    const auto readMessage = [&] {
        message.clear();
        for (HWND child = GetWindow(GetActiveWindow(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            message += GetWindowText(child) + "|";
    };

    // Save As, and a password in both fields of the set-up dialog.
    user.Then([&] {
        user.Press('A', User::kCtrl);
        user.Type(path);
        user.Press(VK_RETURN);
    });
    user.Then([&] {
        user.Type("Sesam 96");
        user.Press(VK_TAB);
        user.Type("Sesam 96");
    });
    Shot("desk-password-typed");
    user.Then([&] { user.Press(VK_RETURN); });
    user.Then([&] {
        readMessage();
        user.Press(VK_RETURN);
    });
    user.Press('S', User::kCtrl);
    user.Settle();
    EXPECT_THAT(message, testing::HasSubstr("Ihr Paßwort wurde geändert."_ansi));
    const fs::path saved = returns.Path() / "geschützt.ste";
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(ReadWholeFile(saved).find("Sesam"), std::string::npos);

    // A new return, then the protected one from the recent list: a wrong password is refused, the right one opens.
    user.Press('N', User::kCtrl);
    user.Settle();
    ztfPassword::ForgetUnlocked();
    user.Then([&] { user.Press('1'); });
    user.Then([&] {
        EXPECT_EQ(GetWindowText(GetActiveWindow()), "Paßwort eingeben"_ansi);
        user.Type("sesam 96");
    });
    Shot("desk-password-enter");
    user.Then([&] { user.Press(VK_RETURN); });
    user.Then([&] {
        readMessage();
        user.Press(VK_RETURN);
    });
    user.Then([&] {
        user.Type("Sesam 96");
        user.Press(VK_RETURN);
    });
    user.Press('D', User::kAlt);
    user.Settle();
    EXPECT_THAT(message, testing::HasSubstr("Ungültiges Paßwort."_ansi));
    ASSERT_NE(Document(), nullptr);
    EXPECT_EQ(Document()->GetPathName().ToStdString(), FileNameToAnsi(saved.string()));
    EXPECT_TRUE(Document()->GetPasswordRecord()->Matches("Sesam 96"));

    // Changing it: the old one, then the new one twice; afterwards only the new one opens the file.
    user.Then([&] {
        user.Type("Sesam 96");
        user.Press(VK_TAB);
        user.Type("Neu");
        user.Press(VK_TAB);
        user.Type("Neu");
        user.Press(VK_RETURN);
    });
    user.Then([&] { user.Press(VK_RETURN); });
    SendCommandToMainWindow(kCmdChangePassword);
    user.Settle();
    EXPECT_TRUE(Document()->GetPasswordRecord()->Matches("Neu"));
    EXPECT_TRUE(Document()->QueryStore());
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, DocumentDesk, testing::Values(zccStreamMode::Binary, zccStreamMode::Text),
                         [](const auto& info) { return info.param == zccStreamMode::Text ? "Text" : "Binary"; });

} // namespace
