/*
 * Drives a numbered list box in a live modeless dialog and checks its numbering, wrapping, colours
 * and paging. The fixture compiles the dialog and menu from resource text, opens the dialog and
 * attaches the list to control 701. The tests that need entries then add them, let the simulated
 * user click or press keys, and read the outcome back from the control or from screen pixels.
 */
#include "platform/kernel/module.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"
#include "tests/support/files.h"
#include "tools/resc/compiler.h"
#include "uikit/zafDialog.h"
#include "uikit/zafOwnerDrawListBox.h"

#include <gmock/gmock.h>

namespace {

// The constructor's order matters: the resources must be in place before dialog 700 is created,
// and the dialog must exist before control 701 can be subclassed. The destructor body closes the
// window while m_list and m_user still exist, since members are destroyed only after it.
class Lists : public testing::Test {
protected:
    Lists() {
        SetProgramResources(resc::Compile(R"(#include "platform/win/constants.h"
            700 DIALOG 0, 0, 200, 100 STYLE WS_POPUP | WS_CAPTION | WS_VISIBLE CAPTION "Fehler" FONT 8, "MS Sans Serif"
            BEGIN
                LISTBOX 701, 4, 4, 190, 60, LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_WANTKEYBOARDINPUT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP
            END
            710 MENU BEGIN POPUP "Liste" BEGIN MENUITEM "&Gehe zu", 7100 END END)",
                                          "test.rc", SourcePath("")));
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
        m_dialog = new zafDialog(700);
        m_dialog->CreateModeless(&m_instance);
        EXPECT_TRUE(m_list.SubclassDlgItem(701, m_dialog));
    }
    ~Lists() override {
        if (m_instance)
            m_instance->DestroyWindow();
    }

    CWinApp m_app{"Taldor97"};
    User m_user;
    zafDialog* m_dialog = nullptr;
    zafDialog* m_instance = nullptr;
    zafNumberedListBox m_list{710, true};
};

TEST_F(Lists, NumbersAreCutToTheColumn) {
    EXPECT_EQ(zafNumberedListBox::NumberText(0), "1. ");
    EXPECT_EQ(zafNumberedListBox::NumberText(998), "999. ");
    // The index is zero-based, so 999 shows as 1000. Five characters are kept: "999. " fits whole,
    // while "1000. " would need six and loses its space.
    EXPECT_EQ(zafNumberedListBox::NumberText(999), "1000.");
}

TEST_F(Lists, TheFirstEntryDecidesTheModeForGood) {
    EXPECT_EQ(m_list.GetMode(), zafNumberedListBox::kUndecided);
    EXPECT_EQ(m_list.AddEntry("Das Feld Kinderfreibetrag fehlt.", 0), 0);
    EXPECT_EQ(m_list.GetMode(), zafNumberedListBox::kNumbers);
    EXPECT_GT(m_list.ColumnSize().cx, 0);
    // A different second argument no longer changes the mode; 8001 is merely kept as the item
    // data.
    EXPECT_EQ(m_list.AddEntry("Zweite", 8001), 1);
    EXPECT_EQ(m_list.GetMode(), zafNumberedListBox::kNumbers);
    EXPECT_EQ(m_list.GetItemData(1), 8001);
}

TEST_F(Lists, EntriesWrapAndTheSelectionIsInverted) {
    m_list.AddEntry("Kurz", 0);
    m_list.AddEntry(
        "Ein langer Hinweis, der in der Liste auf mehrere Zeilen umbrochen werden muss, weil er so lang ist.");
    m_list.AddEntry("Drei");
    EXPECT_GT(m_list.GetItemHeight(1), m_list.GetItemHeight(0));
    m_user.Click(ClientPoint(m_list.m_hWnd, 40, 3));
    EXPECT_EQ(m_list.GetCurSel(), 0);
    m_user.Settle();
    KeepScreenshot("numberedlist", m_dialog->m_hWnd);
    // Entry 0 is selected: white turned black; entry 2 is unselected, shaded rows are for odd entries only.
    CRect first, third;
    m_list.GetItemRect(0, &first);
    m_list.GetItemRect(2, &third);
    EXPECT_EQ(ScreenPixel(ClientPoint(m_list.m_hWnd, first.right - 30, first.top + 1)), RGB(0, 0, 0));
    EXPECT_EQ(ScreenPixel(ClientPoint(m_list.m_hWnd, third.right - 30, third.top + 1)), GetSysColor(COLOR_WINDOW));
    CRect second;
    m_list.GetItemRect(1, &second);
    EXPECT_EQ(ScreenPixel(ClientPoint(m_list.m_hWnd, second.right - 30, second.top + 1)), GetSysColor(COLOR_BTNFACE));
}

TEST_F(Lists, PageDownGoesByWhatFitsAndIsLeftAloneAtTheEnd) {
    for (int i = 0; i < 30; ++i)
        m_list.AddEntry(("Eintrag " + std::to_string(i + 1)).c_str());
    m_user.Click(ClientPoint(m_list.m_hWnd, 40, 3));
    const int height = m_list.GetItemHeight(0);
    CRect client;
    m_list.GetClientRect(&client);
    m_user.Press(VK_NEXT);
    const int page = m_list.GetCurSel();
    EXPECT_GT(page, 0);
    // The division rounds down, hence the one extra: 100 pixels with entries of 16 give 100 / 16 +
    // 1 = 7 as the upper limit.
    EXPECT_LE(page, client.Height() / height + 1);
    EXPECT_EQ(m_list.GetTopIndex(), page);
    m_list.SetCurSel(29);
    m_user.Press(VK_NEXT);
    EXPECT_EQ(m_list.GetCurSel(), 29);
}

TEST_F(Lists, ARightClickBesideTheEntriesOpensNoMenu) {
    m_list.AddEntry("Nur einer");
    EXPECT_EQ(m_list.ItemFromPoint({5, 50}), -1);
    EXPECT_EQ(m_list.ItemFromPoint({5, 3}), 0);
    m_user.RightClick(ClientPoint(m_list.m_hWnd, 5, 50));
    EXPECT_EQ(m_list.GetCurSel(), -1);
    // On an entry it selects the entry and opens the menu, which Esc closes.
    m_user.Then([&] { m_user.Press(VK_ESCAPE); });
    // The Esc is queued before this click because an open menu runs its own message loop and would
    // hold up the test.
    m_user.RightClick(ClientPoint(m_list.m_hWnd, 5, 3));
    EXPECT_EQ(m_list.GetCurSel(), 0);
}

} // namespace
