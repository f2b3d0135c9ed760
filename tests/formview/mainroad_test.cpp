// The main road in the real program: the executable under Xvfb with the SDL2 backend, driven by xdotool as a user
// would drive it. A new 1996 return opens on its main form; the keys move from field to field; a wrong date gives the
// field's message and stays in the field; a right one is taken.

#include "tests/app/support/installedprogram.h"

namespace {

using MainRoad = RealProgram;

TEST_F(MainRoad, ANewReturnOpensOnItsMainFormAndAWrongDateStaysInItsField) {
    ASSERT_TRUE(StartProgram());
    const std::string main = WaitForWindow("^Fiscalon");
    ASSERT_FALSE(main.empty());
    m_server.Run({"xdotool", "windowfocus", "--sync", main});
    // The start form is there once its page, right of the subtitle, is painted white over the grey client area.
    const Surface painted =
        WaitForScreen([](const Surface& now) { return (now.Pixel(600, 150) & 0xFFFFFF) == 0xFFFFFF; });
    KeepShot(m_server, "mainroad-1-new-return");

    // Steuernummer, Finanzamt, Name, Vorname, then Geburtsdatum.
    Type("12/345/67890");
    Keys({"Tab", "Tab"});
    Type("Mustermann");
    Keys({"Tab"});
    Type("Erika");
    Keys({"Tab"});
    Type("310296");
    // The date field shows what was typed before the test looks on.
    const RECT dateField{234, 346, 310, 356};
    const Surface typed = WaitForScreen([&](const Surface& now) { return Differing(painted, now, dateField) > 20; });
    KeepShot(m_server, "mainroad-2-typed-date");
    Keys({"Tab"});
    // The message box stands over the middle of the screen.
    const RECT middle{440, 320, 750, 430};
    const Surface message = WaitForScreen([&](const Surface& now) { return Differing(typed, now, middle) > 2000; });
    KeepShot(m_server, "mainroad-3-wrong-date");
    EXPECT_GT(Differing(typed, message, middle), 2000) << "the field's message shows";
    Keys({"Return"});
    const Surface answered = WaitForScreen([&](const Surface& now) { return Differing(typed, now, middle) < 200; });
    EXPECT_LT(Differing(typed, answered, middle), 200) << "the message was answered and the form is as it was";

    // The editor stayed on the date with the typed text selected: a right date replaces it. Had the cursor moved
    // on, the digits would stand in the next box, Religion.
    const RECT religion{322, 346, 408, 356};
    Type("150460");
    Keys({"Tab"});
    const Surface taken = WaitForScreen([&](const Surface& now) {
        return Differing(typed, now, dateField) > 20 && Differing(typed, now, middle) < 200;
    });
    KeepShot(m_server, "mainroad-4-date-taken");
    EXPECT_LT(Differing(typed, taken, religion), 20) << "nothing went into the next field";
    EXPECT_GT(Differing(typed, taken, dateField), 20) << "the date field shows the new date";
    EXPECT_LT(Differing(typed, taken, middle), 200) << "a right date gives no message";
}

} // namespace
