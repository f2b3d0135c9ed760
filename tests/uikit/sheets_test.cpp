/*
 * Runs zafStepSheet and zafWizardSheet through their windows, with the keys and clicks of a
 * simulated user. The fixture compiles the kit's resources and three page templates into the
 * program's resources, and each test adds pages to a sheet and opens it. A modal test queues its
 * steps with m_user.Then before it calls DoModal, since that call does not return until the sheet
 * closes; the steps look at the sheet and finally end it. The modeless tests act on the window
 * straight after CreateModeless.
 */
#include "platform/kernel/module.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"
#include "tests/support/files.h"
#include "tools/resc/compiler.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafWizardSheet.h"

#include <gmock/gmock.h>

namespace {

// Counts the idle notices that reach the page, so that a test can see the sheet passing them on.
class Page : public zafPropertyPage {
public:
    using zafPropertyPage::zafPropertyPage;
    int idles = 0;
    void OnDialogIdle() override { ++idles; }
};

class Sheets : public testing::Test {
protected:
    // The pages are members and so are built before this body runs. Their templates 601 to 603 are
    // in place only from here on, before a test adds a page to a sheet.
    Sheets() {
        // The kit's own strings, and three pages.
        SetProgramResources(resc::Compile(R"(#include "platform/win/constants.h"
            #include "resources/program/uikit.rc"
            601 DIALOG 0, 0, 180, 70 STYLE WS_CHILD CAPTION "Schritt 1: Name" FONT 8, "MS Sans Serif"
            BEGIN
                LTEXT "&Name", -1, 6, 8, 30, 8
                EDITTEXT 100, 40, 6, 100, 12, WS_TABSTOP
            END
            602 DIALOG 0, 0, 180, 70 STYLE WS_CHILD CAPTION "Schritt 2: Anschrift" FONT 8, "MS Sans Serif"
            BEGIN
                EDITTEXT 101, 40, 6, 100, 12, WS_TABSTOP
            END
            603 DIALOG 0, 0, 180, 70 STYLE WS_CHILD CAPTION "Schritt 3: Fertig" FONT 8, "MS Sans Serif"
            BEGIN
                AUTOCHECKBOX "&Speichern", 102, 6, 8, 80, 12, WS_TABSTOP
            END)",
                                          "test.rc", SourcePath("")));
        // In MFC, Tab, Return and Escape get their dialog meaning in PreTranslateMessage, so the
        // user's messages must pass through the application first.
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
    }

    std::string Text(HWND sheet, int id) const { return std::string(GetWindowText(GetDlgItem(sheet, id))); }

    CWinApp m_app{"Taldor97"};
    User m_user;
    // Held by the fixture so that the pages outlive a sheet that is a local of a test.
    Page m_first{601}, m_second{602}, m_third{603};
};

TEST_F(Sheets, AWizardStepsBackAndNextAndFinishes) {
    zafStepSheet wizard(0);
    wizard.AddPage(&m_first);
    wizard.AddPage(&m_second);
    wizard.AddPage(&m_third);
    HWND sheet = nullptr;
    // The steps share the sheet variable by reference: this one fills it, so it must run before
    // the others.
    m_user.Then([&] {
        sheet = GetActiveWindow();
        EXPECT_EQ(std::string(GetWindowText(sheet)), "Schritt 1: Name");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(sheet, 301)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, 1002)));
        EXPECT_EQ(Text(sheet, 1), "Weiter >");
        // The focus starts in the edit field of template 601, so the typed name lands there.
        // Ctrl+Tab and Return together then move just one page on, from index 0 to 1.
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), 100);
        KeepScreenshot("wizard-first", sheet);
        m_user.Type("Anna");
        m_user.Press(VK_TAB, User::kCtrl);
        m_user.Press(VK_RETURN);
    });
    m_user.Then([&] {
        EXPECT_EQ(wizard.GetActiveIndex(), 1);
        EXPECT_EQ(std::string(GetWindowText(sheet)), "Schritt 2: Anschrift");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet, 1002)));
        m_user.Click(GetDlgItem(sheet, 1));
    });
    m_user.Then([&] {
        EXPECT_EQ(wizard.GetActiveIndex(), 2);
        EXPECT_EQ(Text(sheet, 1), "Ende");
        KeepScreenshot("wizard-last", sheet);
        m_user.Click(GetDlgItem(sheet, 1002));
    });
    m_user.Then([&] {
        EXPECT_EQ(wizard.GetActiveIndex(), 1);
        EXPECT_EQ(Text(sheet, 1), "Weiter >");
        m_user.Click(GetDlgItem(sheet, 1));
    });
    // The step before went from index 1 to 2 again, so this click meets the button while it reads
    // "Ende", and DoModal returns IDOK.
    m_user.Then([&] { m_user.Click(GetDlgItem(sheet, 1)); });
    EXPECT_EQ(wizard.DoModal(), IDOK);
}

// A single page is first and last at once: the button already reads "Ende", and there is no page
// to step back to.
TEST_F(Sheets, OnePageShowsEndAtOnceAndEscCloses) {
    zafStepSheet wizard(0);
    wizard.AddPage(&m_third);
    m_user.Then([&] {
        HWND sheet = GetActiveWindow();
        EXPECT_EQ(Text(sheet, 1), "Ende");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, 1002)));
        m_user.Press(VK_ESCAPE);
    });
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
}

TEST_F(Sheets, ASheetHasItsOwnOkAndCancel) {
    // Both rounds put the same two page objects into a new sheet, so a page must be usable again
    // after its first sheet has closed.
    for (const UINT button : {1u, 1001u}) {
        zafWizardSheet sheet("Einstellungen");
        sheet.AddPage(&m_first);
        sheet.AddPage(&m_second);
        EXPECT_FALSE(sheet.AddPage(nullptr));
        m_user.Then([&] {
            HWND window = GetActiveWindow();
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, 301)));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, 1000)));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, ID_APPLY_NOW)));
            EXPECT_EQ(Text(window, 1), "OK");
            EXPECT_EQ(Text(window, 1001), "Abbrechen");
            // Two pages have the indexes 0 and 1, so 2 is refused. The move to 1 also takes the
            // focus into field 101 of that page.
            EXPECT_FALSE(sheet.SetActivePage(2));
            EXPECT_TRUE(sheet.SetActivePage(1));
            EXPECT_EQ(sheet.GetActiveIndex(), 1);
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), 101);
            KeepScreenshot("settings-sheet", window);
            m_user.Click(GetDlgItem(window, static_cast<int>(button)));
        });
        // The cancel button has the id 1001, yet the result is the usual IDCANCEL.
        EXPECT_EQ(sheet.DoModal(), button == 1 ? IDOK : IDCANCEL);
    }
}

TEST_F(Sheets, AModelessSheetPassesTheIdleNoticeToItsPageAndGoesWithEsc) {
    auto* sheet = new zafWizardSheet("Ohne Modus");
    sheet->AddPage(&m_first);
    ASSERT_TRUE(sheet->CreateModeless());
    // Copied while the sheet lives: after Esc the test asks about the handle alone and does not
    // touch the sheet object again.
    const HWND window = sheet->m_hWnd;
    ::SendMessage(window, kMsgDialogIdle, 0, 0);
    EXPECT_EQ(m_first.idles, 1);
    // Puts the focus into a control of the page, so that Esc has to work from a child of the page
    // and not just from the sheet itself.
    m_user.Click(GetDlgItem(m_first.m_hWnd, 100));
    m_user.Press(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Sheets, AResizableSheetGrowsItsPageButNeverShrinksIt) {
    auto* sheet = new zafStepSheet(0);
    sheet->AddPage(&m_first);
    sheet->AddPage(&m_second);
    sheet->SetResizable(true);
    ASSERT_TRUE(sheet->CreateModeless());
    const CRect page = sheet->PageRect();
    const CRect next = sheet->GetItemRect(1);
    CRect window;
    sheet->GetWindowRect(&window);
    // All the growth goes to the page: 40 wider and 30 higher. The button with id 1 keeps its size
    // out of it and moves by the same 40 and 30.
    sheet->SetWindowPos(nullptr, 0, 0, window.Width() + 40, window.Height() + 30, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(sheet->PageRect().Width(), page.Width() + 40);
    EXPECT_EQ(sheet->PageRect().Height(), page.Height() + 30);
    EXPECT_EQ(sheet->GetItemRect(1).TopLeft(), CPoint(next.left + 40, next.top + 30));
    // This is 50 below the first window size in both directions, but the page stops at the size it
    // had when the sheet was created.
    sheet->SetWindowPos(nullptr, 0, 0, window.Width() - 50, window.Height() - 50, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(sheet->PageRect().Size(), page.Size());
    sheet->DestroyWindow();
}

} // namespace
