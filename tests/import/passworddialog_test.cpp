#include "import/importconstants.h"
#include "import/zimImportPasswordDialog.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"

#include <gmock/gmock.h>

namespace {

class PasswordDialog : public testing::Test {
protected:
    PasswordDialog() { app.m_pszAppName = "Taldor97"; }

    CWinApp app;
    User user;
    std::string password = "alt";
};

TEST_F(PasswordDialog, TheEditHidesWhatIsTypedAndTakesSixteenCharacters) {
    user.Then([&] {
        const HWND dialog = GetActiveWindow();
        const HWND edit = GetDlgItem(dialog, zimResource::kPasswordEdit);
        EXPECT_NE(GetWindowLong(edit, GWL_STYLE) & ES_PASSWORD, 0) << "the password is not shown";
        char name[64] = {};
        GetDlgItemText(dialog, zimResource::kPasswordName, name, sizeof name);
        EXPECT_STREQ(name, "Finanzen 1996.pen");
        EXPECT_TRUE(password.empty()) << "the buffer is emptied first";
        user.Type("abcdefghijklmnopqrst");
    });
    user.Then([&] {
        const HWND edit = GetDlgItem(GetActiveWindow(), zimResource::kPasswordEdit);
        EXPECT_EQ(GetWindowTextLength(edit), zimResource::kMaxPasswordLength)
            << "the characters beyond the password's length never reach the edit";
        user.Press(VK_RETURN);
    });
    zimImportPasswordDialog dialog("/home/anna/Finanzen 1996.pen", password);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(password, "abcdefghijklmnop");
}

TEST_F(PasswordDialog, AbbrechenEndsWithNothing) {
    user.Then([&] {
        user.Type("geheim");
        user.Press(VK_ESCAPE);
    });
    zimImportPasswordDialog dialog("x.pen", password);
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_TRUE(password.empty());
}

} // namespace
