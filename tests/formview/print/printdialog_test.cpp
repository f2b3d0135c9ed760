// The print dialog as the user meets it: what it offers for the active form, and what "Drucken" writes back.

#include "formview/print/zflPrintDialog.h"
#include "platform/mfc/winapp.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/platform/win/support/user.h"

#include <gtest/gtest.h>

namespace {

class PrintDialog : public testing::Test {
protected:
    PrintDialog() {
        program.InstallShipped();
        sheet.emplace(program);
    }
    ~PrintDialog() override { app.m_pMainWnd = nullptr; }

    HWND Item(UINT id) const { return GetDlgItem(FindWindow(nullptr, "Druck"), static_cast<int>(id)); }
    std::string TextOf(UINT id) const {
        char text[256] = {};
        GetWindowText(Item(id), text, sizeof text);
        return text;
    }

    CWinApp app{"Taldor97"};
    TestProgram program;
    std::optional<ScriptedReturn> sheet;
    User user;
    zflPrintSettingsRecord settings;
};

TEST_F(PrintDialog, TheActiveFormIsOfferedOnBlankPaperAndTheChoicesAreWrittenBack) {
    settings.currentForm = &sheet->Form("EST1A");
    zflPrintDialog dialog(12003, settings);
    user.Then([&] {
        KeepScreenshot("print-dialog", FindWindow(nullptr, "Druck"));
        EXPECT_EQ(IsDlgButtonChecked(FindWindow(nullptr, "Druck"), 12008), 1u);
        EXPECT_EQ(TextOf(12008).rfind("ESt 1 A...", 0), 0u) << TextOf(12008);
        EXPECT_FALSE(IsWindowEnabled(Item(12025))) << "the Mantelbogen has no official pages";
        EXPECT_FALSE(IsWindowEnabled(Item(12016)));
        user.Click(Item(12006));
    });
    user.Then([&] {
        EXPECT_TRUE(IsWindowEnabled(Item(12016)));
        EXPECT_TRUE(IsWindowEnabled(Item(12025)));
        user.Click(Item(12017));
        user.Click(Item(12016));
    });
    user.Then([&] { user.Press(VK_RETURN); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(settings.selectionMode, kSelectRecords);
    EXPECT_EQ(settings.printWorksheets, 1);
    EXPECT_EQ(settings.printItemizations, 0);
    EXPECT_EQ(settings.officialForms, 0);
    EXPECT_EQ(settings.frontToBack, 1);
    EXPECT_EQ(settings.copies, 1);
}

TEST_F(PrintDialog, WithoutAnActiveFormItsChoiceIsOffAndFilingKeepsItemizationsOnly) {
    settings.printWorksheets = 1;
    settings.printItemizations = 0;
    zflPrintDialog dialog(12003, settings);
    user.Then([&] {
        EXPECT_FALSE(IsWindowEnabled(Item(12008)));
        EXPECT_NE(TextOf(12008).find("Kein aktives Formular"), std::string::npos);
        EXPECT_EQ(IsDlgButtonChecked(FindWindow(nullptr, "Druck"), 12006), 1u);
        user.Click(Item(12003));
    });
    user.Then([&] {
        EXPECT_EQ(IsDlgButtonChecked(FindWindow(nullptr, "Druck"), 12025), 1u);
        user.Press(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(settings.selectionMode, kSelectFiling);
    EXPECT_EQ(settings.printItemizations, 1);
    EXPECT_EQ(settings.printWorksheets, 0);
    EXPECT_EQ(settings.officialForms, 1);
}

TEST_F(PrintDialog, CancelWritesNothing) {
    settings.currentForm = &sheet->Form("EST1A");
    zflPrintDialog dialog(12003, settings);
    user.Then([&] {
        user.Click(Item(12006));
        user.Press(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(settings.selectionMode, kSelectActiveForm);
    EXPECT_EQ(settings.printItemizations, 1);
}

} // namespace
