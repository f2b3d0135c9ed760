// The navigator in the real program: the executable under Xvfb with the SDL2 backend, driven by xdotool, on the
// shipped 1996 forms, whose set offers the navigator. A new return opens in it, at the welcome screen.

#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"
#include "shell/zafNavigatorState.h"
#include "shell/zgdPersistentStatus.h"
#include "tests/returndata/support/returnfiles.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/shell/support/installedprogram.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

// The navigator's window lies at the main window's client origin; these are screen points of its parts.
constexpr int kFrameX = 192;
constexpr int kFrameY = 47;
constexpr POINT Frame(int x, int y) {
    return {kFrameX + x, kFrameY + y};
}
// The topic heading, and a step tab's middle.
constexpr RECT kHeading{kFrameX + 12, kFrameY + 44, kFrameX + 548, kFrameY + 72};
constexpr POINT Tab(int step) {
    return Frame((step - 1) * 103 + 51, 15);
}
// Where a step's check mark sits on its tab.
constexpr RECT CheckMark(int step) {
    return {kFrameX + (step - 1) * 103 + 75, kFrameY + 2, kFrameX + (step - 1) * 103 + 99, kFrameY + 26};
}
// The screens' "Weiter >" and "< Zurück" in the page, and the frame's "Gehe zu Formulare".
constexpr POINT kNext = Frame(474, 377);
constexpr POINT kBack = Frame(378, 377);
constexpr POINT kGoToForms = Frame(594, 344);
// The middle of the screen, where the program's dialogs come.
constexpr RECT kMiddle{420, 300, 620, 420};

class NavigatorRoad : public RealProgram {
protected:
    void Click(POINT point) {
        m_server.Run({"xdotool", "mousemove", std::to_string(point.x), std::to_string(point.y), "click", "1"});
    }
    void Shot(const std::string& name) { KeepShot(m_server, name); }
    // Input that arrives while a screen is built is dropped, so each step waits until the heading has changed.
    Surface NextScreen(const Surface& before, const std::function<void()>& act) {
        act();
        return WaitForScreen([&](const Surface& now) { return Differing(before, now, kHeading) > 20; });
    }
    static bool SameHeading(const Surface& a, const Surface& b) { return Differing(a, b, kHeading) == 0; }
    static bool HasCheck(const Surface& with, const Surface& without, int step) {
        return Differing(with, without, CheckMark(step)) > 20;
    }
};

TEST_F(NavigatorRoad, TheStepsAreWalkedByMouseAndKeysAndTheFormsAreLeftAndFoundAgain) {
    ASSERT_TRUE(StartProgram());
    const std::string main = WaitForWindow("^Fiscalon");
    ASSERT_FALSE(main.empty());
    m_server.Run({"xdotool", "windowfocus", "--sync", main});
    const Surface welcome = WaitForScreen(IsNavigatorShown);
    ASSERT_TRUE(IsNavigatorShown(welcome)) << "a new return opens in the navigator";
    Shot("navigator-101-class4");

    // Next and Back: 101, 102 and back to 101 by the mouse, then on to 105 with the keyboard's Enter.
    const Surface second = NextScreen(welcome, [&] { Click(kNext); });
    const Surface again = NextScreen(second, [&] { Click(kBack); });
    EXPECT_TRUE(SameHeading(again, welcome)) << "Back shows the welcome again";
    Surface screen = again;
    for (int step = 0; step < 4; ++step)
        screen = NextScreen(screen, [&] { Click(kNext); });
    Shot("navigator-105-class4");
    EXPECT_TRUE(HasCheck(screen, welcome, 1)) << "reaching 105 finishes the start";

    // A tab: the print step; the Wegmarin menu: the goal step.
    const Surface print = NextScreen(screen, [&] { Click(Tab(5)); });
    Shot("navigator-501-class4");
    const Surface goal = NextScreen(print, [&] { Keys({"alt+w", "6"}); });
    Shot("navigator-701-class4");
    EXPECT_FALSE(SameHeading(print, goal));

    // "Gehe zu Formulare" brings back the toolbar and the start form; Ctrl+R goes back to the screen it left.
    Click(kGoToForms);
    const Surface forms = WaitForScreen([](const Surface& now) { return !IsNavigatorShown(now); });
    Shot("navigator-forms-class4");
    ASSERT_FALSE(IsNavigatorShown(forms));
    Keys({"ctrl+r"});
    const Surface back = WaitForScreen(IsNavigatorShown);
    ASSERT_TRUE(IsNavigatorShown(back));
    const Surface settled = WaitForScreen([&](const Surface& now) { return SameHeading(now, goal); });
    EXPECT_TRUE(SameHeading(settled, goal)) << "the navigator comes back at the goal step";
    EXPECT_TRUE(HasCheck(settled, welcome, 1)) << "and with the start's check";
}

// A return saved while the navigator showed the print step opens in it there, with its checks. Saved on another
// screen and opened again, the return shows that screen; Next on the last screen of the goal step ends the program
// through its save question.
TEST_F(NavigatorRoad, SavingAndReopeningKeepTheScreenAndTheLastScreenEndsTheProgram) {
    TempDirectory directory;
    const std::string path = directory.File("wegmarin.ste");
    {
        TestEnvironment product{ShippedDefinitions{}};
        zfsFormSet& formSet = product.NewReturn();
        if (!formSet.FindForm("EST1A"))
            AddForm(formSet, "EST1A");
        zgdPersistentStatus* record = GetNavigatorStatus(&formSet);
        ASSERT_NE(record, nullptr);
        record->SetScreen(501);
        record->SetRunning(TRUE);
        record->SetFlag(1, TRUE);
        ASSERT_EQ(SaveReturn(*formSet.GetReturnFile(), path), kStatusOk);
    }
    ASSERT_TRUE(m_installed.BuildCaches());
    m_program = m_installed.Start({path});
    const std::string main = WaitForWindow("^wegmarin\\.ste - Fiscalon$");
    ASSERT_FALSE(main.empty());
    m_server.Run({"xdotool", "windowfocus", "--sync", main});
    const Surface print = WaitForScreen(IsNavigatorShown);
    Shot("navigator-opened-at-501-class4");
    ASSERT_TRUE(IsNavigatorShown(print)) << "the return opens in the navigator";

    // On to the next screen of the print step.
    const Surface printed = NextScreen(print, [&] { Click(kNext); });

    // Saved (the first save offers a password: none, and its notice), ended, opened again.
    Keys({"ctrl+s"});
    const Surface setup = WaitForScreen([&](const Surface& now) { return Differing(printed, now, kMiddle) > 2000; });
    Keys({"Return"});
    WaitForScreen([&](const Surface& now) { return Differing(setup, now, kMiddle) > 500; });
    Keys({"Return"});
    WaitForScreen([&](const Surface& now) { return Differing(printed, now, kMiddle) < 200; });
    Keys({"alt+d", "b"});
    EXPECT_EQ(WaitForExit(*m_program), 0) << "nothing is left to save";
    m_program = m_installed.Start({path});
    const std::string reopened = WaitForWindow("^wegmarin\\.ste - Fiscalon$");
    ASSERT_FALSE(reopened.empty());
    m_server.Run({"xdotool", "windowfocus", "--sync", reopened});
    const Surface again =
        WaitForScreen([&](const Surface& now) { return IsNavigatorShown(now) && SameHeading(now, printed); });
    Shot("navigator-reopened-class4");
    EXPECT_TRUE(SameHeading(again, printed)) << "the screen it was saved on";
    EXPECT_EQ(Differing(again, printed, CheckMark(1)), 0) << "with the start's check";

    // The goal step to its last screen, whose Next ends the program; the screens changed, so it asks to save.
    Surface goal = NextScreen(again, [&] { Keys({"alt+w", "6"}); });
    for (int step = 0; step < 3; ++step)
        goal = NextScreen(goal, [&] { Click(kNext); });
    Shot("navigator-704-class4");
    EXPECT_TRUE(HasCheck(goal, again, 6)) << "reaching 704 finishes the goal step";
    Click(kNext);
    const Surface asked = WaitForScreen([&](const Surface& now) { return Differing(goal, now, kMiddle) > 2000; });
    Shot("navigator-end-question");
    ASSERT_GT(Differing(goal, asked, kMiddle), 2000) << "the program asks whether to save";
    Keys({"n"});
    EXPECT_EQ(WaitForExit(*m_program), 0);
}

// Without its library, or with a file of that name that is not a resource library (a program, which is never run),
// the navigator does not start: the new return shows its start form under the toolbar, as after leaving it.
TEST_F(NavigatorRoad, WithoutItsLibraryANewReturnOpensAtItsStartForm) {
    const std::filesystem::path library = m_installed.Program().Path() / "WENDAR97.DLL";
    const std::filesystem::path marker = m_installed.Program().Path() / "started";
    for (const bool present : {false, true}) {
        std::filesystem::remove(library);
        if (present) {
            WriteWholeFile(library, "#!/bin/sh\ntouch " + marker.string() + "\n");
            std::filesystem::permissions(library, std::filesystem::perms::owner_all);
        }
        const std::optional<Surface> started = StartOnTheStartForm();
        ASSERT_TRUE(started);
        Shot(present ? "navigator-code-file" : "navigator-no-library");
        EXPECT_FALSE(IsNavigatorShown(*started)) << present;
        EXPECT_EQ(started->Pixel(600, 150) & 0xFFFFFF, 0xFFFFFFu) << "the start form shows " << present;
        EXPECT_NE(started->Pixel(250, 66) & 0xFFFFFF, 0x808080u) << "under the toolbar";
        EXPECT_FALSE(std::filesystem::exists(marker));
        m_program.reset();
    }
}

} // namespace
