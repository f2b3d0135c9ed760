// The program in a real window: the executable under Xvfb with the SDL2 backend, driven by xdotool, and the start
// dialog in a real window, driven by the keyboard.

#include "formdefs/zfdFormSetDef.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "shell/zafApp.h"
#include "shell/zafStartDialog.h"
#include "tests/formdefs/support/testproduct.h"
#include "tests/platform/win/support/user.h"
#include "tests/platform/win/support/xserver.h"
#include "tests/shell/support/installedprogram.h"
#include "tests/support/childprocess.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <optional>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr char kTwoFederalSets[] = R"(set ZWEI { title "Zweite Erklärung"; display_name "Federal"; second_name "ESt B" }
set EINS { title "Erste Erklärung"; display_name "Federal"; second_name "ESt A" }
form HAUPTB main in ZWEI { title "Übersicht"; outline 1 }
form HAUPTA main in EINS { title "Übersicht"; outline 1 })";

std::string FindWindow(const XServer& server, const std::string& title) {
    const std::string found = server.Run({"timeout", "30", "xdotool", "search", "--sync", "--name", title});
    return found.substr(0, found.find('\n'));
}

TEST(Desktop, TheProgramAsksForTheKindOfReturnReachesTheMainFrameAndEndsThroughTheFileMenu) {
    XServer server;
    InstalledProgram installed(kTwoFederalSets);
    ASSERT_EQ(WaitForExit(*installed.Start({"/BUILDCACHE"})), 0);
    const auto program = installed.Start();

    // Two "Federal" sets: the start dialog asks which; the keyboard takes the second.
    server.Run({"xdotool", "windowfocus", "--sync", FindWindow(server, "^Select Tax Return Type$")});
    server.Run({"xdotool", "sleep", "0.5"});
    KeepShot(server, "desktop-start-dialog");
    server.Run({"xdotool", "key", "--delay", "200", "Down", "Return"});

    const std::string main = FindWindow(server, "^Fiscalon");
    ASSERT_FALSE(main.empty());
    server.Run({"xdotool", "windowfocus", "--sync", main});
    server.Run({"xdotool", "sleep", "1"});
    KeepShot(server, "desktop-main-frame"); // the menu bar of the new return: Datei, Bearbeiten, Formulare, ...
    server.Run({"xdotool", "key", "--delay", "200", "alt+d"});
    server.Run({"xdotool", "sleep", "0.5"});
    KeepShot(server, "desktop-file-menu");
    // Down to "Import von Fiscalon '96": listed, disabled, and the status bar says it is not available yet.
    server.Run({"xdotool", "key", "--delay", "100", "Down", "Down", "Down", "Down", "Down", "Down", "Down"});
    server.Run({"xdotool", "sleep", "0.5"});
    KeepShot(server, "desktop-prior-year-import");
    server.Run({"xdotool", "key", "b"});
    EXPECT_EQ(WaitForExit(*program), 0);
}

// As on a desktop whose session ends: the program must not go on waiting for a user who cannot reach it.
TEST(Desktop, TheProgramEndsWhenItsDisplayGoesAwayWhileTheStartDialogShows) {
    std::optional<XServer> server(std::in_place);
    InstalledProgram installed(kTwoFederalSets);
    ASSERT_EQ(WaitForExit(*installed.Start({"/BUILDCACHE"})), 0);
    const auto program = installed.Start();
    ASSERT_FALSE(FindWindow(*server, "^Select Tax Return Type$").empty());

    server.reset();
    const int exitCode = WaitForExit(*program);
    EXPECT_NE(exitCode, -2) << "the program still runs without its display";
    EXPECT_GT(exitCode, 0) << "the program ended as if nothing had happened, or crashed";
}

TEST(Desktop, TheStartDialogListsTheFederalSetsAndTheKeyboardChoosesOne) {
    XServer server;
    TestProduct product(kTwoFederalSets);
    std::vector<zfdFormSetDef*> definitions;
    for (const char* name : {"ZWEI", "EINS"})
        definitions.push_back(const_cast<zfdFormSetDef*>(&product.FormSet(name)));
    const zfdFormSetDef* chosen = nullptr;
    const UINT timer = SetTimer(nullptr, 0, 300, nullptr);
    bool pressed = false;
    // The dialog runs its own loop; once it shows, the keys go to it as a user would type them.
    std::thread keys;
    {
        zafStartDialog dialog(definitions, nullptr);
        ASSERT_EQ(dialog.Choices().size(), 2u);
        EXPECT_EQ(dialog.Choices()[0], definitions[1]); // "ESt A" before "ESt B"
        keys = std::thread([&] {
            FindWindow(server, "^Select Tax Return Type$");
            KeepShot(server, "desktop-start-dialog-in-a-test");
            server.Run({"xdotool", "key", "--delay", "200", "Down", "Return"});
            pressed = true;
        });
        chosen = dialog.Run();
    }
    keys.join();
    KillTimer(nullptr, timer);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(chosen, definitions[0]);
}

} // namespace
