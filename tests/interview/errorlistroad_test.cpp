// The error alert and the error list in the real program: the executable under Xvfb with the SDL2 backend, driven
// by xdotool. A birth date after 1996 breaks a check rule of the main form; the alert shows once, the error list
// lists it, a double click goes back to the field, and a right date takes the error away.

#include "tests/app/support/installedprogram.h"

namespace {

// Where the first line of the error list stands.
constexpr RECT kListLine{240, 342, 680, 357};

POINT CenterOf(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A screenshot kept under TALDOR_SHOTS.
class ErrorListRoad : public RealProgram {
protected:
    void Shot(const std::string& name) { KeepShot(m_server, name); }
};

TEST_F(ErrorListRoad, ABrokenRuleAlertsIsListedJumpedToAndGoesWhenCorrected) {
    ASSERT_TRUE(StartProgram());
    const std::string main = WaitForWindow("^Fiscalon");
    ASSERT_FALSE(main.empty());
    m_server.Run({"xdotool", "windowfocus", "--sync", main});
    // The start form is there once its page, right of the subtitle, is painted white over the grey client area.
    const Surface painted =
        WaitForScreen([](const Surface& now) { return (now.Pixel(600, 150) & 0xFFFFFF) == 0xFFFFFF; });

    // Steuernummer, Finanzamt, Name, Vorname, then a birth date in 1997.
    Type("12/345/67890");
    Keys({"Tab", "Tab"});
    Type("Mustermann");
    Keys({"Tab"});
    Type("Erika");
    Keys({"Tab"});
    Type("150497");
    const RECT dateField{234, 346, 310, 356};
    const Surface typed = WaitForScreen([&](const Surface& now) { return Differing(painted, now, dateField) > 20; });
    Keys({"Tab"});
    // The alert stands over the middle of the screen.
    const RECT middle{330, 330, 690, 450};
    const Surface alert = WaitForScreen([&](const Surface& now) { return Differing(typed, now, middle) > 2000; });
    Shot("errorlist-road-1-alert");
    EXPECT_GT(Differing(typed, alert, middle), 2000) << "the broken rule alerts";
    Keys({"Return"});
    const Surface closed = WaitForScreen([&](const Surface& now) { return Differing(typed, now, middle) < 200; });
    EXPECT_LT(Differing(typed, closed, middle), 200) << "the alert shows once";

    Keys({"ctrl+e"});
    const Surface listed = WaitForScreen([&](const Surface& now) { return Differing(typed, now, kListLine) > 500; });
    Shot("errorlist-road-2-listed");
    EXPECT_GT(Differing(typed, listed, kListLine), 500) << "the error list shows a line";

    // A double click on the first line goes back to the date: the list's caption turns inactive.
    const RECT caption{240, 270, 800, 286};
    const POINT line = CenterOf(kListLine);
    m_server.Run({"xdotool", "mousemove", std::to_string(line.x), std::to_string(line.y), "click", "--repeat", "2",
                  "--delay", "20", "1"});
    const Surface jumped = WaitForScreen([&](const Surface& now) { return Differing(listed, now, caption) > 1000; });
    Shot("errorlist-road-3-jumped");
    ASSERT_GT(Differing(listed, jumped, caption), 1000) << "the double click leaves the list for the field";
    Type("150460");
    Keys({"Tab"});
    const Surface corrected =
        WaitForScreen([&](const Surface& now) { return Differing(listed, now, kListLine) > 300; });
    Shot("errorlist-road-4-corrected");
    // An alert would stand over the empty part of the list.
    EXPECT_LT(Differing(listed, corrected, RECT{240, 365, 675, 485}), 50) << "a right date gives no alert";
    EXPECT_GT(Differing(listed, corrected, kListLine), 300) << "the line went";
}

} // namespace
