// The main frame as a user meets it: its menus, toolbar and status bar, and commands on their way to the targets.

#include "platform/kernel/codepage.h"
#include "platform/mfc/menu.h"
#include "shell/shellconstants.h"
#include "shell/zafMainFrame.h"
#include "shell/zafMainToolBar.h"
#include "shell/zafStatusBar.h"
#include "shell/zafToolTipWnd.h"
#include "tests/platform/win/support/user.h"
#include "tests/shell/support/testapp.h"

#include <gmock/gmock.h>

namespace {

// Takes the command "new return" while it is switched on.
class SwitchTarget : public zafCmdTarget {
public:
    SwitchTarget() : zafCmdTarget("testSwitch") {}

    bool on = false;
    int taken = 0;

    void OnNew() { ++taken; }
    void OnUpdateNew(CCmdUI* item) { item->Enable(on); }

protected:
    DECLARE_MESSAGE_MAP()
};

// Both entries are needed: the first runs the command, the second lets the target decide whether
// the menu item and the button are enabled.
BEGIN_MESSAGE_MAP(SwitchTarget, zafCmdTarget)
    ON_COMMAND(kCmdNewReturn, OnNew)
    ON_UPDATE_COMMAND_UI(kCmdNewReturn, OnUpdateNew)
END_MESSAGE_MAP()

class MainFrame : public testing::Test {
protected:
    // The target joins the list before the frame exists, so it can already answer when the menu
    // and toolbar first ask for their state.
    MainFrame() {
        app.GetTargetList().Add(target = new SwitchTarget);
        frame = dynamic_cast<zafAppMainFrame*>(app.CreateMainFrame());
        app.m_pMainWnd = frame;
        app.zafAppBase::ShowMainWindow();
        toolBar = dynamic_cast<CToolTipBar*>(app.GetToolBar());
        user.Settle();
    }
    // A test may have closed the frame already, hence the check. Settling here handles the
    // remaining messages while the application object still exists.
    ~MainFrame() override {
        if (IsWindow(frame->GetSafeHwnd()))
            frame->DestroyWindow();
        user.Settle();
    }

    // What MFC does whenever the queue runs dry.
    void Idle() {
        // MFC refreshes the state of toolbar buttons and status bar on the idle call with count 0,
        // so a changed target shows only after this.
        app.OnIdle(0);
        user.Settle();
    }

    POINT ButtonCentre(UINT id) const {
        CRect rect;
        toolBar->GetItemRect(toolBar->CommandToIndex(id), &rect);
        POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ClientToScreen(toolBar->GetSafeHwnd(), &centre);
        return centre;
    }

    bool ButtonEnabled(UINT id) const {
        return !(toolBar->GetButtonStyle(toolBar->CommandToIndex(id)) & TBBS_DISABLED);
    }

    std::string Prompt() { return AnsiToUtf8(std::string(app.GetStatusBar()->GetPaneText(0))); }

    User user;
    TestApp app;
    SwitchTarget* target = nullptr;
    zafAppMainFrame* frame = nullptr;
    CToolTipBar* toolBar = nullptr;
};

TEST_F(MainFrame, ShowsMenuToolbarAndStatusBar) {
    ASSERT_TRUE(toolBar);
    EXPECT_EQ(toolBar->GetCount(), 17);
    EXPECT_EQ(AnsiToUtf8(std::string(frame->GetWindowText())), "Fiscalon");
    char text[32] = {};
    GetMenuString(GetMenu(frame->GetSafeHwnd()), 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Datei");
    EXPECT_EQ(Prompt(), "Bereit");
    KeepScreenshot("main-frame");
}

TEST_F(MainFrame, AnItemsStateFollowsItsTargetInMenuAndToolbarAlike) {
    // The second false matters: it shows that an enabled item is disabled again, not merely that
    // it starts that way.
    for (const bool on : {false, true, false}) {
        target->on = on;
        Idle();
        EXPECT_EQ(ButtonEnabled(kCmdNewReturn), on);
        EXPECT_EQ(IsCommandEnabled(kCmdNewReturn) != FALSE, on);
        UINT menuState = 0;
        // The state is read while the menu is open, since MFC updates the items when a menu opens.
        // The first Escape closes the popup, the second leaves the menu bar, and only then does
        // the key press below return.
        user.Then([&] {
            menuState = GetMenuState(GetMenu(frame->GetSafeHwnd()), kCmdNewReturn, MF_BYCOMMAND);
            user.Press(VK_ESCAPE);
            user.Press(VK_ESCAPE);
        });
        user.Press('D', User::kAlt);
        EXPECT_EQ((menuState & MF_GRAYED) == 0, on);
    }
    // A command no target takes stays disabled.
    EXPECT_FALSE(ButtonEnabled(kCmdOpenReturn));

    // The loop ended with the target switched off, so the button has to be enabled again before a
    // click can reach it.
    target->on = true;
    Idle();
    user.Click(ButtonCentre(kCmdNewReturn));
    EXPECT_EQ(target->taken, 1);
}

TEST_F(MainFrame, ATipAppearsAfterTheMouseRestsHalfASecondOnAButton) {
    user.MoveTo(ButtonCentre(kCmdNewReturn));
    Idle();
    // The first wait ends 100 ms short of the delay and the second 100 ms past it, so the tip must
    // appear between the two checks.
    user.Wait(CToolTipBar::kDelay - 100);
    Idle();
    EXPECT_EQ(toolBar->TipWindow(), nullptr);
    user.Wait(200);
    Idle();
    ASSERT_NE(toolBar->TipWindow(), nullptr);
    EXPECT_EQ(AnsiToUtf8(std::string(toolBar->TipWindow()->GetText())), "Neue Steuererklärung");
    EXPECT_EQ(Prompt(), "Legt eine neue Steuererklärung an");
    KeepScreenshot("tooltip");

    // The next button shows its tip at once.
    user.MoveTo(ButtonCentre(kCmdOpenReturn));
    Idle();
    Idle();
    ASSERT_NE(toolBar->TipWindow(), nullptr);
    EXPECT_EQ(AnsiToUtf8(std::string(toolBar->TipWindow()->GetText())), "Öffnen");

    // Leaving the bar takes tip and prompt away.
    CRect client = frame->GetClientRect();
    POINT middle{client.right / 2, client.bottom / 2};
    ClientToScreen(frame->GetSafeHwnd(), &middle);
    user.MoveTo(middle);
    Idle();
    EXPECT_EQ(toolBar->TipWindow(), nullptr);
    EXPECT_EQ(Prompt(), "Bereit");
}

TEST_F(MainFrame, StatusBarPromptsFollowTheMenuSelection) {
    std::vector<std::string> prompts;
    // Opening the menu by keyboard selects its first item, so a prompt is there before any arrow
    // key; Down then moves to the second.
    user.Then([&] {
        prompts.push_back(Prompt());
        user.Press(VK_DOWN);
    });
    user.Then([&] {
        prompts.push_back(Prompt());
        user.Press(VK_ESCAPE);
        user.Press(VK_ESCAPE);
    });
    user.Press('D', User::kAlt);
    EXPECT_THAT(prompts,
                testing::ElementsAre("Legt eine neue Steuererklärung an", "Öffnet eine gespeicherte Steuererklärung"));
    EXPECT_EQ(Prompt(), "Bereit");
}

// The pane of the current field's kind shows the longest of its texts whole: the text that sizes it in the
// resources is narrower than some in the screen's font.
TEST_F(MainFrame, TheFieldKindPaneHoldsEachOfItsTextsWhole) {
    CStatusBar* bar = app.GetStatusBar();
    ASSERT_TRUE(bar);
    const int pane = bar->CommandToIndex(kIdPaneFieldKind);
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    bar->GetPaneInfo(pane, id, style, width);
    CClientDC dc(bar);
    // A new device context starts with the system font, so the bar's own font must be selected or
    // the widths would not be those on the screen. The previous one goes back in before the
    // context is released.
    CFont* previous = dc.SelectObject(bar->GetFont());
    for (const char* text : {"Numerisches Eingabefeld", "Betrag aus Einzelaufstellung", "Überschriebener Betrag",
                             "Telefonnummernfeld", "Social Security Number"}) {
        // Measured in the ANSI code page, where "Ü" is one byte; in UTF-8 it would count as two
        // characters and make the text too wide.
        const std::string shown = Utf8ToAnsi(text);
        EXPECT_GE(width, dc.GetTextExtent(shown.c_str(), static_cast<int>(shown.size())).cx) << text;
    }
    dc.SelectObject(previous);
}

TEST_F(MainFrame, TheToolbarCommandHidesAndShowsTheToolbar) {
    // SendMessage returns after the command has been handled, so the bar can be checked at once.
    // The same command sent again must undo the first.
    SendMessage(frame->GetSafeHwnd(), WM_COMMAND, kCmdToggleToolBar, 0);
    EXPECT_FALSE(IsBarVisible(toolBar));
    SendMessage(frame->GetSafeHwnd(), WM_COMMAND, kCmdToggleToolBar, 0);
    EXPECT_TRUE(IsBarVisible(toolBar));
}

} // namespace
