// The activity-type page on its step sheet, as the user answers it: the types in a list, a full type refused.

#include "formview/zfmChooseScheduleDialog.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsChooserStep.h"
#include "returndata/zfsCopyChooser.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/support/testreturn.h"
#include "usreturn/zusActivityTypePage.h"

#include <gmock/gmock.h>

namespace {

// SHOP allows two copies, which the test of a full type uses up, and its title_field puts the name
// entered into the title, as in "Business (Bakery)". The list shows these types as Farm, Home
// office, Business, so the indexes 0, 1 and 2 in the tests stand for them in that order, not in
// the order of this script.
constexpr std::string_view kActivities = R"(
    set DEMO
    form MAIN main { field NAME text }
    form SHOP attachment { outline 10 group "Firms"; title "Business"; copies 2; title_field NAME; field NAME text }
    form FARM attachment { outline 10 group "Firms"; title "Farm"; copies 0; title_field NAME; field NAME text }
    form HOME main { outline 10 group "Firms"; title "Home office"; field NAME text }
)";
constexpr UINT kTemplate = 11311;

// The page is the sheet's visible child.
HWND PageItem(HWND sheet, int id) {
    // Hidden children are passed over, because two pages of one sheet can carry the same control
    // ids. Buttons such as IDOK belong to the sheet itself and are fetched from it directly. The
    // result is null when no visible page has the item.
    for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child))
            if (HWND item = GetDlgItem(child, id))
                return item;
    return nullptr;
}

std::vector<std::string> Entries(HWND sheet) {
    std::vector<std::string> entries;
    const HWND list = PageItem(sheet, zusActivityTypePage::kList);
    // The cast matters on failure: LB_ERR is -1, so the loop ends at once and the result is empty.
    for (int i = 0; i < static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
        // LB_GETTEXT takes no buffer size, so an entry has to stay below 256 characters.
        char text[256] = {};
        SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(AnsiToUtf8(text));
    }
    return entries;
}

std::string Text(HWND window) {
    return AnsiToUtf8(GetWindowText(window));
}

class ActivityTypePageTest : public testing::Test {
protected:
    // Leaves one SHOP copy named Bakery and a chooser with two steps, the activity type first and
    // the form it is to belong to second. The application name is set because the message box of a
    // refusal carries it as its title.
    ActivityTypePageTest() {
        app.m_pszAppName = "Taldor97";
        AddForm(formSet, "MAIN");
        Enter(shop, "NAME", "Bakery");
        EXPECT_EQ(chooser.FillForNewCopy(formSet, shop, env.environment.GetFormIndex()), kStatusOk);
        EXPECT_EQ(chooser.GetSteps().size(), 2u);
    }

    zfsChooserStep& Entry() { return *chooser.GetSteps()[0]; }

    // DoModal returns only when the sheet is closed. A test therefore queues its user steps before
    // this call, and one of them has to close the sheet.
    int Show() {
        zfmChooseFormSheet sheet;
        zusActivityTypePage page(sheet, chooser, Entry(), kTemplate);
        sheet.AddPage(&page);
        return sheet.DoModal();
    }

    // The order of these members matters, as they are initialised from top to bottom: formSet
    // comes out of env, and shop is added to formSet.
    TestEnvironment env{kActivities};
    zfsFormSet& formSet = env.NewReturn();
    zfsForm& shop = AddForm(formSet, "SHOP");
    zfsCopyChooser chooser;
    CWinApp app;
    User user;
};

TEST_F(ActivityTypePageTest, WithoutAParentTheTypesAreListedAndOneIsChosen) {
    user.Then([&] {
        const HWND sheet = GetActiveWindow();
        KeepScreenshot("activitytype", sheet);
        EXPECT_EQ(Text(sheet), "Activity Type");
        EXPECT_EQ(Text(PageItem(sheet, zusActivityTypePage::kPrompt)), "Select the type of activity");
        EXPECT_EQ(Entries(sheet), (std::vector<std::string>{"Farm", "Home office", "Business"}));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, IDOK))) << "no type is chosen yet";
        EXPECT_EQ(GetFocus(), PageItem(sheet, zusActivityTypePage::kList));
        // Nothing is selected yet, so the key goes to the first entry. Its effect is checked in
        // the next step, after the sheet has handled the key.
        user.Press(VK_DOWN);
    });
    user.Then([&] {
        const HWND sheet = GetActiveWindow();
        EXPECT_EQ(Entry().GetSelectedType(), 0u);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet, IDOK)));
        EXPECT_EQ(Text(GetDlgItem(sheet, IDOK)), "Auswählen >") << "the copy is chosen on the next step";
        user.Press(VK_ESCAPE);
    });
    Show();
}

TEST_F(ActivityTypePageTest, AFullTypeIsRefusedAndStaysUnchosen) {
    // The fixture has already added one SHOP, so this second one reaches the limit of 2.
    AddForm(formSet, "SHOP"); // both copies of the business are made
    // Goes to the last entry, Business, which is the full one.
    user.Then([&] { user.Press(VK_END); });
    user.Then([&] {
        // The message box of the refusal.
        EXPECT_EQ(Text(GetActiveWindow()), "Taldor97");
        KeepScreenshot("activitytype-full", GetActiveWindow());
        user.Press(VK_RETURN);
    });
    user.Then([&] {
        const HWND sheet = GetActiveWindow();
        // The refusal has to undo the choice in three places: the step's selected type, the
        // selection in the list and the state of the button.
        EXPECT_EQ(Entry().GetSelectedType(), std::nullopt);
        EXPECT_EQ(SendMessage(PageItem(sheet, zusActivityTypePage::kList), LB_GETCURSEL, 0, 0), LB_ERR);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, IDOK)));
        user.Press(VK_ESCAPE);
    });
    Show();
}

TEST_F(ActivityTypePageTest, WithAParentItsNameIsInCaptionAndPrompt) {
    // Both choices are made before the sheet opens, so the page has to take caption, prompt and
    // selection from the chooser's steps. Business can be chosen here, since only one of its two
    // copies exists.
    chooser.GetSteps()[1]->SetSelectedForm(&shop);
    Entry().SetSelectedType(2);
    user.Then([&] {
        const HWND sheet = GetActiveWindow();
        EXPECT_EQ(Text(sheet), "Activity Type - Business (Bakery)");
        EXPECT_EQ(Text(PageItem(sheet, zusActivityTypePage::kPrompt)),
                  "Select the type of activity to associate with Business (Bakery)");
        EXPECT_EQ(SendMessage(PageItem(sheet, zusActivityTypePage::kList), LB_GETCURSEL, 0, 0), 2)
            << "the chosen type is selected";
        EXPECT_EQ(Text(GetDlgItem(sheet, IDOK)), "Auswählen >");
        // Moves from Business to Home office, a main form, which needs no parent; the arrow on the
        // button goes away with the second step.
        user.Press(VK_UP);
    });
    user.Then([&] {
        const HWND sheet = GetActiveWindow();
        EXPECT_EQ(Entry().GetSelectedType(), 1u);
        EXPECT_EQ(Text(GetDlgItem(sheet, IDOK)), "Auswählen") << "a main form is the last step";
        user.Press(VK_ESCAPE);
    });
    Show();
}

TEST_F(ActivityTypePageTest, ASecondActivationAddsNoItems) {
    zfmChooseFormSheet sheet;
    zusActivityTypePage first(sheet, chooser, Entry(), kTemplate);
    // Both pages work on the same step, so moving between them activates a page again without
    // changing the data. A page that filled its list on every activation would show 6 entries
    // after the return instead of 3.
    zusActivityTypePage second(sheet, chooser, *chooser.GetSteps()[0], kTemplate);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    user.Then([&] {
        const HWND window = GetActiveWindow();
        EXPECT_EQ(Entries(window).size(), 3u);
        user.Press(VK_DOWN); // a type, so that Next leads on
    });
    // Return presses the default button, which leads to the second page now that a type is chosen.
    user.Then([&] { user.Press(VK_RETURN); });
    user.Then([&] {
        const HWND window = GetActiveWindow();
        user.Press('B', User::kAlt);
        EXPECT_EQ(Entries(window).size(), 3u);
    });
    user.Then([&] {
        EXPECT_EQ(Entries(GetActiveWindow()).size(), 3u) << "back on the first page, its list is as it was";
        user.Press(VK_ESCAPE);
    });
    // Run directly, because Show builds a sheet with a single page.
    sheet.DoModal();
}

} // namespace
