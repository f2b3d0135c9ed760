// The start of the program, step by step, and the paths on which a step ends it.

#include "platform/gdi/gdi.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "shell/shellconstants.h"
#include "shell/zafTimedPopup.h"
#include "tests/platform/win/support/user.h"
#include "tests/shell/support/testapp.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Runs the program's start against a test application that records each step by name, then checks
// the recorded order, the start's result and the windows left behind. Dialogs are modal, so a test
// queues its key presses with the scripted user before it triggers the start. The font check
// reports to a list of its own, not to the application's steps.
std::string WindowText(HWND window) {
    char text[128] = {};
    GetWindowText(window, text, sizeof text);
    return AnsiToUtf8(text);
}

class StartUp : public testing::Test {
protected:
    StartUp() { SetProgramDirectory(ShippedDirectory()); }
    // The window has to go while the application object still exists; settling afterwards lets the
    // messages of its destruction run.
    ~StartUp() override {
        if (app.m_pMainWnd && IsWindow(app.m_pMainWnd->GetSafeHwnd()))
            app.m_pMainWnd->DestroyWindow();
        user.Settle();
    }

    BOOL Start(const char* commandLine = "") {
        app.m_lpCmdLine = commandLine;
        // InitInstance runs only if InitApplication succeeded, so FALSE can come from either.
        const BOOL started = app.InitApplication() && app.InitInstance();
        user.Settle(); // the first messages of the loop
        return started;
    }

    // The fields the font check writes to are declared before the application, so they are built
    // before it and outlive it.
    User user;
    std::vector<std::string> fontChecks;
    bool fontsInstalled = true;
    TestApp app{FontCheckingParts()};

private:
    zafAppParts FontCheckingParts() {
        zafAppParts parts;
        parts.fontsInstalled = [this] {
            fontChecks.push_back("fonts");
            return fontsInstalled;
        };
        return parts;
    }
};

TEST_F(StartUp, RunsItsStepsInOrderAndChecksTheFontsOnceTheLoopRuns) {
    ASSERT_TRUE(Start());
    // The match below then also proves that the fonts were checked exactly once.
    app.steps.insert(app.steps.end(), fontChecks.begin(), fontChecks.end());
    EXPECT_THAT(app.steps,
                ElementsAre("profile", "colours", "media", "main frame", "splash", "cache", "first return", "fonts"));
    EXPECT_TRUE(IsWindowVisible(app.m_pMainWnd->GetSafeHwnd()));
    EXPECT_THAT(app.GetProfilePath().CStr(), testing::EndsWith("/ZELDOR97.INI"));

    // The splash window is hidden at the end of the start and goes by its own timer once its time is over.
    ASSERT_NE(zafTimedPictureDialog::Current(), nullptr);
    EXPECT_FALSE(IsWindowVisible(zafTimedPictureDialog::Current()->GetSafeHwnd()));
    user.Wait(5300);
    EXPECT_EQ(zafTimedPictureDialog::Current(), nullptr);
}

TEST_F(StartUp, TheBuildCacheSwitchRebuildsAndEndsWithoutAWindow) {
    // FALSE here is no failure: it only means that the message loop is not to be entered.
    EXPECT_FALSE(Start("/BUILDCACHE"));
    EXPECT_THAT(app.steps, ElementsAre("profile", "cache rebuilt"));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(StartUp, AnyOtherSpellingOfTheSwitchStartsNormally) {
    for (const char* line : {"/buildcache", "/BUILDCACHE x"}) {
        ASSERT_TRUE(Start(line)) << line;
        // Counted from 0: profile, colours, media, main frame, splash, then the cache step at 5.
        EXPECT_EQ(app.steps.at(5), "cache") << line;
        app.m_pMainWnd->DestroyWindow();
        app.m_pMainWnd = nullptr;
        // Without this, the second pass would find the first pass's entry at position 5.
        app.steps.clear();
        user.Settle();
    }
}

TEST_F(StartUp, CtrlHeldRebuildsTheCaches) {
    // The key stays down across the whole start, so it is held when the cache step looks.
    user.KeyDown(VK_CONTROL);
    ASSERT_TRUE(Start());
    user.KeyUp(VK_CONTROL);
    EXPECT_EQ(app.steps.at(5), "cache rebuilt");
}

TEST_F(StartUp, OnSixteenColoursTheWarningAsksWhetherToGoOn) {
    SetDisplayColors(DisplayColors::Sixteen);
    std::string caption;
    user.Then([&] {
        caption = WindowText(GetActiveWindow());
        user.Press(VK_ESCAPE);
    });
    EXPECT_FALSE(Start());
    EXPECT_EQ(caption, "Anzeige ist auf 16-Farben Modus eingestellt");
    EXPECT_THAT(app.steps, ElementsAre("profile", "colours"));

    app.steps.clear();
    user.Then([&] { user.Press(VK_RETURN); });
    EXPECT_TRUE(Start());
    // Seven, not eight, because "fonts" goes to the other list.
    EXPECT_EQ(app.steps.size(), 7u);
}

TEST_F(StartUp, AMissingMediaDiscIsAskedForAndCancellingGoesOn) {
    const TempDirectory empty;
    // Replaces the shipped directory set by the fixture, so the media step finds nothing.
    SetProgramDirectory(empty.Path());
    std::vector<std::string> prompts;
    const auto cancel = [&] {
        prompts.push_back(WindowText(GetActiveWindow()));
        user.Press(VK_ESCAPE);
    };
    // OK looks again; the disc is still missing, so it asks again.
    user.Then([&] {
        prompts.push_back(WindowText(GetActiveWindow()));
        user.Press(VK_RETURN);
    });
    user.Then(cancel);
    EXPECT_TRUE(Start());
    EXPECT_THAT(prompts, ElementsAre("Fiscalon CD nicht gefunden", "Fiscalon CD nicht gefunden"));
    EXPECT_EQ(app.steps.back(), "first return");
}

TEST_F(StartUp, AFailingCacheCheckOrFirstReturnEndsTheProgramBeforeTheLoop) {
    app.cacheStatus = kStatusFileNotFound;
    EXPECT_FALSE(Start());
    EXPECT_EQ(app.steps.back(), "cache");
    EXPECT_EQ(app.GetStartUpStatus(), kStatusFileNotFound);
    // The start still pumped messages after the failure, yet no font check ran.
    EXPECT_TRUE(fontChecks.empty());
}

TEST_F(StartUp, AFailingFirstReturnEndsTheProgram) {
    app.startUpStatus = kStatusOutOfMemory;
    EXPECT_FALSE(Start());
    EXPECT_EQ(app.steps.back(), "first return");
    EXPECT_EQ(app.GetStartUpStatus(), kStatusOutOfMemory);
}

TEST_F(StartUp, MissingFontsWarnAndTheUserDecidesWhetherToEnd) {
    fontsInstalled = false;
    for (const bool end : {false, true}) {
        bool asked = false;
        user.Then([&] {
            asked = GetActiveWindow() != app.m_pMainWnd->GetSafeHwnd();
            user.Press(end ? 'J' : 'N', User::kAlt);
        });
        // The first pass has no window yet and gets the question from the start; the second reuses
        // that window and asks by the menu command.
        if (!app.m_pMainWnd)
            ASSERT_TRUE(Start());
        else
            SendMessage(app.m_pMainWnd->GetSafeHwnd(), WM_COMMAND, kCmdFontCheck, 0);
        EXPECT_TRUE(asked);
        MSG quit;
        // Alt+N must leave no quit message, Alt+J must post one; it is removed so that it does not
        // linger in the queue.
        EXPECT_EQ(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, end);
    }
    EXPECT_EQ(fontChecks.size(), 2u);
}

} // namespace
