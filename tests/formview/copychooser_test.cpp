// The copy chooser's dialog, as the user answers it: one page for each level of copies, the existing copies in a
// list, a new copy named in the edit box.

#include "formview/zfmChooseScheduleDialog.h"
#include "formview/zfsCopyRecord.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/formfixture.h"

namespace {

using Page = zfmChooseScheduleDialog;

std::string Text(HWND sheet, int id) {
    return AnsiToUtf8(GetWindowText(GetDlgItem(sheet, id)));
}

// The page is the sheet's active child; its controls have the ids of the templates.
HWND PageItem(HWND sheet, int id) {
    for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child))
            if (HWND item = GetDlgItem(child, id))
                return item;
    return nullptr;
}

std::string PageText(HWND sheet, int id) {
    return AnsiToUtf8(GetWindowText(PageItem(sheet, id)));
}

std::vector<std::string> Entries(HWND sheet) {
    std::vector<std::string> entries;
    const HWND list = PageItem(sheet, Page::kList);
    for (int i = 0; i < static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
        char text[256] = {};
        SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(AnsiToUtf8(text));
    }
    return entries;
}

bool Checked(HWND sheet, int id) {
    return SendMessage(PageItem(sheet, id), BM_GETCHECK, 0, 0) == 1;
}

class CopyChooserDialog : public FormFixture {
protected:
    CopyChooserDialog() {
        app.m_pszAppName = "Taldor97";
        Enter(house, "NAME", "Seeblick");
    }

    zfsForm* Run() {
        zfsForm* form = chooser.Run(status);
        ran = status;
        status = kStatusOk;
        return form;
    }

    CWinApp app;
    User user;
    zfsForm& house = AddForm(formSet, "HOUSE");
    zfsCopyRecord chooser;
    zccStatus ran = kStatusOk;
};

TEST_F(CopyChooserDialog, ASecondCopyIsNamedAndMadeOnItsPage) {
    ASSERT_EQ(chooser.FillForNewCopy(formSet, house, nullptr), kStatusOk);
    ASSERT_EQ(chooser.GetSteps().size(), 1u);
    user.Then([&] {
        const HWND sheet = GetActiveWindow();
        KeepScreenshot("copychooser-existing", sheet);
        EXPECT_EQ(AnsiToUtf8(GetWindowText(sheet)), "Auswahl: Haus");
        EXPECT_EQ(Entries(sheet), std::vector<std::string>{"Seeblick"});
        EXPECT_EQ(PageText(sheet, Page::kCounts), "1 Anlage oder Arbeitsblatt verwendet, 3 verbleiben");
        EXPECT_EQ(PageText(sheet, Page::kExistingText), "&Bestehende Anlage oder Arbeitsblatt öffnen:\n\nHaus");
        EXPECT_TRUE(Checked(sheet, Page::kExisting)) << "with a copy in the list, the list is offered first";
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, IDOK))) << "no copy is chosen yet";
        user.Press('N', User::kAlt);
    });
    user.Then([&] {
        const HWND sheet = GetActiveWindow();
        EXPECT_TRUE(Checked(sheet, Page::kNew));
        EXPECT_EQ(GetFocus(), PageItem(sheet, Page::kName));
        EXPECT_EQ(PageText(sheet, Page::kName), "<ohne Titel>");
        EXPECT_EQ(Text(sheet, IDOK), "Erstellen");
        user.Type("Waldrand");
        KeepScreenshot("copychooser-new", sheet);
        user.Press(VK_RETURN);
    });
    zfsForm* made = Run();
    EXPECT_EQ(ran, kStatusOk);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(PathOf(*made), "HOUSE[2]");
    EXPECT_EQ(Shown(*made, "NAME"), "Waldrand");
}

// "<ohne Titel>" in the edit only stands in for a title: a copy made with it keeps the default title that every new
// copy gets.
TEST_F(CopyChooserDialog, TheStandInTitleIsNotStored) {
    ASSERT_EQ(chooser.FillForNewCopy(formSet, house, nullptr), kStatusOk);
    user.Then([&] {
        user.Press('N', User::kAlt);
        user.Press(VK_RETURN);
    });
    zfsForm* made = Run();
    EXPECT_EQ(ran, kStatusOk);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(PathOf(*made), "HOUSE[2]");
    EXPECT_EQ(Shown(*made, "NAME"), "ohne Titel");
}

TEST_F(CopyChooserDialog, AnEmptyNameHoldsNextAndCancelMakesNothing) {
    ASSERT_EQ(chooser.FillForNewCopy(formSet, house, nullptr), kStatusOk);
    user.Then([&] {
        user.Press('N', User::kAlt);
        user.Press(VK_DELETE);
    });
    user.Then([&] {
        const HWND sheet = GetActiveWindow();
        EXPECT_EQ(PageText(sheet, Page::kName), "");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, IDOK))) << "a new copy needs a title";
        user.Press('B', User::kAlt);
    });
    user.Then([&] {
        const HWND sheet = GetActiveWindow();
        EXPECT_TRUE(Checked(sheet, Page::kExisting));
        EXPECT_EQ(GetFocus(), PageItem(sheet, Page::kList));
        user.Press(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), nullptr);
    EXPECT_EQ(ran, kStatusUserCancelled);
    EXPECT_EQ(formSet.FormCount(), 2u);
}

TEST_F(CopyChooserDialog, WithEveryCopyUsedOnlyTheExistingOnesAreOffered) {
    for (const char* name : {"Zwei", "Drei", "Vier"})
        Enter(AddForm(formSet, "HOUSE"), "NAME", name);
    ASSERT_EQ(chooser.FillForNewCopy(formSet, house, nullptr), kStatusOk);
    user.Then([&] {
        const HWND sheet = GetActiveWindow();
        EXPECT_EQ(PageText(sheet, Page::kCounts), "4 Anlage(n) oder Arbeitsblätter verwendet, 0 verbleiben");
        EXPECT_FALSE(IsWindowEnabled(PageItem(sheet, Page::kNew)));
        EXPECT_FALSE(IsWindowEnabled(PageItem(sheet, Page::kName)));
        user.Press('N', User::kAlt);
    });
    user.Then([&] {
        const HWND sheet = GetActiveWindow();
        EXPECT_TRUE(Checked(sheet, Page::kExisting)) << "Alt+N does nothing while a new copy cannot be made";
        EXPECT_EQ(Entries(sheet), (std::vector<std::string>{"Seeblick", "Zwei", "Drei", "Vier"}));
        user.Press(VK_DOWN);
        user.Press(VK_DOWN);
    });
    user.Then([&] {
        const HWND sheet = GetActiveWindow();
        EXPECT_EQ(Text(sheet, IDOK), "Auswählen");
        user.Press(VK_RETURN);
    });
    zfsForm* chosen = Run();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(Shown(*chosen, "NAME"), "Zwei");
    EXPECT_EQ(formSet.FormCount(), 5u);
}

TEST_F(CopyChooserDialog, AnAssociatedFormAsksForItsParentOnTheNextPage) {
    Enter(AddForm(formSet, "HOUSE"), "NAME", "Waldrand");
    ASSERT_EQ(chooser.AddCandidate(formSet, *formSet.FindFormDef("LOAN")), kStatusOk);
    ASSERT_EQ(chooser.GetSteps().size(), 2u);
    user.Then([&] {
        const HWND sheet = GetActiveWindow();
        EXPECT_EQ(AnsiToUtf8(GetWindowText(sheet)), "Auswahl: Darlehen");
        EXPECT_TRUE(Checked(sheet, Page::kNew)) << "no loan yet: a new one is offered";
        EXPECT_EQ(Entries(sheet), std::vector<std::string>{});
        EXPECT_EQ(Text(sheet, IDOK), "Erstellen >");
        user.Type("Bausparkasse");
        user.Press(VK_RETURN);
    });
    user.Then([&] {
        const HWND sheet = GetActiveWindow();
        KeepScreenshot("copychooser-parent", sheet);
        EXPECT_EQ(AnsiToUtf8(GetWindowText(sheet)), "Auswahl: Haus für Darlehen");
        EXPECT_EQ(PageText(sheet, Page::kExistingText),
                  "&Bestehende Anlage oder Arbeitsblatt wählen:\n\nHaus für Bausparkasse");
        EXPECT_EQ(Entries(sheet), (std::vector<std::string>{"Seeblick", "Waldrand"}));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet, 1002))) << "Back";
        user.Press(VK_DOWN);
    });
    user.Then([&] {
        const HWND sheet = GetActiveWindow();
        user.Press(VK_DOWN);
        EXPECT_EQ(Text(sheet, IDOK), "Auswählen");
        user.Click(GetDlgItem(sheet, IDOK));
    });
    zfsForm* loan = Run();
    ASSERT_NE(loan, nullptr);
    EXPECT_EQ(PathOf(*loan), "HOUSE[2]:LOAN[1]");
    EXPECT_EQ(Shown(*loan, "BANK"), "Bausparkasse");
}

TEST_F(CopyChooserDialog, AChooserWithNothingToAskShowsNoDialog) {
    ASSERT_EQ(chooser.AddCandidate(formSet, *formSet.FindFormDef("MAIN")), kStatusOk);
    ASSERT_TRUE(chooser.GetSteps().empty());
    EXPECT_EQ(Run(), &mainForm);
    EXPECT_EQ(ran, kStatusOk);
}

} // namespace
