#include "import/zimImport.h"
#include "import/zimImportSourceDialog.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"

#include <gmock/gmock.h>

namespace {

class SourceDialog : public testing::Test {
protected:
    SourceDialog() { app.m_pszAppName = "Taldor97"; }

    static std::string Explanation(HWND dialog) {
        char text[512] = {};
        GetDlgItemText(dialog, zimImportSourceDialog::kExplanation, text, sizeof text);
        return AnsiToUtf8(text);
    }

    CWinApp app;
    User user;
};

TEST_F(SourceDialog, TheRadioButtonsSetTheModeAndTheKindOfFileIsRemembered) {
    uint16_t mode = zimImport::kModeChoice;
    HWND dialog = nullptr;
    user.Then([&] {
        dialog = GetActiveWindow();
        EXPECT_EQ(IsDlgButtonChecked(dialog, zimImportSourceDialog::kPennlow), 1u);
        EXPECT_THAT(Explanation(dialog), testing::StartsWith("Fiscalon wird EkSt-bezogene Buchungen"));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, zimImportSourceDialog::kFileKind)));
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, zimImportSourceDialog::kFileKind), CB_GETCOUNT, 0, 0), 2);
        user.Click(GetDlgItem(dialog, zimImportSourceDialog::kOtherPrograms));
    });
    user.Then([&] {
        EXPECT_EQ(mode, zimImport::kModeFile);
        EXPECT_THAT(Explanation(dialog), testing::StartsWith("Fiscalon wird EkSt-bezogene Informationen"));
        const HWND kinds = GetDlgItem(dialog, zimImportSourceDialog::kFileKind);
        EXPECT_TRUE(IsWindowEnabled(kinds));
        SetFocus(kinds);
        user.Press(VK_DOWN);
    });
    user.Then([&] { user.Press(VK_RETURN); });
    zimImportSourceDialog choice(mode, 0);
    EXPECT_EQ(choice.DoModal(), IDOK);
    EXPECT_EQ(choice.GetFileKind(), 1);
}

} // namespace
