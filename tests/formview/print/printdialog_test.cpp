// The print dialog as the user meets it: what it offers for the active form, and what "Drucken" writes back.

#include "formview/print/zflFormSelectDialog.h"
#include "formview/print/zflPrintDialog.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsFormSet.h"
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

TEST_F(PrintDialog, TheActiveFormIsOfferedOnItsPaperAndTheChoicesAreWrittenBack) {
    settings.currentForm = &sheet->Form("EST1A");
    zflPrintDialog dialog(12003, settings);
    user.Then([&] {
        KeepScreenshot("print-dialog", FindWindow(nullptr, "Druck"));
        EXPECT_EQ(IsDlgButtonChecked(FindWindow(nullptr, "Druck"), 12008), 1u);
        EXPECT_EQ(TextOf(12008).rfind("ESt 1 A...", 0), 0u) << TextOf(12008);
        EXPECT_TRUE(IsWindowEnabled(Item(12025))) << "the Mantelbogen's pages go into the official form";
        EXPECT_EQ(IsDlgButtonChecked(FindWindow(nullptr, "Druck"), 12025), 1u);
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

namespace {

TEST(FormSelection, MarksTheChosenFormsForPrinting) {
    CWinApp app{"Taldor97"};
    TestProgram program;
    program.Install(R"(set S { lead_form HAUPT; display_name "Federal" }
form HAUPT main { title "Übersicht"; field NAME text }
form MIETE attachment { title "Mieteinnahmen"; copies 4; field __POR__ integer; field RENT integer }
form ZINS attachment { title "Zinsen"; copies 4; field __POR__ integer })");
    std::optional<ScriptedReturn> sheet(std::in_place, program);
    User user;
    zfsForm& wages = sheet->Form("MIETE[1]");
    sheet->Form("HAUPT");
    ScriptedReturn::Store(wages, zccNameKey("__POR__"), 0, "1");
    ScriptedReturn::Store(sheet->Form("ZINS[1]"), zccNameKey("__POR__"), 0, "1");
    zflFormSelectDialog dialog(12001, sheet->FormSet());
    std::vector<std::string> rows;
    user.Then([&] {
        HWND window = FindWindow(nullptr, "Bitte Formular(e) für den Druck auswählen"_ansi);
        ASSERT_NE(window, nullptr);
        KeepScreenshot("form-selection", window);
        HWND list = GetDlgItem(window, 12000);
        for (int row = 0; row < static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0)); ++row) {
            char text[256] = {};
            SendMessage(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
            rows.push_back(text);
            if (reinterpret_cast<zfsForm*>(SendMessage(list, LB_GETITEMDATA, row, 0)) == &wages)
                SendMessage(list, LB_SETSEL, TRUE, row);
        }
        user.Press(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(rows, (std::vector<std::string>{"Mieteinnahmen (ohne Titel)", "Zinsen (ohne Titel)"}));
    for (zfsForm* form : sheet->FormSet().GetForms())
        EXPECT_EQ((form->GetState() & kStatePrintMark) != 0, form == &wages) << form->GetNameKey().ToText();
}

} // namespace
