#include "import/importconstants.h"
#include "import/zimImportConfirmDialog.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"

#include <gmock/gmock.h>

namespace {

class ConfirmDialog : public testing::Test {
protected:
    ConfirmDialog() { app.m_pszAppName = "Taldor97"; }

    CWinApp app;
    User user;
};

TEST_F(ConfirmDialog, NamesTheFileAndEndsByTheButton) {
    const struct {
        UINT key;
        int result;
    } cases[] = {{VK_RETURN, IDOK}, {VK_ESCAPE, IDCANCEL}};
    for (const auto& c : cases) {
        user.Then([&] {
            char name[64] = {};
            GetDlgItemText(GetActiveWindow(), zimResource::kConfirmName, name, sizeof name);
            EXPECT_STREQ(name, "Finanzen 1996.pen");
            user.Press(c.key);
        });
        zimImportConfirmDialog dialog("/home/anna/Finanzen 1996.pen");
        EXPECT_EQ(dialog.DoModal(), c.result);
    }
}

TEST_F(ConfirmDialog, AndereTellsWhereAnotherFileIsChosen) {
    HWND confirm = nullptr;
    user.Then([&] {
        confirm = GetActiveWindow();
        user.Click(GetDlgItem(confirm, zimImportConfirmDialog::kOther));
    });
    user.Then([&] {
        EXPECT_NE(GetActiveWindow(), confirm) << "a message stands over the dialog";
        char caption[64] = {};
        GetWindowText(GetActiveWindow(), caption, sizeof caption);
        EXPECT_STREQ(caption, "Pennlow Import");
        user.Press(VK_RETURN);
    });
    zimImportConfirmDialog dialog("x.pen");
    EXPECT_EQ(dialog.DoModal(), zimImportConfirmDialog::kOther);
}

} // namespace
