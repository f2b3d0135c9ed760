// "Meine Steuerdaten": the values the user entered, where they stand and where they came from, and the way to them.

#include "import/zimImportReviewWindow.h"
#include "interview/znvEntry.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsFieldCell.h"
#include "shell/documentids.h"
#include "tests/formview/formcommandhost.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/formfixture.h"

namespace {

std::vector<std::string> Lines(HWND dialog) {
    return ListBoxLines(dialog, znvMyTaxDataDlg::kList);
}

POINT ItemPoint(HWND dialog, int index) {
    return ListItemPoint(dialog, znvMyTaxDataDlg::kList, index);
}

class MyTaxData : public FormFixture {
protected:
    MyTaxData() {
        app.m_pszAppName = "Taldor97";
        Enter(mainForm, "NAME", "Otto & Co");
        Enter(mainForm, "COST", "120", 0, kCellImported);
        Enter(mainForm, "RESULT", "5", 0, kCellCalculated);             // calculated: not the user's
        Enter(mainForm, "TOLL", "7", 0, kCellItemized);                 // the sum of an itemization
        Enter(mainForm, "UP", "9", 0, kCellCalculated | kCellItemized); // overridden by the user
        Enter(AddItemization(mainForm, "FARE", 2), "BETRAG", "12", 1);  // itemizations are not listed
        Enter(AddChild(house, "HELPER"), "VALUE", "3");                 // nor hidden worksheets
        Enter(house, "RENT", "500");
    }

    CWinApp app;
    User user;
    zfsForm& house = AddForm(formSet, "HOUSE");
    RecordingFormHost host{formSet};
    znvEntry entry{host};
};

TEST_F(MyTaxData, TheUsersValuesWithTheirFormsFieldsAndSources) {
    user.Then([&] {
        const HWND dialog = GetActiveWindow();
        KeepScreenshot("mytaxdata", dialog);
        // The form and the field, the value as shown, and the source; "&" doubled for the list.
        EXPECT_EQ(Lines(dialog), (std::vector<std::string>{
                                     "Haus (ohne Titel), Name  :  ohne Titel  @",
                                     "Haus (ohne Titel), Miete  :  500,00  @", "Mantelbogen, Name  :  Otto && Co  @",
                                     "Mantelbogen, Kosten  :  120,00  @Import", "Mantelbogen, Up  :  9  @"}));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, znvMyTaxDataDlg::kGoTo))) << "nothing is selected";
        user.Press(VK_ESCAPE);
    });
    RunCommand(entry, kCmdMyTaxData);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(MyTaxData, ALineOpensItsFormAtItsField) {
    host.current = &mainForm;
    mainForm.SetCursor(FieldOf(mainForm, "COST"), 0);
    user.Then([&] {
        const HWND dialog = GetActiveWindow();
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, znvMyTaxDataDlg::kList), LB_GETCURSEL, 0, 0), 3)
            << "the current field's line";
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, znvMyTaxDataDlg::kGoTo)));
        user.DoubleClick(ItemPoint(dialog, 1));
    });
    RunCommand(entry, kCmdMyTaxData);
    EXPECT_THAT(host.events, testing::ElementsAre("open HOUSE[1] " + std::to_string(FieldOf(house, "RENT")) + " 0"));
}

} // namespace
