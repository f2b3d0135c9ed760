// The dialogs of the link driver at the headless screen: the period and basis of a first link to the accounting
// program, typed as the message of a wrong date says, and the instructions that the user may turn off.

#include "import/zimLinkInstructionsDialog.h"
#include "import/zimLinkSetupDialog.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"
#include "tests/support/files.h"
#include "uikit/zafMessageBoxDialog.h"

#include <gmock/gmock.h>

namespace {

// Nine texts go through ReadDate. A year of two digits is taken into the 1900s, so 1.1.96 gives
// 1996. Slashes are refused even where day and month could not be confused, as in 01/01/95, and so
// are a day the month lacks (31.02.), a trailing character and a text without points.
TEST(LinkSetupDates, AreReadAsDayMonthAndYearWithPoints) {
    struct Case {
        const char* text;
        bool read;
        int day, month, year;
    };
    const Case cases[] = {
        {"15.04.1996", true, 15, 4, 1996}, {"1.1.96", true, 1, 1, 1996}, {"31.12.1996", true, 31, 12, 1996},
        {"12/31/95", false, 0, 0, 0},      {"01/01/95", false, 0, 0, 0}, {"31.02.1996", false, 0, 0, 0},
        {"15.04.1996x", false, 0, 0, 0},   {"", false, 0, 0, 0},         {"15041996", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        zccDate date;
        ASSERT_EQ(zimLinkSetupDialog::ReadDate(c.text, date), c.read) << c.text;
        // The zeros in the refused cases are mere filler; after a refusal the date is not looked
        // at.
        if (c.read) {
            EXPECT_EQ(std::tuple(date.Day(), date.Month(), date.Year()), std::tuple(c.day, c.month, c.year)) << c.text;
        }
    }
    zccDate date;
    ASSERT_TRUE(zimLinkSetupDialog::ReadDate("5.3.1996", date));
    // DateText pads day and month to two digits, so a text read and written again may differ from
    // what was typed.
    EXPECT_EQ(zimLinkSetupDialog::DateText(date), "05.03.1996");
}

class LinkDialogs : public testing::Test {
protected:
    LinkDialogs() {
        // The simulated user's messages pass through the application first, where MFC lets a
        // dialog take keys such as Return.
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
        // The application borrows the buffer of the profile string. The string is declared before
        // m_app and so outlives it, and the destructor takes the pointer back before either goes.
        m_app.m_pszProfileName = profile.c_str();
    }
    ~LinkDialogs() override { m_app.m_pszProfileName = nullptr; }

    // Clicks into the edit, selects what it holds and types over it.
    void Type(int control, const char* text) {
        // The control is looked up in the active window, so Type belongs in a step that runs while
        // the dialog is open.
        m_user.Click(::GetDlgItem(::GetActiveWindow(), control));
        m_user.Press(VK_END);
        // Shift+Home from the end selects the whole text, which the first typed character then
        // replaces.
        m_user.Press(VK_HOME, User::kShift);
        m_user.Type(text);
    }

    TempDirectory dir;
    std::string profile = dir.File("ZELDOR97.INI");
    CWinApp m_app;
    User m_user;
};

TEST_F(LinkDialogs, TheSetupDialogStaysOpenUntilBothDatesAreRead) {
    uint16_t basis = 0;
    std::string begin = "01.01.1996";
    std::string end = "31.12.1996";
    std::vector<std::string> told;
    std::string file;
    // The steps are queued before DoModal, which does not return until the dialog is closed. Their
    // order is the order of the windows: setup dialog, message box, setup dialog again.
    m_user.Then([&] {
        KeepScreenshot("bridgewell-setup", ::GetActiveWindow());
        file = GetWindowText(::GetDlgItem(::GetActiveWindow(), zimLinkSetupDialog::kFile));
        Type(zimLinkSetupDialog::kEnd, "12/31/96");
        // Return would accept the dialog, but 12/31/96 cannot be read, so a message box comes up
        // and the next step finds that as the active window.
        m_user.Press(VK_RETURN);
    });
    m_user.Then([&] {
        told.push_back(GetWindowText(::GetDlgItem(::GetActiveWindow(), zafMessageBoxDialog::kTextId)));
        m_user.Press(VK_RETURN);
    });
    m_user.Then([&] {
        Type(zimLinkSetupDialog::kEnd, "30.6.1996");
        m_user.Click(::GetDlgItem(::GetActiveWindow(), zimLinkSetupDialog::kAccrual));
    });
    m_user.Then([&] { m_user.Press(VK_RETURN); });
    zimLinkSetupDialog dialog(basis, end, begin, "/daten/firma.kxw");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    m_user.Settle();
    // The path was copied out during the first step, because the control is gone once DoModal has
    // returned.
    EXPECT_EQ(file, "Current Kontorix file: /daten/firma.kxw");
    // Exactly one message is expected, so the second Return met no complaint. The byte DF is the
    // sharp s in the Windows code page.
    EXPECT_THAT(told, testing::ElementsAre(testing::StartsWith("Datum mu\xDF als tt.mm.jjjj eingegeben werden.")));
    // The caller gets the text as typed, not the padded form 30.06.1996 that DateText would make
    // of it.
    EXPECT_EQ(end, "30.6.1996");
    EXPECT_EQ(begin, "01.01.1996");
    EXPECT_EQ(basis, 1);
}

TEST_F(LinkDialogs, TheTickedBoxTurnsTheInstructionsOff) {
    // The profile lies in a fresh temporary directory, so no earlier run can have turned the
    // instructions off.
    EXPECT_FALSE(zimLinkInstructionsDialog::AreSuppressed());
    m_user.Then([&] { m_user.Press(VK_RETURN); });
    {
        zimLinkInstructionsDialog dialog;
        EXPECT_EQ(dialog.DoModal(), 1);
    }
    m_user.Settle();
    EXPECT_FALSE(zimLinkInstructionsDialog::AreSuppressed()) << "OK alone changes nothing";
    // The second round ticks the box first and confirms in a step of its own; together with the
    // first round this shows that the tick, not the Return, makes the difference.
    m_user.Then([&] {
        KeepScreenshot("bridgewell-instructions", ::GetActiveWindow());
        m_user.Click(::GetDlgItem(::GetActiveWindow(), zimLinkInstructionsDialog::kDontShowAgain));
    });
    m_user.Then([&] { m_user.Press(VK_RETURN); });
    {
        zimLinkInstructionsDialog dialog;
        EXPECT_EQ(dialog.DoModal(), 1);
    }
    m_user.Settle();
    EXPECT_TRUE(zimLinkInstructionsDialog::AreSuppressed());
    // The choice is kept in the profile file, where it outlives the dialog object.
    EXPECT_THAT(ReadWholeFile(profile), testing::HasSubstr("NoInstructions=1"));
}

TEST_F(LinkDialogs, TheInstructionsOfVersionFiveCarryTheirNoteInRed) {
    int red = 0;
    // The pixels must be counted inside the step, while the window still exists; the sum leaves
    // through the captured variable.
    m_user.Then([&] {
        HWND note = ::GetDlgItem(::GetActiveWindow(), zimLinkInstructionsDialog::kNote);
        ASSERT_NE(note, nullptr);
        KeepScreenshot("bridgewell-instructions-5", ::GetActiveWindow());
        RECT area{};
        ::GetClientRect(note, &area);
        HDC dc = ::GetDC(note);
        // The loop reads the client area of the note alone, so red elsewhere in the dialog does
        // not count. A pixel must be pure red to be added.
        for (int y = 0; y < area.bottom; ++y)
            for (int x = 0; x < area.right; ++x)
                red += ::GetPixel(dc, x, y) == RGB(255, 0, 0);
        ::ReleaseDC(note, dc);
        EXPECT_NE(::GetDlgItem(::GetActiveWindow(), zimLinkInstructionsDialog::kHelp), nullptr);
        m_user.Press(VK_RETURN);
    });
    zimLinkInstructionsDialog dialog(zimLinkInstructionsDialog::kVersion5Template);
    EXPECT_EQ(dialog.DoModal(), 1);
    m_user.Settle();
    EXPECT_GT(red, 100) << "the note is drawn in red";
}

} // namespace
