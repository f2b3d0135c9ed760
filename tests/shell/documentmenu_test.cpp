// Which menu the main frame shows: the program's own while no return is open, the return's while one is.

#include "platform/kernel/module.h"
#include "shell/documentids.h"
#include "shell/shellconstants.h"
#include "shell/zafApp.h"
#include "shell/zafAppBase.h"
#include "shell/ztfFileIO.h"
#include "shell/ztfTaxDocument.h"
#include "tests/platform/win/support/user.h"
#include "tests/shell/support/documentparts.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace fs = std::filesystem;

namespace {

// The texts of the menu bar's items.
std::vector<std::string> MenuBar(HWND frame) {
    std::vector<std::string> items;
    const HMENU menu = GetMenu(frame);
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        char text[80] = {};
        GetMenuString(menu, i, text, sizeof text, MF_BYPOSITION);
        items.emplace_back(text);
    }
    return items;
}

class DocumentMenu : public testing::Test {
protected:
    DocumentMenu() {
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        fs::copy(ShippedDirectory(), program.Path(), fs::copy_options::recursive);
        SetProgramDirectory(program.Path());
    }
    ~DocumentMenu() override {
        app.CloseAllDocuments();
        if (app.m_pMainWnd && IsWindow(app.m_pMainWnd->GetSafeHwnd()))
            app.m_pMainWnd->DestroyWindow();
        user.Settle();
        unsetenv("XDG_CONFIG_HOME");
    }
    HWND Frame() const { return app.m_pMainWnd->GetSafeHwnd(); }

    TempDirectory config;
    TempDirectory program;
    User user;
    zafApp app{DocumentParts()};
};

TEST_F(DocumentMenu, TheReturnsMenuShowsWhileAReturnIsOpenAndTheOwnMenuAfterTheLastCloses) {
    ASSERT_TRUE(app.InitApplication() && app.InitInstance());
    user.SetPreTranslate([this](MSG& message) { return app.PreTranslateMessage(&message) != FALSE; });
    user.Settle();
    const auto returnMenu =
        testing::ElementsAre("&Datei", "&Bearbeiten", "F&ormulare", "&Wegmarin", "Wer&kzeuge", "&Fenster", "&Hilfe");
    const auto ownMenu = testing::ElementsAre("&Datei", "&Hilfe");
    ASSERT_NE(app.GetActiveDocument(), nullptr) << "the start makes a new return";
    EXPECT_THAT(MenuBar(Frame()), returnMenu);

    // A new return in place of the first keeps the return's menu.
    zafDocTarget* first = app.GetActiveDocument();
    user.Press('N', User::kCtrl);
    user.Settle();
    ASSERT_NE(app.GetActiveDocument(), nullptr);
    EXPECT_NE(app.GetActiveDocument(), first);
    EXPECT_THAT(MenuBar(Frame()), returnMenu);

    // Closing the last return brings the program's own menu back; the next new return takes the return's again.
    SendCommandToMainWindow(kCmdCloseReturn);
    user.Settle();
    EXPECT_EQ(app.GetActiveDocument(), nullptr);
    EXPECT_THAT(MenuBar(Frame()), ownMenu);
    SendCommandToMainWindow(kCmdNewReturn);
    user.Settle();
    EXPECT_THAT(MenuBar(Frame()), returnMenu);
}

} // namespace
