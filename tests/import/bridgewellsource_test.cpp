// The source choice on its second template, which offers the link feature (mode 2) in place of the finance program.

#include "import/zimImport.h"
#include "import/zimImportSourceDialog.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"

#include <gmock/gmock.h>

namespace {

class BridgewellSource : public testing::Test {
protected:
    BridgewellSource() { app.m_pszAppName = "Taldor97"; }

    static std::string Text(HWND dialog, int id) { return GetWindowText(GetDlgItem(dialog, id)); }

    CWinApp app;
    User user;
};

TEST_F(BridgewellSource, TheLinkFeatureIsTheFirstChoiceAndItsVariantNamesThePrograms) {
    struct Case {
        uint16_t variant;
        const char* button;
        const char* explanation;
    };
    const Case cases[] = {
        {0, "&Bridgewell Import (Pennlow 4.0 or later)",
         "Halvane will import tax-related transactions from your "
         "Kontorix data."},
        {1, "&Bridgewell Import (Kontorix 3.0 or later)",
         "Halvane will import tax-related transactions from your "
         "Kontorix data."},
        {2, "&Bridgewell Import (Pennlow\\Kontorix)",
         "Halvane will import tax-related transactions from your "
         "Pennlow\\Kontorix data."},
    };
    for (const Case& c : cases) {
        uint16_t mode = zimImport::kModeChoice;
        std::vector<std::string> seen;
        user.Then([&] {
            HWND dialog = GetActiveWindow();
            if (c.variant == 2)
                KeepScreenshot("bridgewell-source", dialog);
            EXPECT_EQ(IsDlgButtonChecked(dialog, zimImportSourceDialog::kBridgewell), 1u) << c.variant;
            EXPECT_EQ(mode, zimImportSourceDialog::kModeBridgewell);
            EXPECT_EQ(Text(dialog, zimImportSourceDialog::kBridgewell), c.button);
            EXPECT_THAT(Text(dialog, zimImportSourceDialog::kExplanation), testing::StartsWith(c.explanation));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, zimImportSourceDialog::kFileKind)));
            user.Click(GetDlgItem(dialog, zimImportSourceDialog::kOtherPrograms));
        });
        user.Then([&] {
            HWND dialog = GetActiveWindow();
            EXPECT_EQ(mode, zimImport::kModeFile);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, zimImportSourceDialog::kFileKind)));
            user.Click(GetDlgItem(dialog, zimImportSourceDialog::kBridgewell));
        });
        user.Then([&] {
            EXPECT_EQ(mode, zimImportSourceDialog::kModeBridgewell);
            user.Press(VK_RETURN);
        });
        zimImportSourceDialog dialog(mode, 0, c.variant);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        user.Settle();
        EXPECT_EQ(mode, zimImportSourceDialog::kModeBridgewell);
    }
}

} // namespace
